/*
 * Turns UTF-8 text into white RGBA images whose alpha is the glyph coverage, using two font files
 * kept in memory. Open must succeed first: until then Measure gives 0, Render gives false and the
 * line metrics fall back to the pixel size. Render takes its width from Measure and its height and
 * baseline from LineHeight and Ascent, adds each glyph into the shared coverage buffer, then
 * copies that buffer into the image. Measure and Render walk the same code points with the same
 * kerning and advances, so a change to one must be made in the other.
 */
#include "platform/backend/web/web_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/log.h"

namespace darts {

// The font info points into data instead of copying it, so data must stay unchanged for as long as
// info is used.
struct StbTextRasterizer::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

constexpr char32_t kKanaA = 0x3042;  // あ

// An empty file counts as a failure, so a successful read leaves at least one byte to parse.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many bytes follow: 0xE3 >> 4 is 14, so two. A stray
        // continuation byte such as 0x81 matches no case and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1f : extra == 2 ? c & 0x0f : c & 0x07;
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) ok = false;
            // Each following byte adds six bits. For E3 81 82 the value goes 0x3, 0xC1, 0x3042,
            // which is あ.
            cp = (cp << 6) | (d & 0x3f);
        }
        if (!ok) {
            // One byte is skipped per replacement, so E3 81 at the end of the text gives two
            // U+FFFD.
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

StbTextRasterizer::StbTextRasterizer() = default;

StbTextRasterizer::~StbTextRasterizer() {
    for (Face*& f : faces_) delete f;
}

bool StbTextRasterizer::Open(const std::string& folder) {
    // Cleared first, so a failed second Open also turns text off. Faces loaded before the failure
    // stay in faces_ until the next Open or the destructor deletes them.
    ready_ = false;
    const char* names[2] = {"NotoSansJP-Regular.otf", "NotoSansJP-Bold.otf"};
    for (int i = 0; i < 2; ++i) {
        delete faces_[i];
        faces_[i] = new Face;
        Face& f = *faces_[i];
        std::string path = folder + "/" + names[i];
        if (!ReadFile(path, f.data)) {
            Log::Error("Text: cannot read the face " + path + "; text is not drawn");
            return false;
        }
        int offset = stbtt_GetFontOffsetForIndex(f.data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset)) {
            Log::Error("Text: " + path + " is not a face stb_truetype can read; text is not drawn");
            return false;
        }
        // Glyph 0 is the font's missing glyph.
        if (stbtt_FindGlyphIndex(&f.info, kKanaA) == 0) {
            Log::Error("Text: " + path + " has no kana; text is not drawn");
            return false;
        }
        stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    }
    ready_ = true;
    return true;
}

float StbTextRasterizer::Measure(std::string_view utf8, float pixelSize, bool bold) {
    if (!ready_ || pixelSize <= 0) return 0;
    Face& f = FaceOf(bold);
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    float width = 0;
    int prev = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        int g = stbtt_FindGlyphIndex(&f.info, int(cp));
        // prev is 0 before the first glyph and after a missing one, so neither is kerned.
        if (prev) width += scale * float(stbtt_GetGlyphKernAdvance(&f.info, prev, g));
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f.info, g, &advance, &lsb);
        width += scale * float(advance);
        prev = g;
    }
    return width;
}

int StbTextRasterizer::LineHeight(int pixelSize, bool bold) {
    if (!ready_) return pixelSize;
    Face& f = FaceOf(bold);
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(pixelSize));
    // Descent is negative below the baseline, so subtracting it adds height. Ascent 17.6 and
    // descent -2.4 pixels round outwards to 18 and -3, a line of 21.
    return int(std::ceil(float(f.ascent) * scale)) - int(std::floor(float(f.descent) * scale));
}

int StbTextRasterizer::Ascent(int pixelSize, bool bold) {
    if (!ready_) return pixelSize;
    Face& f = FaceOf(bold);
    return int(
        std::ceil(float(f.ascent) * stbtt_ScaleForMappingEmToPixels(&f.info, float(pixelSize))));
}

bool StbTextRasterizer::Render(std::string_view utf8, int pixelSize, bool bold, RgbaImage& out) {
    out = {};
    if (!ready_ || utf8.empty() || pixelSize <= 0) return false;
    Face& f = FaceOf(bold);
    float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(pixelSize));
    // The two spare columns take ink that runs past the last advance; whatever goes further is
    // clipped in the loop below.
    int width = std::max(1, int(std::ceil(Measure(utf8, float(pixelSize), bold))) + 2);
    int height = LineHeight(pixelSize, bold);
    int ascent = Ascent(pixelSize, bold);
    if (height <= 0) return false;
    coverage_.assign(size_t(width) * height, 0);
    std::vector<unsigned char> glyph;
    float x = 0;
    int prev = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        int g = stbtt_FindGlyphIndex(&f.info, int(cp));
        if (prev) x += scale * float(stbtt_GetGlyphKernAdvance(&f.info, prev, g));
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f.info, g, &advance, &lsb);
        // The fraction of the pen position goes to the rasterizer and the whole part to ox. At x =
        // 10.4 the glyph is drawn shifted by 0.4 and placed from column 10.
        float shift = x - std::floor(x);
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBoxSubpixel(&f.info, g, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances.
        if (gw > 0 && gh > 0) {
            glyph.assign(size_t(gw) * gh, 0);
            stbtt_MakeGlyphBitmapSubpixel(&f.info, glyph.data(), gw, gh, gw, scale, scale, shift, 0,
                                          g);
            // y0 counts down from the baseline, so with an ascent of 18 a glyph with y0 = -15
            // starts at row 3.
            int ox = int(std::floor(x)) + x0, oy = ascent + y0;
            // Glyphs that touch (joined scripts, tight kerning) add up rather than cut.
            for (int yy = 0; yy < gh; ++yy) {
                int ty = oy + yy;
                if (ty < 0 || ty >= height) continue;
                for (int xx = 0; xx < gw; ++xx) {
                    int tx = ox + xx;
                    if (tx < 0 || tx >= width) continue;
                    unsigned char& c = coverage_[size_t(ty) * width + tx];
                    c = static_cast<unsigned char>(std::min(255, c + glyph[size_t(yy) * gw + xx]));
                }
            }
        }
        x += scale * float(advance);
        prev = g;
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < coverage_.size(); ++i) {
        // The colour stays white even where the coverage is 0; the shape is in the alpha alone.
        out.pixels[i * 4 + 0] = out.pixels[i * 4 + 1] = out.pixels[i * 4 + 2] = 255;
        out.pixels[i * 4 + 3] = coverage_[i];
    }
    return true;
}

}  // namespace darts
