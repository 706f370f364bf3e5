#include "scenes/art/rule_boards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "core/language_manager.h"
#include "platform/render/renderers.h"
#include "platform/threads.h"
#include "scenes/art/art_paint.h"
#include "scenes/art/art_textures.h"
#include "scenes/art/chalk_kana.h"

namespace darts::art {

namespace {

constexpr int kW = kRuleBoardWidth, kH = kRuleBoardHeight;

// Rows [0, rows) of a picture in bands on a few threads. Each pixel is worked out alone, so
// the picture is the same as from one thread; a board is painted while the first frame waits.
void InBands(int rows, const std::function<void(int y0, int y1)>& band) {
    const int n = kCanStartThreads ? std::clamp(int(std::thread::hardware_concurrency()), 1, 8) : 1;
    const int step = (rows + n - 1) / n;
    std::vector<std::thread> helpers;
    int done = step;  // rows from here on are left to this thread if a helper cannot start
    try {
        for (; done < rows; done += step)
            helpers.emplace_back(band, done, std::min(rows, done + step));
    } catch (const std::system_error&) {
    }
    band(0, std::min(rows, step));
    if (done < rows) band(done, rows);
    for (std::thread& t : helpers) t.join();
}
const Color kChalk = Color::Hex(0xF2EEE3);
// Coloured sticks: yellow for the numbers that matter, pink for a bust, and the two sides'
// colours washed out to chalk.
const Color kYellow = Color::Hex(0xF3D98A);
const Color kPink = Color::Hex(0xEE9C8E);
const Color kPlayer = Color::Hex(0x9FD3F0);
const Color kEnemy = Color::Hex(0xF2AE9A);

// The capitals and signs the boards need that the room's stroke font does not have, drawn in
// its hand: glyph units, y up, capitals 1 high. '>' is an arrow and 'x' a times sign.
std::array<Glyph, 128> MakeChalkFont() {
    // Entries not set below keep an empty stroke list, which is how the lookup tells that a
    // character is not in this table.
    std::array<Glyph, 128> f{};
    auto set = [&](char c, std::vector<Stroke> s, float adv) {
        f[size_t(c)] = {std::move(s), adv};
    };
    set('C', {Arc(0.34f, 0.5f, 0.31f, 0.48f, 50, 310, 30)}, 0.72f);
    set('E',
        {{{0.56f, 0.98f}, {0.04f, 0.98f}, {0.04f, 0.02f}, {0.56f, 0.02f}},
         {{0.04f, 0.52f}, {0.44f, 0.52f}}},
        0.68f);
    set('F', {{{0.56f, 0.98f}, {0.04f, 0.98f}, {0.04f, 0.02f}}, {{0.04f, 0.52f}, {0.44f, 0.52f}}},
        0.64f);
    set('G', {Join(Arc(0.34f, 0.5f, 0.31f, 0.48f, 50, 360, 30), Stroke{{0.38f, 0.5f}})}, 0.76f);
    set('H',
        {{{0.04f, 0.02f}, {0.04f, 0.98f}},
         {{0.58f, 0.02f}, {0.58f, 0.98f}},
         {{0.04f, 0.52f}, {0.58f, 0.52f}}},
        0.72f);
    set('I', {{{0.06f, 0.02f}, {0.06f, 0.98f}}}, 0.2f);
    set('J', {Join(Stroke{{0.5f, 0.98f}, {0.5f, 0.3f}}, Arc(0.27f, 0.3f, 0.23f, 0.28f, 0, -180))},
        0.62f);
    set('K',
        {{{0.04f, 0.02f}, {0.04f, 0.98f}},
         {{0.56f, 0.98f}, {0.04f, 0.38f}},
         {{0.22f, 0.58f}, {0.58f, 0.02f}}},
        0.68f);
    set('L', {{{0.04f, 0.98f}, {0.04f, 0.02f}, {0.52f, 0.02f}}}, 0.6f);
    set('M', {{{0.04f, 0.02f}, {0.06f, 0.98f}, {0.36f, 0.28f}, {0.66f, 0.98f}, {0.68f, 0.02f}}},
        0.8f);
    set('N', {{{0.04f, 0.02f}, {0.04f, 0.98f}, {0.58f, 0.02f}, {0.58f, 0.98f}}}, 0.72f);
    set('O', {Arc(0.34f, 0.5f, 0.31f, 0.48f, 0, 360, 40)}, 0.78f);
    set('P',
        {Join(Stroke{{0.04f, 0.02f}, {0.04f, 0.98f}, {0.32f, 0.98f}},
              Join(Arc(0.32f, 0.74f, 0.24f, 0.24f, 90, -90), Stroke{{0.04f, 0.5f}}))},
        0.66f);
    set('U',
        {Join(Stroke{{0.04f, 0.98f}, {0.04f, 0.32f}},
              Join(Arc(0.31f, 0.32f, 0.27f, 0.3f, 180, 360), Stroke{{0.58f, 0.98f}}))},
        0.72f);
    set('V', {{{0.02f, 0.98f}, {0.31f, 0.02f}, {0.6f, 0.98f}}}, 0.68f);
    set('W', {{{0.02f, 0.98f}, {0.2f, 0.02f}, {0.4f, 0.7f}, {0.6f, 0.02f}, {0.78f, 0.98f}}}, 0.86f);
    set('X', {{{0.04f, 0.98f}, {0.58f, 0.02f}}, {{0.58f, 0.98f}, {0.04f, 0.02f}}}, 0.68f);
    set('Y', {{{0.02f, 0.98f}, {0.31f, 0.5f}, {0.6f, 0.98f}}, {{0.31f, 0.5f}, {0.31f, 0.02f}}},
        0.68f);
    set('Z', {{{0.04f, 0.98f}, {0.58f, 0.98f}, {0.04f, 0.02f}, {0.6f, 0.02f}}}, 0.7f);
    set('-', {{{0.06f, 0.5f}, {0.42f, 0.5f}}}, 0.54f);
    set('=', {{{0.06f, 0.64f}, {0.48f, 0.64f}}, {{0.06f, 0.36f}, {0.48f, 0.36f}}}, 0.6f);
    set('/', {{{0.04f, 0.0f}, {0.4f, 1.0f}}}, 0.5f);
    set(',', {{{0.1f, 0.08f}, {0.04f, -0.12f}}}, 0.24f);
    set(':', {{{0.08f, 0.26f}, {0.08f, 0.28f}}, {{0.08f, 0.7f}, {0.08f, 0.72f}}}, 0.24f);
    set('>', {{{0.02f, 0.5f}, {0.7f, 0.5f}}, {{0.46f, 0.76f}, {0.72f, 0.5f}, {0.46f, 0.24f}}},
        0.84f);
    set('x', {{{0.06f, 0.18f}, {0.46f, 0.62f}}, {{0.46f, 0.18f}, {0.06f, 0.62f}}}, 0.56f);
    return f;
}

const Glyph& ChalkGlyph(char c) {
    static const std::array<Glyph, 128> font = MakeChalkFont();
    // The unsigned cast keeps a negative char from becoming a huge index. Characters this table
    // lacks, digits and the space among them, go to the room's font.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 128 && !font[u].strokes.empty()) return font[u];
    return GlyphFor(c);
}

// Letters a little apart: chalk lines are fat and the room's font sits tight.
constexpr float kTracking = 0.07f;

const Glyph* GlyphOf(char32_t c) {
    if (c < 128) return &ChalkGlyph(char(c));
    return ChalkKana(c);
}

// Lays text out from x = 0; missing counts the characters without strokes.
std::vector<Stroke> Layout(std::string_view text, float height, float& width,
                           int* missing = nullptr) {
    std::vector<Stroke> out;
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        const Glyph* g = GlyphOf(c);
        if (!g || (g->strokes.empty() && c != U' ')) {
            if (missing) ++*missing;
            if (!g) continue;
        }
        for (const Stroke& s : g->strokes) {
            Stroke t;
            for (Vec2 p : s) t.push_back({(pen + p.x) * height, p.y * height});
            out.push_back(std::move(t));
        }
        pen += g->advance + kTracking;
    }
    width = std::max(0.0f, pen - kTracking - 0.1f) * height;
    return out;
}

enum class Align { Left, Center, Right };

// One slate being written on: chalk goes onto its own layer, and Finish lays it on the slate
// with the grain of a stick dragged over stone.
class Board {
public:
    Board() : chalk_(kW, kH) {}

