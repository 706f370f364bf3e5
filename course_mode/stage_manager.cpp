/*
 * Keeps the rules of one post: what is left of the limit, the scores, the wind and the moment the
 * post ends. The manager adds one of two flows at the start, and the touch pad and the arrow call
 * that flow's Common methods, which check the state before the flow's own part runs. An accepted
 * hit starts a timed sequence that ends in ReturnWait, which counts the throw and sets up the next
 * one. The manager's update watches the limit and hands over to the result once it is used up.
 */
#include "course_mode/stage_manager.h"

#include "core/fade.h"
#include "core/game.h"
#include "core/sound_manager.h"
#include "course_mode/course_cameras.h"
#include "course_mode/course_gui.h"
#include "course_mode/course_rules.h"
#include "course_mode/course_table.h"
#include "course_mode/map_objects.h"
#include "course_mode/player.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace darts::course {

namespace {

using LimitType = StageSelectTypes::LimitType;
using ClassType = StageSelectTypes::ClassType;
using BGM = SoundManager::BGMType;

Player* ThePlayer() {
    auto* pm = PlayerManager::Instance();
    return pm ? pm->GetPlayer() : nullptr;
}

MainGUI* TheMainGUI() {
    auto* gui = InGameGUIManager::Instance();
    return gui ? gui->GetMainGUI() : nullptr;
}

void ChangeCamera(StageCameraManager::CameraType type) {
    if (auto* cams = StageCameraManager::Instance()) cams->ChangeCamera(type);
}

}  // namespace

// --- StageManager ---

void StageManager::OnCreate() {
    Game* game = Game::Instance();
    if (!game) return;
    if (game->GetCourseInfoArray().empty()) {
        // Started straight into a post (a script, a test, a developer): play the course the
        // table lists it in, from that post on; any other scene gets the practice course.
        int post = 0;
        // The current scene may have no name yet at this point, so the pending one is used
        // instead.
        const std::string& scene = GetEngine().CurrentScene().empty() ? GetEngine().PendingScene()
                                                                      : GetEngine().CurrentScene();
        if (const CourseData* c = CourseTable::Shared().FindPost(scene, &post)) {
            game->SetCourseInfo(c->Infos());
            game->InitPost();
            // InitPost is followed by one NextPost for each post skipped, so index 2 takes two
            // steps.
            for (int i = 0; i < post; ++i) game->NextPost();
        } else {
            CourseInfo info;
            info.clearNum = 10;
            info.sceneName = "ArrowTest";
            info.limitType = LimitType::Arrow;
            info.limitNum = 3;
            // Listed twice, so the practice course has a second post to go on to.
            game->SetCourseInfo({info, info});
        }
    }
    // Stars are only given for a cleared course; this post knows whether it is.
    Weak<StageManager> self(this);
    // The callback holds the stage weakly: if it is called once the stage is gone, it answers
    // false.
    game->isCourseClear = [self] { return self.Get() && self.Get()->GameClearFlg(); };
    mThrowNum = 0;
    // Arrows or seconds, depending on the course's limitType; both count down to 0 in the same
    // field.
    mNowLimitNum = game->CourseInfo().limitNum;
}

void StageManager::OnStart() {
    if (auto* fade = Fade::Instance()) fade->FadeIn();
    ChangeCamera(StageCameraManager::CameraType::PlayerCamera);
    if (auto* map = MapObjectManager::Instance()) map->StartMoveAll();
    Game* game = Game::Instance();
    bool scoreAttack = game && game->CourseInfo().ClassType() == ClassType::ScoreAttack;
    if (scoreAttack)
        mStageFlow = Object().AddComponent<ScoreAttackFlow>();
    else
        mStageFlow = Object().AddComponent<StandardFlow>();
    if (auto* sound = SoundManager::Instance()) {
        // The bar's match loop under the range's own music would be two tunes at once: the
        // range plays its outdoor loop and, on the second channel, the wind.
        sound->PlayBGM("WaveBGM", BGM::Primary, 1);
        sound->PlayBGM("Wind", BGM::Secondary, 1);
        if (!sound->IsPlayBGM(BGM::Secondary)) sound->PlayBGM(BGM::Secondary);
    }
    // Comes after the flow has been added, so the first touch finds a flow to go to.
    InitWait();
}

