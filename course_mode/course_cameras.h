#pragma once
// The course's two cameras, the one behind the archer that zooms in while the bow is drawn
// and the one that looks at the target an arrow hit, and the manager that switches them.
// (The match has a camera object of the same name; these classes live in the course's own
// namespace.)
#include "core/singleton.h"
#include "darts/camera_base.h"

namespace darts::course {

class PlayerCamera : public CameraBase {
public:
    enum class StateType { StandReady = 0 };

    Vec3 rotationOffset, positionOffset, drowBowPositionOffset, lookAtOffset;
    float fildeView = 30;
    float heightDamping = 8, rotationChaseSpeed = 8;
    Weak<GameObject> chaseTarget;

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void UpdateImmediately() override;

    void SetLookTarget(GameObject* o) { mLookTarget = o; }
    StateType State() const { return mState; }
    void SetState(StateType s) { mState = s; }
    bool ChaseFlg() const { return mChaseFlg; }

private:
    bool Ready() const;
    Weak<GameObject> mLookTarget;
    Vec3 mDefaultPose;
    StateType mState = StateType::StandReady;
};

class ArrowCamera : public CameraBase {
public:
    Vec3 rotationOffset, positionOffset, lookAtOffset;

    void OnCreate() override;
    void OnLateUpdate() override;
    void UpdateImmediately() override;

    void SetChaseTarget(GameObject* o) { chaseTarget = o; }
    void SetLookTarget(GameObject* o) { lookTarget = o; }
    void SetAddCenter(Vec3 v) { mAddCenter = v; }

private:
    Weak<GameObject> chaseTarget, lookTarget;
    Vec3 mAddCenter;
};

class StageCameraManager : public Singleton<StageCameraManager> {
public:
    enum class CameraType { PlayerCamera = 0, ArrowCamera = 1, Num = 2 };

    void RegisterCamera(CameraType type, CameraBase* camera);
    void ChangeCamera(CameraType type);
    void UpdateImmediately(CameraType type);
    bool IsCameraActive(CameraType type) const;
    CameraBase* GetCameraBase(CameraType type) const;
    void ChangePlayerCameraState(PlayerCamera::StateType state);
    bool isCompletePreparation() const;
    void SetChaseFlg(bool flag);
    CameraType CurrentType() const { return mCurrentCamera; }

private:
    Weak<CameraBase> mCamera[int(CameraType::Num)];
    CameraType mCurrentCamera = CameraType::PlayerCamera;
};

}  // namespace darts::course
