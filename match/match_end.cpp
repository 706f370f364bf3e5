// The end of a match: deciding and staging the result, counting the play and handing over
// to the result screen or back to the menu.
#include "core/stats_link.h"
#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/production_manager.h"

namespace darts {

// Stages the result in timed steps and ends in StageClear, which starts the handover. battleResult
// has to be set before that, because UpdateStageClear picks the next screen by it.
Sequence StageFlowBase::WaitStageClear() {
    Engine& engine = GetEngine();
    auto* hud = DartsInGameGUIManager::Instance();
    auto* pm = ProductionManager::Instance();

    isStageClear = true;
    // Black Jack's last round adds its game points only now: the HUD stays up through the
    // first wait so the player sees the totals the result is decided on.
    const bool showFinalPoints = dartsRules == Rules::BlackJack;
    if (hud) {
        hud->SetVisibleZeroOneClearUI(false);
        hud->SetVisibleBlackJackClearUI(false);
        if (!showFinalPoints) hud->SetVisibleMainGUI(false);
    }
    BattleResult enemyResult = BattleResult::Draw;

    if (dartsRules == Rules::Tutorial) {
        co_await WaitFrame{};
    } else {
        co_await WaitSeconds(1);
    }
    if (hud && showFinalPoints) hud->SetVisibleMainGUI(false);
    // A Zero One match that ended with a side at exactly 0 is held longer, 3.7 seconds in all with
    // the wait above.
    if (dartsRules == Rules::ZeroOne && (playerSumScore == 0 || enemySumScore == 0)) {
        co_await WaitSeconds(2.7);
    }
    // The tutorial has no winner: it leaves before the music is paused and battleResult is
    // written.
    if (dartsRules == Rules::Tutorial) {
        StageClear();
        co_return;
    }

    MatchFrame::PausePrimaryBGM(engine);

    int mine = 0, theirs = 0;
    bool win = false, lose = false;
    // Black Jack is decided on game points, where more is better. The other rules compare the
    // remaining scores, where less is better: 0 against 120 is a win.
    if (dartsRules == Rules::BlackJack) {
        mine = playerGamePoint, theirs = enemyGamePoint;
        win = mine > theirs, lose = mine < theirs;
    } else {
        mine = playerSumScore, theirs = enemySumScore;
        win = mine<theirs, lose = mine> theirs;
    }
    if (win) {
        battleResult = BattleResult::Win, enemyResult = BattleResult::Lose;
    } else if (lose) {
        battleResult = BattleResult::Lose, enemyResult = BattleResult::Win;
    } else {
        battleResult = BattleResult::Draw, enemyResult = BattleResult::Draw;
    }
    engine.Events()
        .Emit("result")
        .Str("battleResult", BattleResultName(battleResult))
        .Str("rules", RulesName(dartsRules))
        .Int("player", mine)
        .Int("enemy", theirs);
    if (StatsLink* stats = StatsLink::Current(); stats && dartsRules != Rules::Tutorial)
        stats->OnMatchDecided();

    // The waits differ by outcome before the message window opens: 2 seconds for a Zero One win,
    // 2.5 for a draw, none for a loss or a Black Jack win.
    if (win) {
        MatchFrame::PlaySE(engine, "DartsGameClear", 1.0f);
        if (pm) pm->StartWinAnimation();
        if (dartsRules == Rules::ZeroOne) co_await WaitSeconds(2);
    } else if (lose) {
        MatchFrame::PlaySE(engine, "DartsGameOver", 1.0f);
        if (pm) pm->StartLoseAnimation();
    } else {
        MatchFrame::PlaySE(engine, "GameOver", 1.0f);
        if (pm) pm->StartDrawAnimation();
        co_await WaitSeconds(2.5);
    }
    // Takes the result from the opponent's side, so a player's win is passed as Lose.
    if (pm) pm->StartResultCharaMessageWindowAnimation(int(enemyResult));
    co_await WaitSeconds(2);
    StageClear();
}

// Shares the normal ending; the rules check inside WaitStageClear takes the short path.
void StageFlowBase::TutorialStageClear() {
    StartSequence("WaitStageClear", &StageFlowBase::WaitStageClear);
}

// Common end of all rules, so a finished tutorial also raises the play count and reports
// achievements.
void StageFlowBase::StageClear() {
    StartSequence("UpdateStageClear", &StageFlowBase::UpdateStageClear);
    StopSequence("UpdateTime");
    MatchFrame::AddPlayCount(GetEngine());
    MatchFrame::ReportAchievements(GetEngine());
}

// Hands over by rules and result: the tutorial to stage select, a win to the result screen, and
// both a loss and a draw to the lose screen.
Sequence StageFlowBase::UpdateStageClear() {
    Engine& engine = GetEngine();
    if (dartsRules != Rules::Tutorial) co_await WaitSeconds(3);
    auto* hud = DartsInGameGUIManager::Instance();
    // Touch was switched off by GamePointCheck after the last Black Jack round and is needed again
    // on the screens that follow.
    if (hud) hud->SetCanTouch(true);

    if (dartsRules == Rules::Tutorial) {
        engine.Events().Emit("handover").Str("to", "StageSelect");
        GotoTitle();
    } else if (battleResult == BattleResult::Win) {
        MatchResultInfo info;
        info.classType = MatchFrame::ClassType();
        info.stageNo = MatchFrame::StageNo();
        // A Black Jack match is won on game points; its round totals are 0 by now.
        info.score = dartsRules == Rules::BlackJack ? playerGamePoint : playerSumScore;
        info.battleResult = int(battleResult);
        info.blackJackSceneName = sceneName;
        engine.Events().Emit("handover").Str("to", "ResultWin").Int("score", info.score);
        MatchFrame::OpenResult(engine, info);
    } else {
        // Saved here on a loss or draw, and in GotoTitle for the tutorial. The win branch makes no
        // save call of its own; it passes the match data on in info.
        MatchFrame::Save(engine);
        engine.Events().Emit("handover").Str("to", "ResultLose");
        MatchFrame::OpenLoseResult(engine);
    }
    if (auto* pm = ProductionManager::Instance()) pm->EndResultCharaMessageWindowAnimation();
    co_await WaitFrame{};
}

// Counts the retry, then loads the remembered scene; NextSceneName falls back to the current scene
// if none was stored.
void StageFlowBase::Restart() {
    MatchFrame::AddRetryCount();
    MatchFrame::LoadNextScene(GetEngine(), MatchFrame::NextSceneName(GetEngine()));
}

// Saves first, so the progress is written before the scene is replaced.
void StageFlowBase::GotoTitle() {
    MatchFrame::Save(GetEngine());
    MatchFrame::LoadNextScene(GetEngine(), "StageSelect");
}

void StageFlowBase::LoseGotoTitle() {
    MatchFrame::Save(GetEngine());
    MatchFrame::LoadNextScene(GetEngine(), "StageSelect");
}

}  // namespace darts
