/*
 * Finds the two font weights and turns a line of text into a signed distance field. Render calls
 * Draw without a mask to measure the ink, shrinks and centres the line from that, then calls it
 * again with a mask, which FieldFromMask converts. Init must have succeeded before Render, because
 * Draw uses the faces unchecked. Draw is const but changes the size and transform held in the
 * FreeType face, so one renderer must not be used by two threads at once.
 */
#include "tools/spritegen/Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace spritegen {

namespace {

const char* kFamily = "Noto Sans CJK JP";

// Turns UTF-8 into code points. The top bits of the lead byte give the length, and each following
// byte adds six bits: E3 81 82 becomes 3, then 0xC1, then 0x3042. A sequence cut off by the end of
// the string stops there instead of reading past it.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t cp;
        int n;
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 6)
            cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0F, n = 3;
        else
            cp = c & 0x07, n = 4;
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Asks fontconfig for the family in the given style and checks it really is that family,
// because fontconfig always answers with something.
bool FindFont(const char* style, std::string& file, int& index, std::string& error) {
    std::string query = std::string(kFamily) + ":style=" + style;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    bool ok = false;
    if (match) {
        FcChar8* fam = nullptr;
        FcChar8* st = nullptr;
        bool famOk = false;
        // A font can carry several family names, for instance one per language, so all of them are
        // compared, not just the first.
        for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &fam) == FcResultMatch; ++n)
            if (std::strcmp(reinterpret_cast<char*>(fam), kFamily) == 0) famOk = true;
        bool styleOk = FcPatternGetString(match, FC_STYLE, 0, &st) == FcResultMatch &&
                       std::strstr(reinterpret_cast<char*>(st), style) != nullptr;
        FcChar8* f = nullptr;
        if (famOk && styleOk && FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) {
            // The strings belong to `match`, so the path has to be copied before the pattern is
            // destroyed below.
            file = reinterpret_cast<char*>(f);
            // One font file can hold several faces; the index tells FT_New_Face which to open, and
            // a pattern without one means the first.
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            ok = true;
        }
        FcPatternDestroy(match);
    }
    if (!ok)
        error = "font '" + query +
                "' not found; install the fonts-noto-cjk package (see docs/sprites.md)";
    return ok;
}

}  // namespace

// The faces go before the library, since FT_Done_FreeType also frees faces still open and they
// would then be released twice. The null checks cover an Init that stopped halfway.
TextRenderer::~TextRenderer() {
    if (mBold) FT_Done_Face(static_cast<FT_Face>(mBold));
    if (mRegular) FT_Done_Face(static_cast<FT_Face>(mRegular));
    if (mLib) FT_Done_FreeType(static_cast<FT_Library>(mLib));
}

bool TextRenderer::Init(std::string& error) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        error = "FreeType could not start";
        return false;
    }
    // Stored at once, as are the faces below, so that the destructor frees whatever was opened if
    // a later step fails.
    mLib = lib;
    if (!FcInit()) {
        error = "fontconfig could not start";
        return false;
    }
    const char* styles[2] = {"Bold", "Regular"};
    void** faces[2] = {&mBold, &mRegular};
    for (int i = 0; i < 2; ++i) {
        std::string file;
        int index = 0;
        if (!FindFont(styles[i], file, index, error)) return false;
        FT_Face face;
        if (FT_New_Face(lib, file.c_str(), index, &face)) {
            error = "FreeType could not open " + file;
            return false;
        }
        *faces[i] = face;
    }
    return true;
}

void* TextRenderer::Face(Weight w) const {
    return w == Weight::Bold ? mBold : mRegular;
}

