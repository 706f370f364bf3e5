/*
 * Paints a sprite by layering shapes on a canvas, back to front. Shapes are fields holding signed
 * distances, negative inside, so growing, cutting and joining them yields outlines, rims and
 * holes. Draw picks a routine by the sprite's kind; the routine sizes its shapes from the sprite's
 * width and height, looks up colours by palette name and fills shadow, outline, face and
 * highlights in that order. Lettering is rendered to a field first and then coloured, mostly
 * through OutlinedWord. Later fills cover earlier ones, so the order of calls is part of the
 * picture.
 */
#include "tools/spritegen/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spritegen {

namespace {

constexpr float kPi = 3.14159265f;

// PaletteByName reads these colours too, so changing a brass, chalk or wood tone here also changes
// the palettes built from it.
const Color kBrass = Color::Hex(0xC8A24A);
const Color kBrassLight = Color::Hex(0xF0D88C);
const Color kBrassDark = Color::Hex(0x8A6A26);
const Color kChalk = Color::Hex(0xF2EEE3);
const Color kWoodDark = Color::Hex(0x2B1A12);
const Color kWoodMid = Color::Hex(0x3E2619);
const Color kWoodLight = Color::Hex(0x5A3722);
const Color kBlack{0, 0, 0, 1};

// Pixel rectangle whose right and bottom sides are exclusive. It starts inside out, so the first
// pixel added sets all four sides.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Checking x alone is enough, because InkBounds widens both axes for the same pixel.
    bool Empty() const { return x1 < x0; }
};

// Finds the rectangle around the pixels that lie inside the shape, by scanning the whole field.
// Pixels at exactly 0 are on the edge and don't count. A field with no ink gives an Empty box
// whose sides are still at plus and minus 1e9, so test for that before using them.
Box InkBounds(const Field& f) {
    Box b;
    for (int y = 0; y < f.H(); ++y)
        for (int x = 0; x < f.W(); ++x)
            if (f.At(x, y) < 0) {
                b.x0 = std::min(b.x0, float(x));
                // The +1 makes the side exclusive: ink in columns 10 to 19 gives x0 10 and x1 20,
                // so x1 - x0 is the true width of 10.
                b.x1 = std::max(b.x1, float(x + 1));
                b.y0 = std::min(b.y0, float(y));
                b.y1 = std::max(b.y1, float(y + 1));
            }
    return b;
}

// Both ends of the axis have x 0, so the colour changes with y alone. Stop positions are fractions
// of the way from y0 to y1: with 10 and 50, a stop at 0.5 sits at y 30.
Paint VGrad(float y0, float y1, std::vector<std::pair<float, Color>> stops) {
    return LinearStops({0, y0}, {0, y1}, std::move(stops));
}

// Glossy vertical gradient of a palette over [y0, y1].
Paint Glossy(const Palette& p, float y0, float y1) {
    // The stops at 0.46 and 0.54 are close together, so the tone drops within 8% of the height.
    // That quick change reads as the lower edge of a reflection; spreading the stops apart would
    // turn it into a plain gradient.
    return VGrad(
        y0, y1,
        {{0.0f, p.light}, {0.46f, p.mid.Mix(p.light, 0.3f)}, {0.54f, p.mid}, {1.0f, p.dark}});
}

// Noise that depends on the position alone, so the same pixel gets the same value on each run. The
// arithmetic is unsigned because its overflow must wrap rather than be undefined. The low 16 bits
// are scaled to 0..1, both ends included.
float Hash(int x, int y) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Dark wood with soft grain running along x.
Paint WoodPaint(float y0, float y1) {
    // Built once here and copied into the lambda, rather than rebuilt for each pixel.
    Paint base = VGrad(y0, y1, {{0.0f, kWoodLight}, {0.5f, kWoodMid}, {1.0f, kWoodDark}});
    // Captures by value because the paint is used after this function has returned; references to
    // the locals would dangle.
    return [=](float x, float y) {
        Color c = base(x, y);
        // Shifts the grain by up to 9 px up or down as x moves, so the lines waver instead of
        // running dead straight.
        float warp = 6.0f * std::sin(x * 0.011f + y * 0.02f) + 3.0f * std::sin(x * 0.031f);
        // Ranges over 0..1 and repeats about every 11.4 px in y (2 pi / 0.55), which sets the
        // spacing of the grain.
        float grain = 0.5f + 0.5f * std::sin((y + warp) * 0.55f);
        // Dividing x by 3 gives three neighbouring pixels in a row the same value while the next
        // row gets another, so the flecks are stretched along the grain.
        float fine = Hash(int(x / 3), int(y)) * 0.04f;
        // Brightness runs from 0.9 to at most 1.08 (0.9 + 0.14 + 0.04). Squaring the grain keeps
        // the light streaks narrower than the dark ground between them.
        return c.Scaled(0.9f + 0.14f * grain * grain + fine);
    };
}

// The end colours repeat the two plate colours of the "navy" palette, so change them together if
// panels and navy plates are to keep matching.
Paint NavyPaint(float y0, float y1) {
    return VGrad(
        y0, y1,
        {{0.0f, Color::Hex(0x223A63)}, {0.5f, Color::Hex(0x162947)}, {1.0f, Color::Hex(0x0D1A30)}});
}

Paint BrassPaint(float y0, float y1) {
    return VGrad(y0, y1, {{0.0f, kBrassLight}, {0.45f, kBrass}, {1.0f, kBrassDark}});
}

// The inner distance must be the smaller one, or nothing is left. Ring(f, 0, 2) is the outermost 2
// px of the shape. A negative value reaches outside it, so Ring(f, -1, 1) straddles the edge by a
// pixel each way.
Field Ring(const Field& f, float inner, float outer) {
    // band between `inner` px inside the edge and `outer` px inside it
    return f.Grown(-inner).Subtract(f.Grown(-outer));
}

// Gives the 2 * n corners of a star, alternating between radius ro at even steps and ri at odd
// ones. With n 5 the corners are 36 degrees apart and the first is a long point.
std::vector<Vec2> StarPoints(float cx, float cy, float ro, float ri, int n, float rot) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // kPi * i is worked out first, so the division by n is not an integer one. Since y grows
        // downwards, taking off kPi / 2 puts the first corner straight above the centre when rot
        // is 0.
        float a = rot + kPi * i / n - kPi / 2;
        float r = (i % 2) ? ri : ro;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// A ribbon band gently arched upwards, with folded tails behind both ends.
struct RibbonShape {
    // Kept apart because the callers colour them differently and fill them in a fixed order:
    // tails, then folds, then the band over both.
    Field band, tails, folds;
};

// Builds the shapes only. The band covers cx - hw to cx + hw and the tails reach tailW beyond each
// end, so hw + tailW has to stay below the room on either side of cx. Both callers pass w / 2 -
// tailW - 10 and so keep 10 px free at each side.
RibbonShape MakeRibbon(int w, int h, float cx, float cy, float hw, float bh, float arch,
                       float tailW) {
    // Upper edge of the band at x. u runs from -1 to 1 along the band, so the rise is full in the
    // middle and zero at the ends: with cy 50, bh 40 and arch 8 the edge is at 22 in the centre
    // and at 30 at the ends.
    auto topAt = [=](float x) {
        float u = (x - cx) / hw;
        return cy - bh / 2 - arch * (1 - u * u);
    };
    RibbonShape r;
    // Distance across the arched band, corrected for its slope; exact enough for a gentle arch.
    r.band = Field::FromFunction(w, h, [=](float x, float y) {
        float u = (x - cx) / hw;
        float mid = cy - arch * (1 - u * u);
        // Derivative of mid by x, zero in the centre and steepest at the ends: an arch of 8 over
        // an hw of 160 reaches 0.1. Without the correction, grown outlines would come out thinner
        // towards the ends.
        float slope = 2 * arch * u / hw;
        float across = (std::fabs(y - mid) - bh / 2) / std::sqrt(1 + slope * slope);
        // The larger of two distances is negative only where both are, so this cuts the arched
        // band off with vertical ends.
        return std::max(across, std::fabs(x - cx) - hw);
    });
    // The tails start 30% of the band height below its top and are 86% as tall, so they show
    // beneath it. For bh 50 the drop is 15 and th 43; the tail ends 58 px down, 8 px below the
    // band.
    float drop = bh * 0.3f, th = bh * 0.86f;
    Field tails(w, h), folds(w, h);
    for (int side = -1; side <= 1; side += 2) {
        float ex = cx + side * hw;  // band end
        float ty = topAt(ex) + drop;
        // The inner end is tucked 35% of tailW under the band, so no gap opens where the two meet.
        // Multiplying by side mirrors the same figures for left and right.
        float inner = ex - side * tailW * 0.35f, outer = ex + side * tailW;
        // The middle of the tail's end is pulled back by 32% of its width, which cuts the
        // swallowtail.
        float notch = outer - side * tailW * 0.32f;
        std::vector<Vec2> t = {
            {inner, ty}, {outer, ty}, {notch, ty + th / 2}, {outer, ty + th}, {inner, ty + th}};
        tails = tails.Union(PolygonField(w, h, t));
        // Fills the corner between the band's lower edge and the deeper hanging tail, where the
        // cloth turns back. The last point is 2 px above the level of the band's end corner so
        // that the pieces overlap.
        std::vector<Vec2> fold = {{ex, topAt(ex) + bh},
                                  {ex - side * tailW * 0.35f, ty + th},
                                  {ex - side * tailW * 0.35f, topAt(ex) + bh - 2}};
        folds = folds.Union(PolygonField(w, h, fold));
    }
    r.tails = tails;
    r.folds = folds;
    return r;
}

}  // namespace

