/*
 * Shows the outcome of a match, saves and reports a win, and sends the player on. Open fills mInfo
 * and mRecord, which Record and Report read, and then shows the win window; PressedOK leads to the
 * unlock window if the reward stage is still locked, otherwise to GotoTitle. A loss or draw enters
 * through OpenLoseResult and ends in a restart or LoseGotoTitle. The handlers share mLeaving:
 * Leave sets it when an exit starts, and opening a new result clears it.
 */
#include "menus/result_gui_manager.h"

#include <cctype>
#include <cstdio>

#include "core/game.h"
#include "core/language_manager.h"
#include "core/social_link.h"
#include "match/match_frame.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"

namespace darts {

namespace {

using Rules = StageFlowBase::Rules;
using BattleResult = StageFlowBase::BattleResult;

// Checks that the game state is alive before asking for it, so callers get null instead of
// touching it too early or too late.
Game* LiveGame() {
    return Game::IsAlive() ? Game::Instance() : nullptr;
}

StageFlowBase* Flow() {
    return StageFlowBase::Instance();
}

const char* Lang() {
    return LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
}

// A sprite name in the system's language.
std::string Named(const char* base) {
    std::string name = base;
    name.append(Lang());
    return name;
}

void Show(const Weak<GameObject>& o, bool visible) {
    if (GameObject* g = o.Get()) g->SetActive(visible);
}

void SetSprite(const Weak<Sprite>& s, const std::string& name) {
    if (Sprite* sprite = s.Get()) sprite->SetSprite(name);
}

void SetNum(const Weak<NumberCounter>& c, int n) {
    if (NumberCounter* counter = c.Get()) counter->SetNum(n);
}

// A match scene opened on its own has no menu choice behind it: its side follows from the rule
// set and its stage number from the digit in its name ("ZeroOne2" is stage 1).
void ResolveStage(ResultInfo& info, const StageFlowBase* flow) {
    // The class value Num stands for no choice made; a stage picked in the menu is left untouched.
    if (info.classType != StageSelectTypes::ClassType::Num || !flow) return;
    info.classType = flow->GetDartsRules() == Rules::BlackJack
                         ? StageSelectTypes::ClassType::ScoreAttack
                         : StageSelectTypes::ClassType::Standard;
    // The first digit decides, and a name without one leaves stageNo as it came in.
    for (char c : flow->SceneName()) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            info.stageNo = c - '1';
            break;
        }
    }
    Log::Info("ResultGUIManager: no stage was chosen in the menu; the result counts for stage " +
              std::to_string(info.stageNo) + " of its rule side");
}

}  // namespace

// Registers with ResultLink for as long as this component lives; OnDestroy takes it out again
// before the singleton base cleans up.
void ResultGUIManager::OnCreate() {
    ResultLink::Register(this);
}

void ResultGUIManager::OnDestroy() {
    ResultLink::Unregister(this);
    Singleton<ResultGUIManager>::OnDestroy();
}

void ResultGUIManager::Expose(Messages& m) {
    m.Add("PressedOK", &ResultGUIManager::PressedOK);
    m.Add("CloseUnlock", &ResultGUIManager::CloseUnlock);
    m.Add("CloseBonus", &ResultGUIManager::CloseBonus);
    m.Add("LoseTouchOk", &ResultGUIManager::LoseTouchOk);
    m.Add("LoseTouchNo", &ResultGUIManager::LoseTouchNo);
    m.Add("PlayUnlockedStage", &ResultGUIManager::PlayUnlockedStage);
}

// The back key closes the window on top: the unlock window goes to the menu, the win window
// acts as its OK, the lose window goes back to the menu.
void ResultGUIManager::OnUpdate() {
    if (!GetEngine().GetInput().BackPressed() || mLeaving) return;
    if (Shown(unlockWindow)) {
        CloseUnlock();
    } else if (Shown(resultWindow)) {
        PressedOK();
    } else if (Shown(LoseResult)) {
        LoseTouchNo();
    }
}

