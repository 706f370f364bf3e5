#pragma once
// Reads and writes RGBA8 pictures as PNG files: atlas pictures in, screenshots out.
#include <cstdint>
#include <string>
#include <vector>

namespace darts {

// An RGBA8 picture, rows top first.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

namespace png {

// Any PNG colour type is expanded to RGBA8. False (and a message in error) when the file is
// missing or not a PNG; the image is then left empty.
bool Read(const std::string& path, RgbaImage& out, std::string& error);
// Writes an RGBA8 picture. False with a message when the file cannot be written or the
// pixel count does not match the size.
bool Write(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace png
}  // namespace darts