    // Writes text with its baseline at y (pixels, y down); returns where the text ends.
    float Text(std::string_view s, float x, float y, float h, Color c, Align a = Align::Left) {
        float w = 0;
        std::vector<Stroke> strokes = Layout(s, h, w, &missing_);
        texts_.emplace_back(s);
        float x0 = a == Align::Left ? x : a == Align::Center ? x - w * 0.5f : x - w;
        for (Stroke& st : strokes)
            for (Vec2& p : st) p = {x0 + p.x, y - p.y};
        Draw(std::move(strokes), std::max(2.6f, h * 0.11f), c);
        return x0 + w;
    }

    // Lines in pixels, wobbled like a hand.
    void Draw(std::vector<Stroke> strokes, float width, Color c) {
        // All chalk passes through here, so letters, rules and sketches get the same unsteady
        // hand.
        for (Stroke& s : strokes) s = Wobble(s);
        chalk_.DrawStrokes(strokes, width, c);
    }

    // A small dart pointing right, its tip at (x, y).
    void Dart(float x, float y, float len, Color c) {
        // The shape is drawn 100 units long, measured back from the tip, so len is the whole
        // length in pixels.
        float u = len / 100.0f;
        auto P = [&](float px, float py) { return Vec2{x - px * u, y + py * u}; };
        Draw({{P(0, 0), P(26, 0)},
              {P(26, 4), P(56, 5), P(56, -5), P(26, -4), P(26, 4)},
              {P(56, 0), P(82, 0)},
              {P(76, 0), P(100, 14), P(94, 0), P(100, -14), P(76, 0)}},
             std::max(2.0f, len * 0.05f), c);
    }

