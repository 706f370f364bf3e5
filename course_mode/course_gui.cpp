/*
 * Runs the screens of a post, from the help windows and the start animation through the shooting
 * to the result. InGameGUIManager closes the registered screens and opens the requested one, and
 * each screen's OpenStart fills its display from Game and StageManager. The steps inside a screen
 * are registered by name in Expose; where an animation object is missing, the code calls the
 * following step itself so that the chain does not stall. Shooting hands over to the StageFlow
 * through ResultStartCommon, and the result's OK button through ResultEndCommon. Scene objects are
 * held weakly, so they are looked up and tested at each use.
 */
#include "course_mode/course_gui.h"

#include "core/auto_scale.h"
#include "core/auto_text_setter.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/language_manager.h"
#include "core/sound_manager.h"
#include "course_mode/course_records.h"
#include "course_mode/course_rules.h"
#include "course_mode/course_table.h"
#include "course_mode/player.h"
#include "course_mode/stage_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/bouncing_animations.h"
#include "presentation/widgets/number_counter.h"

namespace darts::course {

namespace {

using ClassType = StageSelectTypes::ClassType;
using LimitType = StageSelectTypes::LimitType;
using BGM = SoundManager::BGMType;

std::string Suffix() {
    return LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
}

// Runs Scaling before reading the scale, so the value fits the present screen and not an earlier
// layout. A null object, or one without AutoScaleSprite, counts as scale 1, which lets callers use
// the result as an animation target without a test.
Vec2 ScaleOf(GameObject* o) {
    if (auto* s = o ? o->GetComponent<AutoScaleSprite>() : nullptr) {
        s->Scaling();
        return s->Scale();
    }
    return {1, 1};
}

void Show(const Weak<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

void StopMusic() {
    if (auto* sound = SoundManager::Instance()) {
        sound->StopBGM(BGM::Primary);
        sound->StopBGM(BGM::Secondary);
    }
}

void Load(std::string_view scene) {
    if (Game* game = Game::Instance()) game->LoadNextScene(scene);
}

// Null when there is no StageManager; callers must test the result before using it.
StageFlow* TheFlow() {
    auto* sm = StageManager::Instance();
    return sm ? sm->GetStageFlow() : nullptr;
}

// Reports a screen change as a "ui" event; it does not change any screen itself.
void Say(Engine& e, const std::string& screen, const char* what) {
    e.Events().Emit("ui").Str("screen", screen).Str("what", what);
}

// The name a course's records are kept under.
std::string CourseName(const Game& game) {
    // The first entry of the course list is the key, not the current post, so every post of a
    // course leads to the same record. If the list is empty or the table does not know that scene,
    // the name is built from class and stage instead, for example "Standard_2".
    const auto& list = game.GetCourseInfoArray();
    if (!list.empty())
        if (const CourseData* c = CourseTable::Shared().FindPost(list.front().sceneName))
            return c->name;
    const CourseInfo& info = game.CourseInfo();
    return std::string(info.ClassType() == ClassType::ScoreAttack ? "ScoreAttack_" : "Standard_") +
           std::to_string(info.StageNo());
}

}  // namespace

// --- InGameGUIManager ---

// The manager whose switch GUIBase holds: a manager going away clears only its own.
static const InGameGUIManager* sSwitchOwner = nullptr;

void InGameGUIManager::OnCreate() {
    sSwitchOwner = this;
    // The switcher is shared by all GUIBase objects and may be called after this manager has gone,
    // so it captures a weak reference. A request that arrives then does nothing.
    Weak<InGameGUIManager> self(this);
    GUIBase::ScreenSwitcher() = [self](GUIBase& gui) {
        if (InGameGUIManager* m = self.Get()) m->CnageGUI(&gui);
    };
}

void InGameGUIManager::OnStart() {
    // The order of guiArray matters here: the entry at index 2 is the screen that opens first.
    // With fewer than three entries no screen is opened at start.
    if (guiArray.size() > 2)
        if (GUIBase* g = guiArray[2].Get()) g->ChangeGUIMySelf();
}

void InGameGUIManager::OnDestroy() {
    if (sSwitchOwner == this) {
        GUIBase::ScreenSwitcher() = nullptr;
        sSwitchOwner = nullptr;
    }
    Singleton<InGameGUIManager>::OnDestroy();
}

// These strings are what outside callers use to reach the methods, so renaming a method must leave
// its string as it is.
void InGameGUIManager::Expose(Messages& m) {
    m.Add("Retry", &InGameGUIManager::Retry);
    m.Add("NextPost", &InGameGUIManager::NextPost);
    m.Add("BackToCouseSelect", &InGameGUIManager::BackToCouseSelect);
    m.Add("CloseResult", &InGameGUIManager::CloseResult);
}

// Everything is closed before the new screen opens, so two registered screens do not overlap.
// Passing null closes them all and opens nothing.
void InGameGUIManager::CnageGUI(GUIBase* gui) {
    CloseGUI();
    if (!gui) return;
    gui->Open();
    Say(GetEngine(), gui->Name(), "open");
}

void InGameGUIManager::CloseGUI() {
    for (auto& w : guiArray)
        if (GUIBase* g = w.Get()) g->Close();
}

// A screen is recognised by the component on its object, not by the object's own name. Only the
// four names below can match. For another name, or a screen that is not in guiArray, an error is
// logged and the present screen stays open, because closing happens only inside CnageGUI.
void InGameGUIManager::SetStringChangeGUI(const std::string& name) {
    for (auto& w : guiArray) {
        GUIBase* g = w.Get();
        if (!g) continue;
        GameObject& o = g->Object();
        bool match = (name == "MainGUI" && o.GetComponent<MainGUI>()) ||
                     (name == "ResultGUI" && o.GetComponent<ResultGUI>()) ||
                     (name == "MissionFaldeGUI" && o.GetComponent<MissionFaldeGUI>()) ||
                     (name == "GameStartGUI" && o.GetComponent<GameStartGUI>());
        if (match) {
            CnageGUI(g);
            return;
        }
    }
    Log::Error("InGameGUIManager: no screen " + name);
}

// Judges by the active state of each screen's GUI object and returns the first active one in array
// order. No separate "current" pointer is kept that could fall out of step.
GUIBase* InGameGUIManager::Current() const {
    for (auto& w : guiArray)
        if (GUIBase* g = w.Get(); g && g->GUI.Get() && g->GUI.Get()->ActiveSelf()) return g;
    return nullptr;
}

void InGameGUIManager::Retry() {
    Game* game = Game::Instance();
    if (!game) return;
    game->CourseEndInit();
    // The scene name is read after CourseEndInit, so the reload follows whatever course Game
    // points to once that call has run. An empty name falls back to the "ArrowTest" scene.
    std::string scene = game->CourseInfo().sceneName;
    Load(scene.empty() ? "ArrowTest" : scene);
    StopMusic();
}

void InGameGUIManager::NextPost() {
    Game* game = Game::Instance();
    if (!game) return;
    // Game must move on first, because the scene loaded below is that of the post it then points
    // to. Unlike Retry and BackToCouseSelect, this leaves the music alone.
    game->NextPost();
    std::string scene = game->CourseInfo().sceneName;
    Load(scene.empty() ? "ArrowTest" : scene);
}

void InGameGUIManager::BackToCouseSelect() {
    Load("StageSelect");
    if (Game* game = Game::Instance()) game->CourseEndInit();
    StopMusic();
}

// --- GameStartGUI ---

void GameStartGUI::Expose(Messages& m) {
    GUIBase::Expose(m);
    m.Add("NextHelpWindow", &GameStartGUI::NextHelpWindow);
    m.Add("StartReadyVanish", &GameStartGUI::StartReadyVanish);
    m.Add("StartGoSpriteAnimation", &GameStartGUI::StartGoSpriteAnimation);
    m.Add("StartGoVanish", &GameStartGUI::StartGoVanish);
    m.Add("EndGoVanish", &GameStartGUI::EndGoVanish);
    m.Add("GameMainStart", &GameStartGUI::GameMainStart);
}

void GameStartGUI::OpenStart() {
    Show(BG, false);
    if (auto* sm = StageManager::Instance()) sm->SetFlowStatus(StageManager::Status::GameStart);
    StartSequence("Opening", &GameStartGUI::Opening);
}

// Runs as a sequence because it may have to wait several frames. When Game says the help was
// already shown, or there is no Game, it goes straight to the animation; otherwise it picks the
// help list for the class of course and shows the first window.
Sequence GameStartGUI::Opening() {
    for (;;) {
        // Fade is looked up again on every frame, so the wait also ends if the instance
        // disappears.
        Fade* fade = Fade::Instance();
        if (!fade || !fade->IsFilterView()) break;
        co_await WaitFrame{};
    }
    Game* game = Game::Instance();
    if (!game || game->IsHelpWindow()) {
        StartAnimation();
        co_return;
    }
    mCurrentHelpWindow = game->CourseInfo().ClassType() == ClassType::ScoreAttack
                             ? &scoreAttackHelpWindow
                             : &standerdHelpWindow;
    mHelpWindowCount = 0;
    NextHelpWindow();
}

// Each call hides all the windows and shows the next one. With two windows, the call from Opening
// shows index 0, the second call shows index 1, and the third finds the count 2 equal to the size
// and ends the help. An empty list therefore ends on the first call.
void GameStartGUI::NextHelpWindow() {
    if (!mCurrentHelpWindow) return;
    for (auto& w : *mCurrentHelpWindow) Show(w, false);
    if (mHelpWindowCount >= int(mCurrentHelpWindow->size())) {
        // Clearing the pointer makes a further call return at once, so the start animation is not
        // started twice.
        mCurrentHelpWindow = nullptr;
        if (Game* game = Game::Instance()) game->SetIsHelpWindow(true);
        StartAnimation();
        return;
    }
    GameObject* window = (*mCurrentHelpWindow)[size_t(mHelpWindowCount)].Get();
    Show((*mCurrentHelpWindow)[size_t(mHelpWindowCount)], true);
    ++mHelpWindowCount;
    if (window) Say(GetEngine(), window->Name(), "open");
}

// A score attack course goes directly to the "ready" sprite, while the others first show the
// number of the post.
void GameStartGUI::StartAnimation() {
    Show(BG, true);
    Game* game = Game::Instance();
    if (game && game->CourseInfo().ClassType() == ClassType::ScoreAttack)
        StartReadySpriteAnimation();
    else
        StartPostSpriteAnimation();
}

void GameStartGUI::StartPostSpriteAnimation() {
    Game* game = Game::Instance();
    // PostNo counts from 0 and the player sees it from 1, so the first post shows 1.
    if (NumberCounter* n = postNo.Get()) n->SetNum(game ? game->PostNo() + 1 : 1);
    FallBouncingAnimation* a = postSprite.Get();
    if (!a) {
        StartReadyVanish();
        return;
    }
    a->Object().SetActive(true);
    a->StartAnimation(ScaleOf(&a->Object()));
}

// When the sprite exists, nothing here calls the next step; it comes in through the names
// registered in Expose. Only without the sprite is StartReadyVanish called directly.
void GameStartGUI::StartReadySpriteAnimation() {
    FallBouncingAnimation* a = readySprite.Get();
    if (!a) {
        StartReadyVanish();
        return;
    }
    a->Object().SetActive(true);
    a->StartAnimation(ScaleOf(&a->Object()));
}

// Each vanish list fades together; its last member names the next step.
static bool StartAll(std::vector<Weak<SpriteAlphaBouncingAnimation>>& list) {
    // True if at least one animation was started. False, for an empty list or one whose objects
    // have all gone, tells the caller to run the next step itself.
    bool any = false;
    for (auto& w : list)
        if (SpriteAlphaBouncingAnimation* a = w.Get()) {
            a->StartAnimation();
            any = true;
        }
    return any;
}

void GameStartGUI::StartReadyVanish() {
    if (!StartAll(startReadyVanish)) StartGoSpriteAnimation();
}

void GameStartGUI::StartGoSpriteAnimation() {
    ScaleBouncingAnimation* g = goSprite.Get();
    if (!g) {
        StartGoVanish();
        return;
    }
    g->Object().SetActive(true);
    // The sprite starts small, at 0.2, and the animation is given its screen-fitted scale as the
    // target.
    g->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
    g->StartAnimation(ScaleOf(&g->Object()).x);
}

void GameStartGUI::StartGoVanish() {
    if (!StartAll(startGoVanish)) EndGoVanish();
}

void GameStartGUI::EndGoVanish() {
    if (!StartAll(endGoVanish)) GameMainStart();
}

// The last step of the start: switching to MainGUI closes this screen, and that screen's OpenStart
// moves the flow status to GameMain.
void GameStartGUI::GameMainStart() {
    if (auto* gui = InGameGUIManager::Instance()) gui->SetStringChangeGUI("MainGUI");
}

// --- MainGUI ---

void MainGUI::Expose(Messages& m) {
    GUIBase::Expose(m);
    m.Add("CourseClearStartAlpha", &MainGUI::CourseClearStartAlpha);
    m.Add("CourseFailureStartAlpha", &MainGUI::CourseFailureStartAlpha);
    m.Add("TimeUpStartAlpha", &MainGUI::TimeUpStartAlpha);
    m.Add("CourseClearEnd", &MainGUI::CourseClearEnd);
    m.Add("CourseFailureEnd", &MainGUI::CourseFailureEnd);
    m.Add("TimeUpEnd", &MainGUI::TimeUpEnd);
    m.Add("DispHitResultPoint", &MainGUI::DispHitResultPoint);
}

// Sets the flow status first, since OnUpdate shows the pad only in GameMain. The distance, wind
// and limit parts are then shown or hidden to suit the course, and the last call to OnUpdate makes
// the wind and the pad right before the next regular update.
void MainGUI::OpenStart() {
    auto* sm = StageManager::Instance();
    if (sm) sm->SetFlowStatus(StageManager::Status::GameMain);
    SetIconSprite(Icon::Arrow);
    Game* game = Game::Instance();
    if (!game) return;
    const CourseInfo& c = game->CourseInfo();
    if (NumberCounter* d = distanceCounter.Get()) d->SetNum(int(c.distance));
    Show(windDirectUI, !c.windData.empty());
    Show(timeLimitUI, c.limitType == LimitType::Time);
    Show(arrowLimitUI, c.limitType == LimitType::Arrow);
    // The distance is hidden for stage 2 and for every score attack course.
    Show(distanceUI, !(c.StageNo() == 2 || c.ClassType() == ClassType::ScoreAttack));
    if (sm && c.limitType == LimitType::Time) LimitTimeSet(sm->NowLimit());
    if (sm && c.limitType == LimitType::Arrow) LimitArrowSet(int(sm->NowLimit()));
    WaitInit();
    OnUpdate();
}

void MainGUI::OnUpdate() {
    auto* sm = StageManager::Instance();
    Game* game = Game::Instance();
    if (!sm || !game) return;
    if (!game->CourseInfo().windData.empty()) {
        // A rate of 0 is replaced by 1 to avoid dividing by zero. With power 3 and rate 0.5 the
        // counter shows 6; fractions are cut off by the cast.
        float rate = sm->WindPowerRate() != 0 ? sm->WindPowerRate() : 1;
        if (NumberCounter* n = windPowerCounter.Get()) n->SetNum(int(sm->NowWindPower() / rate));
        if (Sprite* s = windArrow.Get()) {
            // With no wind there is no direction to point in, so the arrow is hidden and its
            // sprite is left unchanged.
            bool calm = sm->NowWindPower() == 0;
            s->Object().SetActive(!calm);
            if (!calm)
                s->SetSprite(windArrowBaseName +
                             std::to_string(WindArrowIndex(sm->NowWindDirect())));
        }
    }
    auto* pm = PlayerManager::Instance();
    Player* p = pm ? pm->GetPlayer() : nullptr;
    // The pad is offered only while the player can stand ready, wait or draw. In other states, or
    // with no player, it is hidden.
    bool ready =
        p && (p->NowState() == Player::State::Wait || p->NowState() == Player::State::DrawBow ||
              p->NowState() == Player::State::StandReady);
    Show(analogPad, ready && sm->FlowStatus() == StageManager::Status::GameMain);
}

void MainGUI::SetIconSprite(Icon icon) {
    Sprite* s = arrowIcon.Get();
    if (!s || iconName.size() < 2) return;
    // Only the arrow icon has a picture for each language; the key's name is used without a
    // suffix.
    s->SetSprite(icon == Icon::Arrow ? iconName[0] + Suffix() : iconName[1]);
}

// Brings the display back to the state before a shot: the last result is hidden, and the total and
// the limit are read again from StageManager.
void MainGUI::WaitInit() {
    HideHitResultPoint();
    auto* sm = StageManager::Instance();
    if (NumberCounter* n = postScoreCounter.Get()) n->SetNum(sm ? sm->NowPostScore() : 0);
    Game* game = Game::Instance();
    if (!game || !sm) return;
    if (game->CourseInfo().limitType == LimitType::Time)
        LimitTimeSet(sm->NowLimit());
    else
        LimitArrowSet(int(sm->NowLimit()));
}

void MainGUI::HideHitResultPoint() {
    if (NumberCounter* n = hitResultPoint.Get()) n->Object().SetActive(false);
    Show(bullsEye, false);
    Show(miss, false);
}

// Passes the point to StageManager first, so the score counts even when there is no counter to
// show it. The number is prepared here but its digits stay hidden until DispHitResultPoint, which
// also refreshes the total.
void MainGUI::HitResultPoint(int point) {
    if (auto* sm = StageManager::Instance()) sm->SetScore(point);
    NumberCounter* n = hitResultPoint.Get();
    if (!n) return;
    n->Object().SetActive(true);
    if (ScaleBouncingAnimation* b = hitResultNum.Get()) b->GetTransform().SetLocalScale({1, 1, 1});
    n->SetNum(point);
    // This hides the digits through the counter itself, while its object stays active;
    // DispHitResultPoint turns them on again.
    n->SetActive(false);
}

void MainGUI::DispBullsEye() {
    Show(bullsEye, true);
    if (GameObject* b = bullsEye.Get())
        if (auto* a = b->GetComponent<ScaleBouncingAnimation>()) {
            b->GetTransform().SetLocalScale({0.3f, 0.3f, 1});
            a->StartAnimation(ScaleOf(b).x);
        }
}

// Takes away whatever an earlier hit left on screen, so "miss" is not shown beside a bullseye or a
// number.
void MainGUI::DispMiss() {
    Show(bullsEye, false);
    Show(miss, true);
    if (NumberCounter* n = hitResultPoint.Get()) n->Object().SetActive(false);
    if (auto* sound = SoundManager::Instance()) sound->PlaySE("Miss");
}

void MainGUI::DispHitResultPoint() {
    Show(bullsEye, false);
    NumberCounter* n = hitResultPoint.Get();
    if (!n) return;
    n->Object().SetActive(true);
    n->SetActive(true);
    if (ScaleBouncingAnimation* b = hitResultNum.Get()) {
        b->GetTransform().SetLocalScale({0.4f, 0.4f, 1});
        // The target is half of hitResultPointSize times the fitted scale: with the default 2 and
        // a scale of 1.5, the number grows from 0.4 to 1.5.
        b->StartAnimation(hitResultPointSize * 0.5f * ScaleOf(&n->Object()).x);
    }
    if (auto* sm = StageManager::Instance())
        if (NumberCounter* total = postScoreCounter.Get()) total->SetNum(sm->NowPostScore());
}

// Drops the fraction and treats negative time as zero, so 95.7 seconds shows as 1 minute and 35
// seconds.
void MainGUI::LimitTimeSet(float seconds) {
    int s = seconds > 0 ? int(seconds) : 0;
    if (NumberCounter* m = minuteCounter.Get()) m->SetNum(s / 60);
    if (NumberCounter* c = secondCounter.Get()) c->SetNum(s % 60);
}

// With no arrows left the digits are hidden instead of showing 0.
void MainGUI::LimitArrowSet(int arrows) {
    NumberCounter* n = arrowCounter.Get();
    if (!n) return;
    if (arrows > 0) {
        n->SetNum(arrows);
        n->SetActive(true);
    } else {
        n->SetActive(false);
    }
}

// The value of kind is the index into moveAnimation, animeBG, the sound names and the end names,
// so all four must keep the order of the Animation enum.
void MainGUI::StartAnimation(Animation kind) {
    size_t i = size_t(kind);
    // The post is over: no more drawing.
    Show(vanishStandRadyObj, false);
    if (i < moveAnimation.size())
        if (FallBouncingAnimation* a = moveAnimation[i].Get()) {
            a->Object().SetActive(true);
            a->StartAnimation(ScaleOf(&a->Object()));
        }
    if (i < animeBG.size()) Show(animeBG[i], true);
    if (auto* sound = SoundManager::Instance()) {
        // The music is paused here, not stopped; stopping is left to Retry and BackToCouseSelect.
        sound->PauseBGM(BGM::Primary);
        sound->PauseBGM(BGM::Secondary);
        static const char* kSound[] = {"CourseClear", "CourseFailure", "TimeUp"};
        sound->PlaySE(kSound[i]);
    }
    // Without its animation the end still comes, so the result is never lost.
    if (i >= moveAnimation.size() || !moveAnimation[i].Get()) {
        // These names are looked up among the messages, so they must be spelled exactly as in
        // MainGUI::Expose.
        static const char* kEnd[] = {"CourseClearEnd", "CourseFailureEnd", "TimeUpEnd"};
        GetEngine().CallByName(*this, kEnd[i], {});
    }
}

// Starts the fade of the "clear" picture, or ends the display at once if there is no fade to run.
// The two methods that follow do the same for failure and time up.
void MainGUI::CourseClearStartAlpha() {
    if (auto* a = CourseClearAlphaAnimation.Get())
        a->StartAnimation();
    else
        CourseClearEnd();
}

void MainGUI::CourseFailureStartAlpha() {
    if (auto* a = CourseFailureAlphaAnimation.Get())
        a->StartAnimation();
    else
        CourseFailureEnd();
}

void MainGUI::TimeUpStartAlpha() {
    if (auto* a = TimeUpAlphaAnimation.Get())
        a->StartAnimation();
    else
        TimeUpEnd();
}

// All three endings hand over to the same result step. The outcome is not passed along; the result
// screen asks StageManager for it.
void MainGUI::CourseClearEnd() {
    if (StageFlow* f = TheFlow()) f->ResultStartCommon();
}

void MainGUI::CourseFailureEnd() {
    if (StageFlow* f = TheFlow()) f->ResultStartCommon();
}

void MainGUI::TimeUpEnd() {
    if (StageFlow* f = TheFlow()) f->ResultStartCommon();
}

void MainGUI::VanishStandRadyObj(bool state) {
    Show(vanishStandRadyObj, state);
}

// --- ResultScore ---

void ResultScore::SendScore() {
    Game* game = Game::Instance();
    if (!game) return;
    std::string name = CourseName(*game);
    CourseRecords records = CourseRecords::Load();
    // Must be decided before Set raises the stored score. The comparison is strict: against a
    // stored 120, a sum of 150 is a record and another 120 is not.
    bool newRecord = game->SumScore() > records.HighScore(name);
    Show(record, newRecord);
    records.Set(name, mStarCount, game->SumScore());
    bool saved = records.Save();
    GetEngine()
        .Events()
        .Emit("course")
        .Str("course", name)
        .Int("stars", mStarCount)
        .Int("sum", game->SumScore())
        .Bool("record", newRecord)
        .Int("high", records.HighScore(name))
        .Bool("saved", saved);
}

// Shows the stars one at a time and the OK button last. With a step of 0.5 seconds and three
// stars, they appear at about 0.5, 1.0 and 1.5 seconds and the button at 2.5. With no stars the
// button comes after about 1 second.
Sequence ResultScore::DispStar() {
    mDispCount = 0;
    co_await WaitSeconds(mNextStarTime);
    while (mDispCount < mStarCount) {
        // If fewer star objects exist than stars earned, the sound and the count still go on, so
        // the button is reached.
        if (size_t(mDispCount) < resultSter.size())
            if (ScaleBouncingAnimation* s = resultSter[size_t(mDispCount)].Get()) {
                s->Object().SetActive(true);
                s->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
                s->StartAnimation(ScaleOf(&s->Object()).x);
            }
        if (auto* sound = SoundManager::Instance()) sound->PlaySE("Award");
        ++mDispCount;
        co_await WaitSeconds(mNextStarTime);
    }
    co_await WaitSeconds(mNextStarTime);
    Show(okButton, true);
    GetEngine().Events().Emit("ui").Str("screen", "ResultOK").Str("what", "open");
}

// Hides the stars and the OK button so that DispStar can bring them in one by one.
static void BeginStars(ResultScore& r, int stars) {
    for (auto& w : r.resultSter)
        if (ScaleBouncingAnimation* s = w.Get()) s->Object().SetActive(false);
    Show(r.okButton, false);
    (void)stars;
}

void ResultStandard::Reflection() {
    Game* game = Game::Instance();
    if (!game) return;
    if (NumberCounter* n = courseSumScore.Get()) n->SetNum(game->SumScore());
    if (NumberCounter* n = hitCenterNum.Get()) n->SetNum(game->HitCenterNum());
    // The star count comes before SendScore, which stores it, and before DispStar, which counts up
    // to it.
    mStarCount = game->CalkStar();
    BeginStars(*this, mStarCount);
    SendScore();
    StartSequence("DispStar", &ResultScore::DispStar);
}

// Follows the same order as ResultStandard, but shows Dexterity in place of the number of centre
// hits.
void ResultScoreAttack::Reflection() {
    Game* game = Game::Instance();
    if (!game) return;
    if (NumberCounter* n = courseSumScore.Get()) n->SetNum(game->SumScore());
    if (NumberCounter* n = dexterity.Get()) n->SetNum(game->Dexterity());
    mStarCount = game->CalkStar();
    BeginStars(*this, mStarCount);
    SendScore();
    StartSequence("DispStar", &ResultScore::DispStar);
}

// --- ResultGUI ---

void ResultGUI::Expose(Messages& m) {
    GUIBase::Expose(m);
    m.Add("PushOK", &ResultGUI::PushOK);
}

// Serves two cases. When the game has ended it shows the course result for the class of course and
// returns early; otherwise it shows the result of one post with its throws, sum, number and limit,
// and the button to the next post.
void ResultGUI::OpenStart() {
    Game* game = Game::Instance();
    auto* sm = StageManager::Instance();
    if (!game || !sm) return;
    const CourseInfo& c = game->CourseInfo();
    float s = ScaleOf(&Object()).x;
    bool japanese = LanguageManager::SystemIsJapanese();
    int stage = c.StageNo();
    if (c.ClassType() == ClassType::ScoreAttack) {
        mCurrentCouseSprite = scoreAttackCourseNameSprite;
        if (Sprite* sp = scoreAttackCourseNameSprite.Get())
            sp->SetSprite(couseMojiSpriteName + std::to_string(stage) + Suffix());
    } else {
        mCurrentCouseSprite = sm->GameEndFlg() ? standardCourseNameSprite : postCourseNameSprite;
        if (Sprite* sp = mCurrentCouseSprite.Get())
            if (size_t(stage) < spriteName.size())
                sp->SetSprite("moji_" + spriteName[size_t(stage)] + Suffix());
    }
    // Only the chosen title stays visible; the other two are hidden in case an earlier opening
    // showed them.
    for (Sprite* sp : {scoreAttackCourseNameSprite.Get(), standardCourseNameSprite.Get(),
                       postCourseNameSprite.Get()})
        if (sp) sp->Object().SetActive(sp == mCurrentCouseSprite.Get());
    Show(nextButton, false);
    Show(CourseOpenWindow, false);
    if (sm->GameEndFlg()) {
        Show(postResult, false);
        // Set only when the course was cleared and the following stage is still locked. PushOK
        // reads it to decide whether to announce the new course.
        mCourseOpenFlg = sm->GameClearFlg() && !game->IsUnlockStage(c.ClassType(), stage + 1);
        for (size_t i = 0; i < resultScore.size(); ++i)
            if (ResultScore* r = resultScore[i].Get())
                r->Object().SetActive(int(i) == int(c.ClassType()));
        if (size_t(c.ClassType()) < resultScore.size())
            if (ResultScore* r = resultScore[size_t(c.ClassType())].Get()) r->Reflection();
        Say(GetEngine(), "CourseResult", "open");
        return;
    }
    for (auto& w : resultScore)
        if (ResultScore* r = w.Get()) r->Object().SetActive(false);
    Show(postResult, true);
    for (size_t i = 0; i < throwScore.size(); ++i)
        if (NumberCounter* n = throwScore[i].Get()) n->SetNum(sm->ThrowScore(int(i)));
    if (NumberCounter* n = postSumScore.Get()) n->SetNum(sm->NowPostScore());
    if (NumberCounter* n = postNo.Get()) n->SetNum(game->PostNo() + 1);
    if (GameLimitNumbers* l = limitNumbers.Get()) {
        if (c.limitType == LimitType::Time)
            l->SetTime(c.limitNum);
        else
            l->SetStroke(int(c.limitNum));
    }
    Show(nextButton, true);
    if (!japanese && !mShifted) {
        // The English artwork is wider: the words push the numbers aside.
        mShifted = true;
        if (Sprite* sp = mCurrentCouseSprite.Get())
            sp->GetTransform().Translate({EnglishOffse::Course * s, 0, 0});
        if (NumberCounter* n = postSumScore.Get()) {
            n->GetTransform().Translate({EnglishOffse::TotalScore * s, 0, 0});
            // The children move with their parent, so they are moved back by the opposite amount
            // and stay in place. At scale 1.5 the counter moves by -48 and each child by +48.
            for (GameObject* child : n->Object().Children())
                child->GetTransform().Translate({-EnglishOffse::TotalScore * s, 0, 0});
        }
        if (NumberCounter* n = postNo.Get())
            n->GetTransform().Translate({EnglishOffse::Post * s, 0, 0});
    }
    Say(GetEngine(), "PostResult", "open");
}

// With a newly opened course the first press only shows the announcement and clears the flag; the
// second press then leaves the result. Without one, the first press leaves.
void ResultGUI::PushOK() {
    if (!mCourseOpenFlg) {
        if (StageFlow* f = TheFlow()) f->ResultEndCommon();
        return;
    }
    mCourseOpenFlg = false;
    for (auto& w : resultScore)
        if (ResultScore* r = w.Get()) r->Object().SetActive(false);
    Show(CourseOpenWindow, true);
    Game* game = Game::Instance();
    if (AutoTextSetter* t = text.Get(); t && game) {
        const auto& names = game->CourseInfo().ClassType() == ClassType::ScoreAttack
                                ? textNameScoreAttack
                                : textName;
        // The announcement is about the next stage, so the text is taken at the current number
        // plus one. When the list has no such entry, the window opens with its text unchanged.
        size_t i = size_t(game->CourseInfo().StageNo() + 1);
        if (i < names.size()) {
            t->SetFileName(names[i]);
            t->LoadText(0);
        }
    }
}

// --- GameLimitNumbers ---

void GameLimitNumbers::SetTime(float time) {
    if (Sprite* s = titleSprite.Get()) s->SetSprite(timeTitleSpriteName + Suffix());
    Show(timeComma, true);
    if (NumberCounter* n = strokeNumbers.Get()) n->Object().SetActive(false);
    if (NumberCounter* n = timeNumbers.Get()) {
        n->Object().SetActive(true);
        n->SetNum(LimitTimeDigits(time));
    }
}

void GameLimitNumbers::SetClearTime(float time, float timeLimit) {
    // Called for its side effects: it sets the title and the comma and swaps the counters. The
    // zero it writes is then replaced by the clear time.
    SetTime(0);
    if (NumberCounter* n = timeNumbers.Get()) n->SetNum(ClearTimeDigits(time, timeLimit));
}

// The counterpart of SetTime: each hides the other's counter, so the same object can switch
// between a time and an arrow limit.
void GameLimitNumbers::SetStroke(int num) {
    if (Sprite* s = titleSprite.Get()) s->SetSprite(strokeTitleSpriteName + Suffix());
    Show(timeComma, false);
    if (NumberCounter* n = timeNumbers.Get()) n->Object().SetActive(false);
    if (NumberCounter* n = strokeNumbers.Get()) {
        n->Object().SetActive(true);
        n->SetNum(num);
    }
}

}  // namespace darts::course
