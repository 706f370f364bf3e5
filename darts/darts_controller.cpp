/*
 * Turns pointer and touch input into aiming and throwing one dart, asking the match flow at each
 * step whether that is allowed. OnUpdate recognises a press over the dart and its release; the
 * press starts the UpdateMove sequence, which places the model under the finger once a frame.
 * UpdateMove and the release handler both measure movement through JudgeFlick, which shares
 * lastPosition between them, so a stretch of movement is counted once. A flick leaves through
 * Darts::Shot, while the last part of OnUpdate ends the drag when a time gauge has stopped.
 */
#include "darts/darts_controller.h"

#include <algorithm>
#include <cmath>

#include "core/app_info.h"
#include "core/game.h"
#include "darts/darts.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "presentation/darts_in_game_gui_manager.h"

namespace darts {

namespace {

// Looks the camera up by name on each call and gives null when the object or its Camera component
// is missing, so callers test the result.
Camera* PlayerCameraComponent(Engine& e) {
    GameObject* cam = e.Find("PlayerCamera");
    return cam ? cam->GetComponent<Camera>() : nullptr;
}

Vec2 TouchPosition() {
    Vec3 p = Game::GetTouchPosition();
    return {p.x, p.y};
}

}  // namespace

// Sideways speed reaches its limit of 0.05 at 42.5 design pixels (42.5 / 850). Upward speed maps
// 30 to 50 onto -0.01 to 0.025: a flick of exactly 30 lowers the aim by 0.01, and one of 40 gives
// 10 * 0.035 / 20 - 0.01 = 0.0075.
Vec3 DartsController::FlickNudge(Vec2 d) {
    float x = std::clamp(d.x / 850.0f, -0.05f, 0.05f);
    float y = std::clamp(((d.y - FLICK_PIXELS) * 0.035f) / 20.0f - 0.01f, -0.01f, 0.025f);
    // A clamp lets a NaN through; no nudge is the safe throw.
    return {std::isnan(x) ? 0 : x, std::isnan(y) ? 0 : y, 0};
}

// For example, a frame of 1/30 s on a 2560 x 1440 screen with a 1280 x 720 design gives 2 * 2 = 4
// on both axes, so a throw there needs 120 screen pixels in that frame. An axis with a size of
// zero or less falls back to a size ratio of 1, which avoids a division by zero.
Vec2 DartsController::FlickScale(double frameSeconds, Vec2 screen, Vec2 design) {
    const double tick = 1.0 / 60;
    double frames = frameSeconds > 0 && std::isfinite(frameSeconds) ? frameSeconds / tick : 1.0;
    auto axis = [&](float s, float d) {
        return float(frames * (s > 0 && d > 0 ? double(s) / double(d) : 1.0));
    };
    return {axis(screen.x, design.x), axis(screen.y, design.y)};
}

Vec2 DartsController::FlickScale() const {
    const Engine& e = GetEngine();
    Vec2 design(1280, 720);
    if (const AppInfo* info = e.FindComponent<AppInfo>()) design = info->BaseResolution();
    const Input& in = e.GetInput();
    // Unscaled time is used because the finger moves in real time; a slowed or paused game clock
    // must not change how fast a flick counts.
    return FlickScale(e.GetTime().unscaledDeltaTime,
                      Vec2(float(in.ScreenWidth()), float(in.ScreenHeight())), design);
}

void DartsController::OnStart() {
    if (!darts) darts = Object().GetComponent<Darts>();
    if (!dartsModel) dartsModel = Object().Parent() ? Object().Parent() : &Object();
    if (auto* flow = StageFlowBase::Instance()) flow->RegisterDartsController(this);
}

void DartsController::OnDestroy() {
    isDragging = false;
}

Vec2 DartsController::ScreenPosition() const {
    Camera* cam = PlayerCameraComponent(GetEngine());
    if (!cam || !dartsModel) return {};
    Vec3 s = cam->WorldToScreenPoint(dartsModel->GetTransform().Position());
    return {s.x, s.y};
}

bool DartsController::Covers(Vec2 screen) const {
    Camera* cam = PlayerCameraComponent(GetEngine());
    if (!cam || !dartsModel) return false;
    Vec3 s = cam->WorldToScreenPoint(dartsModel->GetTransform().Position());
    // A point behind the camera can still project onto the screen, so depth is checked before the
    // distance.
    if (s.z <= 0) return false;
    // With the default share of 0.16, a screen 720 pixels high gives a radius of 115.2 pixels.
    float r = touchRadius * float(GetEngine().GetInput().ScreenHeight());
    float dx = screen.x - s.x, dy = screen.y - s.y;
    return dx * dx + dy * dy <= r * r;
}

// The common gate for press, release and the ready announcement. A missing dart or match flow
// counts as refused, which lets the callers use darts without a further test.
bool DartsController::Refused() const {
    auto* flow = StageFlowBase::Instance();
    if (!darts || darts->IsShot() || !flow) return true;
    return !flow->IsPlayerTurn() || flow->IsDisqualificationPlayer() || !flow->IsCanTouch();
}

void DartsController::ButtonDownDartsController(GameObject*) {
    if (Refused()) return;
    darts->SetIsMove(true);
    if (dartsModel) {
        if (auto* body = dartsModel->GetComponentInChildren<Rigidbody>()) body->WakeUp();
    }
    // A drag still running is stopped first, so two sequences never move the same dart and share
    // lastPosition.
    StopSequence("UpdateMove");
    isDragging = true;
    GetEngine().Events().Emit("aim").Str("what", "press");
    StartSequence("UpdateMove", &DartsController::UpdateMove, static_cast<GameObject*>(nullptr));
}

void DartsController::ButtonUpSpinDartsController(GameObject*) {
    if (Refused()) return;
    // The release frame's movement is part of the flick: a finger lifted in the frame it
    // flicks throws (the drag's own step for this frame has not run yet).
    if (isDragging && JudgeFlick(TouchPosition())) {
        // JudgeFlick has already thrown the dart and cleared the drag state; only the waiting
        // sequence is left to end, and the put-down steps below must not run.
        StopSequence("UpdateMove");
        return;
    }
    if (auto* flow = StageFlowBase::Instance()) flow->SetIsDartsRoomMove(false);
    darts->SetIsMove(false);
    darts->SetVisibleLocus(false);
    StopMove();
    GetEngine().Events().Emit("aim").Str("what", "release");
}

void DartsController::StopMove() {
    StopSequence("UpdateMove");
    isDragging = false;
}

Sequence DartsController::UpdateMove(GameObject*) {
    bool first = true;
    while (true) {
        Vec2 now = TouchPosition();
        if (first) {
            // Starting from the current position makes the first measured movement zero; otherwise
            // the distance from the previous drag's end could count as a flick.
            lastPosition = now;
            if (darts) darts->SetVisibleLocus(true);
            first = false;
        }
        auto* flow = StageFlowBase::Instance();
        if (flow) flow->SetIsDartsRoomMove(true);
        if (Camera* cam = PlayerCameraComponent(GetEngine()); cam && dartsModel) {
            Vec3 p = cam->ScreenToWorldPoint(Vec3(now.x, now.y, DRAG_DEPTH));
            // A position that is not finite is dropped and the dart stays where it was for this
            // frame.
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                dartsModel->GetTransform().SetLocalPosition(p);
        }
        // Judged after the model has moved, so a throw starts from the finger's latest position.
        if (JudgeFlick(now)) co_return;
        co_await WaitFrame{};
    }
}

bool DartsController::JudgeFlick(Vec2 now) {
    Vec2 scale = FlickScale();
    Vec2 moved = now - lastPosition;
    // Stored before the verdict, so a second call in the same frame with the same position
    // measures no movement.
    lastPosition = now;
    positionDiff = {moved.x / scale.x, moved.y / scale.y};
    // Only upward speed decides; sideways movement just feeds the nudge. The negated comparison
    // also turns away a NaN, which a plain "less than" test would let through to the throw.
    if (!darts || !(positionDiff.y >= FLICK_PIXELS - FLICK_SLACK)) return false;
    darts->Shot(FlickNudge(positionDiff));
    isDragging = false;
    darts->SetIsMove(false);
    darts->SetVisibleLocus(false);
    return true;
}

void DartsController::OnUpdate() {
    Engine& e = GetEngine();
    auto* flow = StageFlowBase::Instance();
    auto* hud = DartsInGameGUIManager::Instance();

    // Say once when this dart can first be taken, so scripts know when to press.
    if (!readyAnnounced && flow && flow->CurrentDarts() == darts && !Refused() && dartsModel &&
        dartsModel->GetTransform().Position().z > 1.05f) {
        readyAnnounced = true;
        Vec2 at = ScreenPosition();
        e.Events().Emit("aim").Str("what", "ready").Nums("at", {at.x, at.y});
    }

    // The dart's touch area: a press over it takes the dart, the release puts it down.
    const Input& in = e.GetInput();
    const Touch* touch = in.GetTouch(0);
    bool pressed = in.PointerPressed() || (touch && touch->phase == TouchPhase::Began);
    bool released =
        in.PointerReleased() ||
        (touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled));
    UISystem* ui = e.FindSystem<UISystem>();
    bool onUI = ui && ui->PointerOverUI() && !isDragging;
    if (pressed && !isDragging && !onUI && flow && flow->CurrentDarts() == darts) {
        Vec2 at =
            touch && touch->phase == TouchPhase::Began ? touch->position : in.PointerPosition();
        if (Covers(at)) {
            ButtonDownDartsController();
            // The press may have been refused, so the drag state is copied instead of assuming
            // success. A drag begun by a direct call leaves this false, and a pointer release then
            // does not end it.
            pressedByPointer = isDragging;
        }
    } else if (released && pressedByPointer) {
        pressedByPointer = false;
        // A flick may have ended the drag while the finger was still down; its later release then
        // has nothing to put down.
        if (isDragging) ButtonUpSpinDartsController();
    }

