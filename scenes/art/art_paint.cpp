/*
 * Paints pictures into a float canvas and supplies the outlines and noise to fill them with. Arcs,
 * curves and straight runs are joined into glyph strokes, which TextStrokes then scales and places
 * along a line. Glyphs have y up and the canvas has y down, so text strokes must be flipped before
 * they are painted. DrawStrokes and FillRect work out a coverage per pixel and leave the colour
 * arithmetic to Blend, and Bytes converts to 8 bits at the end. The noise depends only on its
 * arguments, so equal seeds repeat the same pattern.
 */
#include "scenes/art/art_paint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace darts::art {

Stroke Arc(float cx, float cy, float rx, float ry, float a0, float a1, int n) {
    Stroke s;
    for (int i = 0; i <= n; ++i) {
        // Both ends are included, so n steps give n + 1 points and n must be at least 1. With a0
        // above a1 the arc runs clockwise in y-up space, and a full 360 degrees repeats the first
        // point to close the loop.
        float a = Lerp(a0, a1, float(i) / float(n)) * kDeg2Rad;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

Stroke Join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace {

// A quadratic curve through a control point.
Stroke Curve(Vec2 a, Vec2 c, Vec2 b, int n = 14) {
    Stroke s;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / float(n), u = 1 - t;
        // The curve leans toward c without reaching it in general: halfway it is a / 4 + c / 2 + b
        // / 4, while the ends are exactly a and b.
        s.push_back(a * (u * u) + c * (2 * u * t) + b * (t * t));
    }
    return s;
}

std::array<Glyph, 128> MakeFont() {
    std::array<Glyph, 128> f{};
    // Digits are slightly condensed, 0.6 wide, like the score digits of the interface.
    f['0'] = {{Arc(0.3f, 0.5f, 0.28f, 0.48f, 0, 360, 40)}, 0.72f};
    f['1'] = {{{{0.1f, 0.78f}, {0.34f, 0.98f}, {0.34f, 0.02f}}}, 0.62f};
    // Join adds no points of its own, so the gap between its two parts is drawn as a straight
    // line; here that line is the diagonal of the 2.
    f['2'] = {
        {Join(Arc(0.3f, 0.72f, 0.27f, 0.26f, 160, -35), Stroke{{0.03f, 0.02f}, {0.6f, 0.02f}})},
        0.72f};
    f['3'] = {
        {Join(Arc(0.3f, 0.75f, 0.26f, 0.23f, 155, -90), Arc(0.3f, 0.28f, 0.29f, 0.26f, 90, -155))},
        0.72f};
    f['4'] = {{{{0.46f, 0.02f}, {0.46f, 0.98f}, {0.02f, 0.32f}, {0.62f, 0.32f}}}, 0.72f};
    f['5'] = {{Join(Stroke{{0.56f, 0.98f}, {0.1f, 0.98f}, {0.06f, 0.55f}},
                    Arc(0.31f, 0.33f, 0.29f, 0.31f, 125, -145))},
              0.72f};
    f['6'] = {{Join(Curve({0.52f, 0.97f}, {0.02f, 0.9f}, {0.02f, 0.32f}),
                    Arc(0.31f, 0.3f, 0.29f, 0.28f, 180, -180, 36))},
              0.72f};
    f['7'] = {{{{0.02f, 0.98f}, {0.6f, 0.98f}, {0.22f, 0.02f}}}, 0.7f};
    // Both loops start and end at (0.3, 0.54), the point where they touch.
    f['8'] = {
        {Arc(0.3f, 0.76f, 0.24f, 0.22f, -90, 270, 30), Arc(0.3f, 0.28f, 0.29f, 0.26f, 90, 450, 30)},
        0.72f};
    f['9'] = {{Join(Arc(0.29f, 0.7f, 0.29f, 0.28f, 0, 360, 36),
                    Curve({0.58f, 0.68f}, {0.58f, 0.1f}, {0.08f, 0.03f}))},
              0.72f};
    f['A'] = {{{{0.02f, 0.02f}, {0.33f, 0.98f}, {0.64f, 0.02f}}, {{0.13f, 0.36f}, {0.53f, 0.36f}}},
              0.76f};
    f['B'] = {{Join(Join(Stroke{{0.04f, 0.02f}, {0.04f, 0.98f}, {0.3f, 0.98f}},
                         Arc(0.3f, 0.76f, 0.22f, 0.22f, 90, -90)),
                    Join(Stroke{{0.04f, 0.54f}, {0.32f, 0.54f}},
                         Join(Arc(0.32f, 0.28f, 0.26f, 0.26f, 90, -90), Stroke{{0.04f, 0.02f}})))},
              0.72f};
    f['D'] = {{Join(Stroke{{0.04f, 0.02f}, {0.04f, 0.98f}, {0.22f, 0.98f}},
                    Join(Arc(0.22f, 0.5f, 0.4f, 0.48f, 90, -90, 24), Stroke{{0.04f, 0.02f}}))},
              0.74f};
    f['R'] = {{Join(Join(Stroke{{0.04f, 0.02f}, {0.04f, 0.98f}, {0.32f, 0.98f}},
                         Arc(0.32f, 0.75f, 0.24f, 0.23f, 90, -90)),
                    Stroke{{0.04f, 0.52f}}),
               {{0.28f, 0.52f}, {0.6f, 0.02f}}},
              0.72f};
    f['S'] = {
        {Join(Arc(0.3f, 0.75f, 0.26f, 0.23f, 20, 270), Arc(0.3f, 0.28f, 0.28f, 0.26f, 90, -200))},
        0.7f};
    f['T'] = {{{{0.02f, 0.98f}, {0.62f, 0.98f}}, {{0.32f, 0.98f}, {0.32f, 0.02f}}}, 0.7f};
    f[' '] = {{}, 0.45f};
    return f;
}

// Each step can be undone (xor shifts, odd multipliers modulo 2^32), so different inputs never
// share an output; 0 stays 0.
uint32_t HashMix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float SegDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // Holding t within the segment is what rounds the stroke ends. A segment of no length takes t
    // = 0 and measures to the point.
    float t = len2 > 0 ? Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
    return (ap - ab * t).Length();
}

}  // namespace

