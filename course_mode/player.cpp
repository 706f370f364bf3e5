/*
 * Runs one shot from the touch on the pad to the arrow's end. A press starts a sequence that feeds
 * the knob's position to the stage flow each frame; the flow moves the archer through its states,
 * and the release at full draw launches the arrow. From then on the arrow steers, takes the wind
 * and looks for hits by itself, and reports its end to the target manager and the flow. WaitInit
 * on the archer puts bow, string and arrow back for the next shot. The rest poses must be captured
 * before anything moves, which is why both Started methods are called from several places.
 */
#include "course_mode/player.h"

#include <cmath>

#include "core/game.h"
#include "core/sound_manager.h"
#include "course_mode/course_cameras.h"
#include "course_mode/course_gui.h"
#include "course_mode/course_rules.h"
#include "course_mode/map_objects.h"
#include "course_mode/stage_manager.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

namespace darts::course {

namespace {

using ClassType = StageSelectTypes::ClassType;

MainGUI* TheMainGUI() {
    auto* gui = InGameGUIManager::Instance();
    return gui ? gui->GetMainGUI() : nullptr;
}

StageFlow* TheFlow() {
    auto* sm = StageManager::Instance();
    return sm ? sm->GetStageFlow() : nullptr;
}

void SetChase(bool on) {
    if (auto* cams = StageCameraManager::Instance()) cams->SetChaseFlg(on);
}

void Show(const Weak<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// --- Player ---

void Player::Started() {
    // OnStart, OnUpdate and WaitInit all come through here, and whichever is first takes the rest
    // pose. A later capture would store an archer already turned by aiming and a bone already
    // pulled back.
    if (mStarted) return;
    mStarted = true;
    mDefaultPose = GetTransform().Rotation();
    if (GameObject* bone = genBone.Get())
        mDefaultGenPosition = bone->GetTransform().LocalPosition();
}

void Player::OnStart() {
    Started();
}

const char* Player::StateName(State s) {
    static const char* kNames[] = {"Wait", "DrawBow", "StandReady", "Shot", "HitResult", "Result"};
    // Indexed by the enum's value, so the names must stay in the order of State.
    return kNames[int(s)];
}

void Player::SetNowState(State s) {
    // Setting the current state again emits no event, so listeners see real changes only.
    if (s == mNowState) return;
    mNowState = s;
    GetEngine().Events().Emit("archer").Str("state", StateName(s));
}

void Player::OnUpdate() {
    Started();
    float dt = float(GetEngine().GetTime().deltaTime);
    switch (mNowState) {
        case State::Wait:
            break;
        case State::DrawBow: {
            mDrawBowCount += dt;
            if (mDrawBowCount >= drawBowTime) {
                // Held at the full time so that DrawBowPercent ends at exactly 1. With a
                // drawBowTime of 1 and frames of 0.3 s the count runs 0.3, 0.6, 0.9 and then 1
                // instead of 1.2.
                mDrawBowCount = drawBowTime;
                SetNowState(State::StandReady);
                if (MainGUI* gui = TheMainGUI()) {
                    gui->SetIconSprite(MainGUI::Icon::Key);
                    gui->VanishStandRadyObj(false);
                }
                Show(AimPointer, true);
            }
            // Also runs in the frame that switches to StandReady, which brings the string bone to
            // its full draw before this case stops being visited.
            float f = DrawBowPercent();
            if (f > genVanishPoint) Show(gen, false);
            if (GameObject* bone = genBone.Get())
                bone->GetTransform().SetLocalPosition(mDefaultGenPosition +
                                                      Vec3(0, 0, drawBowMaxDistance) * f);
            break;
        }
        case State::StandReady: {
            Quat target = AimRotation(lookAtPos);
            // The share of the remaining turn made in this frame: a lookSpeed of 0.5 and a 0.02 s
            // frame give 0.01. The turn therefore slows as it nears the aim, and the clamp keeps a
            // long frame from going past it.
            float t = Clamp01(lookSpeed * dt);
            GetTransform().SetRotation(Slerp(GetTransform().Rotation(), target, t));
            break;
        }
        case State::Shot:
            // The follow-through is spread over shotEndRotationCount seconds, each frame adding
            // its share. With a duration of 0 the test fails at once, so the division below is not
            // reached.
            if (mShotAfterCount < shotEndRotationCount) {
                GetTransform().Rotate(shotAddRotation * (dt / shotEndRotationCount));
            }
            mShotAfterCount += dt;
            break;
        case State::HitResult:
        case State::Result:
            break;
    }
}

void Player::OnLateUpdate() {
    // From Shot onwards the arrow is no longer placed on the string; up to then it is put back
    // there every frame.
    if (mNowState == State::Wait || mNowState == State::DrawBow || mNowState == State::StandReady)
        Nock();
    GameObject* bone = genBone.Get();
    LineRenderer* line = bowString.Get();
    GameObject* bow = line ? line->Object().Parent() : nullptr;
    if (bone && line && bow) {
        line->positions = {bow->GetTransform().TransformPoint(stringTop),
                           bone->GetTransform().Position(),
                           bow->GetTransform().TransformPoint(stringBottom)};
    }
    // The trail follows the flying arrow.
    Arrow* a = GetArrow();
    LineRenderer* t = trail.Get();
    // Once the arrow is stuck the trail has done its work.
    if (a && t && a->HitFlg()) t->visible = false;
    if (a && t && t->visible && a->InFlight() && !a->HitFlg()) {
        t->positions.push_back(a->GetTransform().Position() - a->GetTransform().Forward() * 0.7f);
        // Keeps the newest 14 points, so the trail has a bounded length and its tail moves up
        // behind the arrow.
        if (t->positions.size() > 14) t->positions.erase(t->positions.begin());
    }
}

Quat Player::AimRotation(Vec2 input) const {
    // The input runs from -1 to 1 on each axis, and each direction has its own limit. With upMax
    // at 60 an input.y of 0.5 takes 30 degrees off the rest pitch; with rightMax at 80 an input.x
    // of -0.25 takes 20 off the rest yaw.
    float p = input.y > 0 ? upMax : downMax;
    float q = input.x > 0 ? leftMax : rightMax;
    Vec3 rest = mDefaultPose.EulerAngles();
    // No roll, whatever the rest pose carried.
    return Quat::Euler(rest.x - p * input.y, rest.y + q * input.x, 0);
}

void Player::Nock() {
    Arrow* a = GetArrow();
    GameObject* obj = arrow.Get();
    // An arrow that is flying or has hit must not be pulled back to the bow.
    if (!a || !obj || a->InFlight() || a->HitFlg()) return;
    // The nock rides on the string: the arrow moves back as far as the string bone does,
    // in the bow's own axes.
    Vec3 pull;
    if (GameObject* bone = genBone.Get()) {
        Vec3 local = bone->GetTransform().LocalPosition() - mDefaultGenPosition;
        GameObject* holder = bone->Parent();
        // The bone's shift is measured in its parent's space, so the parent's local rotation has
        // to be applied before it can be added to the arrow's own position.
        pull = holder ? holder->GetTransform().LocalRotation() * local : local;
    }
    obj->GetTransform().SetLocalPosition(a->DefaultPosition() + pull);
    obj->GetTransform().SetLocalRotation(a->DefaultPose());
}

Arrow* Player::GetArrow() const {
    GameObject* obj = arrow.Get();
    return obj ? obj->GetComponent<Arrow>() : nullptr;
}

void Player::ShotArrow() {
    Arrow* a = GetArrow();
    GameObject* obj = arrow.Get();
    if (!a || !obj) return;
    // Has to come before the force below: it detaches the arrow, makes the body movable and clears
    // its velocity.
    a->ShotInit();
    if (GameObject* bone = genBone.Get())
        bone->GetTransform().SetLocalPosition(mDefaultGenPosition);
    Show(gen, true);
    if (LineRenderer* t = trail.Get()) t->visible = true;
    Show(AimPointer, false);
    if (auto* body = obj->GetComponent<Rigidbody>()) {
        body->SetAngularVelocity({});
        // ShotInit has already stored the starting point, so the arrow's first hit ray also covers
        // this small step forward.
        obj->GetTransform().Translate(obj->GetTransform().Forward() * 0.1f);
        body->ResetSweep();
        body->AddForce(obj->GetTransform().Forward() * arrowPower, ForceMode::VelocityChange);
    }
    SetChase(false);
    if (auto* sound = SoundManager::Instance()) sound->PlaySE("ArrowShot");
}

void Player::SetArrowPose() {
    if (Arrow* a = GetArrow()) a->SetHitEndPose();
}

void Player::HideArrow() {
    // Hides only an arrow still on the bow; one that is flying or stuck stays visible.
    if (Arrow* a = GetArrow(); a && !a->InFlight() && !a->HitFlg()) Show(arrow, false);
}

Vec3 Player::FrontDirect() const {
    Vec3 f = Horizontal(mDefaultPose * Vec3::Forward());
    // A rest pose that looks straight up or down leaves almost nothing horizontal to normalize, so
    // the world's forward stands in.
    return f.SqrLength() > 1e-8f ? f.Normalized() : Vec3::Forward();
}

// Prepares the archer for the next shot, and also undoes a draw that was let go too early. It does
// not touch the state, which the caller sets.
void Player::WaitInit() {
    Started();
    // Clears the hit flag and stops the body, without which Nock at the end would return early.
    if (Arrow* a = GetArrow()) a->WaitInit();
    Show(arrow, true);
    Show(gen, true);
    Show(AimPointer, false);
    if (GameObject* bone = genBone.Get())
        bone->GetTransform().SetLocalPosition(mDefaultGenPosition);
    mDrawBowCount = 0;
    if (LineRenderer* t = trail.Get()) {
        t->visible = false;
        t->positions.clear();
    }
    Game* game = Game::Instance();
    // In a score attack the archer keeps facing where the last shot went and only pitch and roll
    // return to rest: with a rest yaw of 10 and a present yaw of 35, it stays at 35. On other
    // courses the whole rest pose comes back.
    if (game && game->CourseInfo().ClassType() == ClassType::ScoreAttack) {
        Vec3 now = GetTransform().Rotation().EulerAngles();
        Vec3 rest = mDefaultPose.EulerAngles();
        GetTransform().SetRotation(Quat::Euler(rest.x, now.y, rest.z));
    } else {
        GetTransform().SetRotation(mDefaultPose);
    }
    lookAtPos = {};
    SetChase(true);
    mShotAfterCount = 0;
    if (auto* map = MapObjectManager::Instance()) map->ResumeMoveAll();
    if (MainGUI* gui = TheMainGUI()) gui->VanishStandRadyObj(true);
    Nock();
}

// --- PlayerManager ---

Player* PlayerManager::GetPlayer() const {
    GameObject* o = playerObj.Get();
    return o ? o->GetComponent<Player>() : nullptr;
}

// --- Arrow ---

void Arrow::Started() {
    // The values are local to the bow, so they must be taken before the first shot detaches the
    // arrow.
    if (mStarted) return;
    mStarted = true;
    mDefaultPosition = GetTransform().LocalPosition();
    mDefaultPose = GetTransform().LocalRotation();
    mDefaultScale = GetTransform().LocalScale();
    mDefaultParent = Object().Parent();
}

void Arrow::OnStart() {
    Started();
}

Rigidbody* Arrow::Body() const {
    return Object().GetComponent<Rigidbody>();
}

bool Arrow::InFlight() const {
    Rigidbody* b = Body();
    // Flight has no flag of its own: a body that is not kinematic is flying. Making it kinematic
    // is therefore what ends the flight for the other methods.
    return b && !b->IsKinematic();
}

Vec3 Arrow::BowLength() const {
    return mDefaultPosition * -GetTransform().LocalScale().z;
}

void Arrow::WaitInit() {
    Started();
    yure = false;
    wait = true;
    if (Rigidbody* b = Body()) {
        b->SetVelocity({});
        b->SetKinematic(true);
    }
    mHitObject.Reset();
    mHitFlg = false;
    // The parent comes first, because the saved position, rotation and scale are relative to it.
    // After a hit the arrow may still hang on a target.
    Object().SetParent(mDefaultParent.Get(), false);
    GetTransform().SetLocalPosition(mDefaultPosition);
    GetTransform().SetLocalRotation(mDefaultPose);
    GetTransform().SetLocalScale(mDefaultScale);
    if (Rigidbody* b = Body()) b->ResetSweep();
}

void Arrow::ShotInit() {
    Started();
    mHitFlg = false;
    // Without a parent the arrow is not carried along by the archer's follow-through.
    Object().SetParent(nullptr, true);
    if (Rigidbody* b = Body()) {
        b->SetKinematic(false);
        b->SetVelocity({});
        b->ResetSweep();
    }
    mShotPose = GetTransform().Rotation();
    // The heading is fixed at launch. OnUpdate keeps turning the arrow, and a wind measured from
    // that would change direction during the flight.
    mShotYaw = mShotPose.EulerAngles().y;
    // Two copies of the launch point: emOldPos gives the heading in OnUpdate, mOldPos the start of
    // the hit ray in OnLateUpdate. Each moves on at its own time.
    emOldPos = mOldPos = GetTransform().Position();
}

void Arrow::OnUpdate() {
    if (!InFlight() || mHitFlg) return;
    Vec3 pos = GetTransform().Position();
    Vec3 moved = pos - emOldPos;
    // Turns the arrow along its path. A frame without movement has no direction, so the old
    // rotation stays.
    if (moved.SqrLength() > 1e-10f) GetTransform().SetRotation(Quat::LookRotation(moved));
    emOldPos = pos;
    // An arrow that has dropped below -2 ends as a miss, so the shot cannot go on for ever under
    // the course.
    if (pos.y < -2) HitTarget(nullptr, pos);
}

void Arrow::OnFixedUpdate() {
    if (!InFlight() || mHitFlg) return;
    auto* sm = StageManager::Instance();
    if (!sm) return;
    // The wind pushes in every physics step, so the drift does not depend on the frame rate.
    Quat r =
        Quat::AngleAxis(mShotYaw, Vec3::Up()) * Quat::AngleAxis(sm->NowWindDirect(), Vec3::Up());
    // Wind angle 0 pushes to the right of the launch heading, and both turns are about the
    // vertical, so they add up: a shot yaw of 30 and a wind angle of 90 turn the push by 120
    // degrees.
    if (Rigidbody* b = Body())
        b->AddForce(r * (Vec3::Right() * sm->NowWindPower()), ForceMode::Acceleration);
}

void Arrow::OnLateUpdate() {
    auto* pm = PlayerManager::Instance();
    Player* p = pm ? pm->GetPlayer() : nullptr;
    if (!p || mHitFlg || !InFlight()) return;
    Player::State s = p->NowState();
    if (s != Player::State::Shot && s != Player::State::HitResult && s != Player::State::Result)
        return;
    auto& world = GetEngine().GetSystem<PhysicsWorld>();
    Vec3 pos = GetTransform().Position();
    // The whole stretch since the last frame is tested, not just the present point. At 100 units a
    // second a 0.02 s frame covers 2 units, enough to jump over a thin target.
    Vec3 path = pos - mOldPos;
    float len = path.Length();
    if (len > 1e-6f) {
        RaycastHit hit;
        Vec3 dir = path / len;
        // If nothing is met going forwards, the same stretch is tried backwards from its new end.
        if (world.Raycast(mOldPos, dir, len, hit)) {
            HitTarget(hit.collider, hit.point);
        } else if (world.Raycast(pos, -dir, len, hit)) {
            HitTarget(hit.collider, hit.point);
        }
    }
    // Moves on even when HitTarget let the arrow pass beside the round face, so the next ray
    // starts behind this stretch.
    mOldPos = GetTransform().Position();
    // HitTarget sets the flag only when it ended the shot; otherwise the arrow may still have left
    // the course.
    if (mHitFlg) return;
    auto* map = MapObjectManager::Instance();
    if (!map) return;
    float d = PlayerDistance();
    if (IsCourseOut(d, map->MostFarObj(), map->MostNearObj(), courseOutDistance,
                    map->VisualFieldChack(Object(), viewAngle)))
        HitTarget(nullptr, pos);
}

void Arrow::OnTrigger(const Contact& c) {
    // Targets are left to the rays in OnLateUpdate, since scoring needs the point of the hit and
    // none is passed here.
    if (c.other && c.other->Tag() != "Target") HitTarget(c.other, {});
}

void Arrow::HitTarget(Collider* collider, Vec3 hitPoint) {
    Rigidbody* body = Body();
    // The first hit decides the shot. A later contact can only stop a body that is still moving.
    if (mHitFlg) {
        if (body && !body->IsKinematic() && collider) body->SetKinematic(true);
        return;
    }
    Game* game = Game::Instance();
    // No collider means the arrow fell too low or left the course: a miss with nothing to stick
    // to.
    if (!collider) {
        SetChase(false);
        if (game) game->HitMiss();
        if (body) body->SetKinematic(true);
        CommonEnd(nullptr, 0);
        return;
    }
    GameObject& other = collider->Object();
    Target* target = other.GetComponent<Target>();
    if (!target || !target->IsActive()) {
        Object().SetParent(&other, true);
        SetChase(false);
        if (game) game->HitMiss();
        if (body) body->SetKinematic(true);
        GetTransform().SetPosition(hitPoint);
        mHitObject = &other;
        CommonEnd(nullptr, 0);
        return;
    }
    auto* box = other.GetComponent<BoxCollider>();
    Transform& t = other.GetTransform();
    Vec3 c = t.Position() + t.Rotation() * (box ? box->center : Vec3{});
    // Measured across the face only: the depth at which the ray met the box is no distance
    // from the centre.
    Vec3 off = c - hitPoint;
    Vec3 normal = t.Forward();
    off -= normal * Dot(off, normal);
    // The offset is doubled to be compared with the full width of the face: 0.1 off centre gives
    // 0.2, against a width of 1 for a box size of 2 at scale 0.5.
    float m = (off * 2).Length();
    float w = (box ? box->size.x : 1) * t.LocalScale().x;
    int ring = RingOf(m, w);
    if (ring == 0) {
        // Through the box's corner, beside the round face: it flies on, and whatever it
        // meets next decides the shot.
        return;
    }
    if (ring == 10 && game) game->HitCenter();
    // As a child of the target the arrow goes along when the target moves or falls.
    Object().SetParent(&other, true);
    GetTransform().SetPosition(hitPoint);
    mHitObject = &other;
    if (game) game->AddHitTarget();
    target->AddHitCount();
    if (GameObject* camObj = arrowCamera.Get()) {
        if (auto* cam = camObj->GetComponent<ArrowCamera>()) {
            cam->SetLookTarget(&other);
            cam->SetChaseTarget(&other);
            cam->SetAddCenter(t.Rotation() * (box ? box->center : Vec3{}));
        }
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySE("ArrowHit");
    // The cast cuts off fractions: ring 7 at a magnification of 1.5 is 10.5 and scores 10.
    int32_t points = int32_t(target->PointMagnification() * float(ring));
    if (body) body->SetKinematic(true);
    // Handed to CommonEnd through the field, which reports it in the event and then clears it.
    mLastRing = ring;
    CommonEnd(target, points);
}

// Every hit and miss that ends a shot comes through here. The flag is set first, which stops the
// arrow's updates and turns away further hits.
void Arrow::CommonEnd(Target* target, int32_t points) {
    mHitFlg = true;
    auto* sm = StageManager::Instance();
    GetEngine()
        .Events()
        .Emit("hit")
        .Str("target", target ? target->Object().Name() : "")
        .Int("ring", target ? mLastRing : 0)
        .Int("points", points)
        .Bool("miss", target == nullptr)
        .Bool("counted", sm && !sm->TimeOverFlg())
        .Nums("at", {GetTransform().Position().x, GetTransform().Position().y,
                     GetTransform().Position().z});
    mLastRing = 0;
    if (target == nullptr) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySE("Miss");
    }
    // The manager learns of the result before the flow starts its sequence, which later has the
    // targets updated.
    if (auto* map = MapObjectManager::Instance()) map->HitTarget(target);
    if (StageFlow* flow = TheFlow()) flow->HitTargetCommon(points);
    yure = true;
    wait = false;
}

void Arrow::SetHitEndPose() {
    // Turns and pushes the arrow on from its present pose, so it must be called once per hit; a
    // second call would sink it further.
    GetTransform().Rotate(hitRottion);
    GetTransform().Translate(GetTransform().Forward() * depressionLength);
    mHitPose = GetTransform().Rotation();
}

float Arrow::PlayerDistance() const {
    auto* pm = PlayerManager::Instance();
    Player* p = pm ? pm->GetPlayer() : nullptr;
    if (!p) return 0;
    Vec3 off = Horizontal(GetTransform().Position() - p->GetTransform().Position());
    // Counts only the distance ahead of the archer's rest direction: 10 ahead and 3 to the side
    // gives 10, and a point behind is negative. Height is left out.
    return Dot(off, p->FrontDirect());
}

// --- AnalogKey ---

void AnalogKey::OnCreate() {
    if (Button* b = analogKey.Get()) b->OnPress([this] { Press(); }, this);
    const Input& in = GetEngine().GetInput();
    screenSize = {float(in.ScreenWidth() / 2), float(in.ScreenHeight() / 2)};
    if (GameObject* knob = analogKey.Get() ? &analogKey.Get()->Object() : nullptr)
        startPoint = knob->GetTransform().LocalPosition();
    float pad = 0, knob = 0;
    if (Sprite* s = analogPad.Get()) pad = s->Bounds().size.Length() / 2;
    if (Sprite* s = baundingSize.Get()) knob = s->Bounds().size.Length() / 2;
    // Both radii are half the diagonal of the sprite's bounds, so a 60 by 80 pad counts 50. With a
    // knob of 20 the knob may travel 30. The lower limit of 1 protects the divisions by this
    // radius.
    maxMoveRadius = pad - knob > 1 ? pad - knob : 1;
    sqrMaxMoveRadius = maxMoveRadius * maxMoveRadius;
}

void AnalogKey::OnDestroy() {}

Vec2 AnalogKey::Position() const {
    Button* b = analogKey.Get();
    if (!b) return {};
    Vec3 p = b->GetTransform().LocalPosition();
    return {p.x, p.y};
}

Vec2 AnalogKey::ScreenCentre() const {
    Sprite* pad = analogPad.Get();
    if (!pad) return {};
    Vec3 c = pad->GetTransform().Position();
    return {c.x, c.y};
}

void AnalogKey::Press() {
    // A second press during a touch is ignored; FinishTouch opens the way again.
    if (touchFlg) return;
    touchFlg = true;
    StartSequence("UpdateChaseTouchPoint", &AnalogKey::UpdateChaseTouchPoint);
    if (StageFlow* flow = TheFlow()) flow->TouchStartCommon();
}

Sequence AnalogKey::UpdateChaseTouchPoint() {
    for (;;) {
        const Input& in = GetEngine().GetInput();
        auto* pm = PlayerManager::Instance();
        Player* p = pm ? pm->GetPlayer() : nullptr;
        Button* b = analogKey.Get();
        Sprite* pad = analogPad.Get();
        // The knob stays put until the bow is fully drawn. Before that the flow still gets its
        // position every frame.
        if (p && b && pad && p->NowState() == Player::State::StandReady) {
            // The knob follows the finger about the pad's centre, in the pad's own units.
            Vec2 touch = in.TouchCount() > 0 ? in.Touches()[0].position : in.PointerPosition();
            Vec3 centre = pad->GetTransform().Position();
            float scale = pad->GetTransform().LossyScale().x;
            if (!(scale > 0)) scale = 1;
            Vec2 local = Vec2(touch.x - centre.x, touch.y - centre.y) / scale;
            float sq = local.x * local.x + local.y * local.y;
            // Beyond the rim the knob keeps the finger's direction: a touch at (30, 40) with a
            // radius of 25 is halved to (15, 20).
            if (sq > sqrMaxMoveRadius) local = local * (maxMoveRadius / std::sqrt(sq));
            b->GetTransform().SetLocalPosition({local.x, local.y, startPoint.z});
        }
        if (StageFlow* flow = TheFlow()) flow->TouchUpdateCommon(Position() / maxMoveRadius);
        // Checked after the aim was passed on, so the shot uses the knob's last position.
        if (in.PointerHeld() || in.TouchCount() > 0) {
            co_await WaitFrame{};
        } else {
            FinishTouch();
            co_return;
        }
    }
}

void AnalogKey::EndTouch() {
    // Stopped first, so the sequence cannot finish the same touch a second time.
    StopSequence("UpdateChaseTouchPoint");
    FinishTouch();
}

void AnalogKey::FinishTouch() {
    if (Button* b = analogKey.Get()) b->GetTransform().SetLocalPosition({0, 0, -1});
    if (MainGUI* gui = TheMainGUI()) gui->SetIconSprite(MainGUI::Icon::Arrow);
    if (StageFlow* flow = TheFlow()) flow->TouchEndCommon();
    // Cleared last, so a press arriving while the flow handles the release is still ignored.
    touchFlg = false;
}

// --- BallSpinController ---

void BallSpinController::Press() {
    // Taking the start here keeps the first step from counting the way from the previous touch.
    mLastTouch = GetEngine().GetInput().PointerPosition();
    if (Rigidbody* b = ball.Get()) b->WakeUp();
    StartSequence("Spin", &BallSpinController::Spin);
}

void BallSpinController::Release() {
    // Ends the finger's influence only; the ball keeps the spin it has.
    StopSequence("Spin");
}

void BallSpinController::StopBallModel() {
    if (Rigidbody* b = ball.Get()) {
        b->SetVelocity({});
        b->SetAngularVelocity({});
        b->Sleep();
    }
}

Sequence BallSpinController::Spin() {
    for (;;) {
        Vec2 now = GetEngine().GetInput().PointerPosition();
        Vec2 d = now - mLastTouch;
        mLastTouch = now;
        float dt = float(GetEngine().GetTime().deltaTime);
        // Each frame adds to the spin, so a steady drag builds it up. A drag of 10 to the right at
        // speed 2 and 0.02 s changes the y spin by -0.4.
        if (Rigidbody* b = ball.Get())
            b->SetAngularVelocity(b->AngularVelocity() +
                                  Vec3(d.y * ballRotateSpeed * dt, -d.x * ballRotateSpeed * dt, 0));
        co_await WaitFrame{};
    }
}

}  // namespace darts::course
