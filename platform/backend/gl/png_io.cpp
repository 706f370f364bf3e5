/*
 * Decodes PNG files to 8-bit RGBA in bands of rows and writes RGBA pictures back out, both through
 * libpng. Read is a thin layer over ReadBands: its size sink allocates the picture and its row
 * sink copies the bands in. ReadBands calls the size sink once, then the row sink from the top row
 * down. A libpng error jumps back to the setjmp in ReadBands or Write, where the libpng structs
 * are freed and the message is passed on.
 */
#include "platform/backend/gl/png_io.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace darts::png {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; the message is kept for the caller's log line.
void OnError(png_structp p, png_const_charp msg) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(p));
    if (error) *error = msg ? msg : "unknown PNG error";
    // libpng requires its error handler not to return, so control leaves by the jump.
    png_longjmp(p, 1);
}

// Warnings are dropped, so a file that merely triggers one still decodes.
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool Read(const std::string& path, RgbaImage& out, std::string& error) {
    out = {};
    // Decoded into a local picture and moved out at the end, so a failure partway leaves out empty
    // rather than half filled.
    RgbaImage img;
    auto size = [&](int w, int h) {
        img.width = w;
        img.height = h;
        img.pixels.resize(size_t(w) * h * 4);
        return true;
    };
    auto rows = [&](int y, int count, const uint8_t* rgba) {
        std::memcpy(img.pixels.data() + size_t(y) * img.width * 4, rgba,
                    size_t(count) * img.width * 4);
    };
    if (!ReadBands(path, 64, size, rows, error)) return false;
    out = std::move(img);
    return true;
}

// Rows may already have reached the sink when this returns false, since damage can show up late in
// the file; the caller must then discard them.
bool ReadBands(const std::string& path, int bandRows, const SizeSink& size, const RowSink& rows,
               std::string& error) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    png_byte sig[8];
    if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        error = path + " is not a PNG file";
        return false;
    }
    std::string pngError;
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, OnError, OnWarning);
    if (!p) {
        error = "out of memory reading " + path;
        return false;
    }
    png_infop info = png_create_info_struct(p);
    // Kept outside the setjmp frame so that a longjmp leaves them in a defined state.
    std::vector<uint8_t> band;
    std::vector<png_bytep> bandRowPointers;
    // An error in a later libpng call makes setjmp return a second time, with a nonzero value, and
    // lands in this branch. File and the vectors are then released by the ordinary return.
    if (!info || setjmp(png_jmpbuf(p))) {
        png_destroy_read_struct(&p, info ? &info : nullptr, nullptr);
        error = path + ": " + (pngError.empty() ? "bad PNG data" : pngError);
        return false;
    }
    png_init_io(p, f.get());
    // The signature check consumed the first 8 bytes, so libpng is told not to expect them again.
    png_set_sig_bytes(p, 8);
    png_read_info(p, info);
    png_uint_32 w = png_get_image_width(p, info);
    png_uint_32 h = png_get_image_height(p, info);
    int colorType = png_get_color_type(p, info);
    int depth = png_get_bit_depth(p, info);
    // From here to png_read_update_info the transforms are chosen that turn the file's format into
    // 8-bit RGBA; they must be set before that call, which applies them to the reported row size.
    if (depth == 16) png_set_strip_16(p);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(p);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(p);
    if (png_get_valid(p, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(p);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(p);
    // Opaque alpha is added when the file has neither an alpha channel nor a tRNS chunk, so the
    // pixels still come out four bytes wide.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(p, info, PNG_INFO_tRNS))
        png_set_filler(p, 0xFF, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(p);
    png_read_update_info(p, info);
    // The row size check confirms that the transforms gave four bytes a pixel, which stride and
    // the sinks rely on.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(p, info) != w * 4) {
        png_destroy_read_struct(&p, &info, nullptr);
        error = path + ": unsupported PNG size or layout";
        return false;
    }
    // Asked before the band is allocated or a row decoded, so a refusal costs little more than
    // reading the header.
    if (!size(int(w), int(h))) {
        png_destroy_read_struct(&p, &info, nullptr);
        error = path + ": refused at " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    const size_t stride = size_t(w) * 4;
    // Every pass of an interlaced file touches every row, so such a file is read whole.
    png_uint_32 perBand = passes > 1 ? h : std::clamp<png_uint_32>(png_uint_32(bandRows), 1, h);
    band.resize(stride * perBand);
    bandRowPointers.resize(perBand);
    // The pointers stay valid because band is not resized again.
    for (png_uint_32 r = 0; r < perBand; ++r) bandRowPointers[r] = band.data() + r * stride;
    if (passes > 1) {
        png_read_image(p, bandRowPointers.data());
        for (png_uint_32 y = 0; y < h; y += png_uint_32(std::max(bandRows, 1))) {
            png_uint_32 n = std::min<png_uint_32>(png_uint_32(std::max(bandRows, 1)), h - y);
            rows(int(y), int(n), band.data() + y * stride);
        }
    } else {
        // With 150 rows and bands of 64, the sink gets 64, 64 and 22 rows. The next band
        // overwrites the same buffer, so the sink must use or copy the rows before it returns.
        for (png_uint_32 y = 0; y < h; y += perBand) {
            png_uint_32 n = std::min(perBand, h - y);
            png_read_rows(p, bandRowPointers.data(), nullptr, n);
            rows(int(y), int(n), band.data());
        }
    }
    png_read_end(p, nullptr);
    png_destroy_read_struct(&p, &info, nullptr);
    return true;
}

bool Write(const std::string& path, const RgbaImage& image, std::string& error) {
    // Checked before the file is opened, since opening it for writing would empty an existing one.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * image.height * 4) {
        error = "picture size does not match its pixels";
        return false;
    }
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    std::string pngError;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnError, OnWarning);
    if (!p) {
        error = "out of memory writing " + path;
        return false;
    }
    png_infop info = png_create_info_struct(p);
    std::vector<png_const_bytep> rows(size_t(image.height));
    if (!info || setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, info ? &info : nullptr);
        error = path + ": " + (pngError.empty() ? "PNG write failed" : pngError);
        return false;
    }
    png_init_io(p, f.get());
    // Screenshots are written while the game runs; a fast level keeps the frame short.
    png_set_compression_level(p, 3);
    png_set_IHDR(p, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] = image.pixels.data() + size_t(y) * image.width * 4;
    png_write_rows(p, const_cast<png_bytepp>(rows.data()), png_uint_32(image.height));
    png_write_end(p, info);
    png_destroy_write_struct(&p, &info);
    // Buffered bytes may reach the disk just now, so a full disk can first show here; FileCloser
    // ignores what fclose returns.
    if (std::fflush(f.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace darts::png
