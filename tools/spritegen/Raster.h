#pragma once

// Small software rasteriser for the sprite generator: shapes are signed distance fields
// (negative inside, in pixels), painted onto a premultiplied float RGBA canvas with
// anti-aliased edges, outlines, bevels and blurred shadows.

#include <cstdint>
#include <functional>
#include <vector>

namespace spritegen {

struct Vec2 {
    float x = 0, y = 0;
};

// Length of (x, y); plain sqrt is far quicker than std::hypot and exact enough here.
inline float Len(float x, float y) {
    return __builtin_sqrtf(x * x + y * y);
}

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    static Color Hex(uint32_t rgb, float alpha = 1.0f);
    Color WithAlpha(float alpha) const;
    Color Mix(const Color& o, float t) const;
    Color Scaled(float k) const;  // brightness, alpha kept
    Color Desaturated(float amount) const;
};

// A colour chosen per pixel: solid, or a gradient.
using Paint = std::function<Color(float x, float y)>;
Paint Solid(Color c);
Paint LinearGradient(Vec2 a, Vec2 b, Color ca, Color cb);
// Gradient through several stops at positions 0..1 along a->b.
Paint LinearStops(Vec2 a, Vec2 b, std::vector<std::pair<float, Color>> stops);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);

// Signed distance field the size of one sprite; pixel centres sit at (x + 0.5, y + 0.5).
class Field {
public:
    Field() = default;
    Field(int w, int h, float fill = 1e6f);
    // Evaluates fn at every pixel centre.
    static Field FromFunction(int w, int h, const std::function<float(float, float)>& fn);

    int W() const { return mW; }
    int H() const { return mH; }
    float At(int x, int y) const { return mD[size_t(y) * mW + x]; }
    float& Ref(int x, int y) { return mD[size_t(y) * mW + x]; }
    // Bilinear sample in pixel coordinates, far outside beyond the edges.
    float Sample(float x, float y) const;

    Field Union(const Field& o) const;
    Field Intersect(const Field& o) const;
    Field Subtract(const Field& o) const;
    // Positive grows the shape, negative shrinks it.
    Field Grown(float r) const;
    Field Shifted(float dx, float dy) const;
    // Coverage 0..1 of each pixel.
    std::vector<float> Coverage() const;

private:
    int mW = 0, mH = 0;
    std::vector<float> mD;
};

// Analytic shape distances (pixel coordinates, y down).
float SdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r);
float SdCircle(float x, float y, float cx, float cy, float r);
float SdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float SdSegment(float x, float y, Vec2 a, Vec2 b, float r);
float SdPolygon(float x, float y, const std::vector<Vec2>& pts);

Field RoundRectField(int w, int h, float cx, float cy, float hw, float hh, float r);
Field CircleField(int w, int h, float cx, float cy, float r);
Field EllipseField(int w, int h, float cx, float cy, float rx, float ry);
Field PolygonField(int w, int h, const std::vector<Vec2>& pts);
Field CapsuleField(int w, int h, Vec2 a, Vec2 b, float r);
// A closed smooth outline through the control points (Catmull-Rom), as a polygon field.
Field SmoothField(int w, int h, const std::vector<Vec2>& ctrl, int stepsPerSegment = 10);
std::vector<Vec2> SmoothClosed(const std::vector<Vec2>& ctrl, int stepsPerSegment = 10);

// Signed distance from a coverage mask, via an exact distance transform of its
// supersampled threshold (the mask is given at `factor` times the field's size).
Field FieldFromMask(const std::vector<float>& mask, int mw, int mh, int factor);

// Premultiplied float RGBA image.
class Canvas {
public:
    Canvas(int w, int h);
    int W() const { return mW; }
    int H() const { return mH; }

    void Fill(const Field& f, const Paint& p, float opacity = 1.0f);
    void FillCoverage(const std::vector<float>& cov, const Paint& p, float opacity = 1.0f);
    // Ring between the shape's edge and `width` outside it.
    void Stroke(const Field& f, float width, const Paint& p, float opacity = 1.0f);
    // Blurred, offset silhouette of the shape, drawn under what follows.
    void Shadow(const Field& f, float blur, float dx, float dy, Color c);
    // Light on edges facing up, shade on edges facing down, within `width` inside.
    void Bevel(const Field& f, float width, float light, float shade);
    // Soft glossy band over the upper part of the shape.
    void Gloss(const Field& f, float topY, float bottomY, float opacity);
    // Everything drawn so far, clipped to the shape (used for inner details).
    void ClipTo(const Field& f);

    // Straight-alpha 8-bit pixels.
    std::vector<uint8_t> ToRGBA8() const;
    // True when some pixel is not fully transparent.
    bool HasInk() const;

private:
    void Blend(size_t i, const Color& c, float a);
    int mW, mH;
    std::vector<float> mPx;  // premultiplied r, g, b, a
};

// Separable box blur repeated three times (close to a gaussian of sigma ~ radius / 1.7).
void BlurMask(std::vector<float>& m, int w, int h, int radius);

}  // namespace spritegen