// Colours are listed as light, mid, dark, outline, plateTop, plateBottom. The match is exact, and
// an empty or unknown name gives chalk without any message, so a misspelt palette shows up as
// chalk in the picture. The result is a copy, which callers such as Stamp and Button adjust
// freely.
Palette PaletteByName(const std::string& n) {
    if (n == "pc")
        return {Color::Hex(0x9BE2FF), Color::Hex(0x2FA7E0), Color::Hex(0x1470A8),
                Color::Hex(0x0B2740), Color::Hex(0x1D4C7A), Color::Hex(0x0B2740)};
    if (n == "npc")
        return {Color::Hex(0xFFB199), Color::Hex(0xE8553A), Color::Hex(0xB0341D),
                Color::Hex(0x3A0F0A), Color::Hex(0x7A2818), Color::Hex(0x3A0F0A)};
    if (n == "grey")
        return {Color::Hex(0xD8C2BE), Color::Hex(0x9E7B77), Color::Hex(0x6F5451),
                Color::Hex(0x271A19), Color::Hex(0x574443), Color::Hex(0x2B1F1E)};
    if (n == "gold")
        return {Color::Hex(0xFFF0A8), Color::Hex(0xF7C53B), Color::Hex(0xF08A24),
                Color::Hex(0x4A2206), Color::Hex(0xB3262E), Color::Hex(0x6E1218)};
    if (n == "silver")
        return {Color::Hex(0xFFFFFF), Color::Hex(0xC9CED6), Color::Hex(0x7D8794),
                Color::Hex(0x1E242C), Color::Hex(0x4A5563), Color::Hex(0x232A33)};
    if (n == "brass")
        return {kBrassLight, kBrass, kBrassDark, Color::Hex(0x3A2508), kBrass, kBrassDark};
    if (n == "green")
        return {Color::Hex(0x9BEA8E), Color::Hex(0x3DBE5A), Color::Hex(0x1F8A3A),
                Color::Hex(0x0C2E14), Color::Hex(0x2E8F45), Color::Hex(0x145A26)};
    if (n == "navy")
        return {Color::Hex(0x5F82B8), Color::Hex(0x2A4A7E), Color::Hex(0x16294A),
                Color::Hex(0x070F1D), Color::Hex(0x223A63), Color::Hex(0x0D1A30)};
    if (n == "felt")
        return {Color::Hex(0x4FA874), Color::Hex(0x1F6B44), Color::Hex(0x0F3F27),
                Color::Hex(0x06190F), Color::Hex(0x1F6B44), Color::Hex(0x0F3F27)};
    if (n == "wood")
        return {Color::Hex(0x8A5A38), kWoodLight, kWoodMid,
                Color::Hex(0x140B07), kWoodLight, kWoodDark};
    // chalk
    return {Color::Hex(0xFFFFFF), kChalk, Color::Hex(0xCBC1AA), kWoodDark, kWoodLight, kWoodDark};
}

// Rendered at the full sprite size, so the word's field lines up pixel for pixel with the shapes
// the routines make from d.w and d.h.
Field Painter::Text(const SpriteDef& d, const TextSpec& spec) const {
    return mText.Render(spec, d.w, d.h);
}

// Gives lettering its common look. The field need not be text: the hyphen icon passes a plain bar.
// The outline is added outside the given shape, so callers have to leave at least that many pixels
// around it. shadow scales the shadow's opacity, 0.55 at 1, and 0 leaves the shadow out.
void Painter::OutlinedWord(Canvas& c, const Field& word, const Palette& p, float outline,
                           float shadow) const {
    // The gradient below is fitted to the ink rather than to the sprite, so a small word still
    // runs through the whole range from light to dark.
    Box b = InkBounds(word);
    // Text without ink draws nothing. Going on would hand the gradient the box's starting values.
    if (b.Empty()) return;
    Field outer = word.Grown(outline);
    if (shadow > 0)
        c.Shadow(outer, std::max(2.0f, outline * 0.7f), 0, outline * 0.5f + 2.0f,
                 kBlack.WithAlpha(0.55f * shadow));
    c.Fill(outer, Solid(p.outline));
    c.Bevel(outer, 2.0f, 0.18f, 0.0f);
    c.Fill(word, Glossy(p, b.y0, b.y1));
    c.Bevel(word, std::max(2.0f, outline * 0.55f), 0.5f, 0.28f);
}

// Fields are created at d.w by d.h, so the canvas should have that size. Kinds are compared
// exactly. A new kind needs a branch here as well as its routine.
bool Painter::Draw(const SpriteDef& d, Canvas& c, std::string& error) const {
    const std::string& k = d.kind;
    if (k == "digit")
        Digit(d, c);
    else if (k == "boardnum")
        BoardNumber(d, c);
    else if (k == "stamp")
        Stamp(d, c);
    else if (k == "award")
        Award(d, c);
    else if (k == "ribbon")
        Ribbon(d, c);
    else if (k == "plate")
        Plate(d, c);
    else if (k == "word")
        Word(d, c);
    else if (k == "window")
        Window(d, c);
    else if (k == "button")
        Button(d, c);
    else if (k == "iconbutton")
        IconButton(d, c);
    else if (k == "icon")
        Icon(d, c);
    else if (k == "dart")
        Dart(d, c);
    else if (k == "dartframe")
        DartFrame(d, c);
    else if (k == "nameplate")
        NamePlate(d, c);
    else if (k == "bar")
        Bar(d, c);
    else if (k == "logo")
        Logo(d, c);
    else if (k == "card")
        Card(d, c);
    else if (k == "portrait")
        Portrait(d, c);
    else if (k == "classcard")
        ClassCard(d, c);
    else if (k == "vignette")
        Vignette(d, c);
    else if (k == "pixel")
        c.Fill(Field(d.w, d.h, -10.0f), Solid(Color{1, 1, 1, 1}));
    else {
        // This branch has drawn nothing, so the canvas is as the caller passed it. A successful
        // call leaves error alone.
        error = "unknown kind '" + k + "'";
        return false;
    }
    return true;
}

void Painter::Digit(const SpriteDef& d, Canvas& c) const {
    std::string glyph = d.Arg("glyph");
    bool infinity = glyph == "mugen";
    TextSpec s;
    // The glyph name "mugen" selects the infinity sign, written as UTF-8 bytes; any other name is
    // itself the text to draw.
    s.text = infinity ? "\xE2\x88\x9E" : glyph;
    s.px = d.ArgF("px", d.h * 0.9f);
    s.condense = infinity ? 1.0f : 0.86f;
    float outline = d.ArgF("outline", 5);
    s.cx = d.w / 2.0f;
    // Raised slightly, 1.75 px for the default outline of 5, which leaves more room below the
    // glyph than above it.
    s.cy = d.h / 2.0f - outline * 0.35f;
    // The outline grows outwards on both sides, so it is taken off twice before the glyph is
    // fitted. A sprite 64 wide with outline 5 leaves 50 px for the glyph itself.
    s.maxW = d.w - 2 * outline - 4;
    s.maxH = d.h - 2 * outline - 6;
    if (!infinity) s.vRef = "0";
    // An explicit palette wins over the side's, and chalk is used when the sprite has neither.
    std::string set = d.Arg("palette", d.side.empty() ? "chalk" : d.side);
    OutlinedWord(c, Text(d, s), PaletteByName(set), outline, 1.0f);
}

void Painter::BoardNumber(const SpriteDef& d, Canvas& c) const {
    TextSpec s;
    std::string n = d.Arg("number");
    // Takes off a single leading zero, so "05" is drawn as 5 and "20" stays as it is. The
    // emptiness test comes first because n[0] is read next.
    if (!n.empty() && n[0] == '0') n = n.substr(1);
    s.text = n;
    s.px = d.h * 0.95f;
    s.condense = 0.9f;
    s.cx = d.w / 2.0f;
    s.cy = d.h / 2.0f;
    s.maxW = d.w - 8;
    s.maxH = d.h - 8;
    s.vRef = "0";
    Field f = Text(d, s);
    // A flat rim and face instead of OutlinedWord: numbers lie on the board, so they get no shadow
    // and no bevel. The 4 px left free on each side by maxW and maxH hold this 2.5 px rim.
    c.Fill(f.Grown(2.5f), Solid(Color::Hex(0x111111)));
    c.Fill(f, VGrad(0, float(d.h), {{0, Color{1, 1, 1, 1}}, {1, Color::Hex(0xE4E0D6)}}));
}

void Painter::Stamp(const SpriteDef& d, Canvas& c) const {
    Palette p = PaletteByName(d.Arg("palette", d.side));
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h / 2 - 3;
    float hw = w / 2 - 16, hh = h / 2 - 22;
    // The top edge moves right and the bottom edge left by this much. The lean widens the shape,
    // which is why the side margin is 16: at h 128, hh is 42 and skew 11.8, so about 4 px remain
    // before the corners are rounded.
    float skew = hh * 0.28f;
    std::vector<Vec2> quad = {{cx - hw + skew, cy - hh},
                              {cx + hw + skew, cy - hh},
                              {cx + hw - skew, cy + hh},
                              {cx - hw - skew, cy + hh}};
    // shrink then grow for rounded corners
    std::vector<Vec2> inner;
    // In height the shrinking and the growing cancel out: 0.86 * hh + 0.14 * hh is hh again.
    // Changing one factor without the other alters the plate's height.
    for (Vec2 v : quad) inner.push_back({cx + (v.x - cx) * 0.97f, cy + (v.y - cy) * 0.86f});
    Field plate = PolygonField(d.w, d.h, inner).Grown(hh * 0.14f);
    c.Shadow(plate.Grown(4), 6, 0, 6, kBlack.WithAlpha(0.5f));
    c.Fill(plate.Grown(4), Solid(p.outline));
    c.Fill(plate, VGrad(cy - hh, cy + hh, {{0, p.plateTop}, {1, p.plateBottom}}));
    c.Fill(Ring(plate, 5, 7), Solid(p.mid.WithAlpha(0.9f)));
    c.Gloss(plate, cy - hh, cy, 0.12f);
    TextSpec s;
    s.text = d.Arg("text");
    s.px = h * 0.62f;
    s.cx = cx;
    s.cy = cy;
    // The slanted ends are left out of the text's width, together with 12 px of air on each side.
    s.maxW = 2 * hw - 2 * skew - 24;
    // 18 px more than the plate's height, so a short word can stand over the plate by up to 9 px
    // at top and bottom.
    s.maxH = 2 * hh + 18;
    s.italic = 0.16f;
    s.condense = 0.92f;
    s.tracking = 2;
    Palette wordP = p;
    // White tops make the word shine, and the grey stamp stays dull by keeping its own light tone.
    // The test looks at the palette argument alone, not at the side.
    if (d.Arg("palette") != "grey") wordP.light = Color{1, 1, 1, 1};
    OutlinedWord(c, Text(d, s), wordP, 5, 0.8f);
}

