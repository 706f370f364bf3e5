// Icon generator: writes the game's icon as PNGs at the desktop's usual sizes and as SVG.
//   icongen OUT_DIR     ->  OUT_DIR/<size>.png for each size, OUT_DIR/icon.svg
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/icongen/Icon.h"

namespace {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[size_t(y) * size * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace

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
        if (!WritePng(path, icongen::Render(shapes, size), size)) {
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
