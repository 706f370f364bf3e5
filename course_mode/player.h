#pragma once
// The archer and the arrow: drawing the bow, turning to aim, the shot, the arrow's flight in
// the wind and how a hit is found and scored; the aiming pad that drives them, and the small
// trackball control.
#include <string>

#include "core/singleton.h"
#include "platform/component.h"
#include "platform/math.h"

namespace darts {
class Collider;
class Rigidbody;
class LineRenderer;
class Button;
class Sprite;
}  // namespace darts

namespace darts::course {

class Arrow;
class MainGUI;

class Player : public Component {
public:
    enum class State { Wait = 0, DrawBow = 1, StandReady = 2, Shot = 3, HitResult = 4, Result = 5 };

    // Configured with the scene.
    Vec2 lookAtPos;
    float lookSpeed = 0.5f;
    Weak<GameObject> arrow;
    Weak<GameObject> gen, genBone;
    float genVanishPoint = 0.5f;
    float arrowPower = 100;
    float drawBowTime = 1;
    float drawBowMaxDistance = 0.4f;
    Vec3 shotAddRotation;
    float shotEndRotationCount = 1;
    Weak<GameObject> AimPointer;
    float leftMax = 80, rightMax = 80, upMax = 60, downMax = 40;
    Weak<LineRenderer> trail;
    // The string drawn from tip to tip through the string bone, in the bow's space.
    Weak<LineRenderer> bowString;
    Vec3 stringTop{0, 0.75f, -0.13f}, stringBottom{0, -0.75f, -0.13f};

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    State NowState() const { return mNowState; }
    void SetNowState(State s);
    static const char* StateName(State s);
    Vec2 LookAtpos() const { return lookAtPos; }
    void SetLookAtpos(Vec2 p) { lookAtPos = p; }
    float DrawBowPercent() const { return drawBowTime > 0 ? mDrawBowCount / drawBowTime : 1; }

    void WaitInit();
    void ShotArrow();
    void SetArrowPose();
    void HideArrow();
    // The archer's horizontal rest direction.
    Vec3 FrontDirect() const;
    // The rotation StandReady turns towards for an input.
    Quat AimRotation(Vec2 input) const;
    Quat DefaultPose() const { return mDefaultPose; }
    Arrow* GetArrow() const;

private:
    void Nock();
    void Started();

    bool mStarted = false;
    Quat mDefaultPose;
    Vec3 mDefaultGenPosition;
    State mNowState = State::Wait;
    float mDrawBowCount = 0;
    float mShotAfterCount = 0;
};

class PlayerManager : public Singleton<PlayerManager> {
public:
    Weak<GameObject> playerObj;
    GameObject* PlayerObj() const { return playerObj.Get(); }
    Player* GetPlayer() const;
};

class Arrow : public Component {
public:
    // Configured with the scene.
    float courseOutDistance = 1;
    float viewAngle = 30;
    Vec3 hitRottion;
    float depressionLength = 0.1f;
    Weak<GameObject> arrowCamera;
    // The animator's two switches.
    bool yure = false;
    bool wait = true;

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnTrigger(const Contact& c) override;

    Vec3 DefaultPosition() const { return mDefaultPosition; }
    Quat DefaultPose() const { return mDefaultPose; }
    Vec3 BowLength() const;
    bool HitFlg() const { return mHitFlg; }
    bool InFlight() const;
    GameObject* HitObject() const { return mHitObject.Get(); }

    void WaitInit();
    void ShotInit();
    void HitTarget(Collider* collider, Vec3 hitPoint);
    void SetHitEndPose();
    float PlayerDistance() const;

private:
    void Started();
    void CommonEnd(class Target* target, int32_t points);
    Rigidbody* Body() const;

    bool mStarted = false;
    bool mHitFlg = false;
    Vec3 emOldPos, mOldPos;
    Vec3 mDefaultPosition;
    Quat mDefaultPose;
    Vec3 mDefaultScale = Vec3::One();
    Weak<GameObject> mDefaultParent;
    Weak<GameObject> mHitObject;
    Quat mShotPose;
    Quat mHitPose;
    float mShotYaw = 0;
    int mLastRing = 0;
};

// The aiming pad's knob: a touch draws the bow, moving it aims, letting go shoots.
class AnalogKey : public Component {
public:
    Weak<Sprite> analogPad;
    Weak<Button> analogKey;
    Weak<Sprite> baundingSize;
    Weak<GameObject> mainGUI;

    // Ready as soon as the pad is shown: a touch in the pad's first frame already counts.
    void OnCreate() override;
    void OnDestroy() override;

    bool TouchFlg() const { return touchFlg; }
    float MaxMoveRadius() const { return maxMoveRadius; }
    Vec2 Position() const;
    // The screen point of the pad's centre, for scripts that aim through the real pad.
    Vec2 ScreenCentre() const;

    void Press();
    Sequence UpdateChaseTouchPoint();
    void EndTouch();

private:
    void FinishTouch();
    bool touchFlg = false;
    Vec2 screenSize;
    Vec3 startPoint;
    float maxMoveRadius = 1;
    float sqrMaxMoveRadius = 1;
};

// Spins a ball model under the finger.
class BallSpinController : public Component {
public:
    float ballRotateSpeed = 2;
    Weak<Rigidbody> ball;

    void Press();
    void Release();
    void StopBallModel();
    Sequence Spin();

private:
    Vec2 mLastTouch;
};

}  // namespace darts::course