void Painter::Award(const SpriteDef& d, Canvas& c) const {
    Palette gold = PaletteByName("gold");
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h * 0.54f;
    // Tiers add up: 2 brings the sparkles, 3 and above also the rays, a slimmer band and a heavier
    // outline. Without the argument the plain ribbon is drawn.
    int tier = int(d.ArgF("tier", 1));
    if (tier >= 3) {
        // rays for the biggest award: sixteen wedges, faded out towards an ellipse's rim
        const int n = 16;
        Field rays = Field::FromFunction(d.w, d.h, [=](float x, float y) {
            // Squeezing x by 1.7 before the angle is taken stretches the fan sideways, to suit a
            // sprite wider than it is tall.
            float dx = (x - cx) / 1.7f, dy = y - cy;
            float r = Len(dx, dy);
            // atan2 gives -pi to pi. Adding pi makes the angle non-negative, which fmod needs,
            // since its result takes the sign of its first argument.
            float a = std::atan2(dy, dx) + kPi;
            float period = 2 * kPi / n;
            // Signed angle from the middle of the nearest wedge. With sixteen wedges a period is
            // 22.5 degrees, so this runs from -11.25 to 11.25.
            float m = std::fmod(a, period) - period * 0.5f;
            // A ray takes 20% of the period on each side of its middle, 9 of every 22.5 degrees,
            // and the rest is gap.
            float halfW = period * 0.2f;
            // An angle times the radius is an arc length, which turns the result into something
            // close to pixels, as a field expects. At radius 100 the half width of 4.5 degrees is
            // about 7.9 px. The lower limit of 1 keeps the distance from collapsing to zero at the
            // centre.
            return (std::fabs(m) - halfW) * std::max(r, 1.0f);
        });
        rays = rays.Intersect(EllipseField(d.w, d.h, cx, cy, w * 0.46f, h * 0.46f));
        c.Fill(rays, RadialGradient({cx, cy}, h * 0.6f, Color::Hex(0xFFE27A, 0.75f),
                                    Color::Hex(0xF08A24, 0.0f)));
    }
    // The band is slimmer in the top tier, so that more of the rays shows above and below it.
    float bh = h * (tier >= 3 ? 0.40f : 0.46f);
    float tailW = h * 0.30f;
    RibbonShape r =
        MakeRibbon(d.w, d.h, cx, cy + h * 0.04f, w / 2 - tailW - 10, bh, h * 0.08f, tailW);
    Color band1 = Color::Hex(0xC9303A), band2 = Color::Hex(0x7A1419);
    Color outl = Color::Hex(0x3A0A0C);
    // Band and tails are joined before the shadow is cast; two separate shadows would add up to a
    // darker patch where they overlap.
    c.Shadow(r.band.Union(r.tails).Grown(3), 6, 0, 6, kBlack.WithAlpha(0.5f));
    // Painted from the back: tails, folds, then the band's own outline, which covers the tucked-in
    // tail ends and separates the band from them.
    c.Fill(r.tails.Grown(3), Solid(outl));
    c.Fill(r.tails, VGrad(cy, cy + bh, {{0, band2}, {1, band2.Scaled(0.7f)}}));
    c.Fill(r.folds, Solid(band2.Scaled(0.45f)));
    c.Fill(r.band.Grown(3), Solid(outl));
    c.Fill(r.band, VGrad(cy - bh / 2 - h * 0.08f, cy + bh / 2,
                         {{0, band1.Mix(Color{1, 1, 1, 1}, 0.15f)}, {0.5f, band1}, {1, band2}}));
    c.Fill(Ring(r.band, 4, 6), Solid(gold.mid.WithAlpha(0.9f)));
    c.Bevel(r.band, 4, 0.3f, 0.25f);
    if (tier >= 2) {
        // sparkles
        const float sp[4][3] = {{0.12f, 0.22f, 0.07f},
                                {0.88f, 0.2f, 0.06f},
                                {0.2f, 0.86f, 0.05f},
                                {0.8f, 0.88f, 0.055f}};
        // A row holds the centre as fractions of the width and height, then the size as a fraction
        // of the height.
        for (auto& s : sp) {
            // The long points reach four times as far as the inner corners, which makes a thin
            // glint. At h 160 a size of 0.07 gives radii of 22.4 and 5.6.
            Field st = PolygonField(
                d.w, d.h, StarPoints(w * s[0], h * s[1], h * s[2] * 2, h * s[2] * 0.5f, 4, 0));
            c.Fill(st.Grown(2), Solid(gold.outline));
            c.Fill(st, Solid(Color::Hex(0xFFF4C0)));
        }
    }
    TextSpec s;
    s.text = d.Arg("text");
    s.px = h * 0.56f;
    s.cx = cx;
    s.cy = cy - h * 0.02f;
    // The band itself is w - 2 * tailW - 20 wide, so the word stays 10 px clear of each end,
    // enough for its outline of up to 7.
    s.maxW = w - 2 * tailW - 40;
    s.maxH = h * 0.5f;
    s.italic = 0.14f;
    s.condense = 0.9f;
    s.tracking = 3;
    OutlinedWord(c, Text(d, s), gold, tier >= 3 ? 7 : 6, 1.0f);
}

void Painter::Ribbon(const SpriteDef& d, Canvas& c) const {
    Palette band = PaletteByName(d.Arg("band", "npc"));
    Palette word = PaletteByName(d.Arg("word", "chalk"));
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h * 0.52f;
    float tailW = h * 0.32f;
    float bh = h * 0.56f;
    bool medal = d.Arg("medal") == "1";
    RibbonShape r = MakeRibbon(d.w, d.h, cx, cy, w / 2 - tailW - 10, bh, h * 0.06f, tailW);
    c.Shadow(r.band.Union(r.tails).Grown(3), 6, 0, 6, kBlack.WithAlpha(0.5f));
    c.Fill(r.tails.Grown(3), Solid(band.outline));
    c.Fill(r.tails, Solid(band.dark.Scaled(0.8f)));
    c.Fill(r.folds, Solid(band.dark.Scaled(0.45f)));
    c.Fill(r.band.Grown(3), Solid(band.outline));
    // The gradient starts at the highest point of the arch, bh / 2 plus the same h * 0.06 given to
    // MakeRibbon, and ends at the lower edge of the band's ends. Keep the two figures equal when
    // changing the arch.
    c.Fill(r.band, VGrad(cy - bh / 2 - h * 0.06f, cy + bh / 2,
                         {{0, band.light.Mix(band.mid, 0.5f)}, {0.5f, band.mid}, {1, band.dark}}));
    c.Fill(Ring(r.band, 4, 6), Solid(kBrass.WithAlpha(0.85f)));
    c.Bevel(r.band, 4, 0.3f, 0.25f);
    // Without a medal the word is centred, with 14 px kept free inside each end of the band.
    float textCx = cx, textW = w - 2 * tailW - 48;
    if (medal) {
        // round plaque on the right for the number the scene puts on top
        float mr = h * 0.40f, mx = w / 2 + (w / 2 - tailW - 10) - mr * 0.9f;
        // The centre lies 0.9 of a radius in from the band's right end, so the plaque sticks out
        // past that end by a tenth of its radius.
        Field m = CircleField(d.w, d.h, mx, cy, mr);
        c.Shadow(m.Grown(3), 5, 0, 4, kBlack.WithAlpha(0.5f));
        c.Fill(m.Grown(3), Solid(band.outline));
        c.Fill(m, BrassPaint(cy - mr, cy + mr));
        // Painted over the brass but 6 px smaller, which leaves the brass showing as a rim.
        c.Fill(m.Grown(-6), RadialGradient({mx, cy - mr * 0.3f}, mr, Color::Hex(0x2A3F66),
                                           Color::Hex(0x0D1A30)));
        c.Bevel(m, 4, 0.4f, 0.3f);
        // The word gets the stretch from the band's left end to the plaque, less 30 px. For a 480
        // by 100 sprite tailW is 32, the band starts at 42 and the plaque at 362, which leaves
        // 290.
        textW = (mx - mr) - (cx - w / 2 + tailW + 10) - 30;
        // Middle of that same stretch, moved 6 px right: (42 + 362) / 2 + 6 is 208 in the 480 px
        // example.
        textCx = (cx - w / 2 + tailW + 10 + mx - mr) / 2 + 6;
    }
    TextSpec s;
    s.text = d.Arg("text");
    s.px = h * 0.44f;
    s.cx = textCx;
    s.cy = cy;
    s.maxW = textW;
    s.maxH = bh * 0.8f;
    s.condense = 0.92f;
    s.tracking = 2;
    OutlinedWord(c, Text(d, s), word, 5, 0.7f);
}

void Painter::Plate(const SpriteDef& d, Canvas& c) const {
    // The style is tried first as a material (wood, brass, navy) and otherwise taken as a palette
    // name, so an unknown style comes out in chalk's plate colours.
    std::string style = d.Arg("plate", "navy");
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h / 2 - 2;
    float hw = w / 2 - 8, hh = h / 2 - 9;
    // The default never exceeds half the plate's height, so a low plate gets fully round ends.
    float rad = d.ArgF("radius", std::min(14.0f, hh));
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, rad);
    c.Shadow(f, 4, 0, 4, kBlack.WithAlpha(0.5f));
    if (style == "wood")
        c.Fill(f, WoodPaint(cy - hh, cy + hh));
    else if (style == "brass")
        c.Fill(f, BrassPaint(cy - hh, cy + hh));
    else if (style == "navy")
        c.Fill(f, NavyPaint(cy - hh, cy + hh));
    else {
        Palette p = PaletteByName(style);
        c.Fill(f, VGrad(cy - hh, cy + hh, {{0, p.plateTop}, {1, p.plateBottom}}));
        c.Fill(Ring(f, 2, 4), Solid(p.mid.WithAlpha(0.9f)));
    }
    // Comes after the fill, so the brass rim is the same for all styles; the accent ring of
    // palette plates starts at 2 px, just inside it.
    c.Fill(Ring(f, 0, 2), BrassPaint(cy - hh, cy + hh));
    c.Bevel(f, 3, 0.25f, 0.25f);
    std::string text = d.Arg("text");
    // A plate without text is complete at this point, for use as a bare background.
    if (text.empty()) return;
    TextSpec s;
    s.text = text;
    s.px = d.ArgF("px", hh * 1.3f);
    s.cx = cx;
    s.cy = cy;
    // Text stays between the rounded ends. A 200 by 50 plate has hw 92, hh 16 and radius 14, which
    // leaves 184 - 28 - 8 = 148.
    s.maxW = 2 * hw - 2 * std::min(rad, hh) - 8;
    s.maxH = 2 * hh - 10;
    s.condense = 0.95f;
    s.tracking = 1;
    Palette wp = PaletteByName(d.Arg("word", style == "brass" ? "wood" : "chalk"));
    if (style == "brass") {
        Field t = Text(d, s);
        // A light copy 1.5 px below the dark letters looks like a lit lower edge, so the text
        // seems engraved in the brass. It has to be painted before the letters.
        c.Fill(t.Shifted(0, 1.5f), Solid(kBrassLight.WithAlpha(0.8f)));
        c.Fill(t, Solid(kWoodDark));
    } else {
        OutlinedWord(c, Text(d, s), wp, 3, 0.5f);
    }
}

void Painter::Word(const SpriteDef& d, Canvas& c) const {
    float outline = d.ArgF("outline", 4);
    TextSpec s;
    s.text = d.Arg("text");
    // Any value other than "regular", a missing one included, gives bold.
    s.weight = d.Arg("weight") == "regular" ? Weight::Regular : Weight::Bold;
    s.px = d.ArgF("px", d.h * 0.7f);
    s.cx = d.w / 2.0f;
    s.cy = d.h / 2.0f - outline * 0.3f;
    s.maxW = d.w - 2 * outline - 8;
    s.maxH = d.h - 2 * outline - 8;
    s.italic = d.ArgF("italic", 0);
    s.condense = d.ArgF("condense", 0.94f);
    s.tracking = d.ArgF("tracking", 1);
    OutlinedWord(c, Text(d, s), PaletteByName(d.Arg("palette", "chalk")), outline,
                 d.ArgF("shadow", 0.8f));
}

