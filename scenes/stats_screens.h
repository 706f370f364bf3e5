#pragma once
// The statistics screen (from the menu: every match, the last 20, the average plot, where the
// darts land and where to aim) and the result's figures page (one match and its hit map),
// built over the running scene.
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "services/social_screens.h"
#include "services/stats_report.h"

namespace darts {

class Engine;
class TextMesh;

class StatisticsScreen : public SocialScreen {
public:
    // The texts as shown, for tests and the event stream's readers.
    std::vector<Weak<TextMesh>> texts;
    StatsReport report;
    // The aim advice while the worker has it; invalid once handed over (or never needed).
    std::shared_future<AimAdvice> pending;
    Weak<TextMesh> adviceText;
    std::string adviceStatus;  // the file's trouble, said above the advice

    bool Working() const { return pending.valid(); }
    void OnUpdate() override;
    // Lockstep: the screen waits for the worker on its first frame, so a headless seeded run
    // repeats exactly; otherwise the advice arrives on whichever frame it is ready.
    static void SetLockstep(bool on);
};

// matchId 0: the statistics screen; otherwise that match's figures page.
void BuildStatisticsScreen(Engine& engine, int64_t matchId);

// The canvases' pictures, painted into the statcanvas atlas's texture (also without a window).
void PaintHitMap(const std::vector<ScoreStore::StatDart>& darts, bool heat);
void PaintAimMap(const AimAdvice& advice);
void PaintPlot(const std::vector<double>& averages);

}  // namespace darts
