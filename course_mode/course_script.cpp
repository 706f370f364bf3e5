/*
 * Registers script commands that play the bow by moving, pressing and releasing the pointer on the
 * aiming pad. Each command pairs an argument check with a step that returns false while it still
 * has to wait. AimInputFor solves a shot in knob units, PadPoint turns knob units into a pointer
 * position, and SteerAt repeats both as the target moves. Used singly, the commands go bow-draw,
 * an aim, then bow-release, as aiming waits for StandReady; bow-shoot runs the same sequence by
 * itself.
 */
#include "course_mode/course_script.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "course_mode/map_objects.h"
#include "course_mode/player.h"
#include "course_mode/stage_manager.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/script.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

namespace darts::course {

namespace {

using Command = ScriptPlayer::Command;

Player* ThePlayer() {
    auto* pm = PlayerManager::Instance();
    return pm ? pm->GetPlayer() : nullptr;
}

AnalogKey* ThePad(Engine& e) {
    return e.FindComponent<AnalogKey>();
}

// The whole text has to be a number: strtof stops at the first character it can't use, so "1.5m"
// fails the terminator test. Empty text would pass that test, hence the last check.
bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}

// The pad can be touched: the post is running and the archer is waiting with the pad shown.
bool CanDraw(Engine& e) {
    Player* p = ThePlayer();
    auto* sm = StageManager::Instance();
    AnalogKey* pad = ThePad(e);
    Button* knob = pad ? pad->analogKey.Get() : nullptr;
    return p && sm && knob && sm->FlowStatus() == StageManager::Status::GameMain &&
           p->NowState() == Player::State::Wait && knob->Object().ActiveInHierarchy() &&
           !pad->TouchFlg();
}

bool Ready() {
    Player* p = ThePlayer();
    return p && p->NowState() == Player::State::StandReady;
}

// Knob input becomes an offset from the pad's centre, measured in its travel radius times the
// sprite's scale. With radius 100 and scale 2, input x 0.5 lands 100 to the right.
Vec2 PadPoint(Engine& e, Vec2 input) {
    AnalogKey* pad = ThePad(e);
    if (!pad) return {};
    Vec2 c = pad->ScreenCentre();
    float scale = 1;
    if (Sprite* s = pad->analogPad.Get()) scale = s->GetTransform().LossyScale().x;
    return c + input * (pad->MaxMoveRadius() * scale);
}

// The name "active" picks the first target in the manager's order that stands fully up; one still
// rising is passed over.
GameObject* FindTarget(Engine& e, const std::string& name) {
    if (name != "active") {
        GameObject* o = e.Find(name);
        return o && o->GetComponent<Target>() ? o : nullptr;
    }
    auto* map = MapObjectManager::Instance();
    if (!map) return nullptr;
    for (Target* t : map->Targets())
        if (t->state == Target::State::Active) return &t->Object();
    return nullptr;
}

// Where each target was on the frame before, for its speed.
std::map<const GameObject*, Vec3>& LastPositions() {
    static std::map<const GameObject*, Vec3> last;
    return last;
}

// One aim-at step: steers the knob and says whether the archer has settled on the aim.
bool SteerAt(Engine& e, Input& input, GameObject& target, float dx, float dy, int frames) {
    Vec3 now = target.GetTransform().Position();
    auto& last = LastPositions();
    Vec3 v;
    // Frame 0 ignores the stored position, which may be left from an earlier aim and would give a
    // false speed.
    if (auto it = last.find(&target); it != last.end() && frames > 0) {
        double dt = e.GetTime().deltaTime;
        if (dt > 0) v = (now - it->second) / float(dt);
    }
    last[&target] = now;
    Vec2 aim = AimInputFor(e, target, dx, dy, v);
    input.PointerMove(PadPoint(e, aim));
    Player* p = ThePlayer();
    if (!p) return true;
    float off = AngleBetween(p->GetTransform().Rotation(), p->AimRotation(aim));
    // Frames 0 to 3 don't count as settled. Past frame 600 the aim ends however far off it is, so
    // a script can't wait here for good.
    return (frames > 3 && off < 0.02f) || frames > 600;
}

struct ShootState {
    int phase = 0;
    int since = 0;
};

// One argument or three pass: "active 0.1" is refused because DX needs its DY.
std::string CheckAim(const Command& c, const char* what) {
    float v = 0;
    if (c.args.empty() || c.args.size() == 2 || c.args.size() > 3 ||
        (c.args.size() == 3 && (!Number(c.args[1], v) || !Number(c.args[2], v))))
        return std::string(what) +
               " takes a target name (or active) and optionally DX DY in metres";
    return "";
}

}  // namespace

