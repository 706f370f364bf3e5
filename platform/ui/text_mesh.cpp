/*
 * Turns a string into positioned lines of text and caches the result. Setters store a value and
 * mark the layout dirty; GetLayout then splits the text at newlines, wraps each paragraph token by
 * token, measures the lines and places the block by anchor and alignment. Widths come from a
 * shared, replaceable measurer with an estimate behind it. Replacing the measurer raises a serial
 * number, which makes meshes rebuild at their next GetLayout call.
 */
#include "platform/ui/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace darts {

namespace {

TextMesh::Measurer& CurrentMeasurer() {
    static TextMesh::Measurer m;
    return m;
}
// GetLayout compares this with the serial stored in the mesh, so a new measurer invalidates old
// layouts without a list of meshes.
unsigned& MeasurerSerial() {
    static unsigned s = 1;
    return s;
}

// Decodes one UTF-8 character at i and moves past it; a broken byte reads as U+FFFD.
char32_t NextChar(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A stray continuation byte, an invalid lead byte, or a sequence cut off by the end of the
    // string. Only one byte is passed, so decoding resumes at the very next one.
    if (len == 0 || i + size_t(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
    // the bytes E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cb & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    i += size_t(len);
    return c;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// A piece of a paragraph that wrapping keeps together: a word with its trailing spaces,
// or a single wide character (which may break anywhere).
struct Token {
    std::string_view text;
    std::string_view trimmed;  // without trailing spaces, for measuring a line's end
};

// Joined together, the token texts give the paragraph back: "go to" becomes "go " and "to".
// Leading spaces form a token whose trimmed part is empty. Each round consumes at least one
// character, so the loop ends.
std::vector<Token> Tokenize(std::string_view para) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < para.size()) {
        size_t start = i;
        size_t probe = i;
        if (IsWide(NextChar(para, probe))) {
            i = probe;
        } else {
            while (i < para.size() && para[i] != ' ') {
                size_t p = i;
                if (IsWide(NextChar(para, p))) break;
                i = p;
            }
        }
        size_t wordEnd = i;
        while (i < para.size() && para[i] == ' ') ++i;
        out.push_back({para.substr(start, i - start), para.substr(start, wordEnd - start)});
    }
    return out;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

void TextMesh::SetMeasurer(Measurer m) {
    CurrentMeasurer() = std::move(m);
    ++MeasurerSerial();
}

float TextMesh::MeasureWidth(std::string_view utf8, float fontSize, bool bold) {
    if (const Measurer& m = CurrentMeasurer()) {
        float w = m(utf8, fontSize, bold);
        // A negative or non-finite result would spoil the block size and line positions, so the
        // estimate takes its place.
        if (std::isfinite(w) && w >= 0) return w;
    }
    return EstimateWidth(utf8, fontSize);
}

float TextMesh::EstimateWidth(std::string_view utf8, float fontSize) {
    float w = 0;
    // One wide and one other character at size 20 give (1.0 + 0.6) × 20 = 32.
    for (size_t i = 0; i < utf8.size();) w += IsWide(NextChar(utf8, i)) ? 1.0f : 0.6f;
    return w * fontSize;
}

void TextMesh::SetText(std::string utf8) {
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    dirty_ = true;
}

void TextMesh::SetFontSize(float px) {
    if (!std::isfinite(px) || px <= 0) {
        Log::Error("TextMesh on \"" + Name() + "\": font size " + std::to_string(px) +
                   " is not positive; kept " + std::to_string(fontSize_));
        return;
    }
    fontSize_ = px;
    dirty_ = true;
}

void TextMesh::SetBold(bool b) {
    bold_ = b;
    dirty_ = true;
}

void TextMesh::SetAnchor(Anchor a) {
    anchor_ = a;
    dirty_ = true;
}

void TextMesh::SetAlignment(Alignment a) {
    alignment_ = a;
    dirty_ = true;
}

void TextMesh::SetMaxWidth(float w) {
    maxWidth_ = (std::isfinite(w) && w > 0) ? w : 0;
    dirty_ = true;
}

void TextMesh::SetLineSpacing(float s) {
    lineSpacing_ = (std::isfinite(s) && s > 0) ? s : 1.2f;
    dirty_ = true;
}

// The reference is to the cached layout, whose contents a later rebuild replaces; copy whatever
// must outlive the next change.
const TextMesh::Layout& TextMesh::GetLayout() const {
    if (!dirty_ && measurerSerial_ == MeasurerSerial()) return layout_;
    dirty_ = false;
    measurerSerial_ = MeasurerSerial();
    Layout& L = layout_;
    L = Layout{};
    L.lineAdvance = fontSize_ * lineSpacing_;
    auto measure = [&](std::string_view s) { return MeasureWidth(s, fontSize_, bold_); };

    std::vector<std::string> lines;
    std::string_view all = text_;
    // Runs once even for empty text, which yields one empty line; a trailing newline likewise adds
    // an empty last line.
    for (size_t start = 0;;) {
        size_t nl = all.find('\n', start);
        std::string_view para = all.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth_ <= 0) {
            lines.emplace_back(para);
        } else {
            std::string line;
            for (const Token& t : Tokenize(para)) {
                // Measured without the word's trailing spaces, so a space that would fall at the
                // line's end cannot force a break.
                std::string withWord = line + std::string(t.trimmed);
                if (line.empty() || measure(withWord) <= maxWidth_) {
                    line += t.text;
                    continue;
                }
                lines.emplace_back(TrimRight(line));
                line = std::string(t.text);
            }
            // A single word wider than the limit stays whole on its own line.
            lines.emplace_back(TrimRight(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }

    float widest = 0;
    std::vector<float> widths;
    for (const std::string& l : lines) {
        widths.push_back(measure(l));
        widest = std::max(widest, widths.back());
    }
    // The last line counts with the font size, not a full advance: three lines at size 10 and
    // spacing 1.2 are 2 × 12 + 10 = 34 high.
    float height = lines.empty() ? 0 : float(lines.size() - 1) * L.lineAdvance + fontSize_;
    L.size = {widest, height};
    // Relies on the order of the Anchor values, three to a row: MiddleRight is 5, so column 2 and
    // row 1.
    int col = int(anchor_) % 3, row = int(anchor_) / 3;
    float left = col == 0 ? 0 : col == 1 ? -widest * 0.5f : -widest;
    float top = row == 0 ? 0 : row == 1 ? height * 0.5f : height;
    L.min = {left, top - height};
    L.max = {left + widest, top};
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = widths[i];
        // Lines are aligned within the widest line, not within maxWidth_.
        float x = alignment_ == Alignment::Left     ? left
                  : alignment_ == Alignment::Center ? left + (widest - w) * 0.5f
                                                    : left + widest - w;
        L.lines.push_back({lines[i], {x, top - float(i) * L.lineAdvance}, w});
    }
    return L;
}

}  // namespace darts
