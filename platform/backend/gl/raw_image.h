#pragma once
// Pictures kept as their RGBA8 rows behind a 16-byte header, made at build time beside each
// atlas PNG: loading one is mapping the file, with nothing to inflate or unfilter, so the
// upload reads straight from the mapping. The PNG stays the picture; this is a copy of it.
#include <cstdint>
#include <string>

#include "platform/backend/gl/png_io.h"

namespace darts::raw {

// "X.png" -> "X.rgba"; any other name gets ".rgba" added.
std::string ReadyPathFor(const std::string& pngPath);

// Writes the picture in the ready form. False with a message as png::Write.
bool Write(const std::string& path, const RgbaImage& image, std::string& error);

// A ready file mapped for reading; the mapping goes with the object.
class Mapped {
public:
    enum class Result { Ok, Missing, Bad };

    Mapped() = default;
    ~Mapped();
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;

    // Missing when there is no ready file, or it is older than the PNG beside it (the PNG was
    // made again and the copy not); Bad, with the reason, when it is not a whole ready file.
    Result OpenBeside(const std::string& pngPath, std::string& error);
    // The file itself, with no check of its age.
    Result Open(const std::string& path, std::string& error);
    void Close();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows top first, Width() * 4 bytes each; null when nothing is open.
    const uint8_t* Pixels() const { return pixels_; }

private:
    void* base_ = nullptr;
    size_t size_ = 0;
    const uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace darts::raw