void Painter::Window(const SpriteDef& d, Canvas& c) const {
    std::string style = d.Arg("style", "wood");
    float w = float(d.w), h = float(d.h);
    // Margin around the panel. It holds the shadow and also the speech notch, whose tip comes down
    // to 7 px above the sprite's lower edge.
    const float m = 16;
    float cx = w / 2, cy = h / 2 - 3;
    float hw = w / 2 - m, hh = h / 2 - m;
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, 18);
    c.Shadow(f, 10, 0, 7, kBlack.WithAlpha(0.6f));
    if (style == "slate") {
        // a chalk slate in a wooden frame: the frame is the panel, the slate sits inside it
        c.Fill(f, WoodPaint(cy - hh, cy + hh));
        // Inset by 16 px on each side. The 2 px rim filled next takes part of that, so 14 px of
        // wooden frame stay visible.
        Field board = RoundRectField(d.w, d.h, cx, cy, hw - 16, hh - 16, 8);
        c.Fill(board.Grown(2), Solid(Color::Hex(0x140B07)));
        c.Fill(board,
               VGrad(cy - hh, cy + hh, {{0, Color::Hex(0x2F3A33)}, {1, Color::Hex(0x1A221D)}}));
        // old chalk wiped off: faint light clouds
        c.Fill(board, RadialGradient({cx - hw * 0.3f, cy - hh * 0.35f}, hw * 0.9f,
                                     Color::Hex(0xF2EEE3, 0.10f), Color::Hex(0xF2EEE3, 0.0f)));
        c.Fill(board, RadialGradient({cx + hw * 0.35f, cy + hh * 0.45f}, hw * 0.7f,
                                     Color::Hex(0xF2EEE3, 0.07f), Color::Hex(0xF2EEE3, 0.0f)));
        // A darker edge on the inside makes the slate look sunk into its frame.
        c.Fill(Ring(board, 0, 4), Solid(kBlack), 0.25f);
    } else {
        // Any style that is neither slate nor navy is drawn as wood.
        c.Fill(f, style == "navy" ? NavyPaint(cy - hh, cy + hh) : WoodPaint(cy - hh, cy + hh));
    }
    // soft vignette inside the edge
    for (int i = 0; i < 5; ++i) c.Fill(Ring(f, 2 + i * 3, 5 + i * 3), Solid(kBlack), 0.07f);
    // The shading rings above begin 2 px in, so they don't darken this brass edge.
    c.Fill(Ring(f, 0, 2), BrassPaint(cy - hh, cy + hh));
    c.Fill(Ring(f, 3, 4), Solid(Color{1, 1, 1, 1}), 0.08f);
    // The sheen ends 60 px down, or at the panel's middle when the panel is low, so a tall window
    // is not lit over half its height.
    c.Gloss(f.Grown(-4), cy - hh, cy - hh + std::min(60.0f, hh), 0.06f);
    if (d.Arg("slot") == "1") {
        // the portrait's seat on the opponent's message window
        float s = hh * 2 - 28;
        // The slot is a square 28 px shorter than the panel, and this centre puts it 14 px from
        // the left, top and bottom alike. With hh 80 its side is 132 and its centre lies 80 px
        // from the panel's left edge.
        float sx = cx - hw + 14 + s / 2;
        Field slot = RoundRectField(d.w, d.h, sx, cy, s / 2, s / 2, 14);
        c.Fill(slot.Grown(2), BrassPaint(cy - s / 2, cy + s / 2));
        c.Fill(slot, Solid(Color::Hex(0x0A1424)));
        c.Fill(Ring(slot, 0, 6), Solid(kBlack), 0.3f);
    }
    if (d.Arg("tail") == "1") {
        // small speech notch under the portrait side
        float tx = cx - hw + 60;
        // The notch starts 1 px inside the panel, so no seam opens between them.
        std::vector<Vec2> tri = {
            {tx - 16, cy + hh - 1}, {tx + 16, cy + hh - 1}, {tx - 4, cy + hh + 12}};
        Field t = PolygonField(d.w, d.h, tri);
        c.Fill(t.Grown(2), Solid(kBrass));
        // The same colour as the lower end of NavyPaint, so on a navy window the notch continues
        // the panel.
        c.Fill(t, Solid(Color::Hex(0x0D1A30)));
    }
}

void Painter::Button(const SpriteDef& d, Canvas& c) const {
    Palette p = PaletteByName(d.Arg("color", "brass"));
    // The state comes from the sprite's name, not from an argument, so the pressed variant must
    // have "_pressed" somewhere in its name.
    bool pressed = d.name.find("_pressed") != std::string::npos;
    float w = float(d.w), h = float(d.h);
    const float lip = 6;
    // The height is shared between the body, the 6 px lip under it and 14 px of margin. At h 80,
    // hh is 30: the body starts at y 4, the base ends at 70 and 10 px are left for outline and
    // shadow.
    float hw = w / 2 - 6, hh = (h - 14 - lip) / 2;
    // Pressing moves the body down by 4 of the 6 px, so 2 px of the lip still show.
    float cx = w / 2, cyUp = 4 + hh, cy = pressed ? cyUp + lip - 2 : cyUp;
    float rad = std::min(hh, d.ArgF("radius", hh));
    // The base is placed from cyUp in both states, so swapping the two sprites moves the body
    // while the button as a whole stays put.
    Field base = RoundRectField(d.w, d.h, cx, cyUp + lip, hw, hh, rad);
    Field body = RoundRectField(d.w, d.h, cx, cy, hw, hh, rad);
    c.Shadow(base, 4, 0, 3, kBlack.WithAlpha(0.5f));
    c.Fill(base.Grown(2), Solid(p.outline));
    c.Fill(base, Solid(p.dark.Scaled(0.6f)));
    c.Fill(body.Grown(2), Solid(p.outline));
    Palette bp = p;
    if (pressed) {
        // A pressed button is dimmed by 15% on its face only; outline and base keep their colours.
        bp.light = p.light.Scaled(0.85f);
        bp.mid = p.mid.Scaled(0.85f);
        bp.dark = p.dark.Scaled(0.85f);
    }
    c.Fill(body, VGrad(cy - hh, cy + hh, {{0, bp.light}, {0.5f, bp.mid}, {1, bp.dark}}));
    c.Gloss(body.Grown(-4), cy - hh, cy, pressed ? 0.12f : 0.25f);
    c.Bevel(body, 4, 0.35f, 0.2f);
    std::string text = d.Arg("text");
    std::string icon = d.Arg("icon");
    float textCx = cx, maxW = 2 * hw - rad - 16;
    if (!icon.empty()) {
        // With w 240, h 80 and fully round ends, hw is 114 and rad 30: the icon is 33 px in size
        // and its centre lies at x 40.5, clear of the curve.
        float is = hh * 1.1f, ix = cx - hw + rad * 0.6f + is * 0.5f;
        Field ic = IconField(icon, d.w, d.h, ix, cy, is);
        c.Fill(ic.Grown(3), Solid(p.outline));
        c.Fill(ic, Solid(kChalk));
        // The text is centred between the icon's right edge and the start of the right curve. In
        // the same example those are 57 and 216, so the centre is 136.5 and maxW below is 147.
        textCx = (ix + is * 0.5f + cx + hw - rad * 0.6f) / 2;
        maxW = (cx + hw - rad * 0.6f) - (ix + is * 0.5f) - 12;
    }
    if (text.empty()) return;
    TextSpec s;
    s.text = text;
    s.px = d.ArgF("px", hh * 0.95f);
    s.cx = textCx;
    s.cy = cy;
    s.maxW = maxW;
    s.maxH = hh * 1.2f;
    s.condense = 0.95f;
    s.tracking = 1;
    Palette wp = PaletteByName("chalk");
    // Chalk letters with the button's own outline colour, so that they belong to the button. This
    // changes a local copy of the palette.
    wp.outline = p.outline;
    OutlinedWord(c, Text(d, s), wp, 3.5f, 0.0f);
}

void Painter::IconButton(const SpriteDef& d, Canvas& c) const {
    Palette p = PaletteByName(d.Arg("color", "navy"));
    bool pressed = d.name.find("_pressed") != std::string::npos;
    float w = float(d.w), h = float(d.h);
    const float lip = 6;
    // The circle has to fit both ways, and the lip and margins count against the height only. An
    // 80 by 90 sprite gives the smaller of 68 and 70, a radius of 34.
    float r = std::min(w - 12, h - 14 - lip) / 2;
    float cx = w / 2, cyUp = 4 + r, cy = pressed ? cyUp + lip - 2 : cyUp;
    Field base = CircleField(d.w, d.h, cx, cyUp + lip, r);
    Field body = CircleField(d.w, d.h, cx, cy, r);
    c.Shadow(base, 4, 0, 3, kBlack.WithAlpha(0.5f));
    c.Fill(base.Grown(2), Solid(p.outline));
    c.Fill(base, Solid(p.dark.Scaled(0.6f)));
    c.Fill(body.Grown(2), Solid(p.outline));
    float k = pressed ? 0.85f : 1.0f;
    c.Fill(body, VGrad(cy - r, cy + r,
                       {{0, p.light.Scaled(k)}, {0.5f, p.mid.Scaled(k)}, {1, p.dark.Scaled(k)}}));
    c.Fill(Ring(body, 2, 4), BrassPaint(cy - r, cy + r), 0.9f);
    c.Gloss(body.Grown(-5), cy - r, cy, pressed ? 0.1f : 0.22f);
    std::string text = d.Arg("text");
    if (!text.empty()) {
        TextSpec s;
        s.text = text;
        s.px = r * 1.2f;
        s.cx = cx;
        s.cy = cy;
        s.maxW = r * 1.4f;
        s.maxH = r * 1.1f;
        s.vRef = "0";
        Palette wp = PaletteByName("chalk");
        wp.outline = p.outline;
        OutlinedWord(c, Text(d, s), wp, 3.5f, 0.0f);
        // Text takes the icon's place: when a sprite has both, the icon is ignored.
        return;
    }
    // A sprite with neither text nor a known icon still gets IconField's dot.
    Field ic = IconField(d.Arg("icon"), d.w, d.h, cx, cy, r * 1.15f);
    c.Fill(ic.Grown(3.5f), Solid(p.outline));
    c.Fill(ic, VGrad(cy - r, cy + r, {{0, Color{1, 1, 1, 1}}, {1, Color::Hex(0xD9D0BC)}}));
}