void StageManager::OnUpdate() {
    Game* game = Game::Instance();
    if (!game) return;
    const CourseInfo& course = game->CourseInfo();
    // The clock runs only on time-limited courses and only during GameMain.
    if (course.limitType == LimitType::Time && mNowLimitNum > 0 &&
        mFlowStatus == Status::GameMain) {
        mNowLimitNum -= float(GetEngine().GetTime().deltaTime);
        if (MainGUI* gui = TheMainGUI()) gui->LimitTimeSet(mNowLimitNum);
    }
    // The end for both kinds of limit: seconds run out above, arrows in ReturnWait. The status set
    // below lets this happen once.
    if (mNowLimitNum <= 0 && mFlowStatus != Status::Result) {
        // Set before the result is worked out, so an arrow still in the air can no longer book
        // points.
        mTimeOverFlg = true;
        if (mStageFlow) mStageFlow->ResultCheckCommon();
        mFlowStatus = Status::Result;
    }
}

void StageManager::OnDestroy() {
    Singleton<StageManager>::OnDestroy();
}

void StageManager::SetScore(int32_t num) {
    mOneThrowScore = num;
    mNowPostScore += num;
}

void StageManager::SetOneThrowScore() {
    // Only the first throws have a slot; later ones count in the total alone. ReturnWait raises
    // mThrowNum, so this must be called before it.
    if (mThrowNum < SRANDARD_MAX_THROW_NUM) mThrowScore[size_t(mThrowNum)] = mOneThrowScore;
}

int32_t StageManager::ThrowScore(int num) const {
    if (num >= 0 && num < SRANDARD_MAX_THROW_NUM) return mThrowScore[size_t(num)];
    Log::Error("error：ThrowScore length is over");
    return 0;
}

void StageManager::ClearJudge() {
    Game* game = Game::Instance();
    if (!game) return;
    // Compares the sum over the course, so the post's own score must have been added first.
    mGameClearFlg = game->SumScore() >= game->CourseInfo().clearNum;
    // With two posts in the list, post number 1 is the last.
    mGameEndFlg = game->PostNo() >= int(game->GetCourseInfoArray().size()) - 1;
}

void StageManager::InitWait() {
    Game* game = Game::Instance();
    MainGUI* gui = TheMainGUI();
    if (game && game->CourseInfo().limitType == LimitType::Arrow && gui)
        gui->LimitArrowSet(int(mNowLimitNum));
    if (Player* p = ThePlayer()) p->WaitInit();
    if (gui) gui->WaitInit();
    if (game) game->WaitInit();
    ChangeWind();
}

// Closes one throw. With a limit of 3 the count goes 2, 1, 0, and at 0 the next update ends the
// post.
void StageManager::ReturnWait() {
    Game* game = Game::Instance();
    if (game && game->CourseInfo().limitType == LimitType::Arrow) mNowLimitNum -= 1;
    ++mThrowNum;
    if (auto* map = MapObjectManager::Instance()) map->ActiveTargetUpdate();
    InitWait();
}

void StageManager::ChangeWind() {
    Game* game = Game::Instance();
    // A course without wind patterns is calm; the old values must be cleared, as nothing else here
    // would do it.
    if (!game || game->CourseInfo().windData.empty()) {
        mNowWindPower = 0;
        mNowWindDirect = 0;
        return;
    }
    // One of a hundred equally likely draws, 0 to 99, which ChooseWindIndex turns into a pattern.
    ChangeWind(GetEngine().Rng().RangeInclusive(0, 99));
}

void StageManager::ChangeWind(int draw) {
    Game* game = Game::Instance();
    if (!game) return;
    const auto& patterns = game->CourseInfo().windData;
    int i = ChooseWindIndex(patterns, draw);
    // If no pattern fits the draw, the previous wind stays.
    if (i < 0) return;
    mNowWindPower = float(patterns[size_t(i)].power);
    mNowWindDirect = float(patterns[size_t(i)].angle);
}

