#pragma once
// The throw camera. The match controller calls it every frame: while the player drags, it
// slides with the dart inside a small window (the cursor is its child, so this is what
// aims); on the opponent's turn it follows the opponent's dart; while a dart flies it rises
// and moves forward with it. A chase placement behind a target is kept for other modes.
#include <string>
#include <vector>

#include "darts/camera_base.h"
#include "platform/math.h"

namespace darts {

class Darts;

class DartsCamera : public CameraBase {
public:
    enum class Follow { None, Aim, Shot, Enemy };

    // Per camera type adjustments of the chase placement.
    struct CangeCameraData {
        std::string name;
        float addHeight = 0;
        float addRot = 0;  // degrees
        float addFar = 1;
        Vec3 addLookAt;  // y and z are used
    };

    // The aiming windows on the dart's position; outside them that axis stands still.
    static constexpr float WINDOW_MIN_Y = 2.15f;
    static constexpr float WINDOW_MAX_Y = 2.85f;
    static constexpr float WINDOW_X = 0.35f;

    // Where the aiming follow puts a camera at cameraLocal for a dart at dartLocal.
    static Vec3 AimFollow(Vec3 cameraLocal, Vec3 dartLocal, bool* upDownHit = nullptr,
                          bool* leftRightHit = nullptr);
    // The dart position (x, y) that makes the aiming follow put the camera at cameraLocal.
    static Vec2 AimDartFor(Vec3 cameraLocal);

    // Registers before the controller sets up, so it can read the starting position.
    void OnCreate() override;
    void OnStart() override;
    // The camera's own activation, called when it registers with the controller.
    void Activate() { isActive = true; }
    void SetActive(bool active) override;
    void UpdatePosition(Darts* darts);
    void UpdateShotCamera(Darts* darts);
    void UpdatePositionEnemy(Darts* darts);
    void UpdateImmediately() override;
    void UpdateImmediatelyAll();

    GameObject* MoveTarget() const { return mMoveTarget.Get(); }
    void SetMoveTarget(GameObject* o) { mMoveTarget = o; }
    GameObject* LookTarget() const { return mLookTarget.Get(); }
    void SetLookTarget(GameObject* o) { mLookTarget = o; }
    int CameraType() const { return mCameraType; }
    void SetCameraType(int t) { mCameraType = t; }
    void SetLock(bool flag) { isLock = flag; }
    bool IsLock() const { return isLock; }

    bool isActive = false;
    Follow follow = Follow::None;
    Darts* followed = nullptr;  // valid only during the frame it was set
    bool isUpDownHit = false;
    bool isLeftRightHit = false;
    float distance = 5;
    float height = 0.6f;
    float heightDamping = 2;
    Vec3 positionOffset;
    float lookAtHeight = 0;
    std::vector<CangeCameraData> CangeCameraDataList{CangeCameraData{}};

private:
    const CangeCameraData& Data() const;
    // Steps 1 to 4 of the chase placement; returns the wanted height.
    float ChasePlace();

    Weak<GameObject> mMoveTarget, mLookTarget;
    float mCurrentRotationAngle = 0;
    int mCameraType = 0;
    bool isLock = false;
};

}  // namespace darts
