#pragma once
// What the GL renderer needs from a text backend: line widths and white line pictures with
// coverage in alpha. The desktop fills it with SDL_ttf, the browser with stb_truetype.
#include <string_view>

#include "platform/backend/gl/png_io.h"

namespace darts {

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // False when no face could be opened: text is then not drawn.
    virtual bool Ready() const = 0;
    // Width in pixels of one line at a pixel size (the TextMesh measurer scales this).
    virtual float Measure(std::string_view utf8, float pixelSize, bool bold) = 0;
    // One line as a white RGBA picture, as tall as the face's line height at that size.
    // False for empty text or a rendering failure.
    virtual bool Render(std::string_view utf8, int pixelSize, bool bold, RgbaImage& out) = 0;
    // Line height and ascent (top of the picture to the baseline) in pixels at a size.
    virtual int LineHeight(int pixelSize, bool bold) = 0;
    virtual int Ascent(int pixelSize, bool bold) = 0;
};

}  // namespace darts