Sequence StageManager::ShakeWind() {
    float sign = 1;
    for (;;) {
        // The sign flips each round, so the shifts fall to alternate sides, each with a random
        // size and a random pause. The loop has no end of its own.
        mAddWindDirect = GetEngine().Rng().Range(0, shakeWindPower) * sign;
        sign = -sign;
        co_await WaitSeconds(GetEngine().Rng().Range(0, shakeWindTime));
    }
}

// --- StageFlow ---

void StageFlow::GameStartCommon() {
    GameStart();
}

void StageFlow::TouchStartCommon() {
    StageManager* sm = StageManager::Instance();
    Player* p = ThePlayer();
    // Once the post is decided (or before it starts) a touch draws nothing: the last arrow's
    // reset would otherwise hand the archer one more shot in the frame before the result.
    if (!sm || !p || sm->FlowStatus() != StageManager::Status::GameMain || sm->TimeOverFlg() ||
        sm->NowLimit() <= 0 || p->NowState() != Player::State::Wait)
        return;
    p->SetNowState(Player::State::DrawBow);
    ChangeCamera(StageCameraManager::CameraType::PlayerCamera);
    if (auto* sound = SoundManager::Instance()) sound->PlaySE("BowDraw");
    TouchStart();
}

void StageFlow::TouchUpdateCommon(Vec2 lookAtPos) {
    // Stored in any state, but the archer turns by it only in StandReady.
    if (Player* p = ThePlayer()) p->SetLookAtpos(lookAtPos);
    TouchUpdate();
}

// Letting go at full draw shoots; letting go earlier puts the bow back without using an arrow. In
// other states the release does nothing.
void StageFlow::TouchEndCommon() {
    Player* p = ThePlayer();
    if (!p) return;
    if (p->NowState() == Player::State::StandReady) {
        // The state must be Shot before the arrow flies, because the arrow's hit rays and the
        // booking of points both test for it.
        p->SetNowState(Player::State::Shot);
        if (Game* game = Game::Instance()) game->AddShotCount();
        p->ShotArrow();
        StageManager* sm = StageManager::Instance();
        GetEngine()
            .Events()
            .Emit("shot")
            .Num("power", p->arrowPower)
            .Num("wind", sm ? sm->NowWindPower() : 0)
            .Num("windDirect", sm ? sm->NowWindDirect() : 0)
            .Nums("look", {p->LookAtpos().x, p->LookAtpos().y});
        TouchEnd();
    } else if (p->NowState() == Player::State::DrawBow) {
        p->SetNowState(Player::State::Wait);
        p->WaitInit();
    }
}

void StageFlow::HitTargetCommon(int32_t points) {
    StageManager* sm = StageManager::Instance();
    if (!sm || sm->TimeOverFlg()) return;
    Player* p = ThePlayer();
    // One arrow, one booking: only the arrow in flight of this shot may score.
    if (!p || p->NowState() != Player::State::Shot) return;
    if (MainGUI* gui = TheMainGUI())
        gui->HitResultPoint(points);
    else
        sm->SetScore(points);
    // Leaving Shot is what turns away a second booking for the same arrow.
    p->SetNowState(Player::State::HitResult);
    // Started under a fixed name so that ResultCheckCommon can stop it by that name.
    StartSequence("HitTarget", HitTarget());
}

void StageFlow::ResultCheckCommon() {
    // A hit still being paced would hand the archer back an arrow after the end.
    StopSequence("HitTarget");
    if (Player* p = ThePlayer()) p->SetNowState(Player::State::Result);
    StageManager* sm = StageManager::Instance();
    Game* game = Game::Instance();
    // Added before ClearJudge, which decides by the sum. A second call would add the post's score
    // twice.
    if (game && sm) game->AddSumScore(sm->NowPostScore());
    if (sm) sm->ClearJudge();
    if (sm && game) {
        GetEngine()
            .Events()
            .Emit("post")
            .Str("scene", game->CourseInfo().sceneName)
            .Int("post", game->PostNo())
            .Int("score", sm->NowPostScore())
            .Int("sum", game->SumScore())
            .Bool("cleared", sm->GameClearFlg())
            .Bool("last", sm->GameEndFlg());
    }
    ResultCheck();
}

