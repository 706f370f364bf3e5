/*
 * Builds the icon as an ordered list of flat shapes in a 512-unit square, then turns that list
 * into pixels or SVG text. The list runs from back to front: ToSvg writes it in order, so later
 * elements paint over earlier ones, while Render searches it from the end and stops at the first
 * hit. Both outputs therefore agree on what covers what. The slots of p change meaning with the
 * kind, so Make's callers, Inside and ToSvg must keep to the same layout.
 */
#include "tools/icongen/Icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace icongen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDesign = 512;

// Each cast keeps the low byte of the shifted value, so 0xC8A24A gives 200, 162, 74; alpha is
// always opaque.
Rgba Hex(uint32_t rgb) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
}

// Values land in p in the order given and unused slots stay 0. The list may hold at most six
// values, the size of p.
Shape Make(Shape::Kind kind, uint32_t rgb, std::initializer_list<float> p) {
    Shape s;
    s.kind = kind;
    s.color = Hex(rgb);
    int i = 0;
    for (float v : p) s.p[i++] = v;
    return s;
}

Shape Polygon(uint32_t rgb, std::vector<float> points) {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.color = Hex(rgb);
    s.points = std::move(points);
    return s;
}

// Angle of (x, y) about the centre, degrees clockwise from straight up, 0..360.
float AngleOf(float dx, float dy) {
    // The arguments are swapped and dy negated because zero is up and y points down: (1, 0) gives
    // 90, while (-1, 0) gives -90 and is lifted to 270.
    float a = std::atan2(dx, -dy) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

std::string Hex(const Rgba& c) {
    // Exactly enough for the hash, six digits and the terminator.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// A wedge of a ring as an SVG path: outer arc one way, inner arc back.
std::string WedgePath(const Shape& s) {
    float cx = s.p[0], cy = s.p[1], r0 = s.p[2], r1 = s.p[3];
    auto at = [&](float r, float deg, std::string& out) {
        float a = deg * kPi / 180;
        out += Num(cx + r * std::sin(a)) + " " + Num(cy - r * std::cos(a));
    };
    std::string d = "M";
    at(r1, s.p[4], d);
    // The flags ask for the short arc, drawn clockwise, so a wedge may span at most 180 degrees.
    // The inner arc below flips the last flag to run back.
    d += " A" + Num(r1) + " " + Num(r1) + " 0 0 1 ";
    at(r1, s.p[5], d);
    d += " L";
    at(r0, s.p[5], d);
    d += " A" + Num(r0) + " " + Num(r0) + " 0 0 0 ";
    at(r0, s.p[4], d);
    return d + " Z";
}

}  // namespace

std::vector<Shape> IconShapes() {
    using K = Shape::Kind;
    std::vector<Shape> s;
    // The bar's dark wood tile with a brass edge.
    s.push_back(Make(K::RoundRect, 0xC8A24A, {16, 16, 496, 496, 96}));
    s.push_back(Make(K::RoundRect, 0x2B1A12, {30, 30, 482, 482, 84}));
    s.push_back(Make(K::Circle, 0x3E2619, {256, 256, 214}));
    // The board: number ring, then alternating singles with their double and treble rings.
    const float cx = 256, cy = 256;
    s.push_back(Make(K::Circle, 0x1A1A1A, {cx, cy, 200}));
    for (int i = 0; i < 20; ++i) {
        // Shifted by half a wedge so that the first is centred on straight up, from -9 to 9. It is
        // the only one with a negative start, which Inside handles separately.
        float a0 = i * 18.0f - 9, a1 = a0 + 18;
        bool dark = i % 2 == 0;
        uint32_t single = dark ? 0x1A1A1A : 0xF1E4C3;
        uint32_t ring = dark ? 0xC8272D : 0x1E8A4C;
        s.push_back(Make(K::Wedge, ring, {cx, cy, 150, 168, a0, a1}));
        s.push_back(Make(K::Wedge, single, {cx, cy, 100, 150, a0, a1}));
        s.push_back(Make(K::Wedge, ring, {cx, cy, 84, 100, a0, a1}));
        s.push_back(Make(K::Wedge, single, {cx, cy, 24, 84, a0, a1}));
    }
    s.push_back(Make(K::Circle, 0x1E8A4C, {cx, cy, 24}));
    s.push_back(Make(K::Circle, 0xC8272D, {cx, cy, 11}));
    // A dart in the player's blue, stuck just above the bull and leaning to the right.
    const float tx = 292, ty = 214, dx = 0.64f, dy = -0.77f, nx = -dy, ny = dx;
    auto at = [&](float along, float side) {
        return std::pair<float, float>{tx + dx * along + nx * side, ty + dy * along + ny * side};
    };
    // Corners go round the outline, not across it, or the quad would fold into a bow tie.
    // Successive parts overlap by a few units, such as 52 to 56, so no gap shows between them.
    auto quad = [&](uint32_t rgb, float a0, float w0, float a1, float w1) {
        auto [x0, y0] = at(a0, -w0);
        auto [x1, y1] = at(a0, w0);
        auto [x2, y2] = at(a1, w1);
        auto [x3, y3] = at(a1, -w1);
        s.push_back(Polygon(rgb, {x0, y0, x1, y1, x2, y2, x3, y3}));
    };
    quad(0xB8BCC2, 0, 1.5f, 56, 4);     // point
    quad(0x0B2740, 52, 9, 118, 9);      // barrel
    quad(0x5A3722, 116, 4, 132, 4);     // shaft
    quad(0x2FA7E0, 128, 4, 190, 30);    // flights
    quad(0x0B2740, 128, 1.5f, 190, 3);  // the flights' edge on
    return s;
}

bool Inside(const Shape& s, float x, float y) {
    switch (s.kind) {
        case Shape::Kind::RoundRect: {
            float x0 = s.p[0], y0 = s.p[1], x1 = s.p[2], y1 = s.p[3], r = s.p[4];
            if (x < x0 || x > x1 || y < y0 || y > y1) return false;
            // Distance past the inner rectangle, zero along the straight sides, so only corners
            // are rounded. For the outer tile, (20, 20) gives 92 on both axes, and 16928 exceeds
            // 96 squared, so it is outside.
            float qx = std::max(std::max(x0 + r - x, x - (x1 - r)), 0.0f);
            float qy = std::max(std::max(y0 + r - y, y - (y1 - r)), 0.0f);
            return qx * qx + qy * qy <= r * r;
        }
        case Shape::Kind::Circle: {
            float dx = x - s.p[0], dy = y - s.p[1];
            return dx * dx + dy * dy <= s.p[2] * s.p[2];
        }
        case Shape::Kind::Ring:
        case Shape::Kind::Wedge: {
            float dx = x - s.p[0], dy = y - s.p[1];
            float d2 = dx * dx + dy * dy;
            if (d2 < s.p[2] * s.p[2] || d2 > s.p[3] * s.p[3]) return false;
            if (s.kind == Shape::Kind::Ring) return true;
            float a = AngleOf(dx, dy);
            float a0 = s.p[4], a1 = s.p[5];
            // AngleOf never returns a negative angle, so a wedge from -9 to 9 is tested as 351 and
            // up, or 9 and below.
            if (a0 < 0) return a >= a0 + 360 || a <= a1;
            return a >= a0 && a <= a1;
        }
        case Shape::Kind::Polygon: {
            // Even-odd crossing test.
            bool in = false;
            size_t n = s.points.size() / 2;
            // j starts at the last vertex, which closes the outline; with no points the loop never
            // runs.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                float xi = s.points[2 * i], yi = s.points[2 * i + 1];
                float xj = s.points[2 * j], yj = s.points[2 * j + 1];
                // The first test is true only when the edge's ends differ in y, so the division
                // never meets zero.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        }
    }
    return false;
}

std::vector<uint8_t> Render(const std::vector<Shape>& shapes, int size) {
    std::vector<uint8_t> out(size_t(size) * size * 4, 0);
    const int n = 4;
    const float step = kDesign / size;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied sum over the samples
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid in the pixel. At size 16 a pixel
                    // is 32 units wide, so the first one samples x at 4, 12, 20 and 28.
                    float x = (px + (sx + 0.5f) / n) * step, y = (py + (sy + 0.5f) / n) * step;
                    // The topmost shape under the sample wins; all are opaque.
                    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
                        if (!Inside(*it, x, y)) continue;
                        r += it->color.r;
                        g += it->color.g;
                        b += it->color.b;
                        a += 1;
                        break;
                    }
                }
            }
            uint8_t* p = &out[(size_t(py) * size + px) * 4];
            // Colour is averaged over the covered samples only, so edge pixels keep their full
            // colour and alpha alone carries the coverage. A pixel with no hit stays all zero.
            if (a > 0) {
                p[0] = uint8_t(std::lround(r / a));
                p[1] = uint8_t(std::lround(g / a));
                p[2] = uint8_t(std::lround(b / a));
            }
            // Eight of 16 samples covered gives 127.5, rounded to 128.
            p[3] = uint8_t(std::lround(a * 255 / (n * n)));
        }
    }
    return out;
}

