#pragma once
// The interface camera (its object is usually named "GUICamera"): an orthographic view in
// which one unit is one design pixel. The design picture fits the screen height and is
// centred horizontally, so wider screens show more at the sides and narrower ones less.
// With the camera object at the origin, design (0,0) is the lower left of the design
// picture and (width, height) its upper right.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/camera.h"

namespace darts {

class Engine;

class UICamera : public Component {
public:
    // FitHeight: as above. PixelPerfect: one unit = one screen pixel, design (0,0) at the
    // screen's lower left, for layouts that scale themselves to the screen.
    enum class ScaleMode { FitHeight, PixelPerfect };

    float depth = 0;  // draw order among interface cameras, all drawn after the 3D ones
    uint32_t cullingMask = layers::AllButOverlay;
    ScaleMode scaleMode = ScaleMode::FitHeight;
    // The camera looks along +z from its position; these are relative to its z.
    float nearClip = -1000, farClip = 1000;

    Vec2 DesignResolution() const { return design_; }
    void SetDesignResolution(Vec2 size);  // non-positive sizes are logged and ignored
    Vec2 ActualResolution() const;        // the screen in pixels
    // The names layout code uses: native = the design, target = the screen.
    Vec2 NativeResolution() const { return DesignResolution(); }
    Vec2 TargetResolution() const { return ActualResolution(); }
    // Screen / design, per axis (not what the projection uses; see PixelsPerUnit).
    float ScaleX() const;
    float ScaleY() const;
    // Screen pixels per design unit in the projection (the same on both axes).
    float PixelsPerUnit() const;

    // Screen pixels (from the lower left) to interface units and back.
    Vec2 ScreenToUI(Vec2 px) const;
    Vec2 UIToScreen(Vec2 ui) const;
    // The interface rectangle seen on screen, in interface units.
    Vec2 VisibleMin() const;
    Vec2 VisibleMax() const;

    Mat4 ProjectionMatrix() const;
    Mat4 ViewMatrix() const;

    // The active interface camera drawn last whose mask holds that layer, or null.
    static UICamera* ForLayer(int layer);
    // The one on "GUICamera" if there is one, else the first active one.
    static UICamera* Main();

private:
    Vec2 design_{1280, 720};
};

// One camera's picture as the backend draws it: 3D cameras draw mesh and line renderers,
// interface cameras draw sprites and text meshes, each only on the layers in its mask.
struct CameraView {
    const Camera* camera = nullptr;  // exactly one of these two is set
    const UICamera* uiCamera = nullptr;
    Mat4 view, projection;
    PixelRect viewport;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color clearColor;
    uint32_t cullingMask = layers::Everything;
};

// Every active, enabled camera in drawing order: 3D cameras by depth, then interface
// cameras by depth; equal depths keep creation order.
void CollectCameraViews(Engine& engine, std::vector<CameraView>& out);

}  // namespace darts
