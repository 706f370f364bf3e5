/*
 * Builds scenes for looking at the art: the whole darts room, a main camera and three darts stuck
 * in the board. RegisterArtPreview hands the engine one callback per scene, and each calls Build
 * with its own camera position, target, field of view and choice of a dart held near the camera.
 * StuckDart reads the board's middle from the parts the room builder returns, so the room has to
 * come first.
 */
#include "scenes/art/art_preview.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "scenes/art/dart_model.h"
#include "scenes/art/room.h"

namespace darts {

namespace {

// A dart stuck in the board at a board-plane point, tail drooping a little as thrown darts do.
void StuckDart(Engine& e, const DartsRoomParts& parts, Vec2 at, int skin, float roll) {
    GameObject* d = e.CreateObject(skin == 0 ? "dart_pc" : "dart_npc", parts.dartsRoom);
    Vec3 c = parts.center->GetTransform().Position();
    // The tip lies kDartTipZ (0.0624) ahead of the model's origin, so the origin goes 0.0504 in
    // front of the board plane and the tip ends about 0.012 inside it.
    d->GetTransform().SetPosition({c.x + at.x, c.y + at.y, c.z + 0.012f - kDartTipZ});
    d->GetTransform().SetRotation(Quat::Euler(-8, 3, roll));
    BuildDartModel(e, *d, skin);
}

void Build(Engine& e, Vec3 camPos, Vec3 lookAt, float fov, bool handDart) {
    DartsRoomParts parts = BuildDartsRoomParts(e, RoomOptions{});
    GameObject* camObj = e.CreateObject("PlayerCamera");
    camObj->SetTag("MainCamera");
    camObj->GetTransform().SetPosition(camPos);
    camObj->GetTransform().SetRotation(Quat::LookRotation((lookAt - camPos).Normalized()));
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->nearClip = 0.05f;
    cam->clearColor = Color::Hex(0x120A07);

    // With BoardDims' defaults this is 0.1417, inside the treble ring (0.1317 to 0.1423), so the
    // first dart sits in treble 20.
    const float r = RoomOptions{}.board.TrebleInner() + 0.01f;
    StuckDart(e, parts, {0.004f, r}, 0, 45);
    StuckDart(e, parts, {-0.012f, 0.004f}, 1, 45);
    StuckDart(e, parts, {0.05f, 0.14f}, 0, 45);
    if (handDart) {
        GameObject* hand = e.CreateObject("dart_hand");
        // The offset is along world axes and does not turn with the camera, so it suits a camera
        // that looks nearly along +z.
        hand->GetTransform().SetPosition(camPos + Vec3{0.06f, -0.08f, 0.5f});
        hand->GetTransform().SetRotation(Quat::Euler(-4, 0, 45));
        BuildDartModel(e, *hand, 0);
    }
}

}  // namespace

void RegisterArtPreview(Engine& engine) {
    engine.RegisterScene("ArtPreview", [](Engine& e) {
        Build(e, {0, 2.65f, 0.7f}, {0, 2.62f, 2.3f}, 60, true);
    });
    engine.RegisterScene("ArtPreviewWide", [](Engine& e) {
        Build(e, {0.35f, 2.2f, -0.9f}, {0, 2.55f, 2.3f}, 60, false);
    });
    engine.RegisterScene("ArtPreviewDarts", [](Engine& e) {
        Build(e, {0.18f, 2.75f, 1.75f}, {0, 2.63f, 2.3f}, 45, false);
    });
}

}  // namespace darts
