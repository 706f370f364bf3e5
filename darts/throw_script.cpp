#include "darts/throw_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "darts/darts.h"
#include "darts/darts_camera.h"
#include "darts/darts_controller.h"
#include "darts/darts_room_move.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/script.h"

namespace darts {

namespace {

using Command = ScriptPlayer::Command;

// The opponent's dart starts its flight at this depth; the aim points are raised by the
// drop of that flight, and a player's dart starts a little nearer the board.
constexpr float kEnemyDartZ = 1.0f;
// Steering gives up and flicks after this many frames (an aim point out of reach).
constexpr int kMaxSteerFrames = 400;
// The cursor must be this close to where it should be at the flick.
constexpr float kAimTolerance = 0.0006f;
// Pointer moves while steering stay below a flick (design pixels per 1/60 s).
constexpr float kMaxStepUp = 25;
constexpr float kMaxStep = 160;

struct State {
    int phase = 0;
    int frames = 0;
    Vec2 pointer;
    bool warned = false;
};

std::map<const Command*, State>& States() {
    static std::map<const Command*, State> states;
    return states;
}

struct Throw {
    StageFlowBase* flow = nullptr;
    Darts* darts = nullptr;
    DartsController* controller = nullptr;
    GameObject* camera = nullptr;
    Camera* cameraComponent = nullptr;
    GameObject* cursor = nullptr;
};

GameObject& Root(Darts& d) {
    return d.Object().Parent() ? *d.Object().Parent() : d.Object();
}

// The player's dart in play, once the player may take it.
bool Ready(Engine& e, Throw& t) {
    // Before the match scene has loaded there is no controller yet: wait without a word.
    if (!StageFlowBase::IsAlive() && !e.FindComponent<StageFlowBase>()) return false;
    t.flow = StageFlowBase::Instance();
    if (!t.flow || t.flow->IsStageClear() || !t.flow->IsPlayerTurn() || !t.flow->IsCanTouch() ||
        t.flow->IsDisqualificationPlayer()) {
        return false;
    }
    t.darts = t.flow->CurrentDarts();
    if (!t.darts || t.darts->IsShot() || !t.darts->IsPlayerDart()) return false;
    t.controller = t.darts->Object().GetComponent<DartsController>();
    t.camera = e.Find("PlayerCamera");
    t.cameraComponent = t.camera ? t.camera->GetComponent<Camera>() : nullptr;
    t.cursor = t.camera ? t.camera->FindChild("TargetPoint") : nullptr;
    if (!t.controller || !t.cameraComponent || !t.cursor) return false;
    // Brought into throwing position by the controller.
    return Root(*t.darts).GetTransform().Position().z > 1.05f;
}

// Where the room will stand after one more frame of swaying.
Vec3 NextRoom(const DartsRoomMove* sway, Vec3 room, float dt) {
    if (!sway) return room;
    return room + (sway->targetPoint - room) * (DartsRoomMove::SWAY_SPEED * dt);
}

// Pointer positions are whole pixels, as a real screen reports them, so that a flick of
// exactly the threshold is exactly the threshold once the two positions are subtracted.
Vec2 Pixel(Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

// A finite number of pixels: "nan", "inf" and numbers past a float's range are refused.
bool ParseNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str() && std::isfinite(out);
}

bool Flick(Engine& e, Input& input, const Command& c, int) {
    State& s = States()[&c];
    Throw t;
    if (s.phase == 0) {
        if (!Ready(e, t)) return false;
        s.pointer = Pixel(t.controller->ScreenPosition());
        input.PointerMove(s.pointer);
        input.PointerDown(s.pointer);
        s.phase = 1;
        return false;
    }
    if (s.phase == 1) {
        float dx = 0, dy = 0;
        ParseNumber(c.args[0], dx);
        ParseNumber(c.args[1], dy);
        s.pointer = s.pointer + Vec2(dx, dy);
        input.PointerMove(s.pointer);
        s.phase = 2;
        return false;
    }
    if (s.phase == 2) {
        input.PointerUp();
        s.phase = 3;
        return false;
    }
    // The release has had its frame; the next command starts on a fresh one.
    States().erase(&c);
    return true;
}

bool ThrowAt(Engine& e, Input& input, const Command& c, int) {
    State& s = States()[&c];
    Throw t;
    if (s.phase == 2) {
        input.PointerUp();
        s.phase = 3;
        return false;
    }
    if (s.phase == 3) {
        States().erase(&c);
        return true;
    }
    if (s.phase == 0) {
        if (!Ready(e, t)) return false;
        s.pointer = Pixel(t.controller->ScreenPosition());
        input.PointerMove(s.pointer);
        input.PointerDown(s.pointer);
        s.phase = 1;
        s.frames = 0;
        return false;
    }
    if (!Ready(e, t) || !t.darts->IsMove()) {
        // The dart was taken away (time-up, turn over): let go and give up this throw.
        Log::Error("throw " + c.args[0] + ": the dart is no longer being aimed");
        input.PointerUp();
        s.phase = 3;
        return false;
    }
    GameObject* list = e.Find("TargetList");
    GameObject* point = list ? list->FindChild(c.args[0]) : nullptr;
    if (!point) {
        Log::Error("throw: no aim point \"" + c.args[0] + "\" under TargetList; not thrown");
        input.PointerUp();
        s.phase = 3;
        return false;
    }
    const float dt = float(e.GetTime().deltaTime > 0 ? e.GetTime().deltaTime : 0.02);
    // Frames keep their length in a run, so this frame's scale is the next one's too.
    const Vec2 scale = t.controller->FlickScale();
    const float step = float(e.GetTime().fixedDeltaTime);
    const DartsRoomMove* sway = e.FindComponent<DartsRoomMove>();
    GameObject* roomObj = sway ? sway->dartsRoom.Get() : nullptr;
    Vec3 room = roomObj ? roomObj->GetTransform().Position() : Vec3();
    Vec3 rest = sway ? sway->initDartsRoomPos : room;
    Transform& ct = t.camera->GetTransform();
    Vec3 camNow = ct.LocalPosition();
    Vec3 offset = t.cursor->GetTransform().LocalPosition();
    // This frame the camera follows the dart where it stands now, and the room sways on.
    Vec3 camThis = DartsCamera::AimFollow(camNow, Root(*t.darts).GetTransform().LocalPosition());
    Vec3 roomThis = NextRoom(sway, room, dt);
    Vec3 roomNext = NextRoom(sway, roomThis, dt);
    // The smallest flick nudges the landing down; the stepped flight drops a little less
    // than the aim point allows for, since the player's dart starts nearer the board.
    const Vec3 nudge = DartsController::FlickNudge({0, DartsController::FLICK_PIXELS});
    auto wanted = [&](Vec3 roomAt, Vec3 cam) {
        Vec3 aim = point->GetTransform().Position();
        float dartZ = cam.z + DartsController::DRAG_DEPTH;
        float drop = (aim.z - kEnemyDartZ) * 0.5f * step - (aim.z - dartZ) * 0.5f * step;
        return aim + (roomAt - rest) - Vec3(0, nudge.y + drop, 0);
    };
    Vec3 errorThis = camThis + offset - wanted(roomThis, camThis);
    bool inReach = std::fabs(errorThis.x) < kAimTolerance && std::fabs(errorThis.y) < kAimTolerance;
    if (inReach || ++s.frames > kMaxSteerFrames) {
        if (!inReach) {
            Log::Error("throw " + c.args[0] + ": the aim point is out of the camera's reach");
        }
        // The smallest flick at this frame rate and screen size, and the hand's own pull on it
        // when the script gives one (design pixels per 1/60 s, as the flick rule measures).
        Vec2 pull;
        if (c.args.size() == 3) ParseNumber(c.args[1], pull.x), ParseNumber(c.args[2], pull.y);
        s.pointer = Pixel(
            s.pointer + Vec2(pull.x * scale.x, (DartsController::FLICK_PIXELS + pull.y) * scale.y));
        input.PointerMove(s.pointer);
        s.phase = 2;
        return false;
    }
    // Put the finger where the dart makes the camera stand right on the next frame.
    Vec3 camGoal = wanted(roomNext, camThis) - offset;
    Vec2 dart = DartsCamera::AimDartFor(camGoal);
    const float margin = 0.002f;
    dart.x = std::clamp(dart.x, -DartsCamera::WINDOW_X + margin, DartsCamera::WINDOW_X - margin);
    dart.y =
        std::clamp(dart.y, DartsCamera::WINDOW_MIN_Y + margin, DartsCamera::WINDOW_MAX_Y - margin);
    Vec3 dartWorld(dart.x, dart.y, camThis.z + DartsController::DRAG_DEPTH);
    Vec3 screen = t.cameraComponent->WorldToScreenPoint(dartWorld - (camThis - camNow));
    Vec2 move(screen.x - s.pointer.x, screen.y - s.pointer.y);
    move.x = std::clamp(move.x, -kMaxStep * scale.x, kMaxStep * scale.x);
    move.y = std::clamp(move.y, -kMaxStep * scale.y, kMaxStepUp * scale.y);
    s.pointer = Pixel(s.pointer + move);
    input.PointerMove(s.pointer);
    return false;
}

}  // namespace

void RegisterThrowScript() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ScriptPlayer::RegisterCommand(
        "throw",
        [](const Command& c) -> std::string {
            float v = 0;
            if (c.args.size() == 1) return "";
            if (c.args.size() == 3 && ParseNumber(c.args[1], v) && ParseNumber(c.args[2], v) &&
                v >= 0)
                return "";
            return "throw takes an aim-point name, and may take the flick's extra DX DY in "
                   "pixels (finite, DY not below 0)";
        },
        ThrowAt);
    ScriptPlayer::RegisterCommand(
        "flick",
        [](const Command& c) -> std::string {
            float v = 0;
            if (c.args.size() != 2 || !ParseNumber(c.args[0], v) || !ParseNumber(c.args[1], v))
                return "flick takes two finite numbers: DX DY in pixels";
            return "";
        },
        Flick);
}

}  // namespace darts
