/*
 * Gathers one match in memory, dart by dart, and hands it to the score store when it ends. A
 * nonzero flowId_ means a match is open and names the flow object it belongs to. The first dart of
 * a flow opens the record, later darts add to it, and a decision, a vanished flow or a different
 * flow closes it. Begin wipes the collected darts, so an open match has to be stored before the
 * next one begins.
 */
#include "services/stats_recorder.h"

#include "match/stage_flow_base.h"
#include "opponents/enemy_settings.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace darts {

namespace {

// Null when no engine runs or the scene has no match flow; OnDart and OnMatchDecided then return
// without recording.
StageFlowBase* LiveFlow() {
    Engine* e = Engine::Current();
    return e ? e->FindComponent<StageFlowBase>() : nullptr;
}

}  // namespace

// Needs a live flow, which it uses unchecked; both callers have found one before calling.
void StatsRecorder::Begin(Engine& engine) {
    StageFlowBase* flow = LiveFlow();
    flowId_ = flow->Object().Id();
    match_ = {};
    match_.stage = engine.CurrentScene();
    match_.opponent = EnemySettings::EnemyTypeName(flow->GetEnemyName());
    match_.rules = StageFlowBase::RulesName(flow->GetDartsRules());
    match_.start =
        flow->GetDartsRules() == StageFlowBase::Rules::ZeroOne ? flow->InitializeCount : 0;
    darts_.clear();
    // Side -1 equals neither 0 nor 1, so the first dart is sure to start a turn.
    lastSide_ = -1, dartInTurn_ = 0, lastRound_ = -1;
}

void StatsRecorder::OnDart(const DartLanding& d) {
    StageFlowBase* flow = LiveFlow();
    if (!flow) return;
    Engine& engine = flow->GetEngine();
    // A new flow may appear before Tick has noticed the old one go. Storing resets flowId_ to 0,
    // which lets the next line open the new match.
    if (flowId_ != 0 && flowId_ != flow->Object().Id()) Store("Retired");
    if (flowId_ == 0) Begin(engine);
    int side = d.player ? 0 : 1;
    int round = flow->RoundCount();
    // A turn is one side's darts in a row; the other side's dart or a new round starts one.
    if (side != lastSide_ || round != lastRound_) dartInTurn_ = 0;
    ScoreStore::StatDart s;
    s.player = d.player;
    s.round = round;
    // Numbered from 0 within the turn: three darts by one side in a round get 0, 1, 2, and the
    // other side's next dart gets 0 again.
    s.dart = dartInTurn_++;
    s.hasAim = d.hasAim;
    s.aimX = d.aimX, s.aimY = d.aimY, s.landX = d.landX, s.landY = d.landY;
    s.tag = d.tag;
    s.score = d.score;
    s.before = d.before;
    s.bust = d.bust;
    darts_.push_back(std::move(s));
    lastSide_ = side, lastRound_ = round;
    Totals(flow);
}

void StatsRecorder::OnMatchDecided() {
    StageFlowBase* flow = LiveFlow();
    if (!flow) return;
    // Also covers a flow decided before any dart was recorded: it is opened here and stored with
    // an empty dart list.
    if (flowId_ != flow->Object().Id()) {
        if (flowId_ != 0) Store("Retired");
        Begin(flow->GetEngine());
    }
    Store(StageFlowBase::BattleResultName(flow->GetBattleResult()));
}

void StatsRecorder::Tick(Engine& engine) {
    if (flowId_ == 0) return;
    StageFlowBase* flow = engine.FindComponent<StageFlowBase>();
    if (!flow || flow->Object().Id() != flowId_) Store("Retired");
}

void StatsRecorder::Totals(StageFlowBase* flow) {
    // The id test keeps another flow's scores out of this record. Black Jack matches record game
    // points, the others summed scores.
    if (flow && flow->Object().Id() == flowId_) {
        bool bj = flow->GetDartsRules() == StageFlowBase::Rules::BlackJack;
        match_.playerTotal = bj ? flow->PlayerGamePoint() : flow->PlayerSumScore();
        match_.enemyTotal = bj ? flow->EnemyGamePoint() : flow->EnemySumScore();
        match_.dartsUsed = flow->PlayerDartsThrown();
    }
}

void StatsRecorder::Store(const std::string& result) {
    // A flow already gone keeps the totals its last dart left.
    Totals(LiveFlow());
    match_.result = result;
    int64_t id = 0;
    // The last id moves only when the write succeeds. The match is closed either way, so Tick does
    // not try the same one again each frame.
    if (store_.AddStatMatch(match_, darts_, &id)) lastMatchId_ = id;
    flowId_ = 0;
    darts_.clear();
}

}  // namespace darts
