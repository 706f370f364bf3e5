// Compares two pictures of the same size: the largest difference of any channel of any
// pixel (0-255), and how many pixels differ at all. Exit 1 when the sizes differ or a file
// cannot be read.
//
//   darts_png_diff BEFORE.png AFTER.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/gl/png_io.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: darts_png_diff BEFORE.png AFTER.png\n");
        return 2;
    }
    darts::RgbaImage a, b;
    std::string error;
    if (!darts::png::Read(argv[1], a, error) || !darts::png::Read(argv[2], b, error)) {
        std::fprintf(stderr, "darts_png_diff: %s\n", error.c_str());
        return 1;
    }
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "darts_png_diff: %dx%d against %dx%d\n", a.width, a.height, b.width,
                     b.height);
        return 1;
    }
    int largest = 0;
    long differing = 0;
    for (size_t p = 0; p + 3 < a.pixels.size(); p += 4) {
        int most = 0;
        for (int c = 0; c < 4; ++c)
            most = std::max(most, std::abs(a.pixels[p + c] - b.pixels[p + c]));
        if (most > 0) ++differing;
        largest = std::max(largest, most);
    }
    std::printf("largest channel difference %d, %ld of %ld pixels differ\n", largest, differing,
                long(a.pixels.size() / 4));
    return 0;
}
