/*
 * Draws antialiased 2D shapes in floating point and turns them into 8-bit RGBA pixels. Shapes
 * become a Field, a grid holding one signed distance per pixel centre, negative inside and
 * positive outside, built from formulas, polygons or a supersampled mask. Fields can be combined,
 * grown or shifted, and their distances become coverage only when a Canvas paints them. Canvas
 * operations ask a Paint for a colour or supply their own, and composite over what is already
 * there, so the call order is the layer order. ToRGBA8 reads the result out without changing the
 * canvas.
 */
#include "tools/spritegen/Raster.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Turns a distance in pixels into an antialiased edge one pixel wide: -0.5 or less gives 1, 0
// gives 0.5, and 0.5 or more gives 0.
float CoverageOf(float d) {
    return Clamp01(0.5f - d);
}

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
void Edt1D(const double* f, double* out, int n, std::vector<int>& v, std::vector<double>& z) {
    // v and z are scratch buffers owned by the caller so that repeated calls reuse their storage.
    // v holds the roots of the parabolas on the lower envelope, z the limits between them. n must
    // be at least 1.
    v.resize(n);
    z.resize(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -1e30;
    z[1] = 1e30;
    // Position where the parabolas rooted at q and p meet; beyond it the one with the larger root
    // is lower.
    auto cross = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * q - 2.0 * p);
    };
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[k]);
        // Drop parabolas that the new one hides completely. The -1e30 in z[0] lies below any
        // crossing of the values Edt2D passes in, so k cannot go negative.
        while (s <= z[k]) {
            --k;
            s = cross(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e30;
    }
    // Second pass reads the envelope from left to right; the closing 1e30 stops the search at the
    // last parabola. With f = {0, 1e20, 1e20} only root 0 survives, giving 0, 1, 4.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        double d = double(q) - v[k];
        out[q] = d * d + f[v[k]];
    }
}

// Squared distance of every cell to the nearest cell where `seed` is true.
std::vector<double> Edt2D(const std::vector<uint8_t>& seed, int w, int h) {
    // Large but finite on purpose: a true infinity would make cross subtract infinity from
    // infinity and yield NaN. Without any seed the results stay around this size.
    const double inf = 1e20;
    std::vector<double> g(size_t(w) * h);
    for (size_t i = 0; i < g.size(); ++i) g[i] = seed[i] ? 0.0 : inf;
    std::vector<int> v;
    std::vector<double> z, col(h), colOut(h), row(w), rowOut(w);
    // Columns first, then rows over the column results: the row pass adds the squared horizontal
    // offset to the squared vertical distance, which gives the exact 2D minimum.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) col[y] = g[size_t(y) * w + x];
        Edt1D(col.data(), colOut.data(), h, v, z);
        for (int y = 0; y < h; ++y) g[size_t(y) * w + x] = colOut[y];
    }
    for (int y = 0; y < h; ++y) {
        std::copy(g.begin() + size_t(y) * w, g.begin() + size_t(y + 1) * w, row.begin());
        Edt1D(row.data(), rowOut.data(), w, v, z);
        std::copy(rowOut.begin(), rowOut.end(), g.begin() + size_t(y) * w);
    }
    return g;
}

}  // namespace

// Reads 0xRRGGBB and ignores the top eight bits; 0xFF8000 gives about 1, 0.502, 0.
Color Color::Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
Color Color::WithAlpha(float alpha) const {
    return {r, g, b, alpha};
}
// Alpha is interpolated too, and t is not clamped, so values outside 0 to 1 extrapolate.
Color Color::Mix(const Color& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}
Color Color::Scaled(float k) const {
    return {Clamp01(r * k), Clamp01(g * k), Clamp01(b * k), a};
}
Color Color::Desaturated(float amount) const {
    // The weights add up to 1, so a grey input keeps its brightness.
    float l = 0.3f * r + 0.59f * g + 0.11f * b;
    return Mix(Color{l, l, l, a}, amount);
}

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint LinearGradient(Vec2 a, Vec2 b, Color ca, Color cb) {
    return LinearStops(a, b, {{0.0f, ca}, {1.0f, cb}});
}