// Works in world space from the arrow's position: find the face, lead its motion, take off the
// wind, then solve yaw and pitch and scale them to the archer's limits. Without a player holding
// an arrow the knob stays centred.
Vec2 AimInputFor(Engine& e, GameObject& target, float dx, float dy, Vec3 targetVelocity) {
    Player* p = ThePlayer();
    Arrow* arrow = p ? p->GetArrow() : nullptr;
    auto* sm = StageManager::Instance();
    if (!p || !arrow) return {};
    Transform& t = target.GetTransform();
    Vec3 centre = t.Position();
    // The collider's centre is in the target's own axes, so it is turned with the target before
    // being added.
    if (auto* box = target.GetComponent<BoxCollider>()) centre += t.Rotation() * box->center;
    // Offsets as the archer sees the face: right and up.
    Vec3 aim = centre - t.Right() * dx + t.Up() * dy;
    Vec3 from = arrow->GetTransform().Position();
    float v = p->arrowPower;
    float g = -e.GetSystem<PhysicsWorld>().Gravity().y;
    float step = float(e.GetTime().fixedDeltaTime);
    Vec3 flat = aim - from;
    flat.y = 0;
    float dist = flat.Length();
    // Level distance over full arrow speed, an estimate that is not redone after the aim shifts.
    // 30 m at 60 m/s gives 0.5 s, so a target sliding at 2 m/s is led by 1 m.
    float flight = v > 0 ? dist / v : 0;
    aim += targetVelocity * flight;
    // The wind's sideways push over the flight, taken off the aim point.
    if (sm && sm->NowWindPower() != 0) {
        // The wind's direction is relative to the archer's heading, so his yaw is applied on top
        // of it.
        float yaw = p->GetTransform().Rotation().EulerAngles().y;
        Quat r =
            Quat::AngleAxis(yaw, Vec3::Up()) * Quat::AngleAxis(sm->NowWindDirect(), Vec3::Up());
        Vec3 a = r * (Vec3::Right() * sm->NowWindPower());
        // The second term is the extra drift from stepped integration. A push of 2 over 0.5 s with
        // a 0.02 s step gives 2 * (0.125 + 0.005) = 0.26 m.
        aim -= a * (0.5f * flight * flight + 0.5f * step * flight);
    }
    flat = aim - from;
    flat.y = 0;
    dist = flat.Length();
    // Steps integrate speed before position, so the arrow drops a little more than the curve.
    float h = aim.y - from.y + 0.5f * g * step * flight;
    // Yaw is taken from the archer's default pose, then wrapped to the short way round: -170
    // against a pose of 170 is -340, which becomes 20.
    float yawDeg = std::atan2(flat.x, flat.z) * kRad2Deg - p->DefaultPose().EulerAngles().y;
    while (yawDeg > 180) yawDeg -= 360;
    while (yawDeg < -180) yawDeg += 360;
    float pitchDeg = 0;
    float v2 = v * v;
    // The launch angle equation has two answers, and the minus sign below takes the flatter one: v
    // 50, g 10, dist 30 and h 0 give about 3.4 degrees. A negative root means the point is out of
    // reach, and the aim is then a straight line to it.
    float root = v2 * v2 - g * (g * dist * dist + 2 * h * v2);
    if (g > 0 && dist > 0 && root >= 0)
        pitchDeg = std::atan((v2 - std::sqrt(root)) / (g * dist)) * kRad2Deg;
    else if (dist > 0)
        pitchDeg = std::atan2(h, dist) * kRad2Deg;
    Vec2 in;
    // The two sides have separate limits: yaw 10 with leftMax 40 is input 0.25.
    in.x = yawDeg / (yawDeg > 0 ? p->leftMax : p->rightMax);
    in.y = pitchDeg / (pitchDeg > 0 ? p->upMax : p->downMax);
    float len = in.Length();
    // Shortened to the unit circle with its direction kept: (3, 4) becomes (0.6, 0.8).
    if (len > 1) in = in / len;
    return in;
}