// Returns the bare shape in a field of w by h, and the caller chooses outline and colours. Icons
// are laid out in units of half the size s around (cx, cy), with y downwards, so -1 to 1 roughly
// spans the box and the drawing scales with s.
Field IconField(const std::string& icon, int w, int h, float cx, float cy, float s) {
    float u = s / 2;  // half size
    if (icon == "pause") {
        return RoundRectField(w, h, cx - u * 0.42f, cy, u * 0.2f, u * 0.72f, u * 0.12f)
            .Union(RoundRectField(w, h, cx + u * 0.42f, cy, u * 0.2f, u * 0.72f, u * 0.12f));
    }
    if (icon == "gear") {
        Field g = CircleField(w, h, cx, cy, u * 0.66f);
        for (int i = 0; i < 8; ++i) {
            float a = kPi * 2 * i / 8;
            Vec2 dir{std::cos(a), std::sin(a)};
            g = g.Union(Field::FromFunction(w, h, [=](float x, float y) {
                // Turns the point into the tooth's own axes, lx outwards along dir and ly across
                // it, so one upright rectangle serves all eight directions.
                float lx = (x - cx) * dir.x + (y - cy) * dir.y;
                float ly = -(x - cx) * dir.y + (y - cy) * dir.x;
                // The tooth runs from 0.52 to 0.92 of u. Its inner end lies within the disc of
                // 0.66, so it joins without a gap.
                return SdRoundRect(lx, ly, u * 0.72f, 0, u * 0.2f, u * 0.17f, u * 0.06f);
            }));
        }
        return g.Subtract(CircleField(w, h, cx, cy, u * 0.28f));
    }
    if (icon == "crown") {
        std::vector<Vec2> pts = {{cx - u * 0.8f, cy + u * 0.55f},  {cx - u * 0.9f, cy - u * 0.45f},
                                 {cx - u * 0.42f, cy + u * 0.02f}, {cx, cy - u * 0.7f},
                                 {cx + u * 0.42f, cy + u * 0.02f}, {cx + u * 0.9f, cy - u * 0.45f},
                                 {cx + u * 0.8f, cy + u * 0.55f}};
        // Pulling the points in by 8% makes room for the growth on the next line, which rounds the
        // sharp tips.
        for (Vec2& p : pts) p = {cx + (p.x - cx) * 0.92f, cy + (p.y - cy) * 0.92f};
        Field f = PolygonField(w, h, pts).Grown(u * 0.06f);
        f = f.Union(CircleField(w, h, cx, cy - u * 0.74f, u * 0.12f));
        f = f.Union(CircleField(w, h, cx - u * 0.9f, cy - u * 0.5f, u * 0.1f));
        f = f.Union(CircleField(w, h, cx + u * 0.9f, cy - u * 0.5f, u * 0.1f));
        return f.Union(RoundRectField(w, h, cx, cy + u * 0.72f, u * 0.8f, u * 0.1f, u * 0.05f));
    }
    if (icon == "trophy") {
        Field cup = Field::FromFunction(w, h, [=](float x, float y) {
            // bowl: lower half of an ellipse joined to a flat rim
            float e = SdEllipse(x, y, cx, cy - u * 0.45f, u * 0.55f, u * 0.75f);
            // The second term is positive above the rim line, so taking the larger value cuts the
            // ellipse off flat there.
            return std::max(e, (cy - u * 0.72f) - y);
        });
        // The holes are cut from the handles before the cup is joined; cutting them afterwards
        // would bite into the cup.
        Field handles = CircleField(w, h, cx - u * 0.55f, cy - u * 0.35f, u * 0.3f)
                            .Union(CircleField(w, h, cx + u * 0.55f, cy - u * 0.35f, u * 0.3f))
                            .Subtract(CircleField(w, h, cx - u * 0.55f, cy - u * 0.35f, u * 0.16f))
                            .Subtract(CircleField(w, h, cx + u * 0.55f, cy - u * 0.35f, u * 0.16f));
        Field stem = RoundRectField(w, h, cx, cy + u * 0.4f, u * 0.1f, u * 0.2f, 1);
        Field foot = RoundRectField(w, h, cx, cy + u * 0.72f, u * 0.45f, u * 0.12f, u * 0.05f);
        return cup.Union(handles).Union(stem).Union(foot);
    }
    if (icon == "logout") {
        Field door =
            RoundRectField(w, h, cx - u * 0.3f, cy, u * 0.45f, u * 0.75f, u * 0.08f)
                .Subtract(RoundRectField(w, h, cx - u * 0.3f, cy, u * 0.28f, u * 0.58f, 1));
        // The shaft begins within the door's opening, at -0.15 u, and crosses the right jamb, so
        // the arrow is seen to leave through the door.
        Field shaft = RoundRectField(w, h, cx + u * 0.25f, cy, u * 0.4f, u * 0.12f, u * 0.05f);
        std::vector<Vec2> head = {
            {cx + u * 0.5f, cy - u * 0.38f}, {cx + u * 0.95f, cy}, {cx + u * 0.5f, cy + u * 0.38f}};
        return door.Union(shaft).Union(PolygonField(w, h, head));
    }
    if (icon == "left" || icon == "right") {
        float sg = icon == "left" ? -1.0f : 1.0f;
        std::vector<Vec2> tri = {{cx + sg * u * 0.55f, cy},
                                 {cx - sg * u * 0.35f, cy - u * 0.6f},
                                 {cx - sg * u * 0.35f, cy + u * 0.6f}};
        return PolygonField(w, h, tri).Grown(u * 0.08f);
    }
    if (icon == "star") {
        // A five-pointed star reaches 0.9 u above its centre but about 0.73 u below it, so it is
        // moved down a little to look centred.
        return PolygonField(w, h, StarPoints(cx, cy + u * 0.06f, u * 0.9f, u * 0.4f, 5, 0))
            .Grown(u * 0.04f);
    }
    if (icon == "lock") {
        Field body = RoundRectField(w, h, cx, cy + u * 0.25f, u * 0.62f, u * 0.5f, u * 0.12f);
        Field shackle = Field::FromFunction(w, h, [=](float x, float y) {
            // The absolute value turns the disc's distance into the distance from its rim, and
            // taking off 0.1 u gives that rim a thickness of 0.2 u.
            float ring = std::fabs(SdCircle(x, y, cx, cy - u * 0.3f, u * 0.38f)) - u * 0.1f;
            // Keeps only the part of the ring above this height; the two straight legs added next
            // carry it down into the body.
            return std::max(ring, y - (cy - u * 0.1f));
        });
        shackle = shackle.Union(
            RoundRectField(w, h, cx - u * 0.38f, cy - u * 0.15f, u * 0.1f, u * 0.2f, 1));
        shackle = shackle.Union(
            RoundRectField(w, h, cx + u * 0.38f, cy - u * 0.15f, u * 0.1f, u * 0.2f, 1));
        Field hole = CircleField(w, h, cx, cy + u * 0.18f, u * 0.12f)
                         .Union(RoundRectField(w, h, cx, cy + u * 0.36f, u * 0.05f, u * 0.16f, 1));
        // The keyhole is cut last, from the joined shape, so that nothing added later can fill it
        // again.
        return body.Union(shackle).Subtract(hole);
    }
    if (icon == "back") {
        Field shaft = RoundRectField(w, h, cx + u * 0.15f, cy, u * 0.55f, u * 0.14f, u * 0.07f);
        std::vector<Vec2> head = {
            {cx - u * 0.85f, cy}, {cx - u * 0.2f, cy - u * 0.55f}, {cx - u * 0.2f, cy + u * 0.55f}};
        return shaft.Union(PolygonField(w, h, head).Grown(u * 0.05f));
    }
    if (icon == "key") {
        Field ring = CircleField(w, h, cx - u * 0.45f, cy, u * 0.36f)
                         .Subtract(CircleField(w, h, cx - u * 0.45f, cy, u * 0.16f));
        Field shaft = RoundRectField(w, h, cx + u * 0.25f, cy, u * 0.5f, u * 0.1f, 1);
        Field t1 = RoundRectField(w, h, cx + u * 0.55f, cy + u * 0.2f, u * 0.08f, u * 0.16f, 1);
        Field t2 = RoundRectField(w, h, cx + u * 0.3f, cy + u * 0.16f, u * 0.07f, u * 0.12f, 1);
        return ring.Union(shaft).Union(t1).Union(t2);
    }
    if (icon == "arrow") {
        Field shaft = CapsuleField(w, h, {cx - u * 0.75f, cy + u * 0.75f},
                                   {cx + u * 0.45f, cy - u * 0.45f}, u * 0.07f);
        std::vector<Vec2> head = {{cx + u * 0.85f, cy - u * 0.85f},
                                  {cx + u * 0.2f, cy - u * 0.55f},
                                  {cx + u * 0.55f, cy - u * 0.2f}};
        // The two flights mirror each other across the shaft's diagonal and share the tail point.
        std::vector<Vec2> fl1 = {{cx - u * 0.75f, cy + u * 0.75f},
                                 {cx - u * 0.9f, cy + u * 0.3f},
                                 {cx - u * 0.55f, cy + u * 0.55f}};
        std::vector<Vec2> fl2 = {{cx - u * 0.75f, cy + u * 0.75f},
                                 {cx - u * 0.3f, cy + u * 0.9f},
                                 {cx - u * 0.55f, cy + u * 0.55f}};
        return shaft.Union(PolygonField(w, h, head))
            .Union(PolygonField(w, h, fl1))
            .Union(PolygonField(w, h, fl2));
    }
    // a plain dot keeps unknown icons visible rather than empty
    return CircleField(w, h, cx, cy, u * 0.5f);
}

