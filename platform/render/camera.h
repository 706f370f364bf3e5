#pragma once
// 3D cameras: where a picture is taken from, how it is projected, and the conversions
// between world points, screen pixels and rays that aiming and picking need.
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace darts {

// Render layers are object layers; a camera draws the layers whose bits are in its mask.
namespace layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr uint32_t Bit(int layer) {
    return (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
}
constexpr uint32_t Everything = 0xFFFFFFFFu;
// A layer cameras leave out unless they ask for it, for what must be drawn once over
// everything (a screen fade drawn by two cameras would darken twice as fast).
constexpr int Overlay = 31;
// What a camera draws unless told otherwise.
constexpr uint32_t AllButOverlay = Everything & ~Bit(Overlay);
}  // namespace layers

// A half line in world space; direction is unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A part of the screen as fractions 0..1 from the lower left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// The same part in pixels from the lower left corner.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// What a camera does to the picture before it draws.
enum class ClearFlags { SolidColor, DepthOnly, Nothing };

// A 3D camera. It looks along its object's +z with +y up; the OpenGL convention (looking
// down -z) is applied inside ViewMatrix(), so callers never flip anything themselves.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float orthographicSize = 5;  // half the view height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;  // draw order among 3D cameras: lower first
    uint32_t cullingMask = layers::AllButOverlay;
    ClearFlags clearFlags = ClearFlags::SolidColor;  // an overlay camera uses DepthOnly
    Color clearColor = Color::Hex(0x2B1A12);
    ViewportRect rect;

    // The active camera on an object tagged "MainCamera", else the first active camera.
    static Camera* Main();

    // The viewport in pixels, from the engine's current screen size.
    PixelRect PixelViewport() const;
    float Aspect() const;  // viewport width / height

    // Column-major matrices as the renderer uploads them (OpenGL clip space).
    Mat4 ProjectionMatrix() const;
    Mat4 ViewMatrix() const;

    // Pixels from the lower left of the screen; z = distance in front of the camera along
    // its view direction (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse: screen x, y in pixels and z = distance along the view direction.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From the near plane through the pixel; for an orthographic camera along the view.
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace darts