    // Only the dart in play answers a time-up; the darts already on the board stay put.
    if (!flow || !hud || !darts || flow->CurrentDarts() != darts) return;
    // Blackjack time-up: whoever's turn it is gets disqualified and the dart's root goes back to
    // the origin. For the player the drag stops first, since its next step would move the dart
    // under the finger again.
    if (!hud->IsGaugeUpdateBlackJack()) {
        GameObject* root = Object().Parent() ? Object().Parent() : &Object();
        if (flow->IsPlayerTurn()) {
            StopMove();
            root->GetTransform().SetPosition(Vec3(0, 0, 0));
            darts->SetVisibleLocus(false);
            flow->SetIsDisqualificationPlayer(true);
            hud->SetVisibleBlackJackPlayer(false);
        } else {
            root->GetTransform().SetPosition(Vec3(0, 0, 0));
            flow->SetIsDisqualificationEnemy(true);
            hud->SetVisibleBlackJackEnemy(false);
        }
        darts->SetIsMove(false);
    }
    // A zero-one time-up only takes the dart out of the player's hand here; its position and the
    // disqualification flags are left alone.
    if (!hud->IsGaugeUpdateZeroOne()) {
        darts->SetVisibleLocus(false);
        StopMove();
        darts->SetIsMove(false);
    }
}

}  // namespace darts