void RegisterCourseScript() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ScriptPlayer::RegisterCommand(
        "bow-draw",
        [](const Command& c) -> std::string {
            return c.args.empty() ? "" : "bow-draw takes no arguments";
        },
        [](Engine& e, Input& input, const Command&, int) {
            if (!CanDraw(e)) return false;
            Vec2 at = PadPoint(e, {0, 0});
            input.PointerMove(at);
            input.PointerDown(at);
            return true;
        });
    ScriptPlayer::RegisterCommand(
        "bow-aim",
        [](const Command& c) -> std::string {
            float v = 0;
            if (c.args.size() != 2 || !Number(c.args[0], v) || !Number(c.args[1], v))
                return "bow-aim takes two numbers: X Y of the knob, each -1 to 1";
            return "";
        },
        [](Engine& e, Input& input, const Command& c, int) {
            if (!Ready()) return false;
            input.PointerMove(PadPoint(e, {std::strtof(c.args[0].c_str(), nullptr),
                                           std::strtof(c.args[1].c_str(), nullptr)}));
            return true;
        });
    ScriptPlayer::RegisterCommand(
        "bow-aim-at", [](const Command& c) { return CheckAim(c, "bow-aim-at"); },
        [](Engine& e, Input& input, const Command& c, int frames) {
            if (!Ready()) return false;
            GameObject* t = FindTarget(e, c.args[0]);
            if (!t) return false;
            float dx = c.args.size() == 3 ? std::strtof(c.args[1].c_str(), nullptr) : 0;
            float dy = c.args.size() == 3 ? std::strtof(c.args[2].c_str(), nullptr) : 0;
            return SteerAt(e, input, *t, dx, dy, frames);
        });
    ScriptPlayer::RegisterCommand(
        "bow-release",
        [](const Command& c) -> std::string {
            return c.args.empty() ? "" : "bow-release takes no arguments";
        },
        [](Engine&, Input& input, const Command&, int) {
            input.PointerUp();
            return true;
        });
    ScriptPlayer::RegisterCommand(
        "bow-shoot", [](const Command& c) { return CheckAim(c, "bow-shoot"); },
        [](Engine& e, Input& input, const Command& c, int frames) {
            // Progress is kept per script line, so two bow-shoot lines don't share a phase; frame
            // 0 clears it for a line that runs again.
            static std::map<int, ShootState> states;
            ShootState& s = states[c.line];
            if (frames == 0) s = {};
            switch (s.phase) {
                case 0:
                    if (!CanDraw(e) || !FindTarget(e, c.args[0])) return false;
                    input.PointerMove(PadPoint(e, {0, 0}));
                    input.PointerDown(PadPoint(e, {0, 0}));
                    s.phase = 1;
                    return false;
                case 1: {
                    if (!Ready()) return false;
                    GameObject* t = FindTarget(e, c.args[0]);
                    float dx = c.args.size() == 3 ? std::strtof(c.args[1].c_str(), nullptr) : 0;
                    float dy = c.args.size() == 3 ? std::strtof(c.args[2].c_str(), nullptr) : 0;
                    // A target that went down while aiming: keep the bow drawn for another.
                    if (!t) return false;
                    // Counts aiming frames alone, so the wait for the archer to get ready uses up
                    // none of SteerAt's limit.
                    if (SteerAt(e, input, *t, dx, dy, s.since++)) s.phase = 2;
                    return false;
                }
                // Released one call after settling, so the last pointer move comes in an earlier
                // step than the release. The erase ends the life of s, which must not be used
                // after it.
                default:
                    input.PointerUp();
                    states.erase(c.line);
                    return true;
            }
        });
}

}  // namespace darts::course
