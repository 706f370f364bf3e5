#pragma once
// Reads and writes RGBA8 pictures as PNG files: atlas pictures in, screenshots out.
#include <cstdint>
#include <functional>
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

// Told the picture's size before any rows; returning false stops the read (an error).
using SizeSink = std::function<bool(int width, int height)>;
// Takes `count` RGBA8 rows from row `y` on (top first), `width * 4` bytes each.
using RowSink = std::function<void(int y, int count, const uint8_t* rgba)>;
// Reads a PNG as Read does, but hands it on in bands of at most bandRows rows, so that a
// large picture goes to its destination without a copy of the whole of it (an interlaced
// file still needs one). False with a message as for Read; rows already handed on stay so.
bool ReadBands(const std::string& path, int bandRows, const SizeSink& size, const RowSink& rows,
               std::string& error);
// Writes an RGBA8 picture. False with a message when the file cannot be written or the
// pixel count does not match the size.
bool Write(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace png
}  // namespace darts