    void Border() {
        // The first corner is repeated at the end to close the frame.
        Draw({{{32, 28}, {480, 32}, {478, 676}, {34, 672}, {32, 28}}}, 4.0f,
             Color(kChalk.r, kChalk.g, kChalk.b, 0.8f));
    }

    void Rule(float x0, float x1, float y) {
        Draw({{{x0, y + 1}, {x1, y - 1}}}, 3.2f, Color(kChalk.r, kChalk.g, kChalk.b, 0.8f));
    }

    // A score that has been counted past: written, then struck through.
    void Struck(std::string_view s, float x, float y, float h, Color c) {
        float w = 0;
        // Laid out only for its width, so the strike can overshoot the text by 6 pixels on each
        // side. The height must match the one written with below.
        Layout(s, h, w);
        Text(s, x, y, h, Shade(c, 0.85f), Align::Center);
        Draw({{{x - w * 0.5f - 6, y - h * 0.38f}, {x + w * 0.5f + 6, y - h * 0.5f}}}, 3.0f, c);
    }

    const std::vector<std::string>& Texts() const { return texts_; }
    int Missing() const { return missing_; }

    Canvas Finish(uint32_t seed) const {
        Canvas c = Slate();
        InBands(kH, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < kW; ++x) {
                    Color k = chalk_.Get(x, y);
                    if (k.a <= 0) continue;
                    float grain = 0.45f + 0.55f * Hash01(x, y, seed);
                    c.Blend(x, y, Color(k.r, k.g, k.b, 1), k.a * grain * 0.9f);
                }
        });
        return c;
    }

