#pragma once
// The game state: the one object that lives for the whole run. It carries what scenes hand
// to each other (side, stage, course list, pause, retries), owns the save data, and is the
// only way scenes change (through a fade to black).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/course_info.h"
#include "core/save_data.h"
#include "core/singleton.h"
#include "menus/stage_select_types.h"

namespace darts {

class Game : public Singleton<Game> {
public:
    static constexpr int32_t MaxMoney = 999999;
    static constexpr double AppVersion = 0.0;

    // The meaning of the three entries of CourseInfo::resultStarInfo.
    enum class ResultStarInfo { SecondStar = 0, ThirdStar = 1, Dexterity = 2 };

    // Configured with the scene object: the memory state a new installation starts from.
    SaveData saveData;
    // Whether the target course in play was cleared; the course mode's controller sets it.
    // Without it no course counts as cleared.
    std::function<bool()> isCourseClear;

    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void Expose(Messages& m) override;

    // --- Scene flow ---
    void LoadNextScene(std::string_view sceneName);
    // Called by the fade when the screen is black.
    void CompleteFadeOut();
    const std::string& NextSceneName() const { return mNextSceneName; }
    void SetNextSceneName(std::string name) { mNextSceneName = std::move(name); }
    bool IsPause() const { return mIsPause; }
    void SetIsPause(bool pause);
    float GetTimeScale() const;

    // --- Menu choices ---
    StageSelectTypes::ClassType ClassType() const { return mClassType; }
    void SetClassType(StageSelectTypes::ClassType type) { mClassType = type; }
    int32_t StageNo() const { return mStageNo; }
    void SetStageNo(int32_t n) { mStageNo = n; }
    int32_t RetryCount() const { return mRetryCount; }
    void SetRetryCount(int32_t n) { mRetryCount = n; }
    // One more restart; stops at the top of the range.
    void AddRetryCount();
    bool IsTutorial() const { return mIsTutorial; }
    void SetIsTutorial(bool v) { mIsTutorial = v; }

    // --- Saved values ---
    bool IsTutorialPlayed() const;
    void SetIsTutorialPlayed(bool v);
    bool IsStandardTutorialPlayed() const;
    void SetIsStandardTutorialPlayed(bool v);
    bool IsScoreAttackTutorialPlayed() const;
    void SetIsScoreAttackTutorialPlayed(bool v);
    int32_t BannerCount() const;
    void SetBannerCount(int32_t v);
    // 0..1, stored as a truncated percentage.
    float BGMVolume() const;
    void SetBGMVolume(float v);
    float SEVolume() const;
    void SetSEVolume(float v);
    SaveData::PlayerData& PlayerData() { return saveData.playerData; }
    bool Save();
    void Load();

    // --- Stages ---
    bool IsUnlockStage(StageSelectTypes::ClassType type, int stageNo) const;
    void UnlockStage(StageSelectTypes::ClassType type, int stageNo);
    int32_t GetClearRank(StageSelectTypes::ClassType type, int stageNo) const;
    int32_t GetHighScore(StageSelectTypes::ClassType type, int stageNo) const;
    // Records a new high score together with its rank; anything else changes nothing.
    void SetClearData(StageSelectTypes::ClassType type, int stageNo, int32_t rank, int32_t score);
    int GetClearCourseNum(StageSelectTypes::ClassType type) const;
    int GetPerfectCourseNum(StageSelectTypes::ClassType type) const;
    int32_t LightCourseNum() const { return mCourseNum[0]; }
    void SetLightCourseNum(int32_t n) { mCourseNum[0] = n; }
    int32_t MiddleCourseNum() const { return mCourseNum[1]; }
    void SetMiddleCourseNum(int32_t n) { mCourseNum[1] = n; }

    // --- Course list of the chosen stage ---
    void SetCourseInfo(std::vector<darts::CourseInfo> courses) { mCourseInfo = std::move(courses); }
    const std::vector<darts::CourseInfo>& GetCourseInfoArray() const { return mCourseInfo; }
    // The current course; before a stage was chosen an empty record (and an error line).
    const darts::CourseInfo& CourseInfo() const;
    int32_t PostNo() const { return mPostNo; }
    int32_t SumScore() const { return mSumScore; }
    int32_t HitCenterNum() const { return mHitCenterNum; }
    bool IsHitCenter() const { return mIsHitCenter; }
    bool IsHitMiss() const { return mIsHitMiss; }
    bool IsHelpWindow() const;
    void SetIsHelpWindow(bool v);

    // --- Target-course counters ---
    void CourseEndInit();
    void InitPost() { mPostNo = 0; }
    void NextPost();
    void WaitInit();
    // The counters stop at the top of their range rather than wrap.
    void AddSumScore(int32_t amount);
    void AddShotCount();
    void AddHitTarget();
    void HitCenter();
    void HitMiss() { mIsHitMiss = true; }
    // Targets hit per shot in percent, truncated; 0 before the first shot.
    int Dexterity() const;
    // 0..3 stars for the course just played.
    int CalkStar() const;

    // The same as the Common helpers.
    static Vec3 GetTouchPosition();
    static float AxisAngleOnAxisPlane(Vec3 origin, Vec3 fromDirection, Vec3 toDirection, Vec3 axis);
    static std::string GetDocumentPath();

private:
    std::string mNextSceneName;
    StageSelectTypes::ClassType mClassType = StageSelectTypes::ClassType::Num;
    int32_t mStageNo = 0;
    int32_t mPostNo = 0;
    int32_t mHitCenterNum = 0;
    bool mIsPause = false;
    bool mIsTutorial = false;
    bool mIsStandardHelp = false;
    bool mIsScoreAttackHelp = false;
    bool mIsHitMiss = false;
    bool mIsHitCenter = false;
    bool mIsRetry = false;
    int32_t mRetryCount = 0;
    int32_t mSumScore = 0;
    int32_t mShotBowCount = 0;
    int32_t mHitTargetCount = 0;
    int32_t mCourseNum[2] = {0, 0};
    std::vector<darts::CourseInfo> mCourseInfo;
};

}  // namespace darts
