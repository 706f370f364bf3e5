/*
 * Turns lines of text into widths and white pictures, using one regular and one bold face held
 * open through SDL_ttf. Open must succeed first: it picks the two files, from the asset folder or
 * fontconfig, and OpenLocated proves they show kana. After that each query goes through Font,
 * which resizes and rehints the shared handle of the weight as needed. Nothing here locks, so
 * calls must not overlap between threads.
 */
#include "platform/backend/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/resources.h"

namespace darts {

namespace {

constexpr const char* kFamily = "Noto Sans CJK JP";
// One character stands for the whole set when OpenLocated decides whether a face is usable.
constexpr Uint32 kKanaA = 0x3042;  // あ
// Measuring happens at one size and scales; hinting off keeps widths proportional.
constexpr int kMeasureSize = 64;
// The build cuts the family to the game's characters under these names (tools/fontcut).
constexpr const char* kCutRegular = "NotoSansJP-Regular.otf";
constexpr const char* kCutBold = "NotoSansJP-Bold.otf";

// The error_code form does not throw; a path that is missing or cannot be examined counts as no
// file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() : SdlTextRasterizer(Resources::AssetPath("Fonts")) {}

SdlTextRasterizer::SdlTextRasterizer(std::string fontFolder) : folder_(std::move(fontFolder)) {}

// Fonts must be closed while SDL_ttf still runs, so TTF_Quit comes last, and only if this object
// started the library.
SdlTextRasterizer::~SdlTextRasterizer() {
    for (OpenFace& f : faces_) Close(f);
    if (ttfStarted_) TTF_Quit();
}

// Emptying the slot makes a second Close do nothing and lets the next Font call open whatever file
// is then named.
void SdlTextRasterizer::Close(OpenFace& f) {
    if (f.font) TTF_CloseFont(f.font);
    f = {};
}

int SdlTextRasterizer::OpenFaces() const {
    return (faces_[0].font ? 1 : 0) + (faces_[1].font ? 1 : 0);
}

// Writes out only on success, so a caller can put its own fallback there afterwards.
bool SdlTextRasterizer::Locate(const char* pattern, Face& out) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return false;
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    // fontconfig answers with its nearest font when the family is missing; refuse that.
    bool sameFamily = false;
    // A font may carry several family names, so each is compared, not just the first.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (family && std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0)
            sameFamily = true;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (ok && sameFamily) {
        // The file string belongs to match, so it is copied before the pattern is destroyed.
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
    }
    FcPatternDestroy(match);
    return ok && sameFamily;
}

bool SdlTextRasterizer::Open() {
    if (ready_) return true;
    // The cut faces hold a few hundred kilobytes where the whole ones hold 20 MB a weight, and
    // need no fontconfig at all; the whole face stays the fallback for a tree without them.
    std::string cutRegular = files::Join(folder_, kCutRegular);
    std::string cutBold = files::Join(folder_, kCutBold);
    if (IsFile(cutRegular)) {
        regular_ = {cutRegular, 0};
        // A missing bold file alone does not lead to fontconfig; the regular file then serves both
        // weights.
        bold_ = IsFile(cutBold) ? Face{cutBold, 0} : regular_;
        if (OpenLocated()) return true;
        Log::Error("Text: the cut faces in " + folder_ + " cannot be used; trying fontconfig");
        // Font reuses an open handle without comparing file names, so both slots are emptied
        // before fontconfig names other files.
        for (OpenFace& f : faces_) Close(f);
    } else {
        Log::Info("Text: no cut faces in " + folder_ + "; using the whole face from fontconfig");
    }
    return OpenFromFontconfig();
}

bool SdlTextRasterizer::OpenFromFontconfig() {
    if (!FcInit()) {
        Log::Error("Text: fontconfig could not start; text will not be drawn");
        return false;
    }
    std::string regularPattern = std::string(kFamily) + ":style=Regular";
    std::string boldPattern = std::string(kFamily) + ":style=Bold";
    if (!Locate(regularPattern.c_str(), regular_)) {
        Log::Error(std::string("Text: the font \"") + kFamily +
                   "\" was not found through fontconfig (install fonts-noto-cjk); text will "
                   "not be drawn");
        return false;
    }
    if (!Locate(boldPattern.c_str(), bold_)) bold_ = regular_;
    return OpenLocated();
}

bool SdlTextRasterizer::OpenLocated() {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text: SDL_ttf could not start (") + TTF_GetError() +
                       "); text will not be drawn");
            return false;
        }
        ttfStarted_ = true;
    }
    // Set before the probes because Font returns null until then; taken back if the regular face
    // fails.
    ready_ = true;
    TTF_Font* probe = Font(false, kMeasureSize, true);
    if (!probe || !TTF_GlyphIsProvided32(probe, kKanaA)) {
        Log::Error("Text: " + regular_.file + " has no kana; text will not be drawn");
        ready_ = false;
        return false;
    }
    TTF_Font* boldProbe = Font(true, kMeasureSize, true);
    if (!boldProbe || !TTF_GlyphIsProvided32(boldProbe, kKanaA)) {
        Log::Error("Text: the bold face " + bold_.file + " has no kana; using the regular one");
        bold_ = regular_;
        // Drops the rejected handle, so the next bold request opens the regular file in this slot.
        Close(faces_[1]);
    }
    Log::Info("Text: " + regular_.file + " (regular), " + bold_.file + " (bold)");
    return true;
}