private:
    // The room's slate with faint ghosts of boards wiped before, the same under every board.
    // Its noise is smooth, so it is worked out at half size and stretched: the noise is most of
    // the cost of a board.
    static const Canvas& Slate() {
        static const Canvas slate = [] {
            const int hw = kW / 2, hh = kH / 2;
            std::vector<float> v(size_t(hw) * size_t(hh));
            InBands(hh, [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y)
                    for (int x = 0; x < hw; ++x) {
                        float n = FractalNoise(x / 32.0f, y / 32.0f, 8, 11, 4, 71);
                        float smudge = FractalNoise(x / 64.0f, y / 48.0f, 4, 7, 3, 72);
                        float ghost = FractalNoise(x / 45.0f, y / 14.0f, 6, 25, 2, 73);
                        v[size_t(y) * size_t(hw) + size_t(x)] =
                            0.10f + 0.05f * n + std::max(0.0f, smudge - 0.55f) * 0.35f +
                            std::max(0.0f, ghost - 0.62f) * 0.12f;
                    }
            });
            Canvas c(kW, kH);
            auto at = [&](int x, int y) {
                return v[size_t(std::clamp(y, 0, hh - 1)) * size_t(hw) +
                         size_t(std::clamp(x, 0, hw - 1))];
            };
            InBands(kH, [&](int r0, int r1) {
                for (int y = r0; y < r1; ++y)
                    for (int x = 0; x < kW; ++x) {
                        float fx = x * 0.5f - 0.25f, fy = y * 0.5f - 0.25f;
                        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                        float tx = fx - float(x0), ty = fy - float(y0);
                        float g = Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), tx),
                                       Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
                        c.Set(x, y, Color(g * 0.92f, g * 1.02f, g, 1));
                    }
            });
            return c;
        }();
        return slate;
    }

    // Cuts each segment into pieces and shifts every point by smooth noise. The shift depends on
    // position alone, so points that coincide move together: closed outlines stay closed and
    // strokes that meet still meet.
    static Stroke Wobble(const Stroke& s) {
        Stroke out;
        for (size_t i = 0; i < s.size(); ++i) {
            Vec2 a = s[i];
            Vec2 b = i + 1 < s.size() ? s[i + 1] : a;
            // Pieces are at least 14 pixels long unless the segment itself is shorter. One of 50
            // pixels gives 3, with points at 0, 16.7 and 33.3; its end point comes from the next
            // turn of the outer loop. The last point has zero length and gives one piece.
            int pieces = std::max(1, int((b - a).Length() / 14.0f));
            for (int k = 0; k < pieces; ++k) {
                if (i + 1 == s.size() && k > 0) break;
                Vec2 p = a + (b - a) * (float(k) / float(pieces));
                float dx = ValueNoise(p.x / 23.0f, p.y / 23.0f, 64, 64, 5) - 0.5f;
                float dy = ValueNoise(p.x / 23.0f, p.y / 23.0f, 64, 64, 6) - 0.5f;
                out.push_back({p.x + dx * 2.2f, p.y + dy * 2.2f});
            }
        }
        return out;
    }

    Canvas chalk_;
    std::vector<std::string> texts_;
    int missing_ = 0;
};

// The words of a board in one language: English capitals or Japanese katakana.
struct Words {
    bool jp;
    const char* operator()(const char* en, const char* ja) const { return jp ? ja : en; }
};

// A board's picture with what was written on it.
RuleBoardPicture Picture(const Board& b, uint32_t seed) {
    Canvas c = b.Finish(seed);
    return {c.Bytes(), b.Texts(), b.Missing()};
}

constexpr float kLeft = 56;

// The match's start, count down, three darts, eight rounds, bust; and the two sides' column
// below, counting down from that start.
RuleBoardPicture ZeroOne(bool jp, int start) {
    const Words w{jp};
    const std::string from = std::to_string(start);
    Board b;
    b.Border();
    b.Text(w("ZERO ONE", "ゼロワン"), kW * 0.5f, 98, 52, kYellow, Align::Center);
    b.Rule(48, 464, 122);
    float numW = 0;
    Layout(from, 60, numW);
    b.Text(from, kW * 0.5f + 24, 190, 60, kYellow, Align::Center);
    b.Dart(kW * 0.5f + 24 - numW * 0.5f - 20, 162, 76, kYellow);  // flying at the number
    b.Rule(48, 464, 210);
    b.Text(w("DOWN TO EXACTLY 0", "ピッタリ 0 デ カチ"), kLeft, 252, 28, kChalk);
    float end = b.Text(w("3 DARTS A TURN", "1ターン 3本"), kLeft, 294, 28, kChalk);
    for (int i = 0; i < 3; ++i) b.Dart(end + 58 + i * 14.0f, 265 + i * 15.0f, 44, kChalk);
    b.Text(w("8 ROUNDS", "8 ラウンド"), kLeft, 336, 28, kChalk);
    end = b.Text(w("BELOW 0 = ", "マイナス = "), kLeft, 378, 28, kChalk);
    b.Text(w("BUST", "バースト"), end + 8, 378, 28, kPink);
    b.Text(w("> BACK TO TURN START", "> ターン前ヘ"), kLeft + 16, 416, 24, kChalk);

    // The score column, as the bar keeps it: totals written and struck as they fall.
    const float top = 444, mid = kW * 0.5f, colL = 150, colR = 362;
    auto after = [&](int scored) { return std::to_string(std::max(0, start - scored)); };
    b.Text(w("YOU", "キミ"), colL, 486, 28, kPlayer, Align::Center);
    b.Text(w("CPU", "アイテ"), colR, 486, 28, kEnemy, Align::Center);
    b.Rule(60, 452, 502);
    b.Draw({{{mid, top}, {mid + 2, 660}}}, 3.2f, Color(kChalk.r, kChalk.g, kChalk.b, 0.8f));
    b.Struck(from, colL, 546, 30, kChalk);
    b.Struck(from, colR, 546, 30, kChalk);
    b.Struck(after(60), colL, 590, 30, kChalk);
    b.Text(after(81), colR, 590, 30, kChalk, Align::Center);
    b.Text(after(141), colL, 634, 30, kChalk, Align::Center);
    return Picture(b, uint32_t(81 + start + (jp ? 7 : 0)));
}

