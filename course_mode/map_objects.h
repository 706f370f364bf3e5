/*
 * Declares the movable side of a post: sliding objects, hinged targets and the manager that holds
 * both. A target's state decides whether an arrow can score on it, and the arrow reports its
 * result to the manager, null for a miss. When the stage returns to waiting it calls
 * ActiveTargetUpdate, so a hit is recorded first and acted on later.
 */
#pragma once
// The course's targets on their hinges, the manager that decides which of them stand up (in
// order, at random or in timed waves) and how far they reach, and the objects that slide.
#include <limits>
#include <vector>

#include "core/singleton.h"
#include "platform/math.h"
#include "platform/tween/tween.h"

namespace darts::course {

class MoveObj : public Component {
public:
    LoopType loopType = LoopType::Loop;
    EaseType easeType = EaseType::Linear;
    Vec3 moveTo;
    float moveTime = 1;

    void OnStart() override;
    void StartMove();
    void EndMove();
    void PauseMove();
    void ResumeMove();

private:
    bool mStarted = false;
};

class Target : public Component {
public:
    enum class State { Wait = 0, GetUp = 1, BreakDown = 2, Active = 3 };

    State state = State::Active;
    float wakeUpTime = 1;
    float wakeUpRotation = -90;
    float pointMagnification = 1;
    int hitDownNum = 2;

    void OnStart() override;
    void OnUpdate() override;

    // Takes the poses once; the manager calls it before it lowers the targets.
    void Init();
    void GetUpTarget();
    void BreakDownTarget();
    void StopMove();
    void AddHitCount();
    // A target scores from the moment it starts to rise. In Wait or BreakDown, Arrow::HitTarget
    // treats it like a wall: the arrow sticks and the shot is a miss.
    bool IsActive() const { return state == State::GetUp || state == State::Active; }
    float PointMagnification() const { return pointMagnification; }
    int HitCount() const { return mHitCount; }
    // Comes from a weak reference, so callers must be ready for null.
    GameObject* Hinge() const { return mParentTransform.Get(); }

private:
    void RestoreOwnPose();
    bool mInit = false;
    float mTimeCount = 0;
    Quat mParentGetUpPose, mParentBreakDownPose;
    Weak<GameObject> mParentTransform;
    Quat mDefaultPose;
    Vec3 mDefaultPosition;
    Weak<MoveObj> mMoveObj;
    int mHitCount = 0;
};

class MapObjectManager : public Singleton<MapObjectManager> {
public:
    enum class TargetActivType { None = 0, Oder = 1, Random = 2, Time = 3 };

    TargetActivType activeType = TargetActivType::None;
    std::vector<Weak<Target>> targetOder, targetNear, targetMedium, targetDistant;
    bool oderLoopFlg = false;
    int ramdomNum = 1;
    float timePunctuation = 10;

    void OnStart() override;
    void OnUpdate() override;

    // Only remembers the target. A miss passes null and so replaces the target of the previous
    // shot.
    void HitTarget(Target* target) { mHitTarget = target; }
    void ActiveTargetUpdate();
    void ChangeTargetTime();
    void GetUpRandom(const std::vector<Weak<Target>>& targets);
    void AllBreakDown();
    bool IsAllDown() const;
    int ActiveCount() const;
    bool VisualFieldChack(const GameObject& obj, float viewAngle) const;
    float MostFarObj() const { return mMostFarObj; }
    float MostNearObj() const { return mMostNearObj; }
    int OderCounter() const { return mOderCounter; }
    int ElapsedCount() const { return elapsedCount; }
    const std::vector<Target*>& Targets() const { return targetChild; }

    void StartMoveAll();
    void EndMoveAll();
    void PauseMoveAll();
    void ResumeMoveAll();

private:
    void Collect();
    int ActiveCountOf(const std::vector<Weak<Target>>& list) const;
    std::vector<MoveObj*> targetMoveChild;
    // Plain pointers, unlike the weak lists above: they do not notice when a target is destroyed,
    // so whoever destroys one must also keep this list right.
    std::vector<Target*> targetChild;
    bool mCollected = false;
    int mOderCounter = 0;
    float mTimeCounter = 0;
    int elapsedCount = 0;
    float mMostFarObj = 0;
    // Infinity is the start value for a minimum: any finite distance compared with it is smaller.
    float mMostNearObj = std::numeric_limits<float>::infinity();
    Weak<Target> mHitTarget;
};

}  // namespace darts::course
