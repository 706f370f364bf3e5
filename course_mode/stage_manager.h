#pragma once
// One post of a target course: StageManager counts the limit down, picks the wind for each
// shot, adds up the points and judges the post's end; the pacing of a hit belongs to the
// course's flow (StandardFlow or ScoreAttackFlow, both StageFlow).
#include <array>
#include <cstdint>

#include "core/course_info.h"
#include "core/singleton.h"

namespace darts::course {

class StageFlow;

class StageManager : public Singleton<StageManager> {
public:
    enum class Status { GameStart = 0, GameMain = 1, Pase = 2, Result = 3 };
    static constexpr int32_t SRANDARD_MAX_THROW_NUM = 3;

    // Configured with the scene.
    float standardTime = 2.5f;
    float scoreAttackWaitTime = 1;
    float hitBullsEyeTime = 0.7f;
    float hitStopTime = 0.3f;
    float changeWindTime = 3;
    float shakeWindTime = 1;
    float shakeWindPower = 30;
    float windPowerRate = 1;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    float StandardWaitTime() const { return standardTime; }
    float ScoreAttackWaitTime() const { return scoreAttackWaitTime; }
    float HitBullsEyeTime() const { return hitBullsEyeTime; }
    float HitStopTime() const { return hitStopTime; }
    float WindPowerRate() const { return windPowerRate; }
    float NowWindDirect() const { return mNowWindDirect; }
    float NowWindPower() const { return mNowWindPower * windPowerRate; }
    float AddWindDirect() const { return mAddWindDirect; }
    StageFlow* GetStageFlow() const { return mStageFlow; }
    Status FlowStatus() const { return mFlowStatus; }
    void SetFlowStatus(Status s) { mFlowStatus = s; }
    int32_t NowPostScore() const { return mNowPostScore; }
    float NowLimit() const { return mNowLimitNum; }
    int32_t ThrowNum() const { return mThrowNum; }
    int32_t OneThrowScore() const { return mOneThrowScore; }
    bool GameClearFlg() const { return mGameClearFlg; }
    bool GameEndFlg() const { return mGameEndFlg; }
    bool TimeOverFlg() const { return mTimeOverFlg; }
    void SetTimeOverFlg(bool v) { mTimeOverFlg = v; }

    void SetScore(int32_t num);
    void SetOneThrowScore();
    int32_t ThrowScore(int num) const;
    void ClearJudge();
    void InitWait();
    void ReturnWait();
    void ChangeWind();
    // Picks the pattern for a draw of 0..99 (ChangeWind draws it).
    void ChangeWind(int draw);
    // The gust sequence; nothing starts it, as on every post so far.
    Sequence ShakeWind();

private:
    StageFlow* mStageFlow = nullptr;
    Status mFlowStatus = Status::GameStart;
    int32_t mNowPostScore = 0;
    std::array<int32_t, SRANDARD_MAX_THROW_NUM> mThrowScore{};
    int32_t mThrowNum = 0;
    int32_t mOneThrowScore = 0;
    float mNowLimitNum = 0;
    float mNowWindDirect = 0;
    float mNowWindPower = 0;
    float mAddWindDirect = 0;
    bool mGameClearFlg = false;
    bool mGameEndFlg = false;
    bool mTimeOverFlg = false;
};

// The steps common to both course kinds; each Common step ends in its overridable step.
class StageFlow : public Component {
public:
    void GameStartCommon();
    void TouchStartCommon();
    void TouchUpdateCommon(Vec2 lookAtPos);
    void TouchEndCommon();
    void HitTargetCommon(int32_t points);
    void ResultCheckCommon();
    void ResultStartCommon();
    void ResultEndCommon();

    virtual void GameStart() {}
    virtual void TouchStart() {}
    virtual void TouchEnd() {}
    virtual void TouchUpdate() {}
    virtual Sequence HitTarget();
    virtual void ResultCheck() {}
    virtual void ResultStart() {}
    virtual void ResultEnd() {}
};

class StandardFlow : public StageFlow {
public:
    void TouchEnd() override {}
    Sequence HitTarget() override;
    void ResultCheck() override;
    void ResultEnd() override {}
};

class ScoreAttackFlow : public StageFlow {
public:
    Sequence HitTarget() override;
    void ResultEnd() override {}
    void ResultCheck() override;
};

}  // namespace darts::course