bool SdlTextRasterizer::HasGlyph(char32_t c, bool bold) {
    TTF_Font* f = Font(bold, kMeasureSize, true);
    return f && TTF_GlyphIsProvided32(f, Uint32(c)) != 0;
}

// The slot keeps ownership of the returned handle, and a later call for the same weight may change
// its size or hinting, so use it before asking again.
TTF_Font* SdlTextRasterizer::Font(bool bold, int pixelSize, bool measuring) {
    if (!ready_) return nullptr;
    // A request for 0 becomes 1 and one for 5000 becomes 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    OpenFace& f = faces_[bold ? 1 : 0];
    if (!f.font) {
        const Face& face = bold ? bold_ : regular_;
        f.font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
        if (!f.font) {
            Log::Error("Text: cannot open " + face.file + " at " + std::to_string(pixelSize) +
                       " px: " + TTF_GetError());
            return nullptr;
        }
        f.pixelSize = pixelSize;
        f.measuring = !measuring;  // so that the hinting below is set
    }
    if (f.pixelSize != pixelSize) {
        if (TTF_SetFontSize(f.font, pixelSize) != 0) {
            Log::Error("Text: cannot set the face to " + std::to_string(pixelSize) +
                       " px: " + TTF_GetError());
            return nullptr;
        }
        f.pixelSize = pixelSize;
    }
    if (f.measuring != measuring) {
        // Changing the hinting clears SDL_ttf's cached glyphs, hence the check for a real change.
        TTF_SetFontHinting(f.font, measuring ? TTF_HINTING_NONE : TTF_HINTING_LIGHT);
        f.measuring = measuring;
    }
    return f.font;
}

// Returns 0 for nothing to measure and -1 when measuring fails, so callers can tell the two apart.
float SdlTextRasterizer::Measure(std::string_view utf8, float pixelSize, bool bold) {
    if (utf8.empty() || pixelSize <= 0) return 0;
    TTF_Font* f = Font(bold, kMeasureSize, true);
    if (!f) return -1;
    // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return -1;
    return float(w) * pixelSize / float(kMeasureSize);
}

// Without a usable face the pixel size itself stands in, so layout still gets a height.
int SdlTextRasterizer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = Font(bold, pixelSize, false);
    return f ? TTF_FontHeight(f) : pixelSize;
}

int SdlTextRasterizer::Ascent(int pixelSize, bool bold) {
    TTF_Font* f = Font(bold, pixelSize, false);
    return f ? TTF_FontAscent(f) : pixelSize;
}

bool SdlTextRasterizer::Render(std::string_view utf8, int pixelSize, bool bold, RgbaImage& out) {
    // Cleared first, so a false return leaves an empty picture, not an old one.
    out = {};
    if (utf8.empty()) return false;
    TTF_Font* f = Font(bold, pixelSize, false);
    if (!f) return false;
    std::string s(utf8);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return false;
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so pitch can exceed width * 4; copying row by row leaves the output
    // tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixels.data() + size_t(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace darts
