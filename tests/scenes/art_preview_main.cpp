// Renders one of the art look-at scenes to a PNG through the window backend's offscreen
// driver: art_preview SCENE FILE [SECONDS].
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"
#include "scenes/art/art_preview.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art_preview SCENE FILE [SECONDS]\n");
        return 2;
    }
    darts::Engine engine(1);
    darts::RegisterArtPreview(engine);
    if (!engine.LoadScene(argv[1])) return 2;
    darts::WindowOptions w;
    w.offscreen = true;
    w.fast = true;
    w.screenshotFile = argv[2];
    w.screenshotAt = argc > 3 ? std::atof(argv[3]) : 0.2;
    w.exitAfterScreenshot = true;
    w.maxSeconds = 5;
    return darts::RunWindowed(engine, w, nullptr);
}
