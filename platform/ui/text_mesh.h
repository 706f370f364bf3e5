#pragma once
// Text drawn by the interface camera: a string laid out in lines by font size, anchor,
// alignment and wrapping width. The backend measures real glyphs through the measurer;
// without one (headless) widths are estimated so layouts still work.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace darts {

class TextMesh : public Component {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    enum class Alignment { Left, Center, Right };

    // One laid-out line: its top left in local design pixels (y up) and its width.
    struct Line {
        std::string text;
        Vec2 topLeft;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        Vec2 size;              // of the whole block
        Vec2 min, max;          // the block in local space
        float lineAdvance = 0;  // top of one line to the top of the next
    };

    // Width in design pixels of one line of text at a font size.
    using Measurer = std::function<float(std::string_view utf8, float fontSize, bool bold)>;
    static void SetMeasurer(Measurer m);
    static float MeasureWidth(std::string_view utf8, float fontSize, bool bold);
    // The headless estimate: 0.6 × size per character, 1.0 × size for CJK ones.
    static float EstimateWidth(std::string_view utf8, float fontSize);

    TextMesh() = default;
    explicit TextMesh(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string utf8);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float px);
    darts::Color Color() const { return color_; }
    void SetColor(darts::Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool Bold() const { return bold_; }
    void SetBold(bool b);
    Anchor GetAnchor() const { return anchor_; }
    void SetAnchor(Anchor a);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    float MaxWidth() const { return maxWidth_; }  // 0 = no wrapping
    void SetMaxWidth(float w);
    // Line advance as a multiple of the font size.
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    // Kept for callers written against toolkits that batch changes; layout is lazy anyway.
    void Commit() {}

    const Layout& GetLayout() const;

private:
    std::string text_;
    float fontSize_ = 32;
    darts::Color color_;
    bool bold_ = false;
    Anchor anchor_ = Anchor::MiddleCenter;
    Alignment alignment_ = Alignment::Center;
    float maxWidth_ = 0;
    float lineSpacing_ = 1.2f;
    mutable Layout layout_;
    mutable bool dirty_ = true;
    mutable unsigned measurerSerial_ = 0;
};

}  // namespace darts