Paint LinearStops(Vec2 a, Vec2 b, std::vector<std::pair<float, Color>> stops) {
    float dx = b.x - a.x, dy = b.y - a.y;
    // The floor avoids dividing by zero when a and b coincide; t is then 0 everywhere.
    float len2 = std::max(1e-6f, dx * dx + dy * dy);
    // Captures by value because the returned Paint outlives this call. The stops must be non-empty
    // and sorted by position: with stops at 0, 0.5 and 1, t = 0.75 lands halfway between the last
    // two colours.
    return [=](float x, float y) {
        float t = Clamp01(((x - a.x) * dx + (y - a.y) * dy) / len2);
        if (t <= stops.front().first) return stops.front().second;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                float span = std::max(1e-6f, stops[i].first - stops[i - 1].first);
                return stops[i - 1].second.Mix(stops[i].second, (t - stops[i - 1].first) / span);
            }
        }
        return stops.back().second;
    };
}

Paint RadialGradient(Vec2 c, float radius, Color inner, Color outer) {
    return [=](float x, float y) {
        float t = Clamp01(Len(x - c.x, y - c.y) / std::max(1e-3f, radius));
        return inner.Mix(outer, t);
    };
}

Field::Field(int w, int h, float fill) : mW(w), mH(h), mD(size_t(w) * h, fill) {}

Field Field::FromFunction(int w, int h, const std::function<float(float, float)>& fn) {
    Field f(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.mD[size_t(y) * w + x] = fn(x + 0.5f, y + 0.5f);
    return f;
}

float Field::Sample(float x, float y) const {
    // Values sit at pixel centres, so half a pixel is removed before splitting into cell index and
    // fraction.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int xi, int yi) {
        // Beyond the grid counts as far outside, so shapes shifted in from past the border do not
        // smear their edge values.
        if (xi < 0 || yi < 0 || xi >= mW || yi >= mH) return 1e6f;
        return mD[size_t(yi) * mW + xi];
    };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

Field Field::Union(const Field& o) const {
    Field r = *this;
    // The smaller distance wins, so a point is inside if either shape contains it. Both fields
    // must have the same dimensions, as in Intersect and Subtract.
    for (size_t i = 0; i < mD.size(); ++i) r.mD[i] = std::min(mD[i], o.mD[i]);
    return r;
}
Field Field::Intersect(const Field& o) const {
    Field r = *this;
    for (size_t i = 0; i < mD.size(); ++i) r.mD[i] = std::max(mD[i], o.mD[i]);
    return r;
}
Field Field::Subtract(const Field& o) const {
    Field r = *this;
    // Negating a distance swaps inside and outside, so this intersects with the complement of o.
    for (size_t i = 0; i < mD.size(); ++i) r.mD[i] = std::max(mD[i], -o.mD[i]);
    return r;
}
Field Field::Grown(float rad) const {
    Field r = *this;
    // Lowering each distance moves the zero edge outward by rad pixels; a negative rad shrinks the
    // shape.
    for (float& d : r.mD) d -= rad;
    return r;
}
Field Field::Shifted(float dx, float dy) const {
    Field r(mW, mH);
    // Whole-pixel shifts copy values directly, avoiding interpolation. Cells with no source keep
    // the constructor's fill.
    if (dx == std::floor(dx) && dy == std::floor(dy)) {
        int ix = int(dx), iy = int(dy);
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < mW; ++x) {
                int sx = x - ix, sy = y - iy;
                if (sx >= 0 && sy >= 0 && sx < mW && sy < mH) r.mD[size_t(y) * mW + x] = At(sx, sy);
            }
        return r;
    }
    for (int y = 0; y < mH; ++y)
        for (int x = 0; x < mW; ++x)
            r.mD[size_t(y) * mW + x] = Sample(x + 0.5f - dx, y + 0.5f - dy);
    return r;
}
std::vector<float> Field::Coverage() const {
    std::vector<float> c(mD.size());
    for (size_t i = 0; i < mD.size(); ++i) c[i] = CoverageOf(mD[i]);
    return c;
}

float SdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // A radius beyond the shorter half-size would turn the inner box inside out, so it is capped
    // there.
    r = std::min(r, std::min(hw, hh));
    float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The first term measures outside the inner box, the second inside it, and r rounds the result
    // outward. For hw = hh = 10 and r = 2, a point 13 to the right of the centre has qx = 5 and
    // gives 5 - 2 = 3.
    return Len(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdCircle(float x, float y, float cx, float cy, float r) {
    return Len(x - cx, y - cy) - r;
}

float SdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    float px = (x - cx) / rx, py = (y - cy) / ry;
    float k0 = Len(px, py);
    float k1 = Len(px / rx, py / ry);
    // At the centre the estimate would be 0 / 0, so the distance to the nearer axis end is
    // returned.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    // First-order estimate, exact on the axes but only approximate elsewhere. With rx = 10 and ry
    // = 5, the point (20, 0) from the centre gives 2 * 1 / 0.2 = 10.
    return k0 * (k0 - 1.0f) / k1;
}

float SdSegment(float x, float y, Vec2 a, Vec2 b, float r) {
    float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    // Clamping the projection to the segment gives round ends, and a zero-length segment becomes a
    // circle.
    float h = Clamp01((px * bx + py * by) / std::max(1e-6f, bx * bx + by * by));
    return Len(px - bx * h, py - by * h) - r;
}

float SdPolygon(float x, float y, const std::vector<Vec2>& v) {
    size_t n = v.size();
    // Distances stay squared until the return, so only one square root is needed. v must not be
    // empty.
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = x - v[i].x, wy = y - v[i].y;
        float t = Clamp01((wx * ex + wy * ey) / std::max(1e-9f, ex * ex + ey * ey));
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // Even-odd test: each edge crossing the point's horizontal line on one side flips the
        // state. The half-open comparison counts a shared vertex once, and the winding direction
        // does not matter.
        bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

Field RoundRectField(int w, int h, float cx, float cy, float hw, float hh, float r) {
    return Field::FromFunction(
        w, h, [=](float x, float y) { return SdRoundRect(x, y, cx, cy, hw, hh, r); });
}
Field CircleField(int w, int h, float cx, float cy, float r) {
    return Field::FromFunction(w, h, [=](float x, float y) { return SdCircle(x, y, cx, cy, r); });
}
Field EllipseField(int w, int h, float cx, float cy, float rx, float ry) {
    return Field::FromFunction(w, h,
                               [=](float x, float y) { return SdEllipse(x, y, cx, cy, rx, ry); });
}
Field PolygonField(int w, int h, const std::vector<Vec2>& pts) {
    // Far pixels only need to know they are outside; skip the exact polygon test there.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Beyond the padded box the field is a flat 16, a lower bound on the real distance, so growing
    // it by more than 15.5 would start to cover far pixels. An empty point list yields 16
    // everywhere and never reaches SdPolygon.
    const float margin = 16.0f;
    return Field::FromFunction(w, h, [&](float x, float y) {
        if (x < minX - margin || x > maxX + margin || y < minY - margin || y > maxY + margin)
            return margin;
        return SdPolygon(x, y, pts);
    });
}
Field CapsuleField(int w, int h, Vec2 a, Vec2 b, float r) {
    return Field::FromFunction(w, h, [=](float x, float y) { return SdSegment(x, y, a, b, r); });
}

std::vector<Vec2> SmoothClosed(const std::vector<Vec2>& c, int steps) {
    std::vector<Vec2> out;
    size_t n = c.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero.
        const Vec2& p0 = c[(i + n - 1) % n];
        const Vec2& p1 = c[i];
        const Vec2& p2 = c[(i + 1) % n];
        const Vec2& p3 = c[(i + 2) % n];
        for (int s = 0; s < steps; ++s) {
            // Catmull-Rom span from p1 to p2. t starts at 0, so the curve passes through each
            // control point, and it stops short of 1 because the next span emits that point.
            float t = float(s) / steps, t2 = t * t, t3 = t2 * t;
            auto cr = [&](float a, float b, float cc, float d) {
                return 0.5f * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 +
                               (-a + 3 * b - 3 * cc + d) * t3);
            };
            out.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return out;
}

Field SmoothField(int w, int h, const std::vector<Vec2>& ctrl, int steps) {
    return PolygonField(w, h, SmoothClosed(ctrl, steps));
}

Field FieldFromMask(const std::vector<float>& mask, int mw, int mh, int k) {
    std::vector<uint8_t> in(mask.size()), out(mask.size());
    for (size_t i = 0; i < mask.size(); ++i) {
        in[i] = mask[i] >= 0.5f;
        out[i] = !in[i];
    }
    std::vector<double> dIn = Edt2D(in, mw, mh);    // to the nearest inside sample
    std::vector<double> dOut = Edt2D(out, mw, mh);  // to the nearest outside sample
    // The mask has k samples per pixel along each axis; leftover samples at the right and bottom
    // are dropped.
    int w = mw / k, h = mh / k;
    Field f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            for (int sy = 0; sy < k; ++sy) {
                for (int sx = 0; sx < k; ++sx) {
                    size_t i = size_t(y * k + sy) * mw + (x * k + sx);
                    // The edge runs midway between neighbouring samples, hence the half: an inside
                    // sample next to an outside one gets -0.5 and its neighbour +0.5.
                    double s = in[i] ? -(std::sqrt(dOut[i]) - 0.5) : (std::sqrt(dIn[i]) - 0.5);
                    sum += s;
                }
            }
            // One division averages the k * k samples, the other converts sample units to pixels:
            // an average of -6 with k = 4 becomes -1.5.
            f.Ref(x, y) = float(sum / double(k * k) / double(k));
        }
    }
    return f;
}

