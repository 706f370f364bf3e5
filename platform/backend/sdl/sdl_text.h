#pragma once
// Text glyphs for the window: takes the game's type family cut to its characters from the
// asset folder (else the whole family through fontconfig), opens its regular and bold faces
// with SDL_ttf, measures lines and renders them as white pictures with coverage in alpha (the
// renderer tints them by vertex colour). Each face is opened once and set to the size asked
// for, since an open CJK face costs megabytes.
#include <string>
#include <string_view>

#include "platform/backend/gl/text_rasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace darts {

class SdlTextRasterizer : public TextRasterizer {
public:
    // The cut faces are looked for in the asset folder's Fonts, or in fontFolder.
    SdlTextRasterizer();
    explicit SdlTextRasterizer(std::string fontFolder);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // Finds and opens the faces; false (and one error line logged) when they are missing or
    // cannot show kana. Text is then not drawn.
    bool Open();
    bool Ready() const override { return ready_; }
    // Faces open now (at most one per weight).
    int OpenFaces() const;
    const std::string& RegularFile() const { return regular_.file; }
    const std::string& BoldFile() const { return bold_.file; }
    // Whether the face of a weight has a glyph for a character (false when not open).
    bool HasGlyph(char32_t c, bool bold);

    // Width in pixels of one line at a pixel size (the TextMesh measurer scales this).
    float Measure(std::string_view utf8, float pixelSize, bool bold) override;
    // One line as a white RGBA picture, as tall as the face's line height at that size.
    // False for empty text or a rendering failure.
    bool Render(std::string_view utf8, int pixelSize, bool bold, RgbaImage& out) override;
    // Line height and ascent (top of the picture to the baseline) in pixels at a size.
    int LineHeight(int pixelSize, bool bold) override;
    int Ascent(int pixelSize, bool bold) override;

private:
    struct Face {
        std::string file;
        long index = 0;
    };
    // One open face per weight, at the size and hinting of its last use.
    struct OpenFace {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool measuring = false;
    };
    // The face of a weight set to a size: unhinted for measuring (widths then scale), lightly
    // hinted for rendering.
    TTF_Font* Font(bool bold, int pixelSize, bool measuring);
    void Close(OpenFace& f);
    static bool Locate(const char* pattern, Face& out);
    bool OpenFromFontconfig();
    // Starts SDL_ttf and checks that the located faces open and show kana.
    bool OpenLocated();

    std::string folder_;
    Face regular_, bold_;
    bool ready_ = false;
    bool ttfStarted_ = false;
    OpenFace faces_[2];  // regular, bold
};

}  // namespace darts
