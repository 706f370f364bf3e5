// Icon generator: writes the game's icon as PNGs at the desktop's usual sizes and as SVG.
//   icongen OUT_DIR     ->  OUT_DIR/<size>.png for each size, OUT_DIR/icon.svg
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/icongen/Icon.h"
#include "tools/spritegen/Atlas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUT_DIR\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    auto shapes = icongen::IconShapes();
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string path = (out / (std::to_string(size) + ".png")).string();
        if (!spritegen::WritePng(path, {size, size, icongen::Render(shapes, size)})) {
            std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::ofstream svg(out / "icon.svg", std::ios::binary);
    svg << icongen::ToSvg(shapes);
    if (!svg.flush()) {
        std::fprintf(stderr, "icongen: cannot write %s\n", (out / "icon.svg").c_str());
        return 1;
    }
    return 0;
}