// Icons with colours of their own are handled here by name and return early. Anything else falls
// through to IconField's shape at the end.
void Painter::Icon(const SpriteDef& d, Canvas& c) const {
    std::string icon = d.Arg("icon");
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h / 2 - 2;
    float s = std::min(w, h) - 16;
    Color outl = kWoodDark;
    if (icon == "star_on" || icon == "star_off") {
        bool on = icon == "star_on";
        Field st = IconField("star", d.w, d.h, cx, cy, s);
        if (on) c.Shadow(st.Grown(4), 3, 0, 3, kBlack.WithAlpha(0.5f));
        // Both states use the same outline width, so a star keeps its size when it is switched on.
        // The unlit one has no shadow or bevel and looks flat.
        c.Fill(st.Grown(4), Solid(on ? Color::Hex(0x4A2206) : Color::Hex(0x1A1410)));
        if (on) {
            c.Fill(st, Glossy(PaletteByName("gold"), cy - s / 2, cy + s / 2));
            c.Bevel(st, 4, 0.5f, 0.3f);
        } else {
            c.Fill(st, VGrad(cy - s / 2, cy + s / 2,
                             {{0, Color::Hex(0x4B3B30)}, {1, Color::Hex(0x2E241D)}}));
        }
        return;
    }
    if (icon == "bull") {
        // the bull's-eye as it looks on the board, ringed and outlined
        float r = s / 2;
        Field outer = CircleField(d.w, d.h, cx, cy, r);
        c.Shadow(outer.Grown(4), 4, 0, 4, kBlack.WithAlpha(0.5f));
        c.Fill(outer.Grown(4), Solid(outl));
        c.Fill(outer, Solid(Color::Hex(0x1A1A1A)));
        // Discs go from large to small, each covering the middle of the one before, so the visible
        // bands are what remains between their radii.
        c.Fill(CircleField(d.w, d.h, cx, cy, r * 0.8f), Solid(Color::Hex(0xF1E4C3)));
        c.Fill(CircleField(d.w, d.h, cx, cy, r * 0.56f), Solid(Color::Hex(0x1E8A4C)));
        c.Fill(CircleField(d.w, d.h, cx, cy, r * 0.3f), Solid(Color::Hex(0xC8272D)));
        c.Fill(Ring(CircleField(d.w, d.h, cx, cy, r * 0.56f), -1, 1), Solid(Color::Hex(0xC9CDD2)));
        c.Fill(Ring(CircleField(d.w, d.h, cx, cy, r * 0.3f), -1, 1), Solid(Color::Hex(0xC9CDD2)));
        c.Gloss(outer, cy - r, cy, 0.18f);
        return;
    }
    if (icon == "finger") {
        // a pointing hand, fingertip at the top centre
        Color skin = Color::Hex(0xFFD9B8), skinDark = Color::Hex(0xE9A97F);
        float u = s / 2;
        Field finger = RoundRectField(d.w, d.h, cx - u * 0.05f, cy - u * 0.35f, u * 0.17f,
                                      u * 0.55f, u * 0.17f);
        Field palm = RoundRectField(d.w, d.h, cx + u * 0.12f, cy + u * 0.42f, u * 0.5f, u * 0.45f,
                                    u * 0.22f);
        Field knuckles(d.w, d.h);
        for (int i = 0; i < 3; ++i)
            knuckles =
                knuckles.Union(RoundRectField(d.w, d.h, cx + u * (0.22f + 0.2f * i), cy + u * 0.06f,
                                              u * 0.11f, u * 0.2f, u * 0.11f));
        Field thumb = CapsuleField(d.w, d.h, {cx - u * 0.38f, cy + u * 0.6f},
                                   {cx - u * 0.5f, cy + u * 0.2f}, u * 0.13f);
        Field cuff = RoundRectField(d.w, d.h, cx + u * 0.12f, cy + u * 0.88f, u * 0.52f, u * 0.14f,
                                    u * 0.06f);
        // The hand is kept apart from the cuff for colouring, while both together give one outline
        // and one shadow.
        Field hand = finger.Union(palm).Union(knuckles).Union(thumb);
        Field all = hand.Union(cuff);
        c.Shadow(all.Grown(4), 4, 3, 5, kBlack.WithAlpha(0.5f));
        c.Fill(all.Grown(4), Solid(outl));
        c.Fill(hand, VGrad(cy - u, cy + u, {{0, skin}, {1, skinDark}}));
        // Knuckle lines are clipped to the palm, grown by 2 px, so they don't stray into the
        // outline.
        c.Fill(Ring(knuckles, -1.5f, 0.5f).Intersect(palm.Grown(2)), Solid(skinDark.Scaled(0.8f)));
        c.Fill(cuff, Solid(Color::Hex(0x2FA7E0)));
        c.Fill(EllipseField(d.w, d.h, cx - u * 0.05f, cy - u * 0.75f, u * 0.09f, u * 0.07f),
               Solid(Color{1, 1, 1, 0.7f}));
        return;
    }
    if (icon == "flick") {
        // upward swoosh arrow showing the throwing flick
        float u = s / 2;
        Field stem = CapsuleField(d.w, d.h, {cx, cy + u * 0.8f}, {cx, cy - u * 0.2f}, u * 0.16f);
        std::vector<Vec2> head = {
            {cx, cy - u * 0.95f}, {cx + u * 0.55f, cy - u * 0.2f}, {cx - u * 0.55f, cy - u * 0.2f}};
        Field a = stem.Union(PolygonField(d.w, d.h, head).Grown(u * 0.04f));
        c.Shadow(a.Grown(4), 4, 0, 4, kBlack.WithAlpha(0.5f));
        c.Fill(a.Grown(4), Solid(Color::Hex(0x0B2740)));
        c.Fill(a, Glossy(PaletteByName("pc"), cy - u, cy + u));
        c.Bevel(a, 3, 0.4f, 0.2f);
        return;
    }
    if (icon == "hyphen") {
        // A drawn bar, passed through OutlinedWord so that its outline and shading match the
        // lettering.
        Field f = RoundRectField(d.w, d.h, cx, cy, s * 0.4f, s * 0.1f, s * 0.08f);
        OutlinedWord(c, f, PaletteByName("chalk"), 4, 0.7f);
        return;
    }
    if (icon == "lock_cover") {
        // Uses the true middle, not the raised cy, since this cover is meant to lie over nearly
        // the whole sprite. At an opacity of 0.72 what lies below stays faintly visible.
        Field f = RoundRectField(d.w, d.h, w / 2, h / 2, w / 2 - 4, h / 2 - 4, 18);
        c.Fill(f, Solid(Color::Hex(0x0A0605, 0.72f)));
        c.Fill(Ring(f, 0, 2), Solid(kBrass.WithAlpha(0.5f)));
        Field l = IconField("lock", d.w, d.h, w / 2, h / 2, std::min(w, h) * 0.4f);
        c.Fill(l.Grown(4), Solid(kWoodDark));
        c.Fill(l, BrassPaint(h / 2 - w * 0.2f, h / 2 + w * 0.2f));
        c.Bevel(l, 3, 0.4f, 0.3f);
        return;
    }
    if (icon == "windarrow") {
        // compass arrow, direction n x 45 degrees clockwise from right: the way the bow
        // course's wind angle turns its push (0 pushes the arrow right, 90 back at the archer)
        int dir = int(d.ArgF("dir", 0));
        // The points below describe an arrow pointing up, and the extra quarter turn makes
        // direction 0 point right. With y downwards, larger angles turn clockwise: dir 2 adds 90
        // degrees and points down.
        float a = kPi / 4 * dir + kPi / 2;
        float u = s / 2;
        auto rot = [&](float lx, float ly) {
            return Vec2{cx + lx * std::cos(a) - ly * std::sin(a),
                        cy + lx * std::sin(a) + ly * std::cos(a)};
        };
        std::vector<Vec2> pts = {rot(0, -u * 0.95f),         rot(u * 0.6f, -u * 0.15f),
                                 rot(u * 0.22f, -u * 0.15f), rot(u * 0.22f, u * 0.85f),
                                 rot(-u * 0.22f, u * 0.85f), rot(-u * 0.22f, -u * 0.15f),
                                 rot(-u * 0.6f, -u * 0.15f)};
        Field f = PolygonField(d.w, d.h, pts).Grown(1.5f);
        c.Shadow(f.Grown(4), 3, 0, 3, kBlack.WithAlpha(0.5f));
        c.Fill(f.Grown(4), Solid(Color::Hex(0x0B2740)));
        c.Fill(f, VGrad(cy - u, cy + u, {{0, Color::Hex(0xE6F7FF)}, {1, Color::Hex(0x8FCBEA)}}));
        return;
    }
    if (icon == "pad") {
        float r = s / 2;
        Field ring = CircleField(d.w, d.h, cx, cy, r);
        c.Fill(ring, Solid(Color::Hex(0x0B1424, 0.45f)));
        c.Fill(Ring(ring, 0, 4), Solid(kChalk.WithAlpha(0.7f)));
        c.Fill(Ring(CircleField(d.w, d.h, cx, cy, r * 0.5f), 0, 2), Solid(kChalk.WithAlpha(0.3f)));
        for (int i = 0; i < 4; ++i) {
            // The four markers sit a quarter turn apart, starting on the right.
            float a = kPi / 2 * i;
            Vec2 tip{cx + std::cos(a) * r * 0.86f, cy + std::sin(a) * r * 0.86f};
            // The base corners lie 0.12 radians to either side and nearer the centre than the tip,
            // so the triangles point outwards. At r 100 the tip is 86 px out, the base 72 px, and
            // half its width is about 8.6 px.
            Vec2 b1{cx + std::cos(a + 0.12f) * r * 0.72f, cy + std::sin(a + 0.12f) * r * 0.72f};
            Vec2 b2{cx + std::cos(a - 0.12f) * r * 0.72f, cy + std::sin(a - 0.12f) * r * 0.72f};
            c.Fill(PolygonField(d.w, d.h, {tip, b1, b2}), Solid(kChalk.WithAlpha(0.7f)));
        }
        return;
    }
    if (icon == "knob") {
        float r = s / 2;
        Field k = CircleField(d.w, d.h, cx, cy, r);
        c.Shadow(k, 4, 0, 4, kBlack.WithAlpha(0.5f));
        c.Fill(k.Grown(3), Solid(Color::Hex(0x0B2740)));
        // The light's centre is 0.5 r from the knob's middle, so the far rim is exactly 1.5 r away
        // and takes the darkest colour. This is what makes the disc look like a ball.
        c.Fill(k, RadialGradient({cx - r * 0.3f, cy - r * 0.4f}, r * 1.5f, Color::Hex(0xBDEBFF),
                                 Color::Hex(0x1470A8)));
        c.Bevel(k, 4, 0.4f, 0.3f);
        return;
    }
    // generic flat icon in chalk with the digits' outline weight
    Field f = IconField(icon, d.w, d.h, cx, cy, s);
    c.Shadow(f.Grown(4), 3, 0, 3, kBlack.WithAlpha(0.5f));
    c.Fill(f.Grown(4), Solid(outl));
    // Only this last path reads the palette argument; the icons above have fixed colours.
    Palette p = PaletteByName(d.Arg("palette", "chalk"));
    c.Fill(f, Glossy(p, cy - s / 2, cy + s / 2));
}