void StageFlow::ResultStartCommon() {
    if (auto* gui = InGameGUIManager::Instance()) gui->SetStringChangeGUI("ResultGUI");
    ResultStart();
}

void StageFlow::ResultEndCommon() {
    ResultEnd();
    StageManager* sm = StageManager::Instance();
    auto* gui = InGameGUIManager::Instance();
    if (!sm || !gui) return;
    // Only the last post looks at whether the course was cleared. Any earlier post leads on to the
    // next one, whatever its score.
    if (sm->GameEndFlg()) {
        Log::Info("END");
        if (sm->GameClearFlg()) {
            Log::Info("END Clear");
            gui->BackToCouseSelect();
        } else {
            Log::Info("END Falde");
            gui->SetStringChangeGUI("MissionFaldeGUI");
        }
    } else {
        Log::Info("Next");
        gui->NextPost();
    }
}

Sequence StageFlow::HitTarget() {
    // Does nothing after a hit. A flow that wants another shot must override this, set the archer
    // back to Wait and call ReturnWait.
    co_return;
}

// --- StandardFlow ---

Sequence StandardFlow::HitTarget() {
    StageManager* sm = StageManager::Instance();
    Game* game = Game::Instance();
    if (!sm || !game) co_return;
    // The manager and the game are looked up once and kept across the waits; the GUI and the
    // archer are fetched again when needed.
    co_await WaitSeconds(sm->HitStopTime());
    if (!game->IsHitMiss()) {
        // The arrow is pushed into the target before the camera cuts to it.
        if (Player* p = ThePlayer()) p->SetArrowPose();
        ChangeCamera(StageCameraManager::CameraType::ArrowCamera);
    }
    sm->SetOneThrowScore();
    MainGUI* gui = TheMainGUI();
    if (game->IsHitCenter()) {
        if (gui) gui->DispBullsEye();
        co_await WaitSeconds(sm->HitBullsEyeTime());
    }
    if (gui) {
        if (game->IsHitMiss())
            gui->DispMiss();
        else
            gui->DispHitResultPoint();
    }
    co_await WaitSeconds(sm->StandardWaitTime());
    // No wait lies between here and ReturnWait, so a touch cannot slip in before the archer has
    // been reset.
    if (Player* p = ThePlayer()) p->SetNowState(Player::State::Wait);
    ChangeCamera(StageCameraManager::CameraType::PlayerCamera);
    sm->ReturnWait();
}

void StandardFlow::ResultCheck() {
    StageManager* sm = StageManager::Instance();
    MainGUI* gui = TheMainGUI();
    // The last post first plays the clear or failure animation; the others go straight to the
    // result, as does the last one without a GUI.
    if (sm && sm->GameEndFlg() && gui) {
        gui->StartAnimation(sm->GameClearFlg() ? MainGUI::Animation::CourseClear
                                               : MainGUI::Animation::CourseFailure);
    } else {
        ResultStartCommon();
    }
    // An arrow still on the bow is taken away, while one stuck in a target stays for the result.
    if (Player* p = ThePlayer()) p->HideArrow();
}

// --- ScoreAttackFlow ---

Sequence ScoreAttackFlow::HitTarget() {
    // Shorter than the standard sequence: the camera stays with the archer and a single wait leads
    // to the next arrow, since the time limit, if there is one, keeps running meanwhile.
    StageManager* sm = StageManager::Instance();
    Game* game = Game::Instance();
    if (!sm || !game) co_return;
    // The post's result lists the first three shots on this course kind too.
    sm->SetOneThrowScore();
    if (MainGUI* gui = TheMainGUI()) {
        if (game->IsHitMiss())
            gui->DispMiss();
        else
            gui->DispHitResultPoint();
    }
    co_await WaitSeconds(sm->ScoreAttackWaitTime());
    if (Player* p = ThePlayer()) p->SetNowState(Player::State::Wait);
    sm->ReturnWait();
}

void ScoreAttackFlow::ResultCheck() {
    // Shows the same animation whether or not the course was cleared; without a GUI the result
    // starts at once.
    if (MainGUI* gui = TheMainGUI())
        gui->StartAnimation(MainGUI::Animation::TimeUp);
    else
        ResultStartCommon();
}

}  // namespace darts::course
