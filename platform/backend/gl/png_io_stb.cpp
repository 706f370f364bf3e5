// PNG reading and writing for builds without libpng (the browser): stb_image decodes the
// whole picture, which is then handed on in bands as libpng's reader does.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/backend/gl/png_io.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace darts::png {

namespace {

// Reads the eight signature bytes before any decoding, so a file that cannot be opened and one of
// another kind give different messages. A file shorter than eight bytes counts as not a PNG.
bool IsPng(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char sig[8] = {};
    bool ok = std::fread(sig, 1, 8, f) == 8 && std::memcmp(sig, kSig, 8) == 0;
    std::fclose(f);
    if (!ok) error = path + " is not a PNG file";
    return ok;
}

// The whole picture as RGBA, freed by the caller with stbi_image_free; null with the reason.
stbi_uc* LoadRgba(const std::string& path, int& w, int& h, std::string& error) {
    if (!IsPng(path, error)) return nullptr;
    int n = 0;
    // The final 4 asks for four channels whatever the file holds, so the buffer is w * h * 4
    // bytes; n only receives the file's own channel count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data)
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable PNG");
    return data;
}

}  // namespace

bool Read(const std::string& path, RgbaImage& out, std::string& error) {
    // Cleared before decoding, so a failed read leaves no earlier picture behind.
    out = {};
    int w = 0, h = 0;
    stbi_uc* data = LoadRgba(path, w, h, error);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool ReadBands(const std::string& path, int bandRows, const SizeSink& size, const RowSink& rows,
               std::string& error) {
    int w = 0, h = 0;
    stbi_uc* data = LoadRgba(path, w, h, error);
    if (!data) return false;
    bool ok = size(w, h);
    if (!ok) error = path + ": refused at its size";
    // A band of zero or fewer rows would never move y on. With h = 10 and bandRows = 4, the bands
    // start at rows 0, 4 and 8 and hold 4, 4 and 2 rows.
    bandRows = std::max(1, bandRows);
    for (int y = 0; ok && y < h; y += bandRows)
        rows(y, std::min(bandRows, h - y), data + size_t(y) * w * 4);
    // Reached after a refusal too, so the decoded picture is freed either way.
    stbi_image_free(data);
    return ok;
}

bool Write(const std::string& path, const RgbaImage& image, std::string& error) {
    // Checked first because the encoder gets a bare pointer and would read width * height * 4
    // bytes whatever the vector holds.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * image.height * 4) {
        error = "the picture's pixels do not match its size";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace darts::png
