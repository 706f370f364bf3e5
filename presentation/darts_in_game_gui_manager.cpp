/*
 * Shows, hides and fills the on-screen widgets of a darts match, runs the countdown bars of the
 * ZeroOne and BlackJack rules, and switches the pause menu and help pages. Setters record the
 * requested state in a member and then apply it to the widgets through small helpers that skip
 * empty references, so the record holds even where a scene lacks the widget. Each countdown has
 * three steps: an initialize call that takes the bar's present length as full, an update per
 * frame, and a reset that refills it. When time runs out, the update tells StageFlowBase and the
 * event stream, and either starts the bust animation or forces a throw.
 */
#include "presentation/darts_in_game_gui_manager.h"

#include <algorithm>

#include "core/game.h"
#include "core/language_manager.h"
#include "darts/darts.h"
#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "presentation/production_manager.h"
#include "presentation/widgets/number_counter.h"

namespace darts {

namespace {
// Sprites with words come in both languages; the device's decides.
const char* LanguageSuffix() {
    // The result is appended to a base sprite name, so a picture with words needs one sprite
    // ending in _jp and one ending in _en.
    return LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
}
}  // namespace

namespace {

// Callers pass values below 3; anything else is logged and ignored rather than written past
// the list.
bool InRange(int index, int size, const char* what) {
    // Negative indexes fail here too, so a caller that returns on false can cast the index to
    // size_t without it wrapping to a huge value.
    if (index >= 0 && index < size) return true;
    Log::Error(std::string(what) + ": index " + std::to_string(index) + " is out of range");
    return false;
}

// An empty reference is skipped without a log entry, which lets one manager serve scenes that hold
// only some of the widgets.
void Show(const Weak<GameObject>& o, bool visible) {
    if (o) o->SetActive(visible);
}

void ShowAll(const std::vector<Weak<GameObject>>& list, bool visible) {
    for (const Weak<GameObject>& o : list) Show(o, visible);
}

// Silent where InRange logs: the state arrays have a fixed size, but a scene's widget list may be
// shorter, and that is not treated as an error.
void ShowAt(const std::vector<Weak<GameObject>>& list, int index, bool visible) {
    if (index >= 0 && index < int(list.size())) Show(list[size_t(index)], visible);
}

void ShowCounter(const Weak<NumberCounter>& c, bool visible) {
    if (c) c->Object().SetActive(visible);
}

// Shows the counter chosen for num and hides the others of its group.
void ChooseCounter(std::initializer_list<const Weak<NumberCounter>*> group, size_t chosen,
                   int num) {
    // The position in the group is the choice, so the order of the braces at each call matters. If
    // the chosen counter is missing, the others are still hidden and no number is shown.
    size_t i = 0;
    for (const Weak<NumberCounter>* c : group) {
        ShowCounter(*c, i == chosen);
        if (i == chosen && *c) (*c)->SetNum(num);
        ++i;
    }
}

// One digit below 10, two to 99, three from 100; negative values take the one-digit widget.
size_t ThreeWay(int num) {
    // The result indexes the groups given to ChooseCounter, which must therefore run single,
    // double, triple: 7 gives 0, 57 gives 1 and 100 gives 2.
    return num < 10 ? 0 : num < 100 ? 1 : 2;
}

// Fills the slot of one throw in the one-digit or the two-digit list and shows it. With num 7 and
// shotCount 1 that is single[1], with num 20 it is dbl[1]. Only the chosen slot is touched; hiding
// slots is left to SetVisiblePreScorePlayer and SetVisiblePreScoreEnemy, which cover both lists.
void SetPreScore(std::vector<Weak<GameObject>>& single, std::vector<Weak<GameObject>>& dbl, int num,
                 int shotCount) {
    auto& list = num < 10 ? single : dbl;
    if (shotCount < 0 || shotCount >= int(list.size())) return;
    GameObject* slot = list[size_t(shotCount)].Get();
    if (!slot) return;
    // A slot without a NumberCounter is still shown, just without a number being set.
    if (auto* counter = slot->GetComponent<NumberCounter>()) counter->SetNum(num);
    slot->SetActive(true);
}

// Hyphens stand for the throws still to come: with size 3, a shotCount of 1 leaves 2. A negative
// count is read as 0 and gives all 3, and a count at or past size gives 0, so the result stays
// within 0..size.
int HyphenCount(int shotCount, int size) {
    return shotCount >= size ? 0 : size - std::max(shotCount, 0);
}

// Sets each entry either way, so a smaller count also hides hyphens shown earlier. A count larger
// than the list simply shows the whole list.
void ShowFirst(const std::vector<Weak<GameObject>>& list, int count) {
    for (size_t i = 0; i < list.size(); ++i) Show(list[i], int(i) < count);
}

}  // namespace

// These strings are the names the methods answer to when a message is sent by name, as a Button
// does with its clickMethod. Renaming a string here cuts off senders that still use the old one.
void DartsInGameGUIManager::Expose(Messages& m) {
    m.Add("ShowPauseMenu", &DartsInGameGUIManager::ShowPauseMenu);
    m.Add("ClosePauseMenu", &DartsInGameGUIManager::ClosePauseMenu);
    m.Add("OpenClubSelectMenu", &DartsInGameGUIManager::OpenClubSelectMenu);
    m.Add("ShowHelp", &DartsInGameGUIManager::ShowHelp);
}

// --- Visibility and touch ---

void DartsInGameGUIManager::SetVisibleMainGUI(bool visible) {
    mainGUIVisible = visible;
    Show(mainGUI, visible);
}

void DartsInGameGUIManager::SetVisiblePauseButton(bool visible) {
    pauseButtonVisible = visible;
    Show(pauseButton, visible);
}

void DartsInGameGUIManager::SetCanTouch(bool val) {
    // The cover is the inverse of the argument: touch allowed means cover hidden.
    // touchCoverVisible stores the cover's state, not val.
    touchCoverVisible = !val;
    Show(touchCover, !val);
}

void DartsInGameGUIManager::SetVisibleDartsZeroOneUI(bool visible) {
    zeroOneUIVisible = visible;
    Show(dartsZeroOneUI, visible);
}

void DartsInGameGUIManager::SetVisibleDartsBlackJack(bool visible) {
    blackJackUIVisible = visible;
    Show(dartsBlackJackUI, visible);
}

void DartsInGameGUIManager::SetVisibleDartsTutorialUI(bool visible) {
    tutorialUIVisible = visible;
    Show(dartsTutorialUI, visible);
}

void DartsInGameGUIManager::SetVisibleZeroOneClearUI(bool visible) {
    zeroOneClearUIVisible = visible;
    ShowAll(zeroOneClearUI, visible);
}

// Switches three groups together: the player's darts, the enemy's darts and the frame sprites. The
// parent objects set by SetVisibleBlackJackShotPlayer and SetVisibleBlackJackShotEnemy are not
// touched.
void DartsInGameGUIManager::SetVisibleBlackJackClearUI(bool visible) {
    SetVisibleBlackJackPlayer(visible);
    SetVisibleBlackJackEnemy(visible);
    framesVisible = visible;
    for (const Weak<Sprite>& f : frameSprite) {
        if (f) f->Object().SetActive(visible);
    }
}

void DartsInGameGUIManager::SetVisibleDartsShot(bool visible) {
    dartsShotNumVisible.fill(visible);
    ShowAll(dartsShotNum, visible);
}

void DartsInGameGUIManager::SetVisibleDartsShotNum(int shotCount, bool visible) {
    if (!InRange(shotCount, SHOT_NUM, "SetVisibleDartsShotNum")) return;
    dartsShotNumVisible[size_t(shotCount)] = visible;
    ShowAt(dartsShotNum, shotCount, visible);
}

void DartsInGameGUIManager::SetVisibleDartsShotTutorial(bool visible) {
    dartsShotNumTutorialVisible.fill(visible);
    ShowAll(dartsShotNumTutorial, visible);
}

void DartsInGameGUIManager::SetVisibleDartsShotNumTutorial(int shotCount, bool visible) {
    // The limit comes from the tutorial array itself rather than from SHOT_NUM, so the check stays
    // right if the two lengths differ.
    if (!InRange(shotCount, int(dartsShotNumTutorialVisible.size()),
                 "SetVisibleDartsShotNumTutorial")) {
        return;
    }
    dartsShotNumTutorialVisible[size_t(shotCount)] = visible;
    ShowAt(dartsShotNumTutorial, shotCount, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackShotPlayer(bool visible) {
    blackJackShotPlayerVisible = visible;
    Show(dartsShotBlackJackPlayer, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackShotEnemy(bool visible) {
    blackJackShotEnemyVisible = visible;
    Show(dartsShotBlackJackEnemy, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackShotNumPlayer(int shotCount, bool visible) {
    if (!InRange(shotCount, SHOT_NUM, "SetVisibleBlackJackShotNumPlayer")) return;
    shotNumBlackJackPlayer[size_t(shotCount)] = visible;
    ShowAt(dartsShotNumBlackJackPlayer, shotCount, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackShotNumEnemy(int shotCount, bool visible) {
    if (!InRange(shotCount, SHOT_NUM, "SetVisibleBlackJackShotNumEnemy")) return;
    shotNumBlackJackEnemy[size_t(shotCount)] = visible;
    ShowAt(dartsShotNumBlackJackEnemy, shotCount, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackPlayer(bool visible) {
    shotNumBlackJackPlayer.fill(visible);
    ShowAll(dartsShotNumBlackJackPlayer, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackEnemy(bool visible) {
    shotNumBlackJackEnemy.fill(visible);
    ShowAll(dartsShotNumBlackJackEnemy, visible);
}

void DartsInGameGUIManager::SetVisiblePreScorePlayer(bool visible) {
    preScorePlayerVisible.fill(visible);
    ShowAll(preScorePlayerSingle, visible);
    ShowAll(preScorePlayerDouble, visible);
}

void DartsInGameGUIManager::SetVisiblePreScoreEnemy(bool visible) {
    preScoreEnemyVisible.fill(visible);
    ShowAll(preScoreEnemySingle, visible);
    ShowAll(preScoreEnemyDouble, visible);
}

void DartsInGameGUIManager::SetVisibleHyphenPlayer(bool visible) {
    // The recorded count follows the widgets the scene really has; SHOT_NUM stands in only when
    // the list is empty, so the state still reads as shown or hidden without widgets.
    playerHyphen = visible ? SHOT_NUM : 0;
    if (!PlayerHyphen.empty()) playerHyphen = visible ? int(PlayerHyphen.size()) : 0;
    ShowAll(PlayerHyphen, visible);
}

void DartsInGameGUIManager::SetVisibleHyphenEnemy(bool visible) {
    enemyHyphen = visible ? SHOT_NUM : 0;
    if (!EnemyHyphen.empty()) enemyHyphen = visible ? int(EnemyHyphen.size()) : 0;
    ShowAll(EnemyHyphen, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackBustUI(bool visible) {
    SetVisibleBlackJackBustPlayer(visible);
    SetVisibleBlackJackBustEnemy(visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackBustPlayer(bool visible) {
    bustPlayerVisible = visible;
    Show(blackJackBustPlayerUI, visible);
}

void DartsInGameGUIManager::SetVisibleBlackJackBustEnemy(bool visible) {
    bustEnemyVisible = visible;
    Show(blackJackBustEnemyUI, visible);
}

void DartsInGameGUIManager::SetVisibleHelpAndRetireButton(bool visible) {
    helpAndRetireVisible = visible;
    ShowAll(HelpAndRetireButton, visible);
}

// --- Numbers ---

void DartsInGameGUIManager::SetDartsZeroOnePlayerNum(int num) {
    zeroOnePlayerNum = num;
    ChooseCounter(
        {&DartsZeroOnePlayerNumSingle, &DartsZeroOnePlayerNumDouble, &DartsZeroOnePlayerNumTriple},
        ThreeWay(num), num);
}

void DartsInGameGUIManager::SetDartsZeroOneEnemyNum(int num) {
    zeroOneEnemyNum = num;
    ChooseCounter(
        {&DartsZeroOneEnemyNumSingle, &DartsZeroOneEnemyNumDouble, &DartsZeroOneEnemyNumTriple},
        ThreeWay(num), num);
}

void DartsInGameGUIManager::SetDartsBlackJackPlayerNum(int num) {
    blackJackPlayerNum = num;
    ChooseCounter({&DartsBlackJackPlayerNumSingle, &DartsBlackJackPlayerNumDouble,
                   &DartsBlackJackPlayerNumTriple},
                  ThreeWay(num), num);
}

void DartsInGameGUIManager::SetDartsBlackJackEnemyNum(int num) {
    blackJackEnemyNum = num;
    ChooseCounter({&DartsBlackJackEnemyNumSingle, &DartsBlackJackEnemyNumDouble,
                   &DartsBlackJackEnemyNumTriple},
                  ThreeWay(num), num);
}

void DartsInGameGUIManager::SetPlayerGamePointNum(int num) {
    playerGamePointNum = num;
    // Split at 9 by hand because this group has two counters: ThreeWay would give 2 from 100
    // upwards, which matches neither and would hide both. Here 10 and everything above goes to the
    // second counter.
    ChooseCounter({&PlayerGamePointNumSingle, &PlayerGamePointNumDouble}, num <= 9 ? 0 : 1, num);
}

void DartsInGameGUIManager::SetEnemyGamePointNum(int num) {
    enemyGamePointNum = num;
    ChooseCounter({&EnemyGamePointNumSingle, &EnemyGamePointNumDouble}, num <= 9 ? 0 : 1, num);
}

void DartsInGameGUIManager::SetRoundCountZeroOne(int num) {
    zeroOneRoundNum = num;
    if (zeroOneRoundCount) zeroOneRoundCount->SetNum(num);
}

void DartsInGameGUIManager::SetRoundCountBlackJack(int num) {
    blackJackRoundNum = num;
    if (blackJackRoundCount) blackJackRoundCount->SetNum(num);
}

void DartsInGameGUIManager::SetPreScorePlayer(int num, int shotCount) {
    // Must come before the array writes below, which index by shotCount without a check of their
    // own.
    if (!InRange(shotCount, SHOT_NUM, "SetPreScorePlayer")) return;
    preScorePlayer[size_t(shotCount)] = num;
    preScorePlayerVisible[size_t(shotCount)] = true;
    SetPreScore(preScorePlayerSingle, preScorePlayerDouble, num, shotCount);
}

void DartsInGameGUIManager::SetPreScoreEnemy(int num, int shotCount) {
    if (!InRange(shotCount, SHOT_NUM, "SetPreScoreEnemy")) return;
    preScoreEnemy[size_t(shotCount)] = num;
    preScoreEnemyVisible[size_t(shotCount)] = true;
    SetPreScore(preScoreEnemySingle, preScoreEnemyDouble, num, shotCount);
}

void DartsInGameGUIManager::SetPlayerHyphen(int shotCount) {
    // Counts from SHOT_NUM, not from the list's length, so the recorded number is the same whether
    // or not the scene has hyphen widgets.
    playerHyphen = HyphenCount(shotCount, SHOT_NUM);
    ShowFirst(PlayerHyphen, playerHyphen);
}

void DartsInGameGUIManager::SetEnemyHyphen(int shotCount) {
    enemyHyphen = HyphenCount(shotCount, SHOT_NUM);
    ShowFirst(EnemyHyphen, enemyHyphen);
}

// --- Pictures ---

void DartsInGameGUIManager::DartsShotUpdate() {
    // Without a running flow the colours of the last known turn are kept.
    if (auto* flow = StageFlowBase::Instance()) shotPlayerColours = flow->IsPlayerTurn();
    const char* name = shotPlayerColours ? "darts_arrow_pc" : "darts_arrow_npc";
    for (const Weak<Sprite>& s : zeroOneShotSprite) {
        // Comparing names first leaves sprites that already show the right picture alone, so this
        // can be called repeatedly at little cost.
        if (s && s->SpriteName() != name) s->SetSprite(name);
    }
}

void DartsInGameGUIManager::DartsFrameUpdate() {
    auto* flow = StageFlowBase::Instance();
    // With no flow the last colours are applied again, which still brings frame sprites into line
    // with the recorded state.
    DartsFrameUpdate(flow ? flow->IsPlayerTurn() : framePlayerColours);
}

void DartsInGameGUIManager::DartsFrameUpdate(bool isPlayer) {
    framePlayerColours = isPlayer;
    const char* name = isPlayer ? "darts_arrow_table_pc" : "darts_arrow_table_npc";
    for (const Weak<Sprite>& s : frameSprite) {
        if (s && s->SpriteName() != name) s->SetSprite(name);
    }
}

void DartsInGameGUIManager::SetEnemyName(int enemyType) {
    // Types 0..5 map to plates 1..6, and any other value falls back to plate 1. Type 2, for
    // example, gives "zeroone_score_name_3".
    int plate = (enemyType >= 0 && enemyType <= 5) ? enemyType + 1 : 1;
    enemyNameSprite = "zeroone_score_name_" + std::to_string(plate);
    for (const Weak<Sprite>& s : enemyNameSprites) {
        // The language suffix is added only here; enemyNameSprite keeps the plain name, so code
        // that reads it gets the same value in both languages.
        if (s) s->SetSprite(enemyNameSprite + LanguageSuffix());
    }
}

// --- Time gauges ---

float DartsInGameGUIManager::ReadGauge(GameObject* bar, float fallback) const {
    // The bar's own x scale is the master copy of the time left, so a change made to the bar
    // elsewhere counts. The stored number takes over only when there is no bar, which keeps the
    // countdown running without one.
    return bar ? bar->GetTransform().LocalScale().x : fallback;
}

void DartsInGameGUIManager::ApplyGauge(GameObject* bar, float x) {
    if (!bar) return;
    // Only x carries the time; y and z are written back as read so that the bar keeps its
    // thickness.
    Vec3 s = bar->GetTransform().LocalScale();
    // An emptied bar draws nothing rather than a mirrored sliver.
    bar->GetTransform().SetLocalScale({std::max(x, 0.0f), s.y, s.z});
}

void DartsInGameGUIManager::TimeGaugeInitialize(float limitTime) {
    // A limit of zero would divide by zero below, and a negative one would make the bar grow
    // instead of shrink.
    if (limitTime <= 0) {
        Log::Error("TimeGaugeInitialize: limitTime must be above 0, using 10");
        limitTime = 10;
    }
    if (GameObject* bar = bjTimeGauge.Get()) {
        // The present scale is taken as the full length, so call this while the bar is full; on a
        // half-drained bar, half would become the new full.
        initTimeGaugeScaleVec = bar->GetTransform().LocalScale();
        timeGaugeScale = initTimeGaugeScaleVec.x;
    }
    initTimeGaugeScale = xScale = timeGaugeScale;
    // Scale lost per second: a bar of scale 2 with a limit of 10 seconds loses 0.2 each second,
    // whatever the frame rate.
    oneSecondSubRate = xScale / limitTime;
}

void DartsInGameGUIManager::TimeGaugeUpdate() {
    timeGaugeScale = ReadGauge(bjTimeGauge.Get(), timeGaugeScale);
    // The length is tested before the subtraction, so the call that empties the bar only draws it
    // empty and the time-up branch runs on the next one. With 0.001 left and 0.0016 to take, the
    // bar is clamped to 0, and the next call reads that 0.
    if (timeGaugeScale > 0) {
        timeGaugeScale -= oneSecondSubRate * float(GetEngine().GetTime().deltaTime);
        ApplyGauge(bjTimeGauge.Get(), timeGaugeScale);
    } else {
        MatchFrame::PlaySE(GetEngine(), "Miss");
        if (auto* pm = ProductionManager::Instance()) pm->StartBustAnimation();
        // This method does not test the flag itself. The caller has to stop updating once it is
        // cleared, because the bar stays at 0 and a further call before a refill would run the
        // whole time-up branch again.
        isGaugeUpdateBlackJack = false;
        isTimeUpBustBlackJack = true;
        if (auto* flow = StageFlowBase::Instance()) {
            // Running out of time costs the side whose turn it is its whole sum, as a bust.
            if (flow->IsPlayerTurn()) {
                flow->SetPlayerSumScore(0);
            } else {
                flow->SetEnemySumScore(0);
            }
            flow->SetIsDartsRoomMove(false);
            if (flow->IsPlayerTurn()) SetPlayerHyphen(flow->ShotCountBlackJackPlayer());
            GetEngine()
                .Events()
                .Emit("timeup")
                .Str("rules", "BlackJack")
                .Bool("player", flow->IsPlayerTurn());
        }
    }
    // The threshold is an absolute scale, not a share of the bar: with a full scale of 1 it is the
    // last tenth, with 2 the last twentieth. Refilling the gauge does not bring the button back;
    // that takes SetVisiblePauseButton(true).
    if (timeGaugeScale <= 0.1f) SetVisiblePauseButton(false);
}

void DartsInGameGUIManager::ResetTimeGauge() {
    // Restores what TimeGaugeInitialize saved, so that must have run first. The time-up flags are
    // left as they are.
    timeGaugeScale = initTimeGaugeScale;
    if (GameObject* bar = bjTimeGauge.Get())
        bar->GetTransform().SetLocalScale(initTimeGaugeScaleVec);
}

void DartsInGameGUIManager::TimeGaugeInitializeZeroOne(float limitTime) {
    if (limitTime <= 0) {
        Log::Error("TimeGaugeInitializeZeroOne: limitTime must be above 0, using 10");
        limitTime = 10;
    }
    if (GameObject* bar = ZeroOneTimeGauge.Get()) {
        initTimeGaugeScaleZeroOneVec = bar->GetTransform().LocalScale();
        timeGaugeScaleZeroOne = initTimeGaugeScaleZeroOneVec.x;
    }
    // Without a bar, whatever timeGaugeScaleZeroOne already holds becomes the full length.
    initTimeGaugeScaleZeroOne = xScaleZeroOne = timeGaugeScaleZeroOne;
    oneSecondSubRateZeroOne = xScaleZeroOne / limitTime;
}

void DartsInGameGUIManager::TimeGaugeUpdateZeroOne(Darts* darts) {
    // Counts down like TimeGaugeUpdate, with its own bar, rate and flags, so the two gauges never
    // share time. They differ in what happens at zero: here a dart still in hand is thrown instead
    // of a score being cleared.
    timeGaugeScaleZeroOne = ReadGauge(ZeroOneTimeGauge.Get(), timeGaugeScaleZeroOne);
    if (timeGaugeScaleZeroOne > 0) {
        timeGaugeScaleZeroOne -= oneSecondSubRateZeroOne * float(GetEngine().GetTime().deltaTime);
        ApplyGauge(ZeroOneTimeGauge.Get(), timeGaugeScaleZeroOne);
    } else if (!darts) {
        // The opponent's turn has no dart to force; the gauge just stops until refilled.
        if (auto* flow = StageFlowBase::Instance()) flow->SetIsTimeGaugeUpdateZeroOne(false);
        Log::Info("TimeGaugeUpdateZeroOne: time ran out with no dart to throw");
    } else {
        auto* flow = StageFlowBase::Instance();
        // Set before Shot so that code running inside that call can already tell a forced throw
        // from a real one.
        isZeroOneTimeUpMiss = true;
        // Written before the forced throw, so the stream reads cause then effect.
        GetEngine()
            .Events()
            .Emit("timeup")
            .Str("rules", "ZeroOne")
            .Bool("player", flow && flow->IsPlayerTurn());
        darts->Shot(Vec3(0, 0, 0));
        // Hiding and stopping the dart comes after Shot, so these calls have the last word over
        // whatever state the throw sets.
        darts->SetVisible(false);
        darts->SetIsMove(false);
        isGaugeUpdateZeroOne = false;
        isTimeUpBustZeroOne = true;
        // The flow is optional: without it the dart is still thrown and the flags are still set,
        // and the event reports player as false.
        if (flow) {
            flow->SetIsUpdateCamera(false);
            flow->SetIsTimeGaugeUpdateZeroOne(false);
            flow->SetIsDartsRoomMove(false);
        }
    }
    if (timeGaugeScaleZeroOne <= 0.1f) SetVisiblePauseButton(false);
}

void DartsInGameGUIManager::ResetTimeGaugeZeroOne() {
    timeGaugeScaleZeroOne = initTimeGaugeScaleZeroOne;
    if (GameObject* bar = ZeroOneTimeGauge.Get()) {
        bar->GetTransform().SetLocalScale(initTimeGaugeScaleZeroOneVec);
    }
}

// --- Pause and help ---

void DartsInGameGUIManager::ShowPauseMenu() {
    pauseMenuVisible = true;
    Show(pauseGUI, true);
    // Instance() is asked for only when IsAlive() holds. With no Game the menu still opens and
    // time still stops.
    if (Game* game = Game::IsAlive() ? Game::Instance() : nullptr) game->SetIsPause(true);
    GetEngine().SetTimeScale(0);
}

void DartsInGameGUIManager::ClosePauseMenu() {
    pauseMenuVisible = false;
    Show(pauseGUI, false);
    if (Game* game = Game::IsAlive() ? Game::Instance() : nullptr) game->SetIsPause(false);
    // The scale goes back to 1 whatever it was before the pause, so a slow-motion setting does not
    // survive the menu.
    GetEngine().SetTimeScale(1);
}

void DartsInGameGUIManager::OpenClubSelectMenu() {
    if (Game* game = Game::IsAlive() ? Game::Instance() : nullptr) game->SetIsPause(true);
    GetEngine().SetTimeScale(0);
}

void DartsInGameGUIManager::ShowHelp() {
    auto* flow = StageFlowBase::Instance();
    auto rules = flow ? flow->GetDartsRules() : StageFlowBase::Rules::None;
    // The game stays paused behind the pages; they resume it when the player has paged
    // through them.
    if (rules == StageFlowBase::Rules::ZeroOne || rules == StageFlowBase::Rules::BlackJack) {
        GetEngine().Events().Emit("help").Str("rules", StageFlowBase::RulesName(rules));
        MatchFrame::ShowRulePages(GetEngine(), StageFlowBase::RulesName(rules));
    }
    pauseMenuVisible = false;
    // Hides the menu directly instead of calling ClosePauseMenu, which would set the time scale
    // back to 1 and let the match run on behind the help pages.
    Show(pauseGUI, false);
}

}  // namespace darts