void Painter::Dart(const SpriteDef& d, Canvas& c) const {
    // dart standing upright, point up, flights in the side's colour
    Palette p = PaletteByName(d.side);
    float w = float(d.w), h = float(d.h);
    float cx = w / 2;
    float top = 6, bot = h - 8;
    // Length of the whole dart. The parts are placed as fractions of it from the top, so the dart
    // keeps its proportions lengthwise at any height.
    float L = bot - top;
    Field tip = Field::FromFunction(d.w, d.h, [=](float x, float y) {
        return SdPolygon(x, y,
                         {{cx, top}, {cx + 2.2f, top + L * 0.26f}, {cx - 2.2f, top + L * 0.26f}});
    });
    // Parts overlap so that their union has no gaps: the tip ends at 0.26 L, the barrel covers
    // 0.25 to 0.51, the shaft 0.48 to 0.72, and the flights begin at 0.62.
    Field barrel = RoundRectField(d.w, d.h, cx, top + L * 0.38f, w * 0.13f, L * 0.13f, w * 0.1f);
    Field shaft = RoundRectField(d.w, d.h, cx, top + L * 0.6f, w * 0.05f, L * 0.12f, 1);
    std::vector<Vec2> fl = {
        {cx, top + L * 0.62f}, {cx + w * 0.4f, top + L * 0.8f},  {cx + w * 0.4f, top + L * 0.98f},
        {cx, top + L * 0.9f},  {cx - w * 0.4f, top + L * 0.98f}, {cx - w * 0.4f, top + L * 0.8f}};
    Field flight = PolygonField(d.w, d.h, fl).Grown(1.0f);
    Field all = tip.Union(barrel).Union(shaft).Union(flight);
    c.Shadow(all.Grown(3), 2, 1, 2, kBlack.WithAlpha(0.5f));
    // One outline around the joined shape. Outlining the parts one by one would draw dark lines
    // across the joints.
    c.Fill(all.Grown(3), Solid(p.outline));
    c.Fill(tip, Solid(Color::Hex(0xD8DDE3)));
    c.Fill(shaft, Solid(Color::Hex(0x9AA3AD)));
    // Runs across the barrel rather than down it, with the bright stop left of the middle, so the
    // barrel looks like a round metal rod lit from the left.
    c.Fill(barrel, LinearStops({cx - w * 0.13f, 0}, {cx + w * 0.13f, 0},
                               {{0, Color::Hex(0x6C7480)},
                                {0.35f, Color::Hex(0xF4F6F8)},
                                {1, Color::Hex(0x59616C)}}));
    for (int i = 0; i < 4; ++i) {
        // The grooves end up at 0.30, 0.355, 0.41 and 0.465 of L once the 0.02 below is added, all
        // within the barrel. The intersection trims them to its rounded outline.
        float gy = top + L * (0.28f + 0.055f * i);
        c.Fill(
            RoundRectField(d.w, d.h, cx, gy + L * 0.02f, w * 0.13f, 0.8f, 0.5f).Intersect(barrel),
            Solid(Color::Hex(0x3A414A)), 0.7f);
    }
    c.Fill(flight, Glossy(p, top + L * 0.62f, top + L));
    c.Fill(CapsuleField(d.w, d.h, {cx, top + L * 0.64f}, {cx, top + L * 0.9f}, 1.0f),
           Solid(p.outline), 0.6f);
}

void Painter::DartFrame(const SpriteDef& d, Canvas& c) const {
    // tray the three dart icons stand in
    Palette p = PaletteByName(d.side);
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h / 2 - 2, hw = w / 2 - 8, hh = h / 2 - 9;
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, 16);
    c.Shadow(f, 6, 0, 4, kBlack.WithAlpha(0.55f));
    c.Fill(f.Grown(2), Solid(p.outline));
    // Filled at 88% opacity over the outline colour, so some of the darker layer beneath shows
    // through.
    c.Fill(f, VGrad(cy - hh, cy + hh, {{0, p.plateTop.Mix(kBlack, 0.2f)}, {1, p.plateBottom}}),
           0.88f);
    c.Fill(Ring(f, 0, 4), Glossy(p, cy - hh, cy + hh));
    c.Fill(Ring(f, 5, 6), Solid(Color{1, 1, 1, 1}), 0.12f);
    for (int i = 0; i < 3; ++i) {
        // Seats lie to the left, in the middle and to the right, 0.62 of the half width apart:
        // with hw 100 at -62, 0 and 62. Each gets a soft dark ellipse as the ground a dart stands
        // on.
        float sx = cx + (i - 1) * (hw * 0.62f);
        c.Fill(EllipseField(d.w, d.h, sx, cy + hh - 14, hw * 0.2f, 5), Solid(kBlack), 0.35f);
    }
}

void Painter::NamePlate(const SpriteDef& d, Canvas& c) const {
    // the opponent's plate: dark wood, brass edge, name in chalk, the opponent's colour strip
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h / 2 - 2, hw = w / 2 - 8, hh = h / 2 - 9;
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, hh);
    c.Shadow(f, 5, 0, 4, kBlack.WithAlpha(0.55f));
    c.Fill(f, WoodPaint(cy - hh, cy + hh));
    Palette npc = PaletteByName("npc");
    Field strip = f.Intersect(
        Field::FromFunction(d.w, d.h, [=](float x, float) { return x - (cx - hw + hh * 1.6f); }));
    c.Fill(strip, Glossy(npc, cy - hh, cy + hh));
    c.Fill(Ring(f, 0, 2), BrassPaint(cy - hh, cy + hh));
    c.Bevel(f, 3, 0.25f, 0.25f);
    // Centred at 0.8 * hh, half the width of the strip.
    Field dot = IconField("star", d.w, d.h, cx - hw + hh * 0.8f, cy, hh * 1.1f);
    c.Fill(dot.Grown(2), Solid(npc.outline));
    c.Fill(dot, Solid(kChalk));
    TextSpec s;
    s.text = d.Arg("text");
    s.px = hh * 1.35f;
    // Middle of the space between the strip and half a radius before the right end. With hw 150
    // and hh 20 that space runs from 32 to 290 px, and the maxW of 254 leaves it 4 px of slack.
    s.cx = (cx - hw + hh * 1.6f + cx + hw - hh * 0.5f) / 2;
    s.cy = cy;
    s.maxW = 2 * hw - hh * 2.3f;
    s.maxH = hh * 1.3f;
    s.condense = 0.92f;
    s.tracking = 2;
    OutlinedWord(c, Text(d, s), PaletteByName("chalk"), 3, 0.5f);
}

void Painter::Bar(const SpriteDef& d, Canvas& c) const {
    std::string part = d.Arg("part");
    float w = float(d.w), h = float(d.h);
    if (part == "fill") {
        // stretched horizontally from its left end: colour varies along y only
        Palette p = PaletteByName(d.Arg("palette", "gold"));
        // A constant field of -10 counts as inside everywhere, so the sprite is filled right to
        // its edges. Rounded ends would be distorted when the bar is stretched.
        c.Fill(Field(d.w, d.h, -10.0f), VGrad(0, h, {{0, p.light}, {0.45f, p.mid}, {1, p.dark}}));
        // A highlight 2 px thick at 30% of the height. It ignores x for the same reason as the
        // gradient.
        c.Fill(Field::FromFunction(d.w, d.h,
                                   [=](float, float y) { return std::fabs(y - h * 0.3f) - 1.0f; }),
               Solid(Color{1, 1, 1, 1}), 0.35f);
        return;
    }
    // frame or track: dark sunken pill with a brass edge
    float cx = w / 2, cy = h / 2 - 1, hw = w / 2 - 5, hh = h / 2 - 6;
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, hh);
    c.Shadow(f, 3, 0, 3, kBlack.WithAlpha(0.5f));
    c.Fill(f.Grown(2), BrassPaint(cy - hh, cy + hh));
    // Covers the brass except for the 2 px it was grown by, which remains as the edge.
    c.Fill(f, VGrad(cy - hh, cy + hh, {{0, Color::Hex(0x07090C)}, {1, Color::Hex(0x1F2631)}}));
    c.Fill(Ring(f, 0, 3), Solid(kBlack), 0.4f);
}

void Painter::Logo(const SpriteDef& d, Canvas& c) const {
    float w = float(d.w), h = float(d.h);
    // a dartboard emblem behind the title words
    float r = h * 0.36f, bx = w / 2, by = h * 0.40f;
    Field board = CircleField(d.w, d.h, bx, by, r);
    c.Shadow(board.Grown(5), 8, 0, 6, kBlack.WithAlpha(0.55f));
    c.Fill(board.Grown(5), Solid(kBrass));
    c.Fill(board, Solid(Color::Hex(0x1A1A1A)));
    for (int i = 0; i < 20; ++i) {
        // The half step on each side centres wedge 0 on the top of the board, and a wedge is 18
        // degrees wide.
        float a0 = kPi * 2 * (i - 0.5f) / 20 - kPi / 2, a1 = kPi * 2 * (i + 0.5f) / 20 - kPi / 2;
        std::vector<Vec2> wedge = {{bx, by},
                                   {bx + r * 0.82f * std::cos(a0), by + r * 0.82f * std::sin(a0)},
                                   {bx + r * 0.82f * std::cos(a1), by + r * 0.82f * std::sin(a1)}};
        Field wf = PolygonField(d.w, d.h, wedge);
        bool dark = i % 2 == 0;
        c.Fill(wf, Solid(dark ? Color::Hex(0x1A1A1A) : Color::Hex(0xF1E4C3)));
        // Intersecting the two rings with the wedge allows one colour per sector: red on dark
        // wedges, green on light ones. They cover 0.75 to 0.82 and 0.45 to 0.52 of the radius and
        // must follow the wedge fill, which would hide them.
        Field dbl = Ring(CircleField(d.w, d.h, bx, by, r * 0.82f), 0, r * 0.07f).Intersect(wf);
        Field tpl = Ring(CircleField(d.w, d.h, bx, by, r * 0.52f), 0, r * 0.07f).Intersect(wf);
        Color ring = dark ? Color::Hex(0xC8272D) : Color::Hex(0x1E8A4C);
        c.Fill(dbl, Solid(ring));
        c.Fill(tpl, Solid(ring));
    }
    // The bull comes after the loop, because the wedges all meet in the centre and would paint
    // over it.
    c.Fill(CircleField(d.w, d.h, bx, by, r * 0.1f), Solid(Color::Hex(0x1E8A4C)));
    c.Fill(CircleField(d.w, d.h, bx, by, r * 0.05f), Solid(Color::Hex(0xC8272D)));
    c.Gloss(board, by - r, by, 0.15f);
    TextSpec s;
    s.text = d.Arg("text");
    s.px = h * 0.42f;
    s.cx = w / 2;
    s.cy = h * 0.56f;
    s.maxW = w - 60;
    s.maxH = h * 0.42f;
    s.italic = 0.12f;
    s.condense = 0.9f;
    s.tracking = 4;
    OutlinedWord(c, Text(d, s), PaletteByName("gold"), 8, 1.0f);
    // Starts as a copy of the title's settings and keeps its centre, width limit and condensing;
    // the fields below replace the rest.
    TextSpec sub = s;
    sub.text = d.Arg("sub");
    sub.px = h * 0.13f;
    sub.cy = h * 0.86f;
    sub.maxH = h * 0.14f;
    sub.italic = 0;
    sub.tracking = 6;
    if (!sub.text.empty()) {
        Field st = Text(d, sub);
        // The subtitle is rendered before its plaque is drawn, because the plaque's width comes
        // from the measured ink plus 28 px on each side.
        Box b = InkBounds(st);
        if (!b.Empty()) {
            Field pl = RoundRectField(d.w, d.h, w / 2, h * 0.86f, (b.x1 - b.x0) / 2 + 28,
                                      h * 0.085f, h * 0.085f);
            c.Fill(pl.Grown(2), Solid(kWoodDark));
            c.Fill(pl, Glossy(PaletteByName("npc"), h * 0.78f, h * 0.94f));
        }
        OutlinedWord(c, st, PaletteByName("chalk"), 3, 0.0f);
    }
}

