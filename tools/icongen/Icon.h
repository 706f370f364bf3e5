#pragma once
// The game's icon as one list of flat shapes, drawn to a PNG at any size and written as SVG,
// so every size and the scalable icon come from the same drawing.
#include <cstdint>
#include <string>
#include <vector>

namespace icongen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// One filled shape in a 512 x 512 design square, y pointing down.
struct Shape {
    enum class Kind { RoundRect, Circle, Ring, Wedge, Polygon } kind = Kind::Circle;
    Rgba color;
    // RoundRect: x0 y0 x1 y1 radius; Circle: cx cy r; Ring: cx cy r0 r1;
    // Wedge: cx cy r0 r1 a0 a1 (degrees, clockwise from up).
    float p[6] = {};
    std::vector<float> points;  // Polygon: x y pairs
};

std::vector<Shape> IconShapes();

// True when the design point lies inside the shape.
bool Inside(const Shape& s, float x, float y);

// Draws the shapes at size x size with 4 x 4 samples a pixel; RGBA8, rows top first.
std::vector<uint8_t> Render(const std::vector<Shape>& shapes, int size);

std::string ToSvg(const std::vector<Shape>& shapes);

}  // namespace icongen