const Glyph& GlyphFor(char c) {
    static const std::array<Glyph, 128> font = MakeFont();
    static const Glyph empty{};
    // A plain char may be negative, so it is made unsigned before it serves as an index.
    // Characters the font lacks below 128, and all above, draw nothing but still advance the pen
    // by the default 0.7.
    unsigned char u = static_cast<unsigned char>(c);
    return u < 128 ? font[u] : empty;
}

std::vector<Stroke> TextStrokes(std::string_view text, float height, float& width) {
    std::vector<Stroke> out;
    float pen = 0;
    for (char c : text) {
        const Glyph& g = GlyphFor(c);
        for (const Stroke& s : g.strokes) {
            Stroke t;
            for (Vec2 p : s) t.push_back({(pen + p.x) * height, p.y * height});
            out.push_back(std::move(t));
        }
        pen += g.advance;
    }
    // The last glyph's spacing is not part of the text.
    width = std::max(0.0f, pen - 0.12f) * height;
    return out;
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(size_t(width_) * size_t(height_), fill) {}

Color Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    return px_[size_t(y) * size_t(width_) + size_t(x)];
}

void Canvas::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    px_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Canvas::Blend(int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    a = Clamp01(a * c.a);
    if (a <= 0) return;
    Color& d = px_[size_t(y) * size_t(width_) + size_t(x)];
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    // Stored colours are not multiplied by alpha, so the weighted sum is divided by the new alpha:
    // half-opaque white over half-opaque black gives alpha 0.75 and grey 0.67.
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
    d = Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA);
}

