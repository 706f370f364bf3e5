// Prints a PNG's size, then the colour at each x,y given (from the top left), for the
// window tests' checks of where things are drawn:   png_pixel FILE [X Y]...
#include <cstdio>
#include <cstdlib>

#include "platform/backend/gl/png_io.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: png_pixel FILE [X Y]...\n");
        return 2;
    }
    darts::RgbaImage img;
    std::string error;
    if (!darts::png::Read(argv[1], img, error)) {
        std::fprintf(stderr, "png_pixel: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d %d\n", img.width, img.height);
    for (int i = 2; i + 1 < argc; i += 2) {
        int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
            std::printf("outside\n");
            continue;
        }
        const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
    }
    return 0;
}