// Reach the target, no number twice, one dart a turn and three a round, eight rounds, and
// the game points a round gives.
RuleBoardPicture BlackJack(bool jp, int target) {
    const Words w{jp};
    const std::string t = std::to_string(target);
    Board b;
    b.Border();
    b.Text(w("BLACK JACK", "ブラックジャック"), kW * 0.5f, 86, 44, kChalk, Align::Center);
    float numW = 0;
    Layout(t, 72, numW);
    b.Text(t, kW * 0.5f, 180, 72, kYellow, Align::Center);
    b.Dart(kW * 0.5f - numW * 0.5f - 22, 146, 84, kYellow);  // flying at the number
    b.Rule(48, 464, 202);

    float end = b.Text(w("REACH ", "ゴール "), kLeft, 248, 28, kChalk);
    b.Text(t, end + 8, 248, 28, kYellow);
    end = b.Text(jp ? t + " オーバー = " : "OVER " + t + " = ", kLeft, 290, 28, kChalk);
    b.Text(w("BUST", "バースト"), end + 8, 290, 28, kPink);
    end = b.Text(w("NO NUMBER TWICE", "ダブリ = "), kLeft, 332, 28, kChalk);
    if (jp) b.Text("バースト", end + 8, 332, 28, kPink);
    end = b.Text(w("1 DART A TURN", "1ターン 1本"), kLeft, 374, 28, kChalk);
    b.Dart(end + 86, 362, 56, kChalk);
    b.Text(w("3 DARTS A ROUND", "1ラウンド 3本"), kLeft, 416, 28, kChalk);
    b.Text(w("8 ROUNDS", "8 ラウンド"), kLeft, 458, 28, kChalk);
    b.Rule(48, 464, 478);

    b.Text(w("POINTS", "ポイント"), kW * 0.5f, 518, 28, kYellow, Align::Center);
    const float numX = 432;
    struct Row {
        const char* what;
        const char* points;
    } rows[] = {{w("OTHER BUST", "アイテ バースト"), "3"},
                {w("HIGHER", "カチ"), "2"},
                {w("DRAW", "ヒキワケ"), "1"}};
    for (int i = 0; i < 3; ++i) {
        float y = 562 + i * 42.0f;
        b.Text(rows[i].what, kLeft + 8, y, 26, kChalk);
        b.Text(rows[i].points, numX, y, 30, kYellow, Align::Center);
    }
    b.Draw({{{392, 536}, {394, 654}}}, 3.2f, Color(kChalk.r, kChalk.g, kChalk.b, 0.8f));
    return Picture(b, uint32_t(83 + target + (jp ? 7 : 0)));
}

