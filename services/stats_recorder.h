#pragma once
// Collects the darts of the match being played and stores the match with all its darts in one
// transaction when it is decided, or when it is left unfinished (retired, retried, or the
// scene changed under it). Either side's darts are kept, each marked with its side.
#include <cstdint>
#include <string>
#include <vector>

#include "core/stats_link.h"
#include "services/score_store.h"

namespace darts {

class Engine;
class StageFlowBase;

class StatsRecorder : public StatsLink {
public:
    explicit StatsRecorder(ScoreStore& store) : store_(store) {}
    void OnDart(const DartLanding& dart) override;
    void OnMatchDecided() override;
    // Every frame: a match whose flow has gone without a decision is stored as retired.
    void Tick(Engine& engine);
    // The stored id of the last match, 0 before any.
    int64_t LastMatchId() const { return lastMatchId_; }
    bool Pending() const { return flowId_ != 0; }

private:
    void Begin(Engine& engine);
    void Store(const std::string& result);
    void Totals(StageFlowBase* flow);

    ScoreStore& store_;
    unsigned long long flowId_ = 0;
    ScoreStore::StatMatch match_;
    std::vector<ScoreStore::StatDart> darts_;
    int lastSide_ = -1, dartInTurn_ = 0, lastRound_ = -1;
    int64_t lastMatchId_ = 0;
};

}  // namespace darts