void Canvas::DrawStrokes(const std::vector<Stroke>& strokes, float width, Color c) {
    float h = width * 0.5f;
    std::vector<float> mask(px_.size(), 0.0f);
    for (const Stroke& s : strokes) {
        for (size_t i = 0; i < s.size(); ++i) {
            Vec2 a = s[i], b = i + 1 < s.size() ? s[i + 1] : s[i];
            // The last point starts no segment of its own; only a one-point stroke goes on with a
            // equal to b and becomes a dot.
            if (i + 1 == s.size() && s.size() > 1) break;
            int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - h - 1)));
            int x1 = std::min(width_ - 1, int(std::ceil(std::max(a.x, b.x) + h + 1)));
            int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - h - 1)));
            int y1 = std::min(height_ - 1, int(std::ceil(std::max(a.y, b.y) + h + 1)));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    float d = SegDistance({x + 0.5f, y + 0.5f}, a, b);
                    // At width 4 a pixel centre 1.5 from the line is fully covered, at 2 half and
                    // at 2.5 not at all, so the box's margin of h + 1 misses nothing.
                    float cov = Clamp01(h + 0.5f - d);
                    float& m = mask[size_t(y) * size_t(width_) + size_t(x)];
                    m = std::max(m, cov);
                }
            }
        }
    }
    // Blending once per pixel from the finished mask keeps a translucent colour even where
    // segments overlap.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float m = mask[size_t(y) * size_t(width_) + size_t(x)];
            if (m > 0) Blend(x, y, c, m);
        }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Color c) {
    for (int y = std::max(0, int(y0)); y < std::min(height_, int(std::ceil(y1))); ++y)
        for (int x = std::max(0, int(x0)); x < std::min(width_, int(std::ceil(x1))); ++x) {
            // Partial coverage at the edges keeps thin rules soft.
            float cx = Clamp01(std::min(x + 1 - x0, x1 - x));
            float cy = Clamp01(std::min(y + 1 - y0, y1 - y));
            Blend(x, y, c, cx * cy);
        }
}

std::vector<uint8_t> Canvas::Bytes() const {
    std::vector<uint8_t> out(px_.size() * 4);
    // Colours may lie outside 0..1 until now, and without the clamp the cast to uint8_t would wrap
    // them.
    auto b = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        out[i * 4 + 0] = b(px_[i].r);
        out[i * 4 + 1] = b(px_[i].g);
        out[i * 4 + 2] = b(px_[i].b);
        out[i * 4 + 3] = b(px_[i].a);
    }
    return out;
}

float Hash01(int x, int y, uint32_t seed) {
    uint32_t h = HashMix(uint32_t(x) * 0x9E3779B1U ^ HashMix(uint32_t(y) * 0x85EBCA77U ^ seed));
    // A float holds 24-bit integers exactly, and dividing by the largest one lets both 0 and 1
    // occur.
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float ValueNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
    periodX = std::max(1, periodX);
    periodY = std::max(1, periodY);
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    // The remainder keeps the sign in C++: -1 with period 4 gives -1, and adding 4 makes it 3, the
    // cell before 0.
    auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
    auto at = [&](int ix, int iy) { return Hash01(wrap(ix, periodX), wrap(iy, periodY), seed); };
    // These weights flatten out at 0 and 1, so no crease shows at cell borders; 0.25 becomes about
    // 0.156.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Lerp(at(xi, yi), at(xi + 1, yi), sx);
    float b = Lerp(at(xi, yi + 1), at(xi + 1, yi + 1), sx);
    return Lerp(a, b, sy);
}

float FractalNoise(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, periodX, periodY, seed + uint32_t(o) * 131U);
        norm += amp;
        x *= 2;
        y *= 2;
        // The periods double along with the coordinates, so every octave repeats over the same
        // stretch and the sum still tiles.
        periodX *= 2;
        periodY *= 2;
        amp *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, and the division brings the sum back to
    // 0..1; without octaves the result is 0.
    return norm > 0 ? sum / norm : 0;
}

}  // namespace darts::art