// What the areas of the board are worth, with the board sketched beneath.
RuleBoardPicture Tutorial(bool jp) {
    const Words w{jp};
    Board b;
    b.Border();
    b.Text(w("DARTS", "ダーツ"), kW * 0.5f, 98, 52, kYellow, Align::Center);
    b.Rule(48, 464, 122);
    struct Row {
        const char* what;
        const char* worth;
    } rows[] = {{w("BULL", "ブル"), "50"},
                {w("DOUBLE", "ダブル"), "x2"},
                {w("TREBLE", "トリプル"), "x3"},
                {w("MISS", "ミス"), "0"}};
    for (int i = 0; i < 4; ++i) {
        float y = 180 + i * 48.0f;
        b.Text(rows[i].what, kLeft + 8, y, 30, kChalk);
        b.Text(rows[i].worth, 432, y, 32, kYellow, Align::Center);
    }
    const Vec2 c{kW * 0.5f, 512};
    const float r = 118;
    std::vector<Stroke> sketch;
    for (float k : {1.0f, 0.93f, 0.62f, 0.56f, 0.1f})
        sketch.push_back(Arc(c.x, c.y, r * k, r * k, 0, 360, 48));
    for (int i = 0; i < 20; ++i) {
        float a = (9 + i * 18) * kDeg2Rad;
        sketch.push_back({{c.x + std::cos(a) * r * 0.1f, c.y + std::sin(a) * r * 0.1f},
                          {c.x + std::cos(a) * r, c.y + std::sin(a) * r}});
    }
    b.Draw(std::move(sketch), 2.6f, Color(kChalk.r, kChalk.g, kChalk.b, 0.85f));
    return Picture(b, uint32_t(87 + (jp ? 7 : 0)));
}

// What each registered name was painted as, so a name is painted again only when asked
// for differently (the generic names after a change of language).
std::map<std::string, std::string>& Painted() {
    static std::map<std::string, std::string> painted;
    return painted;
}

// The name a board is registered under for a match, which is also the name of the build's
// painted copy of it ("rule_zeroone_301_jp").
std::string BoardName(RuleBoard board, bool japanese, int zeroOneStart) {
    std::string name;
    switch (board) {
        case RuleBoard::ZeroOne:
            name = std::string(kTexRuleZeroOne) + "_" + std::to_string(zeroOneStart);
            break;
        case RuleBoard::BlackJack21:
            name = kTexRuleBlackJack21;
            break;
        case RuleBoard::BlackJack51:
            name = kTexRuleBlackJack51;
            break;
        case RuleBoard::Tutorial:
            name = kTexRuleTutorial;
            break;
    }
    return name + (japanese ? "_jp" : "_en");
}

void Store(const std::string& name, const std::string& how, RuleBoard board, bool jp, int start) {
    auto it = Painted().find(name);
    if (it != Painted().end() && it->second == how && TextureLibrary::Has(name)) return;
    // Painted when a board is first drawn (a match shows one of them, headless none), or read
    // from the build's copy when it has one.
    TextureLibrary::SetPainter(
        name, kW, kH, [=] { return PaintRuleBoard(board, jp, start).rgba; },
        PaintedCopyPath(BoardName(board, jp, start)));
    Painted()[name] = how;
}

}  // namespace

RuleBoardPicture PaintRuleBoard(RuleBoard board, bool japanese, int zeroOneStart) {
    switch (board) {
        case RuleBoard::ZeroOne:
            return ZeroOne(japanese, zeroOneStart);
        case RuleBoard::BlackJack21:
            return BlackJack(japanese, 21);
        case RuleBoard::BlackJack51:
            return BlackJack(japanese, 51);
        case RuleBoard::Tutorial:
            break;
    }
    return Tutorial(japanese);
}

std::string RuleBoardTexture(RuleBoard board, bool japanese, int zeroOneStart) {
    std::string name = BoardName(board, japanese, zeroOneStart);
    Store(name, name, board, japanese, zeroOneStart);
    return name;
}

void EnsureRuleBoardTextures() {
    const bool jp = LanguageManager::SystemIsJapanese();
    const std::string how = jp ? "jp" : "en";
    Store(kTexRuleZeroOne, how, RuleBoard::ZeroOne, jp, kRuleBoardDefaultStart);
    Store(kTexRuleBlackJack21, how, RuleBoard::BlackJack21, jp, 0);
    Store(kTexRuleBlackJack51, how, RuleBoard::BlackJack51, jp, 0);
    Store(kTexRuleTutorial, how, RuleBoard::Tutorial, jp, 0);
}

}  // namespace darts::art