void Painter::Card(const SpriteDef& d, Canvas& c) const {
    // stage picture: the stage's opponent under a lamp, framed in brass
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h / 2 - 2, hw = w / 2 - 8, hh = h / 2 - 9;
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, 14);
    c.Shadow(f, 5, 0, 4, kBlack.WithAlpha(0.55f));
    c.Fill(f, WoodPaint(cy - hh, cy + hh));
    c.Fill(f, RadialGradient({cx, cy - hh}, hh * 1.6f, Color::Hex(0xFFD98A, 0.55f),
                             Color::Hex(0xFFD98A, 0.0f)));
    int who = int(d.ArgF("who", 0));
    // The bust gets a canvas of its own, so that it can be clipped to the card without cutting
    // what is already on c.
    Canvas bust(d.w, d.h);
    float size = 2 * hh - 6;
    // The bust's box ends 2 px below the panel, and the clip takes off the surplus, so no gap
    // shows between bust and frame.
    DrawPortraitBust(bust, who, cx - size / 2, cy + hh - size + 2, size);
    bust.ClipTo(f.Grown(-3));
    std::vector<uint8_t> px = bust.ToRGBA8();
    // The cast comes before the multiplication, so the product is not computed in int.
    std::vector<float> cov(size_t(d.w) * d.h);
    // composite the bust layer pixel by pixel
    for (size_t i = 0; i < cov.size(); ++i) cov[i] = px[i * 4 + 3] / 255.0f;
    // The bust's alpha goes in as coverage and the paint returns alpha 1. Putting alpha in both
    // would apply it twice and thin the soft edges.
    c.FillCoverage(cov, [&](float x, float y) {
        size_t i = size_t(y) * d.w + size_t(x);
        return Color{px[i * 4] / 255.0f, px[i * 4 + 1] / 255.0f, px[i * 4 + 2] / 255.0f, 1};
    });
    c.Fill(Ring(f, 0, 3), BrassPaint(cy - hh, cy + hh));
    c.Bevel(f, 3, 0.25f, 0.25f);
    std::string badge = d.Arg("badge");
    if (!badge.empty()) {
        // Places the badge 8 px inside the top right corner of the panel.
        float br = 26, bx = cx + hw - br - 8, byy = cy - hh + br + 8;
        Field b = CircleField(d.w, d.h, bx, byy, br);
        c.Fill(b.Grown(2), Solid(kWoodDark));
        c.Fill(b, Glossy(PaletteByName("gold"), byy - br, byy + br));
        TextSpec s;
        s.text = badge;
        s.px = br * 1.1f;
        s.cx = bx;
        s.cy = byy;
        s.maxW = br * 1.5f;
        s.maxH = br;
        s.vRef = "0";
        Field t = Text(d, s);
        c.Fill(t, Solid(kWoodDark));
    }
}

void Painter::Portrait(const SpriteDef& d, Canvas& c) const {
    float w = float(d.w), h = float(d.h);
    float cx = w / 2, cy = h / 2 - 2, hw = w / 2 - 6, hh = h / 2 - 7;
    int who = int(d.ArgF("who", 0));
    static const uint32_t backdrop[6] = {0x6B8F5A, 0xB5763A, 0x8A4A8C,
                                         0x9C2F2F, 0x3F5E7A, 0xC04A86};
    // Larger numbers wrap round, so who 7 gets the backdrop of 1. The number must not be negative,
    // because % keeps the sign and the index would fall outside the table.
    Color bg = Color::Hex(backdrop[who % 6]);
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, 18);
    c.Shadow(f, 4, 0, 3, kBlack.WithAlpha(0.5f));
    c.Fill(f, RadialGradient({cx, cy - hh * 0.4f}, hh * 1.7f, bg.Mix(Color{1, 1, 1, 1}, 0.35f),
                             bg.Scaled(0.45f)));
    Canvas bust(d.w, d.h);
    // big enough that the face carries the picture at small sizes
    float size = 2 * hh * 1.22f;
    // The bust is 22% larger than the panel and its box starts above it, so the clip trims all
    // round. At h 128, hh is 57 and the size about 139, which puts the top 6 px above the panel.
    DrawPortraitBust(bust, who, cx - size / 2, cy - hh + 12 - 0.13f * size, size);
    bust.ClipTo(f.Grown(-2));
    std::vector<uint8_t> px = bust.ToRGBA8();
    std::vector<float> cov(size_t(d.w) * d.h);
    for (size_t i = 0; i < cov.size(); ++i) cov[i] = px[i * 4 + 3] / 255.0f;
    // Coverage and colour are split as in Card: alpha decides how much is painted and the paint
    // itself stays opaque.
    c.FillCoverage(cov, [&](float x, float y) {
        size_t i = size_t(y) * d.w + size_t(x);
        return Color{px[i * 4] / 255.0f, px[i * 4 + 1] / 255.0f, px[i * 4 + 2] / 255.0f, 1};
    });
    c.Fill(Ring(f, 0, 3), BrassPaint(cy - hh, cy + hh));
    c.Bevel(f, 3, 0.3f, 0.2f);
}

}  // namespace spritegen

namespace spritegen {

void Painter::ClassCard(const SpriteDef& d, Canvas& c) const {
    // a rule side of the class select: a large card in the side's cloth, framed in brass, its
    // name above and its target below in gold
    Palette p = PaletteByName(d.Arg("color", "pc"));
    bool pressed = d.name.find("_pressed") != std::string::npos;
    float w = float(d.w), h = float(d.h);
    // A pressed card moves down by 4 px. The texts and the emblem are placed relative to cy, so
    // they move with it.
    float cx = w / 2, cy = h / 2 - 4 + (pressed ? 4 : 0), hw = w / 2 - 14, hh = h / 2 - 16;
    Field f = RoundRectField(d.w, d.h, cx, cy, hw, hh, 30);
    // The shadow shrinks when pressed, which makes the card seem to sit closer to the ground.
    c.Shadow(f, pressed ? 6 : 12, 0, pressed ? 4 : 9, kBlack.WithAlpha(0.6f));
    float k = pressed ? 0.85f : 1.0f;
    c.Fill(f, RadialGradient({cx, cy - hh * 0.5f}, hh * 2.2f, p.light.Mix(p.mid, 0.55f).Scaled(k),
                             p.dark.Scaled(0.8f * k)));
    // the cloth's weave
    Field weave = Field::FromFunction(d.w, d.h, [](float x, float y) {
                      // Squares of 3 px alternate like a chessboard, with -1 as inside and 1 as
                      // outside: (0, 0) and (3, 3) are filled, (3, 0) is not. The intersection
                      // keeps the pattern within the card.
                      return (int(x / 3) + int(y / 3)) % 2 == 0 ? -1.0f : 1.0f;
                  }).Intersect(f);
    c.Fill(weave, Solid(kBlack), 0.05f);
    c.Fill(Ring(f, 0, 6), BrassPaint(cy - hh, cy + hh));
    c.Fill(Ring(f, 9, 11), Solid(kBrass), 0.45f);
    c.Gloss(f.Grown(-6), cy - hh, cy - hh * 0.2f, pressed ? 0.06f : 0.12f);
    TextSpec s;
    s.text = d.Arg("text");
    s.px = h * 0.2f;
    s.cx = cx;
    s.cy = cy - hh * 0.42f;
    s.maxW = 2 * hw - 60;
    s.maxH = h * 0.2f;
    s.condense = 0.92f;
    s.tracking = 2;
    Palette wp = PaletteByName("chalk");
    wp.outline = p.outline;
    OutlinedWord(c, Text(d, s), wp, 6, 1.0f);
    std::string emblem = d.Arg("emblem");
    if (!emblem.empty()) {
        // Copies the name's settings, so the width limit and spacing carry over. When the emblem
        // is missing, the other texts keep their places.
        TextSpec e = s;
        e.text = emblem;
        e.px = h * 0.3f;
        e.cy = cy + hh * 0.3f;
        e.maxH = h * 0.3f;
        e.italic = 0.08f;
        Field ef = Text(d, e);
        Box b = InkBounds(ef);
        if (!b.Empty()) {
            // The panel follows the measured ink with 34 px on each side, but stops 26 px before
            // the card's edge, so a wide emblem can't push it over the brass lines.
            Field pl = RoundRectField(d.w, d.h, cx, e.cy, std::min((b.x1 - b.x0) / 2 + 34, hw - 26),
                                      (b.y1 - b.y0) / 2 + 18, 22);
            c.Fill(pl, Solid(kBlack), 0.35f);
            c.Fill(Ring(pl, 0, 2), Solid(kBrass), 0.6f);
        }
        OutlinedWord(c, ef, PaletteByName("gold"), 6, 1.0f);
    }
    std::string sub = d.Arg("sub");
    if (!sub.empty()) {
        TextSpec t = s;
        t.text = sub;
        t.weight = Weight::Regular;
        t.px = h * 0.075f;
        t.cy = cy + hh * 0.80f;
        t.maxH = h * 0.08f;
        t.tracking = 1;
        // The small print is filled flat, without OutlinedWord's outline, shadow or bevel.
        c.Fill(Text(d, t), Solid(kChalk), 0.9f);
    }
}

void Painter::Vignette(const SpriteDef& d, Canvas& c) const {
    // the dark of night round the edges of the picture, clear in the middle
    float w = float(d.w), h = float(d.h);
    Field all(d.w, d.h, -10.0f);
    c.Fill(all, [=](float x, float y) {
        // u is -1 to 1 across the picture. v is measured from 45% of the height, so the clear area
        // sits a little above the middle and the bottom gets darker than the top.
        float u = (x - w / 2) / (w / 2), v = (y - h * 0.45f) / (h / 2);
        // The smaller weight on u stretches the clear area sideways, in proportion to the
        // picture's own shape.
        float r = std::sqrt(u * u * 0.8f + v * v);
        // Stays 0 up to a distance of 0.45 and reaches 1 at 1.2, which the bottom corners exceed
        // at about 1.42.
        float t = std::clamp((r - 0.45f) / 0.75f, 0.0f, 1.0f);
        // The cubic eases in and out, so no ring is visible where the darkening starts or ends,
        // and 0.88 caps the opacity. At the middle of the right edge r is about 0.89 and t about
        // 0.59, which gives an alpha near 0.56.
        return Color{0.02f, 0.01f, 0.01f, t * t * (3 - 2 * t) * 0.88f};
    });
}

}  // namespace spritegen