// Works in pixels of the enlarged image, k times the sprite's: ox and oy are the pen start and
// baseline in sprite pixels, while the ink box comes out enlarged. With a null mask it only
// measures.
void TextRenderer::Draw(const TextSpec& spec, float px, int k, float ox, float oy,
                        std::vector<float>* mask, int mw, int mh, Ink* ink) const {
    FT_Face face = static_cast<FT_Face>(Face(spec.weight));
    // The size is in 1/64 points, and at 72 dpi a point is a pixel: 48 px with k = 2 gives 6144,
    // that is 96 pixels.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(px * k * 64.0f)), 72, 72);
    std::u32string cps = Decode(spec.text);
    float pen = 0;
    // Starts inside out, so a line that leaves no ink is recognised by x1 < x0.
    ink->x0 = ink->y0 = 1e9f;
    ink->x1 = ink->y1 = -1e9f;
    for (char32_t cp : cps) {
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        FT_Matrix m;
        // The matrix is 16.16 fixed point, so 65536 is 1.0; an italic of 0.25 becomes 16384 and
        // moves a point right by a quarter of its height.
        m.xx = FT_Fixed(std::lround(spec.condense * 65536.0));
        m.xy = FT_Fixed(std::lround(spec.italic * 65536.0));
        m.yx = 0;
        m.yy = 0x10000;
        float penX = ox * k + pen;
        FT_Vector delta;
        // The fraction of the pen position goes into the glyph's outline and the whole part into
        // bx below, so spacing stays even: at 10.25 the outline moves by 16/64 and the bitmap is
        // placed from 10.
        delta.x = FT_Pos(std::lround((penX - std::floor(penX)) * 64.0f));
        delta.y = 0;
        FT_Set_Transform(face, &m, &delta);
        if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER)) {
            continue;
        }
        FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        int bx = int(std::floor(penX)) + g->bitmap_left;
        // bitmap_top counts upwards from the baseline while y runs down here, hence the
        // subtraction.
        int by = int(std::lround(oy * k)) - g->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r) {
            for (unsigned c = 0; c < bm.width; ++c) {
                unsigned char v = bm.buffer[r * bm.pitch + c];
                if (!v) continue;
                int x = bx + int(c), y = by + int(r);
                // The ink box grows before the bounds test, so it covers ink outside the mask and
                // works without one. The + 1 makes the right and bottom edges exclusive.
                ink->x0 = std::min(ink->x0, float(x));
                ink->x1 = std::max(ink->x1, float(x + 1));
                ink->y0 = std::min(ink->y0, float(y));
                ink->y1 = std::max(ink->y1, float(y + 1));
                if (!mask || x < 0 || y < 0 || x >= mw || y >= mh) continue;
                float& dst = (*mask)[size_t(y) * mw + x];
                // Neighbouring glyphs may overlap, so coverage is added up and held at 1.
                dst = std::min(1.0f, dst + v / 255.0f);
            }
        }
        // The linear advance ignores the transform, so the squeeze is applied by hand. It already
        // includes k through the font size, which the tracking does not.
        pen += float(g->linearHoriAdvance) / 65536.0f * spec.condense + spec.tracking * k;
    }
    FT_Set_Transform(face, nullptr, nullptr);
}

Field TextRenderer::Render(const TextSpec& spec, int w, int h) const {
    const int k = 2;
    Ink ink;
    Draw(spec, spec.px, k, 0, 0, nullptr, 0, 0, &ink);
    float px = spec.px;
    if (ink.x1 > ink.x0) {
        float iw = (ink.x1 - ink.x0) / k, ih = (ink.y1 - ink.y0) / k;
        // Only ever shrinks: ink 200 wide with maxW 150 gives 0.75, so 48 px becomes 36. The ink
        // is then measured again at the new size for centring.
        float s = std::min({1.0f, spec.maxW / iw, spec.maxH / ih});
        if (s < 1.0f) {
            px *= s;
            Draw(spec, px, k, 0, 0, nullptr, 0, 0, &ink);
        }
    }
    float refY0 = ink.y0, refY1 = ink.y1;
    // Measured at the final size, so texts sharing a vRef, size and cy get the same baseline
    // whether or not they have descenders.
    if (!spec.vRef.empty()) {
        TextSpec ref = spec;
        ref.text = spec.vRef;
        Ink r;
        Draw(ref, px, k, 0, 0, nullptr, 0, 0, &r);
        refY0 = r.y0;
        refY1 = r.y1;
    }
    // Place the ink box centre on (cx, cy).
    float ox = spec.cx - (ink.x0 + ink.x1) * 0.5f / k;
    float oy = spec.cy - (refY0 + refY1) * 0.5f / k;
    int mw = w * k, mh = h * k;
    std::vector<float> mask(size_t(mw) * mh, 0.0f);
    Draw(spec, px, k, ox, oy, &mask, mw, mh, &ink);
    // The distance transform only runs near the ink; outlines and shadows never reach
    // further than the margin, so farther pixels just count as far outside.
    const int margin = 20;
    int x0 = std::max(0, int(ink.x0) / k - margin), y0 = std::max(0, int(ink.y0) / k - margin);
    int x1 = std::min(w, int(ink.x1) / k + 1 + margin),
        y1 = std::min(h, int(ink.y1) / k + 1 + margin);
    Field out(w, h, float(margin));
    // Also the way out for text without ink, whose inverted box gives an empty crop; the copy
    // below needs at least one pixel.
    if (x1 <= x0 || y1 <= y0) return out;
    int cw = (x1 - x0) * k, ch = (y1 - y0) * k;
    std::vector<float> crop(size_t(cw) * ch);
    // The crop starts on a multiple of k, so each k by k block of it matches one whole sprite
    // pixel.
    for (int y = 0; y < ch; ++y)
        std::copy_n(&mask[size_t(y + y0 * k) * mw + x0 * k], cw, &crop[size_t(y) * cw]);
    Field part = FieldFromMask(crop, cw, ch, k);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            out.Ref(x, y) = std::min(part.At(x - x0, y - y0), float(margin));
    return out;
}

}  // namespace spritegen
