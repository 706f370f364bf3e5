/*
 * Raises and lowers a post's targets and runs their sliding. A Target tips its parent hinge
 * between a standing and a fallen pose, and its state follows the swing from Wait through GetUp to
 * Active and back through BreakDown. MapObjectManager gathers the targets and sliders once, then
 * chooses who stands by activeType: OnUpdate runs the timed waves and random refills, while
 * ActiveTargetUpdate answers a hit. Init has to record the poses before a hinge is tipped, so
 * raising and lowering both call it first.
 */
#include "course_mode/map_objects.h"

#include <cmath>

#include "core/game.h"
#include "course_mode/player.h"
#include "course_mode/stage_manager.h"
#include "platform/engine.h"

namespace darts::course {

namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Compared with a tolerance, since rotations built by multiplication seldom match to the last bit.
bool SamePose(Quat a, Quat b) {
    return AngleBetween(a, b) < 1e-3f;
}

}  // namespace

// --- MoveObj ---

void MoveObj::OnStart() {
    if (mStarted) return;
    mStarted = true;
    StartMove();
}

void MoveObj::StartMove() {
    // The offset counts from where the object is now, so a start from a shifted place also shifts
    // the end point.
    Vec3 from = GetTransform().LocalPosition();
    Vec3 to = from;
    bool any = false;
    if (moveTo.x != 0) to.x += moveTo.x, any = true;
    if (moveTo.y != 0) to.y += moveTo.y, any = true;
    if (moveTo.z != 0) to.z += moveTo.z, any = true;
    if (!any) return;
    TweenParams p;
    p.duration = moveTime;
    p.ease = easeType;
    p.loop = loopType;
    p.local = true;
    p.name = "MoveObj";
    // An earlier slide of the same name is ended first, or two tweens would pull at one object.
    Tween::Stop(&Object(), "MoveObj");
    Tween::MoveTo(&Object(), to, p);
}

void MoveObj::EndMove() {
    Tween::Stop(&Object());
}

void MoveObj::PauseMove() {
    Tween::Pause(&Object());
}

void MoveObj::ResumeMove() {
    Tween::Resume(&Object());
}

// --- Target ---

void Target::Init() {
    // Several paths call this, and a second run on a tipped hinge would record the fallen pose as
    // the standing one.
    if (mInit) return;
    mInit = true;
    mDefaultPose = GetTransform().LocalRotation();
    mDefaultPosition = GetTransform().LocalPosition();
    GameObject* hinge = Object().Parent();
    mParentTransform = hinge;
    if (!hinge) return;
    auto* pm = PlayerManager::Instance();
    if (GameObject* archer = pm ? pm->PlayerObj() : nullptr) {
        Vec3 a = archer->GetTransform().Position();
        // The archer's point is brought to the hinge's height, so the hinge turns to face him
        // without leaning.
        a.y = hinge->GetTransform().Position().y;
        hinge->GetTransform().LookAt(a);
    }
    mParentGetUpPose = hinge->GetTransform().LocalRotation();
    // Multiplied on the right, the turn is about the hinge's own right axis, whichever way it
    // faces.
    mParentBreakDownPose = mParentGetUpPose * Quat::AngleAxis(-wakeUpRotation, Vec3::Right());
    hinge->GetTransform().SetLocalRotation(mParentGetUpPose);
    mMoveObj = hinge->GetComponent<MoveObj>();
}

void Target::OnStart() {
    Init();
}

// Puts back the local pose saved by Init, so that during a swing the target moves with its hinge
// alone.
void Target::RestoreOwnPose() {
    GetTransform().SetLocalRotation(mDefaultPose);
    GetTransform().SetLocalPosition(mDefaultPosition);
}

void Target::OnUpdate() {
    GameObject* hinge = mParentTransform.Get();
    if (!hinge || (state != State::GetUp && state != State::BreakDown)) return;
    mTimeCount += float(GetEngine().GetTime().deltaTime);
    // The swing ends on the recorded pose itself, not on a computed one, so SamePose recognises it
    // later and errors don't build up.
    if (mTimeCount >= wakeUpTime) {
        mTimeCount = wakeUpTime;
        state = state == State::GetUp ? State::Active : State::Wait;
        if (state == State::Active)
            hinge->GetTransform().SetLocalRotation(mParentGetUpPose);
        else
            hinge->GetTransform().SetLocalRotation(mParentBreakDownPose);
        RestoreOwnPose();
        return;
    }
    float f = wakeUpTime > 0 ? mTimeCount / wakeUpTime : 1;
    // Both swings start from a recorded pose. With wakeUpRotation 90 and wakeUpTime 0.5, a rising
    // hinge at 0.125 s has f 0.25 and is 22.5 degrees up from the fallen pose.
    Quat q = state == State::GetUp
                 ? mParentBreakDownPose * Quat::AngleAxis(wakeUpRotation * f, Vec3::Right())
                 : mParentGetUpPose * Quat::AngleAxis(-wakeUpRotation * f, Vec3::Right());
    hinge->GetTransform().SetLocalRotation(q);
    RestoreOwnPose();
}

