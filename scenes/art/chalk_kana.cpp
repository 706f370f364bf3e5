/*
 * Turns a table of pen strokes into glyphs for the stroke font, and decodes UTF-8 text into the
 * code points that look them up. The first ChalkKana call runs MakeKana, which parses the sketches
 * and then derives the voiced, half-voiced and small kana from them. The finished map is never
 * changed, so the glyph pointers handed out stay valid for the rest of the run. Text is walked
 * with NextCodePoint, each result going to ChalkKana, where null means there is no such glyph.
 */
#include "scenes/art/chalk_kana.h"

#include <map>
#include <sstream>
#include <string>

namespace darts::art {

namespace {

// Glyphs are sketched on a 10 x 10 grid, y up; strokes are split by '|'. The grid maps onto
// a box a little taller than a capital, sitting on the baseline.
constexpr float kCell = 0.1f, kDrop = -0.04f, kAdvance = 1.08f;

// Numbers are x y pairs separated by spaces; ToGlyph drops an odd one at the end of a stroke.
struct Sketch {
    char32_t c;
    const char* strokes;
};

// For example "7 9.5 4.5 6.5 1.5 4.5|5 6.8 5 0" is a stroke of three points and one of two. The
// plain kana that MakeKana derives others from must be listed here.
const Sketch kSketches[] = {
    {U'ア', "1.5 9 8.5 9 7 7 6 6.2|5 7.5 5 4.5 4 2 2 0.5"},
    {U'イ', "7 9.5 4.5 6.5 1.5 4.5|5 6.8 5 0"},
    {U'ウ', "5 10 5 8.5|1.5 6 1.5 8 8.5 8 8.5 5.5 7 3 4 0.5"},
    {U'オ', "1 7 9 7|6 10 6 0.5 5 1|6 6.5 3.5 3 1 1.5"},
    {U'カ', "1.5 7 8 7 8 3 7.5 1 6 1.5|4.5 10 4 5 1.5 0.5"},
    {U'キ', "1.5 7.5 8.5 8|1 4.5 9 5|4 10 6 0"},
    {U'ク', "4 10 2.5 7.5 1 6|3.5 8.5 8.5 8.5 7.5 5 5 2 2 0.2"},
    {U'ケ', "3.5 10 2 7.5 0.8 6|3 8 9 8|6 8 5.5 4 3 0.5"},
    {U'コ', "1.5 8.5 8.5 8.5 8.5 1.5|1.5 1.5 8.5 1.5"},
    {U'シ', "1.5 8.5 3.5 7.5|1 5.5 3 4.5|1.5 0.5 5 2.5 9 7.5"},
    {U'ス', "2 8.5 8 8.5 6 5 3.5 2.5 1 0.5|5 4 9 0.5"},
    {U'セ', "0.5 6 9 7.5 7 4.5|3 10 3 2 4 1 8.5 1"},
    {U'タ', "4 10 2.5 7.5 1 6|3.5 8.5 8.5 8.5 7.5 5 5 2 2 0.2|3 5.5 7 3.8"},
    {U'チ', "8 10 2 8.8|0.5 6 9.5 6|5 9 5 3 3.5 0.5"},
    {U'ツ', "1 8 2.5 6|4.5 8.5 5.5 6.5|9 8.5 8 5 5.5 2 2.5 0.3"},
    {U'テ', "2 9.5 8 9.5|0.8 6.5 9.2 6.5|5 6.5 5 3 3 0.5"},
    {U'ト', "3 10 3 0|3 6.5 8 4.5"},
    {U'ナ', "0.5 6.5 9.5 6.5|5.5 10 5.5 4 4 1.5 2 0.3"},
    {U'ハ', "3.5 8 2 4 0.5 1.5|6.5 8 8 4.5 9.5 1.5"},
    {U'ヒ', "2 9.5 2 1.5 3 0.8 9 0.8|2 5.5 8 7.5"},
    {U'フ', "1.5 8.5 8.5 8.5 7.5 5 5 2 2 0.2"},
    {U'ヘ', "0.5 4 3.5 7.5 9.5 1.5"},
    {U'ホ', "1 7 9 7|5 10 5 0.5 4 1|3 5 1 2|7 5 9 2"},
    {U'マ', "1 8.5 9 8.5 6.5 5 4.5 3.5|3.5 5 7.5 0.5"},
    {U'ミ', "2.5 9 7 8|3 5.8 6.5 5|1.5 2.5 8 0.8"},
    {U'ヤ', "0.5 6 9 7.5 7 4.5|2.5 10 5 0"},
    {U'ラ', "2 9.5 8 9.5|1.5 6.5 8.5 6.5 7.5 3.5 5 1.5 2 0.2"},
    {U'リ', "2.5 9 2.5 4|7.5 10 7.5 4 6.5 2 3.5 0.2"},
    {U'ル', "3.5 9 3.5 4 2.5 2 0.5 0.5|6 10 6 1 9.5 3.5"},
    {U'ロ', "1.5 8.5 1.5 1|1.5 8.5 8.5 8.5 8.5 1|1.5 1.5 8.5 1.5"},
    {U'ワ', "1.5 8.5 1.5 5.5|1.5 8.5 8.5 8.5 8 5 6 2.5 3 0.3"},
    {U'ン', "1.5 8.5 3.5 7|1 0.8 5 2.5 9 7.5"},
    {U'ー', "0.8 5 9.2 5"},
    {U'本', "0.5 7 9.5 7|5 10 5 0|5 7 0.5 1.5|5 7 9.5 1.5|2.8 2.5 7.2 2.5"},
    {U'前',
     "2.5 10 3.5 8.8|7.5 10 6.5 8.8|0.5 8 9.5 8|1.5 6.5 1.5 0|1.5 6.5 4.5 6.5 4.5 0.2 3.8 "
     "0.6|1.5 4.5 4.5 4.5|1.5 2.5 4.5 2.5|6.5 6 6.5 2|8.5 6.5 8.5 0.2 7.5 0.6"},
};

// Grid point (5, 10) becomes (0.5, 0.96), and y = 0 lands at -0.04, a little under the baseline.
Stroke ToGlyph(const std::vector<float>& grid) {
    Stroke s;
    for (size_t i = 0; i + 1 < grid.size(); i += 2)
        s.push_back({grid[i] * kCell, grid[i + 1] * kCell + kDrop});
    return s;
}

Glyph Parse(const char* text) {
    Glyph g;
    g.advance = kAdvance;
    std::string all(text);
    size_t start = 0;
    // The test includes the end of the text so that a trailing bar still ends the loop cleanly,
    // adding one empty stroke.
    while (start <= all.size()) {
        size_t bar = all.find('|', start);
        // Without a further bar the count is npos, which takes the rest of the text.
        std::istringstream in(all.substr(start, bar == std::string::npos ? bar : bar - start));
        std::vector<float> v;
        // Reading stops at the end of the piece or at the first thing that is not a number.
        for (float f; in >> f;) v.push_back(f);
        g.strokes.push_back(ToGlyph(v));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return g;
}

// The voicing marks sit in the top right corner of their kana.
void Voiced(Glyph& g) {
    // Adds to the glyph it is given, so callers pass a copy of the plain kana. The marks reach
    // slightly above the 10 high grid on purpose, clear of the strokes.
    g.strokes.push_back(ToGlyph({7.8f, 10.4f, 8.4f, 9.2f}));
    g.strokes.push_back(ToGlyph({9.2f, 10.6f, 9.8f, 9.4f}));
}
void HalfVoiced(Glyph& g) {
    // A ring of radius 0.09. Arc works in glyph units and bypasses ToGlyph, so the drop is added
    // by hand.
    g.strokes.push_back(Arc(0.92f, 0.98f + kDrop, 0.09f, 0.09f, 0, 360, 12));
}

// The small kana: the full one drawn smaller on the baseline, and a narrower step.
Glyph Small(const Glyph& full) {
    Glyph g;
    for (const Stroke& s : full.strokes) {
        Stroke t;
        // Scales about the drop line, so the feet stay at -0.04 while a top at 0.96 comes down to
        // 0.66. The 0.1 shift keeps the smaller figure off the left edge: x = 0.5 becomes 0.45.
        for (Vec2 p : s) t.push_back({0.1f + p.x * 0.7f, kDrop + (p.y - kDrop) * 0.7f});
        g.strokes.push_back(std::move(t));
    }
    // 1.08 * 0.85 is a step of about 0.92.
    g.advance = kAdvance * 0.85f;
    return g;
}

std::map<char32_t, Glyph> MakeKana() {
    std::map<char32_t, Glyph> m;
    for (const Sketch& s : kSketches) m[s.c] = Parse(s.strokes);
    // Voiced kana are their plain ones with the marks.
    const std::pair<char32_t, char32_t> voiced[] = {{U'ゴ', U'コ'}, {U'ジ', U'シ'}, {U'ゼ', U'セ'},
                                                    {U'ダ', U'タ'}, {U'デ', U'テ'}, {U'ド', U'ト'},
                                                    {U'バ', U'ハ'}, {U'ブ', U'フ'}};
    for (auto [v, plain] : voiced) {
        // Copies the plain glyph before marking it, so the plain one stays unmarked. Adding a key
        // to a std::map leaves references to other entries valid, so both sides may be looked up
        // in one statement. A plain kana absent from the table would silently yield an empty
        // glyph.
        m[v] = m[plain];
        Voiced(m[v]);
    }
    const std::pair<char32_t, char32_t> halfVoiced[] = {
        {U'ピ', U'ヒ'}, {U'プ', U'フ'}, {U'ポ', U'ホ'}};
    for (auto [v, plain] : halfVoiced) {
        m[v] = m[plain];
        HalfVoiced(m[v]);
    }
    m[U'ッ'] = Small(m[U'ツ']);
    m[U'ャ'] = Small(m[U'ヤ']);
    return m;
}

}  // namespace

const Glyph* ChalkKana(char32_t c) {
    // Built once, on the first call; the language makes that initialisation safe between threads.
    static const std::map<char32_t, Glyph> kana = MakeKana();
    auto it = kana.find(c);
    return it == kana.end() ? nullptr : &it->second;
}

// Needs i < s.size() on entry. It moves i forward on every path, so a loop over the text always
// ends.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of bytes that follow: 110 one, 1110 two, 11110
    // three. A stray continuation byte, starting 10, gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text. The added 1 keeps a plain ASCII last
    // byte from failing the test.
    if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return U'?';
    }
    // The mask keeps the lead byte's payload: five, four or three bits. For E3 82 A2 it leaves 3,
    // then the loop makes 0xC2 and 0x30A2, which is ア.
    char32_t c = extra == 0 ? b : char32_t(b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((n >> 6) != 2) {
            // Steps over the lead byte alone, so a valid character right after a broken one is
            // still read.
            ++i;
            return U'?';
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += size_t(extra) + 1;
    return c;
}

}  // namespace darts::art