// Match results arrive with plain numbers for the class and outcome, which are cast back to their
// enums before the normal Open path runs.
void ResultGUIManager::OpenResult(const MatchResultInfo& m) {
    ResultInfo info;
    info.classType = StageSelectTypes::ClassType(m.classType);
    info.stageNo = m.stageNo;
    info.score = m.score;
    info.battleResult = BattleResult(m.battleResult);
    info.blackJackSceneName = m.blackJackSceneName;
    Open(std::move(info));
}

void ResultGUIManager::Open(ResultInfo info) {
    StageFlowBase* flow = Flow();
    // The stage must be settled first, because the record is saved under its class and number.
    ResolveStage(info, flow);
    if (flow && flow->GetDartsRules() == Rules::BlackJack) {
        // Black Jack is rated from both sides' points, zero-one from the starting count, the
        // player's remaining sum and the darts thrown.
        mRecord = ResultRules::BlackJack(flow->PlayerGamePoint(), flow->EnemyGamePoint());
    } else if (flow) {
        mRecord = ResultRules::ZeroOne(flow->InitializeCount, flow->PlayerSumScore(),
                                       flow->PlayerDartsThrown());
    }
    if (flow) info.clearStroke = flow->PlayerDartsThrown();
    info.necessaryTime = mRecord.reportedValue;
    // Stored before Record and Report, which take no arguments and read the members.
    mInfo = info;
    mLeaving = false;

    // Runs before the window is filled, since it works out mNewBest for the badge and the "win"
    // event.
    Record();
    Report();

    const bool blackJack = flow && flow->GetDartsRules() == Rules::BlackJack;
    int enemy = flow ? int(flow->GetEnemyName()) : 0;
    SetSprite(portrait, "npc_message_icon_" + std::to_string(enemy));
    // Portraits count from 0 but name sprites from 1: enemy 0 uses "npc_message_icon_0" and, in
    // English, "zeroone_score_name_1_en".
    SetSprite(enemyName, "zeroone_score_name_" + std::to_string(enemy + 1) + Lang());
    SetSprite(valueLabel, Named(blackJack ? "result_label_lead" : "result_label_darts"));
    SetNum(valueCounter, int(mRecord.reportedValue));
    SetNum(scoreCounter, mRecord.score);
    Show(newBest, mNewBest);
    Enable(okButton, true);
    Show(resultWindow, true);
    EmitUi("ResultWin", "open");
    GetEngine()
        .Events()
        .Emit("win")
        .Int("classType", int(mInfo.classType))
        .Int("stageNo", mInfo.stageNo)
        .Int("value", mRecord.reportedValue)
        .Int("score", mRecord.score)
        .Int("rank", mRecord.clearRank)
        .Bool("newBest", mNewBest);
}

// The win reaches the save files at once, so it is kept even if the app is closed while the
// window shows; leaving saves again.
void ResultGUIManager::Record() {
    // Cleared first, so the early returns below cannot leave the answer of an earlier match
    // standing.
    mNewBest = false;
    Game* game = LiveGame();
    if (!game) return;
    const ClassType type = mInfo.classType;
    // Other class values have no stage record to write to.
    if (type != ClassType::Standard && type != ClassType::ScoreAttack) return;
    // Compared before SetClearData stores the new score, or the win would be measured against
    // itself. An equal score is not a new best.
    mNewBest = mRecord.score > game->GetHighScore(type, mInfo.stageNo);
    game->SetClearData(type, mInfo.stageNo, mRecord.clearRank, mRecord.score);
    int stars = 0;
    // The stars are counted afresh over all stages instead of being added on, so winning the same
    // stage twice does not count its stars twice.
    for (int i = 0; i < SaveData::StageDataNum; ++i) stars += game->GetClearRank(type, i);
    game->PlayerData().SetStarCount(type, stars);
    game->Save();
}

void ResultGUIManager::Report() {
    Log::Info("ResultGUIManagerのReportScoreが呼ばれました");
    SocialLink* social = SocialLink::Current();
    StageFlowBase* flow = Flow();
    // Without a signed-in social service the report is skipped; the save made in Record does not
    // depend on it.
    if (!social || !social->Authenticated() || !flow) return;
    social->ReportScore(flow->LeaderboardID(), mInfo.necessaryTime);
}