// A hinge that already stands, or a target with no hinge, becomes Active at once without a swing.
void Target::GetUpTarget() {
    Init();
    GameObject* hinge = mParentTransform.Get();
    if (hinge && !SamePose(hinge->GetTransform().LocalRotation(), mParentGetUpPose)) {
        state = State::GetUp;
        mTimeCount = 0;
    } else {
        state = State::Active;
    }
}

void Target::BreakDownTarget() {
    Init();
    GameObject* hinge = mParentTransform.Get();
    if (hinge && !SamePose(hinge->GetTransform().LocalRotation(), mParentBreakDownPose)) {
        state = State::BreakDown;
        mTimeCount = 0;
    } else {
        state = State::Wait;
    }
    // The next rise starts with no hits against it.
    mHitCount = 0;
}

void Target::StopMove() {
    if (MoveObj* m = mMoveObj.Get()) m->PauseMove();
}

// Hits bring a target down here in ScoreAttack only. The Active test keeps a further hit from
// restarting a fall; with hitDownNum 3 the third hit lowers it.
void Target::AddHitCount() {
    ++mHitCount;
    Game* game = Game::Instance();
    if (game && game->CourseInfo().ClassType() == StageSelectTypes::ClassType::ScoreAttack &&
        mHitCount >= hitDownNum && state == State::Active)
        BreakDownTarget();
}

// --- MapObjectManager ---

void MapObjectManager::Collect() {
    // May be called before OnStart by AllBreakDown or StartMoveAll; the flag keeps the lists from
    // being gathered twice.
    if (mCollected) return;
    mCollected = true;
    Object().GetComponentsInChildren(targetMoveChild, true);
    Object().GetComponentsInChildren(targetChild, true);
    for (Target* t : targetChild) t->Init();
}

void MapObjectManager::OnStart() {
    Collect();
    Vec3 f = Vec3::Forward(), p;
    auto* pm = PlayerManager::Instance();
    if (Player* player = pm ? pm->GetPlayer() : nullptr) {
        f = player->FrontDirect();
        p = Flat(player->GetTransform().Position());
    }
    for (Target* t : targetChild) {
        // Distance along the archer's front, not straight to the target: one 30 ahead and 40 to
        // the side counts as 30, not 50.
        float d = Dot(Flat(t->GetTransform().Position()) - p, f);
        if (d > mMostFarObj) mMostFarObj = d;
        if (d < mMostNearObj) mMostNearObj = d;
    }
    switch (activeType) {
        case TargetActivType::Time:
            AllBreakDown();
            if (auto* sm = StageManager::Instance()) mTimeCounter = sm->NowLimit();
            ChangeTargetTime();
            break;
        case TargetActivType::Random:
            AllBreakDown();
            break;
        case TargetActivType::Oder:
            // Lowering has only set states so far. If the first target's hinge still stands,
            // GetUpTarget makes it Active again with no swing.
            AllBreakDown();
            if (!targetOder.empty())
                if (Target* t = targetOder.front().Get()) t->GetUpTarget();
            break;
        case TargetActivType::None:
            break;
    }
}

void MapObjectManager::OnUpdate() {
    if (activeType == TargetActivType::Time) {
        auto* sm = StageManager::Instance();
        float now = sm ? sm->NowLimit() : 0;
        // The limit counts down: from 60 with timePunctuation 10, the next wave comes once it is
        // below 50. It comes sooner if every target has finished falling, as one still in
        // BreakDown is not yet down.
        if (mTimeCounter - now > timePunctuation || IsAllDown()) {
            mTimeCounter = now;
            ChangeTargetTime();
        }
    } else if (activeType == TargetActivType::Random && !targetOder.empty()) {
        // One try a frame: a pick that is already standing waits for the next frame.
        if (ActiveCountOf(targetOder) < ramdomNum) {
            int i = GetEngine().Rng().RangeInclusive(0, int(targetOder.size()) - 1);
            Target* t = targetOder[size_t(i)].Get();
            if (t && t->state == Target::State::Wait) t->GetUpTarget();
        }
    }
}

