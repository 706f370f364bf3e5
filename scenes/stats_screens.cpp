/*
 * Builds the statistics screen for the whole record or for a single match and paints its pictures
 * in code. A report is drawn from the score store, then one of two layouts is filled with it. The
 * painters share one pixel buffer: Open clears a canvas's region, the drawing calls blend into it,
 * and Publish uploads the atlas. The aim map comes from a worker, so the overall screen opens with
 * a waiting text, and OnUpdate repaints the map and the advice once the result is there.
 */
#include "scenes/stats_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/language_manager.h"
#include "darts/board_segments.h"
#include "platform/engine.h"
#include "platform/render/renderers.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "scenes/art/dartboard.h"
#include "scenes/screen_parts.h"
#include "scenes/stats_board.h"
#include "services/social_manager.h"
#include "services/social_screens.h"

namespace darts {

namespace {

constexpr float kDesignW = 1280, kDesignH = 720;
constexpr float kScreenZ = -320;
// The board canvases span this many millimetres from the centre to their edge.
constexpr double kCanvasMm = 184;

const Color kChalk = Color::Hex(0xF2EEE3);
const Color kBrass = Color::Hex(0xC8A24A);
const Color kPlayer = Color::Hex(0x2FA7E0);
const Color kPlayerEdge = Color::Hex(0x0B2740);
const Color kMuted = Color::Hex(0xB9B2A2);

bool Jp() {
    return LanguageManager::SystemIsJapanese();
}
// A text of these screens from the text page, its {name} fields filled in.
std::string Say(const std::string& key,
                std::initializer_list<std::pair<const char*, std::string>> fields = {}) {
    // A missing key comes back as the key itself, which OpponentName relies on.
    std::string out = ScreenCaption("StatsScreens.txt", key);
    for (const auto& [name, value] : fields) {
        std::string mark = std::string("{") + name + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark is
        // not replaced again and the loop ends.
        for (size_t at = out.find(mark); at != std::string::npos;
             at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

// --- Painting into the canvas atlas -------------------------------------------------------

struct Canvas {
    int x = 0, y = 0, w = 0, h = 0;  // the region in the atlas, from its top left
    // Points at the shared atlas buffer and does not own it.
    std::vector<uint8_t>* px = nullptr;
    int stride = 0;
    // Coordinates count from the canvas's own corner. Points outside are dropped, so a shape may
    // hang over the edge without painting into a neighbouring region of the atlas.
    void Blend(int cx, int cy, Color c, float a) {
        if (cx < 0 || cy < 0 || cx >= w || cy >= h || a <= 0) return;
        uint8_t* p = &(*px)[(size_t(y + cy) * size_t(stride) + size_t(x + cx)) * 4];
        a = std::min(1.0f, a * c.a);
        // Source-over blending with colour that is not premultiplied, hence the division by the
        // resulting alpha. Half-opaque paint on an empty pixel gives alpha 0.5 and the full
        // colour, not a darkened one.
        float da = p[3] / 255.0f, oa = a + da * (1 - a);
        auto mix = [&](int i, float v) {
            float dst = p[i] / 255.0f;
            float out = oa > 0 ? (v * a + dst * da * (1 - a)) / oa : 0;
            p[i] = uint8_t(std::clamp(out, 0.0f, 1.0f) * 255 + 0.5f);
        };
        mix(0, c.r), mix(1, c.g), mix(2, c.b);
        p[3] = uint8_t(std::clamp(oa, 0.0f, 1.0f) * 255 + 0.5f);
    }
    void Disc(float cx, float cy, float r, Color c, float a = 1) {
        for (int j = int(cy - r - 1); j <= int(cy + r + 1); ++j)
            for (int i = int(cx - r - 1); i <= int(cx + r + 1); ++i) {
                // The edge is softened by the distance from the pixel's centre. With radius 4, a
                // centre 3.5 away is fully covered, one at 4 gets half and one at 4.5 gets
                // nothing.
                float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy);
                Blend(i, j, c, a * std::clamp(r - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // A line is a row of half-opaque discs about half a pixel apart, and their overlap builds up
    // to a nearly solid stroke. A length of 10 takes 20 steps and 21 discs. At least one step is
    // kept so that a line of no length does not divide by zero.
    void Line(float x0, float y0, float x1, float y1, float width, Color c) {
        float len = std::hypot(x1 - x0, y1 - y0);
        int steps = std::max(1, int(len * 2));
        for (int s = 0; s <= steps; ++s) {
            float t = float(s) / float(steps);
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c, 0.5f);
        }
    }
};

// The atlas picture, kept between paints so each canvas can be painted alone.
std::vector<uint8_t>& AtlasPixels(const SpriteCollection& c) {
    // One buffer serves the atlas, so the canvases painted here must be regions of the same
    // collection. A change of size throws away what was painted before.
    static std::vector<uint8_t> pixels;
    if (pixels.size() != size_t(c.width) * size_t(c.height) * 4)
        pixels.assign(size_t(c.width) * size_t(c.height) * 4, 0);
    return pixels;
}

// Returns false when the sprite, its collection or its region is missing, and the painters then
// leave without publishing. On success just this canvas's rows are cleared, so the other canvases
// keep their pictures.
bool Open(const char* sprite, Canvas& out, const SpriteCollection*& col) {
    const SpriteRef* ref = SpriteLibrary::Find(sprite);
    if (!ref || !ref->collection || !ref->region) return false;
    col = ref->collection;
    out.x = ref->region->x, out.y = ref->region->y, out.w = ref->region->w, out.h = ref->region->h;
    out.px = &AtlasPixels(*col);
    out.stride = col->width;
    for (int j = 0; j < out.h; ++j)
        std::fill_n(
            out.px->begin() + long((size_t(out.y + j) * size_t(out.stride) + size_t(out.x)) * 4),
            size_t(out.w) * 4, uint8_t(0));
    return true;
}

// Uploads the whole atlas, so it belongs after the last stroke of a canvas. Until then the change
// exists only in the buffer.
void Publish(const SpriteCollection* col) {
    TextureLibrary::Set(col->texture, col->width, col->height, AtlasPixels(*col));
}

// Millimetres of the board at a canvas pixel's centre (y up).
void PixelMm(const Canvas& c, int i, int j, double& x, double& y) {
    // On a canvas 368 pixels wide a pixel covers 1 mm, and pixel 0 has its centre at -183.5 mm.
    // The y axis is turned over because rows count downward.
    x = ((i + 0.5) / c.w * 2 - 1) * kCanvasMm;
    y = (1 - (j + 0.5) / c.h * 2) * kCanvasMm;
}
void MmPixel(const Canvas& c, double x, double y, float& i, float& j) {
    // The inverse of PixelMm, but as a fractional position and not a pixel index: the board's
    // centre on a 368-pixel canvas is 184.0. Disc and Line expect this form.
    i = float((x / kCanvasMm + 1) / 2 * c.w);
    j = float((1 - y / kCanvasMm) / 2 * c.h);
}

// The board's own colour at a point: its areas as the match board paints them.
Color BoardColour(double x, double y) {
    static const BoardDims dims;
    double r = std::hypot(x, y);
    // The tests run from the outside inward: transparent beyond the painted face, then the dark
    // surround, then the bulls. What remains lies between the outer bull and the double ring's
    // outer edge, so it has a number.
    if (r > dims.boardMm * 0.8) return Color(0, 0, 0, 0);
    if (r >= dims.doubleOuterMm) return Color::Hex(0x141414);
    if (r < dims.outerBullMm) return r < dims.innerBullMm ? kBoardRed : kBoardGreen;
    double angle = std::atan2(y, x) * 180 / 3.14159265358979;
    int n = NumberAt(float(angle));
    // Colours alternate around the board, so the place in the board order decides them and not the
    // number itself. Even places are black with red rings, odd ones cream with green rings.
    size_t idx = size_t(std::find(kBoardOrder.begin(), kBoardOrder.end(), n) - kBoardOrder.begin());
    bool dark = idx % 2 == 0;
    bool ring = (r >= dims.doubleInnerMm) || (r >= dims.trebleInnerMm && r < dims.trebleOuterMm);
    if (ring) return dark ? kBoardRed : kBoardGreen;
    return dark ? kBoardBlack : kBoardCream;
}

// The factor darkens the colour and leaves the alpha at 1, so the board stays solid. Pixels
// outside the face are skipped and stay clear.
void PaintBoard(Canvas& c, float dim) {
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i) {
            double x, y;
            PixelMm(c, i, j, x, y);
            Color col = BoardColour(x, y);
            if (col.a <= 0) continue;
            c.Blend(i, j, Color(col.r * dim, col.g * dim, col.b * dim, 1), 1);
        }
}

}  // namespace

// Heat mode sums many darts into a density, as the overall screen needs; the other mode marks
// single landings for one match. The board is darkened more under the heat so that the colours
// stand out.
void PaintHitMap(const std::vector<ScoreStore::StatDart>& darts, bool heat) {
    Canvas c;
    const SpriteCollection* col = nullptr;
    if (!Open("stats_canvas_hits", c, col)) return;
    PaintBoard(c, heat ? 0.55f : 0.9f);
    if (heat) {
        // Each landing a soft spot of 6 mm; the sum shades from the player's colour to chalk.
        std::vector<float> density(size_t(c.w) * size_t(c.h), 0);
        // The spot is cut off at three sigma, where a dart adds about 0.011 of its centre value.
        // At one pixel per millimetre the reach is 19 pixels, which keeps the cost per dart small.
        const double s = 6.0, pxPerMm = c.w / (2 * kCanvasMm);
        int reach = int(3 * s * pxPerMm) + 1;
        for (const auto& d : darts) {
            float ci, cj;
            MmPixel(c, d.landX, d.landY, ci, cj);
            for (int j = int(cj) - reach; j <= int(cj) + reach; ++j)
                for (int i = int(ci) - reach; i <= int(ci) + reach; ++i) {
                    if (i < 0 || j < 0 || i >= c.w || j >= c.h) continue;
                    double dd = std::hypot(i + 0.5 - ci, j + 0.5 - cj) / pxPerMm;
                    density[size_t(j) * size_t(c.w) + size_t(i)] +=
                        float(std::exp(-0.5 * dd * dd / (s * s)));
                }
        }
        // The tiny start value keeps the division valid when there are no darts; the result is
        // then 0 everywhere and the plain board remains.
        float peak = 1e-6f;
        for (float v : density) peak = std::max(peak, v);
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) {
                // The density is relative to the busiest spot, so the picture shows where darts
                // gather and not how many there were. A single dart is as bright at its centre as
                // a large group.
                float t = density[size_t(j) * size_t(c.w) + size_t(i)] / peak;
                if (t < 0.02f) continue;
                // Up to 0.6 the colour stays the player's, then it moves toward chalk; 0.8 is
                // halfway. Opacity grows too, from 0.27 at the lowest visible value to full at
                // 0.75.
                Color hot = t < 0.6f
                                ? kPlayer
                                : Color(kPlayer.r + (kChalk.r - kPlayer.r) * (t - 0.6f) / 0.4f,
                                        kPlayer.g + (kChalk.g - kPlayer.g) * (t - 0.6f) / 0.4f,
                                        kPlayer.b + (kChalk.b - kPlayer.b) * (t - 0.6f) / 0.4f, 1);
                c.Blend(i, j, hot, std::min(1.0f, 0.25f + t));
            }
    } else {
        for (const auto& d : darts) {
            float ci, cj;
            MmPixel(c, d.landX, d.landY, ci, cj);
            // The larger dark disc goes first and leaves a rim of 2.5 pixels, which separates
            // darts that overlap.
            c.Disc(ci, cj, 9, kPlayerEdge);
            c.Disc(ci, cj, 6.5f, kPlayer);
        }
    }
    Publish(col);
}

// Runs twice for a screen that waits on the worker: at opening, when just the board is painted,
// and again from OnUpdate with the finished map.
void PaintAimMap(const AimAdvice& a) {
    Canvas c;
    const SpriteCollection* col = nullptr;
    if (!Open("stats_canvas_aim", c, col)) return;
    PaintBoard(c, 0.8f);
    if (a.ready && !a.map.expected.empty()) {
        // The floor keeps the division valid if the best value is 0.
        float best = std::max(a.map.bestValue, 1e-3f);
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) {
                double x, y;
                PixelMm(c, i, j, x, y);
                if (std::hypot(x, y) > 170) continue;
                // The map is asked in whole millimetres, so the pixel's position is rounded to the
                // nearest one. The value is then shown as a share of the best.
                float t = a.map.ExpectedAt(int(std::lround(x)), int(std::lround(y))) / best;
                t = std::clamp(t, 0.0f, 1.0f);
                // Navy where aiming pays little, through brass to chalk at the best.
                Color lo = kPlayerEdge, mid = kBrass, hi = kChalk;
                // Two ramps meet in brass at 0.7. A share of 0.35 lies halfway between navy and
                // brass, and 0.85 halfway between brass and chalk. The paint is partly clear so
                // the board's areas still show through.
                Color s = t < 0.7f ? Color(lo.r + (mid.r - lo.r) * t / 0.7f,
                                           lo.g + (mid.g - lo.g) * t / 0.7f,
                                           lo.b + (mid.b - lo.b) * t / 0.7f, 1)
                                   : Color(mid.r + (hi.r - mid.r) * (t - 0.7f) / 0.3f,
                                           mid.g + (hi.g - mid.g) * (t - 0.7f) / 0.3f,
                                           mid.b + (hi.b - mid.b) * (t - 0.7f) / 0.3f, 1);
                c.Blend(i, j, s, 0.78f);
            }
        // The spread around where a dart aimed at the best point lands: one and two sigma.
        double major, minor, angle;
        // Ellipse gives its angle in degrees, while the sine and cosine below need radians.
        a.spread.Ellipse(major, minor, angle);
        double th = angle * 3.14159265358979 / 180;
        for (double k : {1.0, 2.0}) {
            float px0 = 0, py0 = 0;
            // Step 96 comes back to the starting point and closes the curve. Step 0 only sets the
            // first point, as there is nothing yet to join it to.
            for (int s = 0; s <= 96; ++s) {
                double u = s / 96.0 * 2 * 3.14159265358979;
                double ex = k * major * std::cos(u), ey = k * minor * std::sin(u);
                // The point is turned by the ellipse's angle and then moved by the best aim plus
                // the player's mean offset. With an aim at x 0 and a mean of 5, the ellipse is
                // centred on 5.
                double x = a.map.bestX + a.spread.meanX + ex * std::cos(th) - ey * std::sin(th);
                double y = a.map.bestY + a.spread.meanY + ex * std::sin(th) + ey * std::cos(th);
                float pi, pj;
                MmPixel(c, x, y, pi, pj);
                if (s > 0) c.Line(px0, py0, pi, pj, k == 1 ? 4.0f : 2.5f, kPlayer);
                px0 = pi, py0 = pj;
            }
        }
        float bi, bj;
        MmPixel(c, a.map.bestX, a.map.bestY, bi, bj);
        // The mark goes on last, over the ellipses, and sits on the point to aim at, which can
        // differ from the ellipses' centre.
        c.Disc(bi, bj, 11, kPlayerEdge);
        c.Disc(bi, bj, 8, kChalk);
        c.Disc(bi, bj, 4, kBrass);
    }
    Publish(col);
}

void PaintPlot(const std::vector<double>& v) {
    Canvas c;
    const SpriteCollection* col = nullptr;
    if (!Open("stats_canvas_plot", c, col)) return;
    for (int j = 0; j < c.h; ++j)
        for (int i = 0; i < c.w; ++i) c.Blend(i, j, Color::Hex(0x08172B), 0.85f);
    const float left = 16, right = float(c.w) - 16, top = 14, bottom = float(c.h) - 14;
    // The scale's top is at least 60 and otherwise the next multiple of 20: an average of 73 gives
    // 80, and exactly 80 stays 80. BuildOverall works out the same number for its label, so the
    // two must change together.
    double hi = 60;
    for (double a : v) hi = std::max(hi, std::ceil(a / 20) * 20);
    // Grid lines stand at steps of 20, with the zero line stronger. The small allowance keeps
    // rounding from dropping the top line.
    for (double g = 0; g <= hi + 1e-9; g += 20) {
        float y = bottom - float(g / hi) * (bottom - top);
        for (int i = int(left); i < int(right); ++i)
            c.Blend(i, int(y), kBrass, g == 0 ? 0.8f : 0.3f);
    }
    if (!v.empty()) {
        auto at = [&](size_t k, float& x, float& y) {
            // A single match is put in the middle, since spreading one point over the width would
            // divide by zero.
            x = v.size() == 1 ? (left + right) / 2
                              : left + (right - left) * float(k) / float(v.size() - 1);
            y = bottom - float(v[k] / hi) * (bottom - top);
        };
        float px = 0, py = 0;
        for (size_t k = 0; k < v.size(); ++k) {
            float x, y;
            at(k, x, y);
            if (k) c.Line(px, py, x, y, 4, kPlayer);
            px = x, py = y;
        }
        // The dots get a pass of their own so that no later line is drawn across them.
        for (size_t k = 0; k < v.size(); ++k) {
            float x, y;
            at(k, x, y);
            c.Disc(x, y, 7, kPlayerEdge);
            c.Disc(x, y, 4.5f, kChalk);
        }
    }
    Publish(col);
}

namespace {

// Holds what both layouts share. Root must be called before Text, Row or the layouts, because it
// sets the screen that Text adds its objects to.
struct Builder {
    Engine& e;
    StatisticsScreen* screen = nullptr;
    std::string lang = Jp() ? "_jp" : "_en";

    GameObject* Add(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vec3 pos) {
        GameObject* o = e.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(pos);
        // Text passes an empty name here to get an object without a sprite for its mesh.
        if (!sprite.empty()) o->AddComponent<Sprite>(sprite);
        return o;
    }
    TextMesh* Text(GameObject* parent, const std::string& name, Vec3 pos, float size, Color color,
                   const std::string& text,
                   TextMesh::Anchor anchor = TextMesh::Anchor::MiddleCenter) {
        GameObject* o = Add(parent, name, "", pos);
        auto* t = o->AddComponent<TextMesh>();
        t->SetFontSize(size);
        t->SetColor(color);
        t->SetBold(true);
        t->SetAnchor(anchor);
        // Alignment follows the anchor so that the lines of a longer text start, centre or end at
        // the same edge as the text itself.
        t->SetAlignment(anchor == TextMesh::Anchor::MiddleLeft    ? TextMesh::Alignment::Left
                        : anchor == TextMesh::Anchor::MiddleRight ? TextMesh::Alignment::Right
                                                                  : TextMesh::Alignment::Center);
        t->SetText(text);
        screen->texts.push_back(t);
        return t;
    }
    GameObject* Root(const std::string& name) {
        GameObject* root = AddModalScreenRoot(e, name, kScreenZ, 0.78f);
        screen = root->AddComponent<StatisticsScreen>();
        Add(root, "Header", "header_stats" + lang, {0, 294, -2});
        return root;
    }
    void Close(GameObject* root, Vec3 at) {
        // A press calls "Close" on the root, which carries the screen component.
        AddSoundButton(e, root, "StatisticsClose", "btn_close" + lang, "btn_close_pressed" + lang,
                       at, root, "Close");
    }
    // A label and its value on one line of a figures column.
    void Row(GameObject* root, const std::string& name, float y, const std::string& label,
             const std::vector<std::string>& values, float x0, const std::vector<float>& xs) {
        // There must be at least as many x positions as values. Values end at their x, so figures
        // of different length line up on the right; the first is chalk and later ones are brass.
        Text(root, name + "Label", {x0, y, -3}, 19, kMuted, label, TextMesh::Anchor::MiddleLeft);
        for (size_t i = 0; i < values.size(); ++i)
            Text(root, name + "Value" + std::to_string(i), {xs[i], y, -3}, 22,
                 i == 0 ? kChalk : kBrass, values[i], TextMesh::Anchor::MiddleRight);
    }
};

std::string Int(int v) {
    return std::to_string(v);
}
// The flag says whether there was anything to measure, so a dash is shown in place of a misleading
// 0%.
std::string Pct(double v, bool any) {
    return any ? StatsReport::Fixed(v, true) + "%" : "-";
}

// An opponent the text page does not know keeps the name the record has.
std::string OpponentName(const std::string& n) {
    std::string key = "opponent." + n, name = Say(key);
    return name == key ? n : name;
}

std::string AreaName(const std::string& tag) {
    // A miss and the bull are settled first, since their names carry no number.
    int score = BoardSegments::ScoreOfTag(tag);
    if (score == 0) return Say("area.off");
    if (score == BoardSegments::BULL_NUM) return Say("area.bull");
    std::string n = BoardSegments::TagKey(tag);
    // Keys have two digits, so "05" is shown as "5" while "20" stays as it is.
    if (n.size() == 2 && n[0] == '0') n = n.substr(1);
    std::string prefix = BoardSegments::TagPrefix(tag);
    // Prefixes other than Triple and Double are named as a single.
    if (prefix != "Triple" && prefix != "Double") prefix = "Single";
    return Say("area." + prefix, {{"number", n}});
}

std::string Tenths(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string AdviceSentence(const AimAdvice& a) {
    // Before there are enough darts the sentence tells how many are left. With 60 needed and 45
    // thrown it says 15, and the value is held at 0 if the count is already reached.
    if (!a.ready)
        return Say("advice.wait", {{"needed", Int(a.needed)},
                                   {"left", Int(std::max(0, a.needed - a.darts))},
                                   {"darts", Int(a.darts)}});
    return Say("advice.best", {{"area", AreaName(a.bestTag)},
                               {"best", Tenths(a.map.bestValue)},
                               {"treble20", Tenths(a.treble20)}});
}

void FigureRows(Builder& b, GameObject* root, const std::vector<const PlayerFigures*>& f, float x0,
                const std::vector<float>& xs, float y, float step) {
    // Applies one getter to the figure sets in column order, so a row gets as many values as there
    // are columns.
    auto each = [&](auto get) {
        std::vector<std::string> out;
        for (const PlayerFigures* p : f) out.push_back(get(*p));
        return out;
    };
    struct R {
        const char* name;
        std::function<std::string(const PlayerFigures&)> get;
    };
    // The name serves as the object's name and, behind "row.", as the caption's key. A new row
    // needs that caption, and BuildOverall's fixed count of 8 rows has to follow.
    std::vector<R> rows = {
        {"Average",
         [](const PlayerFigures& p) {
             return StatsReport::Fixed(p.zeroOne.average, p.zeroOne.darts > 0);
         }},
        {"FirstNine",
         [](const PlayerFigures& p) {
             return StatsReport::Fixed(p.zeroOne.firstNine, p.zeroOne.darts > 0);
         }},
        {"Checkout",
         [](const PlayerFigures& p) {
             return Pct(p.zeroOne.checkoutPercent, p.zeroOne.checkoutAttempts > 0);
         }},
        {"Tons",
         [](const PlayerFigures& p) {
             return Int(p.zeroOne.tons) + "/" + Int(p.zeroOne.tons140) + "/" +
                    Int(p.zeroOne.tons180);
         }},
        {"BestFinish",
         [](const PlayerFigures& p) {
             return p.zeroOne.bestFinish ? Int(p.zeroOne.bestFinish) : "-";
         }},
        {"WinRate",
         [](const PlayerFigures& p) { return Pct(p.blackJack.winRate, p.blackJack.matches > 0); }},
        {"BustRate",
         [](const PlayerFigures& p) { return Pct(p.blackJack.bustRate, p.blackJack.darts > 0); }},
        {"GamePoints",
         [](const PlayerFigures& p) {
             return StatsReport::Fixed(p.blackJack.averagePoints, p.blackJack.matches > 0);
         }},
    };
    for (const R& r : rows) {
        b.Row(root, r.name, y, Say(std::string("row.") + r.name), each(r.get), x0, xs);
        y -= step;
    }
}

// When set, OnUpdate takes the result without asking whether it is ready and so waits for the
// worker. The advice then appears at a fixed point and not whenever the thread finishes.
bool gLockstep = false;

// One worker for the run, its grid kept between openings.
AimWorker& Worker() {
    static AimWorker worker(GameBoardTagAt());
    return worker;
}

void BuildOverall(Builder& b, GameObject* root) {
    // Refers to the report inside the screen, which OnUpdate completes later. The job goes out
    // before the painting below, so the worker can run during it.
    StatsReport& r = b.screen->report;
    // The map takes a fifth of a second: the worker has it while the screen opens.
    if (r.advice.darts >= AimAdvisor::kMinDarts) b.screen->pending = Worker().Submit(r.playerDarts);
    PaintHitMap(r.playerDarts, true);
    PaintAimMap(r.advice);
    PaintPlot(r.all.averageByMatch);

    b.Add(root, "HitsFrame", "stats_frame", {-352, 118, -2});
    GameObject* hits = b.Add(root, "HitMap", "stats_canvas_hits", {-352, 118, -3});
    hits->GetComponent<Sprite>()->SetScale({0.555f, 0.555f, 1});
    b.Text(root, "HitsCaption", {-352, -50, -3}, 20, kBrass, Say("hits.caption"));
    b.Add(root, "AimFrame", "stats_frame", {-36, 118, -2});
    GameObject* aim = b.Add(root, "AimMap", "stats_canvas_aim", {-36, 118, -3});
    aim->GetComponent<Sprite>()->SetScale({0.555f, 0.555f, 1});
    b.Text(root, "AimCaption", {-36, -50, -3}, 20, kBrass, Say("aim.caption"));

    // While the worker is busy the waiting text is used, otherwise the advice; with no matches at
    // all the empty text replaces both. A store status goes on a line before it and is kept in
    // adviceStatus, so OnUpdate can put it back.
    std::string advice = b.screen->Working() ? Say("advice.working") : AdviceSentence(r.advice);
    if (r.matches.empty()) advice = Say("empty");
    b.screen->adviceStatus = r.status;
    if (!r.status.empty()) advice = r.status + "\n" + advice;
    TextMesh* line = b.Text(root, "Advice", {-194, -86, -3}, 19, kChalk, advice);
    line->SetMaxWidth(600);
    b.screen->adviceText = line;

    GameObject* plot = b.Add(root, "AveragePlot", "stats_canvas_plot", {-194, -200, -3});
    plot->GetComponent<Sprite>()->SetScale({0.94f, 0.7f, 1});
    b.Text(root, "PlotCaption", {-478, -130, -4}, 16, kBrass, Say("plot.caption"),
           TextMesh::Anchor::MiddleLeft);
    // Must follow the same rule as PaintPlot, or the label would not fit the painted grid.
    double hi = 60;
    for (double a : r.all.averageByMatch) hi = std::max(hi, std::ceil(a / 20) * 20);
    b.Text(root, "PlotTop", {96, -130, -4}, 16, kMuted, Int(int(hi)),
           TextMesh::Anchor::MiddleRight);

    const float x0 = 140;
    const std::vector<float> xs = {398, 498};
    b.Text(root, "AllHeader", {xs[0], 236, -3}, 18, kChalk,
           Say("all.header", {{"count", Int(int(r.matches.size()))}}),
           TextMesh::Anchor::MiddleRight);
    b.Text(root, "LastHeader", {xs[1], 236, -3}, 18, kBrass, Say("last.header"),
           TextMesh::Anchor::MiddleRight);
    FigureRows(b, root, {&r.all, &r.last20}, x0, xs, 204, 30);
    // The record starts below the eight figure rows: 204 - 240 - 4 gives -40.
    float y = 204 - 8 * 30 - 4;
    b.Text(root, "RecordHeader", {x0, y, -3}, 18, kBrass, Say("record.header"),
           TextMesh::Anchor::MiddleLeft);
    int shown = 0;
    for (const OpponentRecord& o : r.all.opponents) {
        // Stops after three opponents. The counter has already gone up when the row is named, so
        // the names run from Record1 to Record3.
        if (shown++ == 3) break;
        y -= 26;
        b.Row(root, "Record" + std::to_string(shown), y, OpponentName(o.opponent),
              {Int(o.won) + "-" + Int(o.lost) + "-" + Int(o.drawn)}, x0, {xs[1]});
    }
    b.Close(root, {330, -256, -2});
}

void BuildMatch(Builder& b, GameObject* root, int64_t matchId) {
    StatsReport& r = b.screen->report;
    // Points into the report's match list, which must not change while this function runs. It
    // stays null for an ID that isn't recorded.
    const MatchRecord* m = nullptr;
    for (const MatchRecord& rec : r.matches)
        if (rec.match.id == matchId) m = &rec;
    PaintHitMap(m ? m->darts : std::vector<ScoreStore::StatDart>{}, false);
    b.Add(root, "HitsFrame", "stats_frame", {-236, 4, -2})
        ->GetComponent<Sprite>()
        ->SetScale({1.56f, 1.56f, 1});
    GameObject* hits = b.Add(root, "HitMap", "stats_canvas_hits", {-236, 4, -3});
    hits->GetComponent<Sprite>()->SetScale({0.86f, 0.86f, 1});
    // Without the match the bare board stays, with the store's status or a note that nothing was
    // recorded. The close button is added before returning, as the usual one at the end is not
    // reached.
    if (!m) {
        b.Text(root, "Empty", {200, 60, -3}, 24, kChalk,
               r.status.empty() ? Say("match.unrecorded") : r.status)
            ->SetMaxWidth(420);
        b.Close(root, {300, -256, -2});
        return;
    }
    // A list of one match goes through the same calculation as the overall figures, so both
    // screens count alike.
    PlayerFigures f = PlayerStats::Compute({*m});
    const float x0 = 70;
    const std::vector<float> xs = {470};
    std::string vs = Say("match.vs", {{"opponent", OpponentName(m->match.opponent)}});
    b.Text(root, "Opponent", {x0, 226, -3}, 26, kChalk, vs, TextMesh::Anchor::MiddleLeft);
    int darts = int(m->darts.size());
    float y = 180;
    // Adds a line and moves down by 34, so the order of the calls is the order on the screen.
    auto row = [&](const char* name, const std::string& v) {
        b.Row(root, name, y, Say(std::string("match.") + name), {v}, x0, xs);
        y -= 34;
    };
    row("Darts", Int(darts));
    // Rules other than "ZeroOne" get the Black Jack rows.
    if (m->match.rules == "ZeroOne") {
        row("Average", StatsReport::Fixed(f.zeroOne.average, darts > 0));
        row("FirstNine", StatsReport::Fixed(f.zeroOne.firstNine, darts > 0));
        row("Checkout", Pct(f.zeroOne.checkoutPercent, f.zeroOne.checkoutAttempts > 0));
        row("Tons",
            Int(f.zeroOne.tons) + "/" + Int(f.zeroOne.tons140) + "/" + Int(f.zeroOne.tons180));
        row("BestFinish", f.zeroOne.bestFinish ? Int(f.zeroOne.bestFinish) : "-");
    } else {
        row("GamePoints", Int(m->match.playerTotal));
        row("Busts", Int(f.blackJack.busts));
        row("BustRate", Pct(f.blackJack.bustRate, f.blackJack.darts > 0));
    }
    int onBoard = 0;
    // The comparison adds 1 for a dart that scored and 0 for a miss.
    for (const auto& d : m->darts) onBoard += d.score > 0;
    row("OnBoard", Int(onBoard));
    b.Close(root, {300, -256, -2});
}

}  // namespace

void StatisticsScreen::SetLockstep(bool on) {
    gLockstep = on;
}

void StatisticsScreen::OnUpdate() {
    // The base update comes first because it may close the screen, and a closed screen must not
    // take the result or repaint.
    SocialScreen::OnUpdate();
    if (IsClosed() || !pending.valid() || !(gLockstep || AimWorker::Ready(pending))) return;
    // Taking the result uses up the pending value, and clearing it makes this part run once per
    // request.
    report.advice = pending.get();
    pending = {};
    PaintAimMap(report.advice);
    std::string line = AdviceSentence(report.advice);
    // The text is reached through a handle, so it is checked before use. The map is repainted and
    // the event sent even without it.
    if (TextMesh* t = adviceText.Get())
        t->SetText(adviceStatus.empty() ? line : adviceStatus + "\n" + line);
    GetEngine()
        .Events()
        .Emit("statsAdvice")
        .Str("area", report.advice.bestTag)
        .Int("x", report.advice.map.bestX)
        .Int("y", report.advice.map.bestY);
}

// An ID of 0 means the overall screen, any other value the match with that ID.
void BuildStatisticsScreen(Engine& engine, int64_t matchId) {
    Builder b{engine};
    engine.BeginBuild();
    GameObject* root = b.Root(matchId ? "MatchStatisticsScreen" : "StatisticsScreen");
    b.screen->screenName = matchId ? "matchStatistics" : "statistics";
    SocialManager* social = SocialManager::Instance();
    if (social) {
        const ScoreStore& store = social->Store();
        // The report is made without the aim map, whose calculation is left to the worker so that
        // opening does not wait for it.
        b.screen->report = StatsReport::FromWithoutMap(store);
        // Only a file that could not be used is news to the player.
        bool trouble = store.InMemory() || store.GetState() == ScoreStore::State::RenamedAside;
        b.screen->report.status = trouble ? store.StatusLine() : "";
    } else {
        // Without the service the report stays empty, and the layouts still build with this text
        // as their status.
        b.screen->report.status = Say("unavailable");
    }
    if (matchId)
        BuildMatch(b, root, matchId);
    else
        BuildOverall(b, root);
    // Closes the bracket opened by BeginBuild. Both layouts return to this point, including the
    // match layout's early exit.
    engine.EndBuild();
}

}  // namespace darts