void ResultGUIManager::PressedOK() {
    // A second OK once the window has gone (a double tap, the back key in the same frame)
    // would otherwise skip the unlock window it has just opened.
    if (mLeaving || (resultWindow && !Shown(resultWindow))) return;
    // mLeaving is not set yet, because the unlock window may still open and its own buttons must
    // work.
    Enable(okButton, false);
    if (Shown(resultWindow)) {
        Show(resultWindow, false);
        EmitUi("ResultWin", "close");
    }
    // Asked before OpenUnlock, which unlocks the stage and so turns this answer to false.
    if (IsUnlock()) {
        OpenUnlock();
        return;
    }
    Leave();
    if (StageFlowBase* flow = Flow()) flow->GotoTitle();
}

// Read from the saved flag: the game state's own query answers every stage as open, which
// would never let the unlock window show.
bool ResultGUIManager::IsUnlock() const {
    StageFlowBase* flow = Flow();
    // A negative stage ID means that this match has no stage to give.
    if (!flow || flow->Reward().UnlockStageID() < 0) return false;
    Game* game = LiveGame();
    if (!game) return false;
    const auto* entry =
        game->saveData.Entry(flow->Reward().UnlockClass(), flow->Reward().UnlockStageID());
    // A stage with no saved entry counts as nothing to unlock, so the player goes straight on.
    return entry && !entry->IsUnlock();
}

void ResultGUIManager::OpenUnlock() {
    StageFlowBase* flow = Flow();
    if (!flow) return;
    const auto& reward = flow->Reward();
    // The stage is unlocked as the window opens, so it stays open to the player whichever button
    // is pressed next.
    if (Game* game = LiveGame()) game->UnlockStage(reward.UnlockClass(), reward.UnlockStageID());
    const bool standard = reward.UnlockClass() == ClassType::Standard;
    char title[32];
    // The number is padded to two digits: Standard stage 3 in English gives "moji_std_03_en".
    std::snprintf(title, sizeof title, "moji_%s_%02d%s", standard ? "std" : "sco",
                  reward.UnlockStageID(), Lang());
    SetSprite(unlockStageTitle, title);
    // The lookup is optional. Without it, or with a negative answer, the portrait and name are
    // hidden rather than left showing a wrong opponent.
    int opponent = stageOpponent ? stageOpponent(reward.UnlockClass(), reward.UnlockStageID()) : -1;
    for (const Weak<Sprite>* w : {&unlockPortrait, &unlockEnemyName}) {
        if (Sprite* sprite = w->Get()) sprite->Object().SetActive(opponent >= 0);
    }
    if (opponent >= 0) {
        SetSprite(unlockPortrait, "npc_message_icon_" + std::to_string(opponent));
        SetSprite(unlockEnemyName, "zeroone_score_name_" + std::to_string(opponent + 1) + Lang());
    }
    // An empty scene name means the new stage cannot be started from here, so its button is
    // hidden.
    std::string next =
        stageSceneName ? stageSceneName(reward.UnlockClass(), reward.UnlockStageID()) : "";
    if (GameObject* b = nextStageButton ? &nextStageButton->Object() : nullptr) {
        b->SetActive(!next.empty());
    }
    Enable(unlockButton, true);
    Show(unlockWindow, true);
    EmitUi("UnlockWindow", "open");
}

// Leave comes before GotoTitle, so a second tap finds mLeaving set and stops at the check above.
void ResultGUIManager::CloseUnlock() {
    if (mLeaving) return;
    Enable(unlockButton, false);
    Show(unlockWindow, false);
    EmitUi("UnlockWindow", "close");
    Leave();
    if (StageFlowBase* flow = Flow()) flow->GotoTitle();
}

