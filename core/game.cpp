/*
 * Holds the state scenes share and turns it into scene changes, saved results and star ratings.
 * LoadNextScene stores a name and hands over to the fade, whose message brings control back to
 * CompleteFadeOut, where the load happens. Setters for saved values change saveData in memory
 * only; Save writes it out. The counters gathered during a course feed Dexterity and CalkStar,
 * while mPostNo picks the course whose thresholds apply.
 */
#include "core/game.h"

#include "core/common.h"
#include "core/fade.h"
#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween/tween.h"

namespace darts {

using CT = StageSelectTypes::ClassType;

void Game::OnCreate() {
    // A copy brought by a later scene goes at once, before it could load or save anything.
    if (!KeepFirstInstance()) return;
    // Loading comes before the volumes are handed over, so the sound manager gets the saved ones.
    // They are kept as percentages: 80 becomes 0.8.
    Load();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetBGMVolume(saveData.systemData.BGMVolume() / 100.0f);
        sound->SetSEVolume(saveData.systemData.SEVolume() / 100.0f);
    }
}

void Game::OnStart() {
    mIsPause = false;
    GetEngine().SetTimeScale(1);
    mIsTutorial = false;
}

void Game::OnAppPause(bool paused) {
    // Saves whatever the value of paused, because a mobile system may end a suspended app without
    // another call.
    Save();
}

void Game::Expose(Messages& m) {
    // The name must match the string LoadNextScene gives to the fade.
    m.Add("CompleteFadeOut", &Game::CompleteFadeOut);
}

// --- Scene flow ---

void Game::LoadNextScene(std::string_view sceneName) {
    // Stored because the load happens later, in CompleteFadeOut; another call during the fade
    // replaces the name.
    mNextSceneName = std::string(sceneName);
    Fade* fade = Fade::Instance();
    if (!fade) {
        // Without a fade there is nothing to wait for; change the scene straight away.
        CompleteFadeOut();
        return;
    }
    fade->FadeOut(fade->DefaultFadeTime(), &Object(), "CompleteFadeOut");
}

void Game::CompleteFadeOut() {
    mIsPause = false;
    // Time may still be stopped if the scene was left from a pause, and the next one must not
    // start frozen.
    GetEngine().SetTimeScale(1);
    // Stops running tweens before the load so that they do not carry on into the new scene.
    Tween::StopAll();
    GetEngine().LoadScene(mNextSceneName);
}

void Game::SetIsPause(bool pause) {
    mIsPause = pause;
    // A scale of 0 halts scaled time, while the fade's real-time tweens still run.
    GetEngine().SetTimeScale(pause ? 0 : 1);
}

float Game::GetTimeScale() const {
    return float(GetEngine().GetTime().timeScale);
}

// --- Menu choices ---

void Game::AddRetryCount() {
    mRetryCount = Common::SaturatingAdd(mRetryCount, 1);
}

// --- Saved values ---

bool Game::IsTutorialPlayed() const {
    return saveData.playerData.IsTutorialPlayed();
}
void Game::SetIsTutorialPlayed(bool v) {
    saveData.playerData.SetIsTutorialPlayed(v);
}
bool Game::IsStandardTutorialPlayed() const {
    return saveData.playerData.IsStandardTutorialPlayed();
}
void Game::SetIsStandardTutorialPlayed(bool v) {
    saveData.playerData.SetIsStandardTutorialPlayed(v);
}
bool Game::IsScoreAttackTutorialPlayed() const {
    return saveData.playerData.IsScoreAttackTutorialPlayed();
}
void Game::SetIsScoreAttackTutorialPlayed(bool v) {
    saveData.playerData.SetIsScoreAttackTutorialPlayed(v);
}
int32_t Game::BannerCount() const {
    return saveData.playerData.BannerCount();
}
void Game::SetBannerCount(int32_t v) {
    saveData.playerData.SetBannerCount(v);
}

float Game::BGMVolume() const {
    return saveData.systemData.BGMVolume() / 100.0f;
}
void Game::SetBGMVolume(float v) {
    // Truncation drops the rest of a percent: 0.559 is stored as 55 and reads back as 0.55. Only
    // the saved value changes; the sound manager is not told here.
    saveData.systemData.SetBGMVolume(int32_t(v * 100.0f));
}
float Game::SEVolume() const {
    return saveData.systemData.SEVolume() / 100.0f;
}
void Game::SetSEVolume(float v) {
    saveData.systemData.SetSEVolume(int32_t(v * 100.0f));
}

bool Game::Save() {
    return saveData.Save();
}
void Game::Load() {
    saveData.Load();
}

// --- Stages ---

bool Game::IsUnlockStage(CT type, int stageNo) const {
    return true;
}

void Game::UnlockStage(CT type, int stageNo) {
    if (auto* entry = saveData.Entry(type, stageNo)) entry->SetIsUnlock(true);
}

int32_t Game::GetClearRank(CT type, int stageNo) const {
    const auto* entry = saveData.Entry(type, stageNo);
    // A missing entry is logged just for these two classes; for another class it reads 0 silently.
    if (!entry && (type == CT::Standard || type == CT::ScoreAttack))
        Log::Error("there is no saved stage " + std::to_string(stageNo) + "; its rank reads 0");
    return entry ? entry->ClearRank() : 0;
}

int32_t Game::GetHighScore(CT type, int stageNo) const {
    const auto* entry = saveData.Entry(type, stageNo);
    if (!entry && (type == CT::Standard || type == CT::ScoreAttack))
        Log::Error("there is no saved stage " + std::to_string(stageNo) +
                   "; its high score reads 0");
    return entry ? entry->HighScore() : 0;
}

