#pragma once
// Text glyphs in the browser: the game's own cut faces (Fonts/, regular and bold) read from
// the packed assets and drawn with stb_truetype, with the same measures as the desktop's
// SDL_ttf text (a pixel size is the em in pixels; a line is ascent to descent).
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/gl/text_rasterizer.h"

namespace darts {

class StbTextRasterizer : public TextRasterizer {
public:
    StbTextRasterizer();
    ~StbTextRasterizer() override;
    StbTextRasterizer(const StbTextRasterizer&) = delete;
    StbTextRasterizer& operator=(const StbTextRasterizer&) = delete;

    // Opens both faces from a folder; false (and one error line logged) when either is
    // missing, unreadable or cannot show kana. Text is then not drawn.
    bool Open(const std::string& folder);
    bool Ready() const override { return ready_; }

    float Measure(std::string_view utf8, float pixelSize, bool bold) override;
    bool Render(std::string_view utf8, int pixelSize, bool bold, RgbaImage& out) override;
    int LineHeight(int pixelSize, bool bold) override;
    int Ascent(int pixelSize, bool bold) override;

private:
    struct Face;
    Face& FaceOf(bool bold) { return *faces_[bold ? 1 : 0]; }

    Face* faces_[2] = {nullptr, nullptr};
    bool ready_ = false;
    std::vector<unsigned char> coverage_;  // scratch of one line's glyphs
};

// Code points of UTF-8 text; a broken sequence gives U+FFFD and goes on with the next byte.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace darts