std::string ToSvg(const std::vector<Shape>& shapes) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
        "viewBox=\"0 0 512 512\">\n";
    for (const Shape& s : shapes) {
        std::string fill = " fill=\"" + Hex(s.color) + "\"";
        switch (s.kind) {
            case Shape::Kind::RoundRect:
                svg += "<rect x=\"" + Num(s.p[0]) + "\" y=\"" + Num(s.p[1]) + "\" width=\"" +
                       Num(s.p[2] - s.p[0]) + "\" height=\"" + Num(s.p[3] - s.p[1]) + "\" rx=\"" +
                       Num(s.p[4]) + "\"" + fill + "/>\n";
                break;
            case Shape::Kind::Circle:
                svg += "<circle cx=\"" + Num(s.p[0]) + "\" cy=\"" + Num(s.p[1]) + "\" r=\"" +
                       Num(s.p[2]) + "\"" + fill + "/>\n";
                break;
            // Written as two half rings, because an SVG arc that ends where it starts draws
            // nothing.
            case Shape::Kind::Ring: {
                Shape w = s;
                w.p[4] = 0;
                w.p[5] = 180;
                svg += "<path d=\"" + WedgePath(w) + "\"" + fill + "/>\n";
                w.p[4] = 180;
                w.p[5] = 360;
                svg += "<path d=\"" + WedgePath(w) + "\"" + fill + "/>\n";
                break;
            }
            case Shape::Kind::Wedge:
                svg += "<path d=\"" + WedgePath(s) + "\"" + fill + "/>\n";
                break;
            case Shape::Kind::Polygon: {
                svg += "<polygon points=\"";
                // Stops before an unpaired last coordinate.
                for (size_t i = 0; i + 1 < s.points.size(); i += 2)
                    svg += (i ? " " : "") + Num(s.points[i]) + "," + Num(s.points[i + 1]);
                svg += "\"" + fill + "/>\n";
                break;
            }
        }
    }
    return svg + "</svg>\n";
}

}  // namespace icongen