void Game::SetClearData(CT type, int stageNo, int32_t rank, int32_t score) {
    if (type != CT::Standard && type != CT::ScoreAttack) return;
    auto* entry = saveData.Entry(type, stageNo);
    if (!entry) {
        Log::Error("there is no saved stage " + std::to_string(stageNo) +
                   "; its result is not recorded");
        return;
    }
    // Rank follows score, not its own best. With 500 points and rank 2 saved, 500 with rank 3
    // changes nothing, while 501 with rank 1 replaces both.
    if (score > entry->HighScore()) {
        entry->SetHighScore(score);
        entry->SetClearRank(rank);
    }
}

int Game::GetClearCourseNum(CT type) const {
    // The class indexes mCourseNum, which has two slots, so other classes must leave before the
    // loop.
    if (type != CT::Standard && type != CT::ScoreAttack) return 0;
    int n = 0;
    // Stages are numbered from 0, and until the course number has been set the count is 0.
    for (int i = 0; i < mCourseNum[int(type)]; ++i)
        if (const auto* e = saveData.Entry(type, i); e && e->ClearRank() > 0) ++n;
    return n;
}

int Game::GetPerfectCourseNum(CT type) const {
    if (type != CT::Standard && type != CT::ScoreAttack) return 0;
    int n = 0;
    // The same walk as in GetClearCourseNum, but ranks 1 and 2 do not count here.
    for (int i = 0; i < mCourseNum[int(type)]; ++i)
        if (const auto* e = saveData.Entry(type, i); e && e->ClearRank() > 2) ++n;
    return n;
}

// --- Course list ---

const darts::CourseInfo& Game::CourseInfo() const {
    // NextPost does not check the list's size, so the index can run past the last course.
    if (mPostNo >= 0 && size_t(mPostNo) < mCourseInfo.size()) return mCourseInfo[mPostNo];
    // Static because a reference to it is returned. Its class is Standard by default, so the help
    // window methods then use the standard flag.
    static const darts::CourseInfo none;
    Log::Error("there is no course " + std::to_string(mPostNo) + " in the chosen stage (" +
               std::to_string(mCourseInfo.size()) + " courses)");
    return none;
}

bool Game::IsHelpWindow() const {
    // Any class other than Standard shares the score-attack flag.
    return CourseInfo().ClassType() == CT::Standard ? mIsStandardHelp : mIsScoreAttackHelp;
}

void Game::SetIsHelpWindow(bool v) {
    if (CourseInfo().ClassType() == CT::Standard)
        mIsStandardHelp = v;
    else
        mIsScoreAttackHelp = v;
}

// --- Target-course counters ---

void Game::CourseEndInit() {
    // Resets the totals and goes back to the first course; the course list stays, and so do the
    // two hit flags, which WaitInit clears.
    mHitCenterNum = 0;
    mHitTargetCount = 0;
    mSumScore = 0;
    mShotBowCount = 0;
    mPostNo = 0;
}

void Game::NextPost() {
    mPostNo = Common::SaturatingAdd(mPostNo, 1);
}

void Game::AddSumScore(int32_t amount) {
    mSumScore = Common::SaturatingAdd(mSumScore, amount);
}

void Game::AddShotCount() {
    mShotBowCount = Common::SaturatingAdd(mShotBowCount, 1);
}

void Game::AddHitTarget() {
    mHitTargetCount = Common::SaturatingAdd(mHitTargetCount, 1);
}

void Game::WaitInit() {
    // Only the flags are cleared; the total that HitCenter adds to is kept.
    mIsHitMiss = false;
    mIsHitCenter = false;
}

void Game::HitCenter() {
    mIsHitCenter = true;
    mHitCenterNum = Common::SaturatingAdd(mHitCenterNum, 1);
}

int Game::Dexterity() const {
    // Avoids a division by zero, whose result could not be converted to int. Otherwise 7 targets
    // in 9 shots make 77.8, returned as 77.
    if (mShotBowCount == 0) return 0;
    float ratio = float(mHitTargetCount) / float(mShotBowCount) * 100.0f;
    return int(ratio);
}

int Game::CalkStar() const {
    // Calling an empty std::function throws, so its presence is tested first.
    if (!isCourseClear || !isCourseClear()) return 0;
    const darts::CourseInfo& course = CourseInfo();
    const auto& t = course.resultStarInfo;
    int32_t s = mSumScore;
    if (s >= t[int(ResultStarInfo::ThirdStar)]) {
        // The third entry is a hit percentage for ScoreAttack but a number of centre hits for
        // Standard. With thresholds 100, 200 and 75, a ScoreAttack score of 250 earns three stars
        // with 3 hits in 4 shots and two stars with 2 in 4.
        int32_t need = t[int(ResultStarInfo::Dexterity)];
        if (course.ClassType() == CT::ScoreAttack && mShotBowCount > 0 &&
            float(mHitTargetCount) / float(mShotBowCount) * 100.0f >= float(need))
            return 3;
        if (course.ClassType() == CT::Standard && mHitCenterNum >= need) return 3;
    }
    // A cleared course earns at least one star. A score that reached the third threshold without
    // meeting the extra condition also ends up here.
    return s < t[int(ResultStarInfo::SecondStar)] ? 1 : 2;
}

Vec3 Game::GetTouchPosition() {
    return Common::GetTouchPosition();
}

float Game::AxisAngleOnAxisPlane(Vec3 origin, Vec3 fromDirection, Vec3 toDirection, Vec3 axis) {
    return Common::AxisAngleOnAxisPlane(origin, fromDirection, toDirection, axis);
}

std::string Game::GetDocumentPath() {
    return Common::GetDocumentPath();
}

}  // namespace darts
