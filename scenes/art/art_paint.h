#pragma once
// Small painting kit for the textures the room and the board draw at start: a float RGBA
// canvas, antialiased strokes, value noise, and a stroke font for digits and a few capitals
// (the same strokes bend the neon tubes).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace darts::art {

// A polyline in glyph units: y up, the glyph box is 1 high.
using Stroke = std::vector<Vec2>;

// An elliptical arc from a0 to a1 degrees (either direction), as points.
Stroke Arc(float cx, float cy, float rx, float ry, float a0, float a1, int n = 18);
// Two strokes drawn as one.
Stroke Join(Stroke a, const Stroke& b);

// A glyph of the stroke font: its strokes and how far the pen moves on.
struct Glyph {
    std::vector<Stroke> strokes;
    float advance = 0.7f;
};

// Digits 0-9 and the capitals A, B, D, R, S, T; anything else is an empty glyph.
const Glyph& GlyphFor(char c);
// The strokes of a text laid out from x = 0, scaled so capitals are `height` high; width
// receives the laid-out width.
std::vector<Stroke> TextStrokes(std::string_view text, float height, float& width);

// An RGBA picture in floats, rows top first, straight (not premultiplied) alpha.
class Canvas {
public:
    Canvas(int width, int height, Color fill = Color(0, 0, 0, 0));
    int Width() const { return width_; }
    int Height() const { return height_; }
    Color Get(int x, int y) const;
    void Set(int x, int y, Color c);
    // Source-over blend of c with coverage a (0..1).
    void Blend(int x, int y, Color c, float a);
    // Antialiased round-capped polylines, coverage merged per call so joints do not darken.
    // Points are in pixels, y down.
    void DrawStrokes(const std::vector<Stroke>& strokes, float width, Color c);
    void FillRect(float x0, float y0, float x1, float y1, Color c);
    // RGBA8 bytes for TextureLibrary.
    std::vector<uint8_t> Bytes() const;

private:
    int width_, height_;
    std::vector<Color> px_;
};

// Colour between a and b (alpha too).
inline Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Each channel times s (alpha kept).
inline Color Shade(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

// Smooth value noise in 0..1, tiling with the given period (in lattice cells).
float ValueNoise(float x, float y, int periodX, int periodY, uint32_t seed);
// A few octaves of it, still in 0..1.
float FractalNoise(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);
// A hash of integers to 0..1, for speckles.
float Hash01(int x, int y, uint32_t seed);

}  // namespace darts::art