void MapObjectManager::ActiveTargetUpdate() {
    Target* hit = mHitTarget.Get();
    if (!hit) return;
    if (activeType == TargetActivType::Oder) {
        hit->BreakDownTarget();
        ++mOderCounter;
        // With three targets, the third hit brings the counter to 3: looping wraps it to 0,
        // otherwise it stays there and no further target rises.
        if (mOderCounter >= int(targetOder.size())) {
            if (!oderLoopFlg) {
                mOderCounter = int(targetOder.size());
                mHitTarget.Reset();
                return;
            }
            mOderCounter = 0;
        }
        if (Target* t = targetOder[size_t(mOderCounter)].Get()) t->GetUpTarget();
    } else if (activeType == TargetActivType::Random) {
        int guard = 0;
        // Replacements rise before the hit target falls, hence the + 1 for the one still standing.
        // It can't be picked as its own replacement, since only Wait targets are. The guard ends
        // the search after 1000 tries when too few are waiting.
        while (ActiveCountOf(targetOder) < ramdomNum + 1 && guard++ < 1000) {
            int i = GetEngine().Rng().RangeInclusive(0, int(targetOder.size()) - 1);
            Target* t = targetOder[size_t(i)].Get();
            if (t && t->state == Target::State::Wait) t->GetUpTarget();
        }
        hit->BreakDownTarget();
    }
    // Cleared so that one hit is answered once.
    mHitTarget.Reset();
}

// The first three waves raise one near, one medium and one distant target in turn; later waves
// raise one of each group.
void MapObjectManager::ChangeTargetTime() {
    AllBreakDown();
    if (elapsedCount == 0) {
        GetUpRandom(targetNear);
    } else if (elapsedCount == 1) {
        GetUpRandom(targetMedium);
    } else if (elapsedCount == 2) {
        GetUpRandom(targetDistant);
    } else {
        GetUpRandom(targetNear);
        GetUpRandom(targetMedium);
        GetUpRandom(targetDistant);
    }
    ++elapsedCount;
}

void MapObjectManager::GetUpRandom(const std::vector<Weak<Target>>& targets) {
    if (targets.empty()) return;
    int pick = GetEngine().Rng().RangeInclusive(0, int(targets.size()) - 1);
    for (size_t i = 0; i < targets.size(); ++i) {
        Target* t = targets[i].Get();
        // A lost target keeps its index, so if the pick falls on it this group raises none.
        if (!t) continue;
        if (int(i) == pick)
            t->GetUpTarget();
        else
            t->BreakDownTarget();
    }
}

void MapObjectManager::AllBreakDown() {
    Collect();
    for (Target* t : targetChild) t->BreakDownTarget();
}

bool MapObjectManager::IsAllDown() const {
    for (Target* t : targetChild)
        if (t->state != Target::State::Wait) return false;
    return true;
}

int MapObjectManager::ActiveCount() const {
    int n = 0;
    for (Target* t : targetChild) n += t->IsActive() ? 1 : 0;
    return n;
}

int MapObjectManager::ActiveCountOf(const std::vector<Weak<Target>>& list) const {
    int n = 0;
    for (const auto& w : list)
        if (Target* t = w.Get(); t && t->IsActive()) ++n;
    return n;
}

bool MapObjectManager::VisualFieldChack(const GameObject& obj, float viewAngle) const {
    Vec3 h = Flat(obj.GetTransform().Forward());
    // Looking straight up or down leaves no direction on the ground to measure from.
    if (h.SqrLength() < 1e-12f) return false;
    h = h.Normalized();
    for (Target* t : targetChild) {
        // Adding h * 2 views from 2 units behind obj, which narrows the angle to close targets:
        // one 2 ahead and 2 aside is at about 27 degrees instead of 45. viewAngle is the
        // half-angle in degrees.
        Vec3 v = Flat(t->GetTransform().Position() - obj.GetTransform().Position() + h * 2);
        if (v.SqrLength() < 1e-12f) return true;
        v = v.Normalized();
        // Rounding can push the dot product just past 1, where acos gives NaN and a target dead
        // ahead would be missed.
        float angle = std::acos(Clamp(Dot(v, h), -1.0f, 1.0f)) * 57.29578f;
        if (angle < viewAngle) return true;
    }
    return false;
}

// Gathers the sliders itself, so it works before OnStart; ending, pausing and resuming act on
// those already gathered.
void MapObjectManager::StartMoveAll() {
    Collect();
    for (MoveObj* m : targetMoveChild) m->StartMove();
}

void MapObjectManager::EndMoveAll() {
    for (MoveObj* m : targetMoveChild) m->EndMove();
}

void MapObjectManager::PauseMoveAll() {
    for (MoveObj* m : targetMoveChild) m->PauseMove();
}

void MapObjectManager::ResumeMoveAll() {
    for (MoveObj* m : targetMoveChild) m->ResumeMove();
}

}  // namespace darts::course
