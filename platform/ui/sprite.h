#pragma once
// A sprite from a collection, drawn by the interface camera at its object's transform.
// Interface coordinates are design pixels; a larger z is further from the camera, so a
// sprite with a smaller z is drawn in front of one with a larger z.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/sprite_library.h"

namespace darts {

// The part of a sprite that is shown, as fractions of its size from the lower left.
struct SpriteClip {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// One textured quad of a sprite in the object's local space (design pixels, the pivot at
// the origin). Corners and uvs run lower left, lower right, upper right, upper left.
struct SpriteQuad {
    Vec2 corners[4];
    Vec2 uvs[4];
};

// Where a sprite is and how large.
struct SpriteBounds {
    Vec2 size;                // design pixels × sprite scale (transform not applied)
    Vec2 localMin, localMax;  // the rectangle in local space, the pivot at the origin
    Vec2 worldMin, worldMax;  // that rectangle through the transform (axis-aligned)
    Vec3 worldCenter;
};

class Sprite : public Component {
public:
    Sprite() = default;
    explicit Sprite(std::string_view spriteName);

    const std::string& SpriteName() const { return name_; }
    // An unknown name is logged once; the sprite then draws nothing until a known one is set.
    void SetSprite(std::string_view name);
    // The collection and region, or null when the name is unknown or empty.
    const SpriteRef* Definition() const;

    darts::Color Color() const { return color_; }
    void SetColor(darts::Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // A scale of the sprite itself, applied before the transform.
    Vec3 Scale() const { return scale_; }
    void SetScale(Vec3 s) { scale_ = s; }

    SpriteBounds Bounds() const;
    // The world z of the transform: larger is further away.
    float Depth() const;

    bool flipX = false, flipY = false;
    // Scrolls the picture inside the sprite, in fractions of the sprite (wraps around).
    Vec2 uvOffset;
    // A size in design pixels to fill by repeating the picture; zero = not tiled.
    Vec2 tiledSize;
    SpriteClip clip;

    // The quads to draw (more than one when tiled or scrolled); nothing for an unknown name.
    void BuildQuads(std::vector<SpriteQuad>& out) const;

private:
    std::string name_;
    darts::Color color_;
    Vec3 scale_ = Vec3::One();
    mutable const SpriteRef* cached_ = nullptr;
    mutable uint64_t cachedGeneration_ = ~uint64_t(0);
};

}  // namespace darts