Canvas::Canvas(int w, int h) : mW(w), mH(h), mPx(size_t(w) * h * 4, 0.0f) {}

// Source-over blending on premultiplied pixels, so colour is stored already multiplied by alpha.
// White at 0.5 on an empty pixel stores 0.5 in all four channels; a second time gives 0.75.
void Canvas::Blend(size_t i, const Color& c, float a) {
    a *= c.a;
    if (a <= 0) return;
    float* p = &mPx[i * 4];
    float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::Fill(const Field& f, const Paint& paint, float opacity) {
    for (int y = 0; y < mH; ++y) {
        for (int x = 0; x < mW; ++x) {
            float cov = CoverageOf(f.At(x, y));
            if (cov <= 0) continue;
            Blend(size_t(y) * mW + x, paint(x + 0.5f, y + 0.5f), cov * opacity);
        }
    }
}

void Canvas::FillCoverage(const std::vector<float>& cov, const Paint& paint, float opacity) {
    for (int y = 0; y < mH; ++y) {
        for (int x = 0; x < mW; ++x) {
            float c = cov[size_t(y) * mW + x];
            if (c <= 0) continue;
            Blend(size_t(y) * mW + x, paint(x + 0.5f, y + 0.5f), c * opacity);
        }
    }
}

void Canvas::Stroke(const Field& f, float width, const Paint& paint, float opacity) {
    for (int y = 0; y < mH; ++y) {
        for (int x = 0; x < mW; ++x) {
            float d = f.At(x, y);
            // Paints a band just outside the edge, from distance 0 to width. With width 2, d = 1
            // gives 1 - 0 = 1, while d = -1 gives 1 - 1 = 0.
            float cov = CoverageOf(d - width) - CoverageOf(d);
            if (cov <= 0) continue;
            Blend(size_t(y) * mW + x, paint(x + 0.5f, y + 0.5f), cov * opacity);
        }
    }
}

void Canvas::Shadow(const Field& f, float blur, float dx, float dy, Color c) {
    std::vector<float> m = f.Shifted(dx, dy).Coverage();
    BlurMask(m, mW, mH, std::max(1, int(std::lround(blur))));
    // The colour's alpha is passed as opacity and reset to 1 in the paint, since Blend would
    // otherwise apply it twice. The shadow also covers the area under the shape, so draw it before
    // the shape.
    FillCoverage(m, Solid(c.WithAlpha(1.0f)), c.a);
}

void Canvas::Bevel(const Field& f, float width, float light, float shade) {
    for (int y = 1; y + 1 < mH; ++y) {
        for (int x = 1; x + 1 < mW; ++x) {
            float d = f.At(x, y);
            float cov = CoverageOf(d);
            if (cov <= 0 || -d > width) continue;
            // Central differences need both neighbours, which is why the loops skip the outermost
            // pixels. Distance rises outward, so the gradient is the outward normal.
            float gx = f.At(x + 1, y) - f.At(x - 1, y);
            float gy = f.At(x, y + 1) - f.At(x, y - 1);
            float len = Len(gx, gy);
            // No usable direction where the distances level out, such as the middle of a shape.
            if (len < 1e-4f) continue;
            // outward normal facing up-left catches the light
            float facing = (-gy * 0.85f - gx * 0.35f) / len;
            float t = 1.0f - Clamp01(-d / width);
            // Smoothstep easing: full strength at the edge, fading to nothing at width pixels
            // inside.
            t = t * t * (3 - 2 * t);
            size_t i = size_t(y) * mW + x;
            if (facing > 0)
                Blend(i, Color{1, 1, 1, 1}, cov * t * facing * light);
            else
                Blend(i, Color{0, 0, 0, 1}, cov * t * (-facing) * shade);
        }
    }
}

void Canvas::Gloss(const Field& f, float topY, float bottomY, float opacity) {
    for (int y = 0; y < mH; ++y) {
        float fy = y + 0.5f;
        if (fy < topY || fy > bottomY) continue;
        // Strongest at topY and zero at bottomY; the floor of 1 guards against an empty band.
        float t = 1.0f - (fy - topY) / std::max(1.0f, bottomY - topY);
        for (int x = 0; x < mW; ++x) {
            float cov = CoverageOf(f.At(x, y));
            if (cov <= 0) continue;
            Blend(size_t(y) * mW + x, Color{1, 1, 1, 1}, cov * t * opacity);
        }
    }
}

void Canvas::ClipTo(const Field& f) {
    for (int y = 0; y < mH; ++y) {
        for (int x = 0; x < mW; ++x) {
            float cov = CoverageOf(f.At(x, y));
            float* p = &mPx[(size_t(y) * mW + x) * 4];
            // Alpha and colour must shrink together to keep the pixel premultiplied.
            for (int k = 0; k < 4; ++k) p[k] *= cov;
        }
    }
}

std::vector<uint8_t> Canvas::ToRGBA8() const {
    std::vector<uint8_t> out(size_t(mW) * mH * 4);
    for (size_t i = 0; i < size_t(mW) * mH; ++i) {
        const float* p = &mPx[i * 4];
        float a = Clamp01(p[3]);
        uint8_t a8 = uint8_t(std::lround(a * 255.0f));
        for (int k = 0; k < 3; ++k) {
            // Undo the premultiplication, as the output holds straight alpha: a stored red of 0.25
            // at alpha 0.5 becomes 0.5, written as 128. Pixels whose alpha rounds to 0 get black
            // instead of a meaningless quotient.
            float v = a8 > 0 ? Clamp01(p[k] / std::max(a, 1e-6f)) : 0.0f;
            out[i * 4 + k] = uint8_t(std::lround(v * 255.0f));
        }
        out[i * 4 + 3] = a8;
    }
    return out;
}

bool Canvas::HasInk() const {
    for (size_t i = 0; i < size_t(mW) * mH; ++i)
        if (mPx[i * 4 + 3] >= 1.0f / 255.0f) return true;
    return false;
}

void BlurMask(std::vector<float>& m, int w, int h, int radius) {
    std::vector<float> tmp(m.size());
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                return horizontal ? m[size_t(l) * w + i] : m[size_t(i) * w + l];
            };
            auto out = [&](int i) -> float& {
                return horizontal ? tmp[size_t(l) * w + i] : tmp[size_t(i) * w + l];
            };
            float sum = 0;
            // Samples beyond the border count as zero while the divisor stays the same, so the
            // mask fades near the edges.
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < n) sum += at(i);
            for (int i = 0; i < n; ++i) {
                out(i) = sum / float(2 * radius + 1);
                // Sliding the window adds one sample and removes one, so the cost does not depend
                // on the radius. Writing to tmp keeps the samples still to be removed intact.
                int add = i + radius + 1, rem = i - radius;
                if (add < n) sum += at(add);
                if (rem >= 0) sum -= at(rem);
            }
        }
        m.swap(tmp);
    };
    // Three box blurs in each direction come close to a Gaussian. Every pass swaps its result back
    // into m, ready for the next one.
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

}  // namespace spritegen
