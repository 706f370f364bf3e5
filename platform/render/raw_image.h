#pragma once
// Pictures kept as their RGBA8 rows behind a 16-byte header, made at build time (beside each
// atlas PNG, and for textures the game would otherwise paint at start): loading one is
// mapping the file, with nothing to inflate, unfilter or paint, so an upload reads straight
// from the mapping.
#include <cstdint>
#include <string>
#include <vector>

namespace darts::raw {

// "X.png" -> "X.rgba"; any other name gets ".rgba" added.
std::string ReadyPathFor(const std::string& pngPath);

// Writes width x height RGBA8 pixels in the ready form. False with a message when the file
// cannot be written or the pixel count does not match the size.
bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
           std::string& error);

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