void ResultGUIManager::PlayUnlockedStage() {
    if (mLeaving) return;
    StageFlowBase* flow = Flow();
    if (!flow) return;
    const auto& reward = flow->Reward();
    std::string next =
        stageSceneName ? stageSceneName(reward.UnlockClass(), reward.UnlockStageID()) : "";
    // With no scene to go to, the press acts as closing the window; mLeaving is still false here,
    // so CloseUnlock runs in full.
    if (next.empty()) {
        CloseUnlock();
        return;
    }
    Enable(unlockButton, false);
    Show(unlockWindow, false);
    EmitUi("UnlockWindow", "close");
    Leave();
    if (Game* game = LiveGame()) {
        // The class, stage and retry count are set before the save and the load, so both work with
        // the new match's values.
        game->SetClassType(reward.UnlockClass());
        game->SetStageNo(reward.UnlockStageID());
        // A new match, not a retry of this one.
        game->SetRetryCount(0);
    }
    MatchFrame::Save(GetEngine());
    MatchFrame::LoadNextScene(GetEngine(), next);
}

void ResultGUIManager::CloseBonus() {
    if (mLeaving) return;
    Leave();
    MatchFrame::Save(GetEngine());
    if (StageFlowBase* flow = Flow()) flow->GotoTitle();
}

// Just hides what is showing: no "close" events are sent and mLeaving stays as it was.
void ResultGUIManager::Close() {
    for (const Weak<GameObject>* w : {&resultWindow, &unlockWindow, &LoseResult}) {
        if (Shown(*w)) Show(*w, false);
    }
}

// Serves both a loss and a draw, which differ in the title sprite. Nothing is recorded or reported
// on this path.
void ResultGUIManager::OpenLoseResult() {
    StageFlowBase* flow = Flow();
    // Makes the buttons and the back key work again if an earlier result was already left.
    mLeaving = false;
    const bool blackJack = flow && flow->GetDartsRules() == Rules::BlackJack;
    const bool draw = flow && flow->GetBattleResult() == BattleResult::Draw;
    int enemy = flow ? int(flow->GetEnemyName()) : 0;
    SetSprite(loseTitle, Named(draw ? "result_title_draw" : "result_title_lose"));
    SetSprite(losePortrait, "npc_message_icon_" + std::to_string(enemy));
    SetSprite(loseEnemyName, "zeroone_score_name_" + std::to_string(enemy + 1) + Lang());
    SetSprite(loseLabel, Named(blackJack ? "result_label_points" : "result_label_left"));
    if (flow) {
        // Black Jack compares game points, zero-one the sums still left, matching the label chosen
        // above.
        SetNum(losePlayerCounter, blackJack ? flow->PlayerGamePoint() : flow->PlayerSumScore());
        SetNum(loseEnemyCounter, blackJack ? flow->EnemyGamePoint() : flow->EnemySumScore());
    }
    Enable(loseButton, true);
    Show(LoseResult, true);
    EmitUi("ResultLose", "open");
}

void ResultGUIManager::LoseTouchOk() {
    if (mLeaving) return;
    Enable(loseButton, false);
    // Sends the lose window's "close" event and blocks further presses before the restart begins.
    Leave();
    if (StageFlowBase* flow = Flow()) flow->Restart();
}

void ResultGUIManager::LoseTouchNo() {
    if (mLeaving) return;
    Enable(loseButton, false);
    Leave();
    if (StageFlowBase* flow = Flow()) flow->LoseGotoTitle();
}

void ResultGUIManager::Leave() {
    mLeaving = true;
    // The lose window stays up while the screen fades; it is done with all the same.
    if (Shown(LoseResult)) EmitUi("ResultLose", "close");
}

void ResultGUIManager::EmitUi(const char* screen, const char* what) {
    GetEngine().Events().Emit("ui").Str("screen", screen).Str("what", what);
}

void ResultGUIManager::Enable(const std::vector<Weak<Button>>& buttons, bool on) {
    for (const Weak<Button>& b : buttons) {
        if (Button* button = b.Get()) button->SetEnabled(on);
    }
}

// A window under an inactive parent counts as hidden, so the back key passes over it.
bool ResultGUIManager::Shown(const Weak<GameObject>& o) const {
    GameObject* g = o.Get();
    return g && g->ActiveInHierarchy();
}

}  // namespace darts
