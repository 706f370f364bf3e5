#pragma once
// The statistics screen (from the menu: every match, the last 20, the average plot, where the
// darts land and where to aim) and the result's figures page (one match and its hit map),
// built over the running scene.
#include <cstdint>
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
};

// matchId 0: the statistics screen; otherwise that match's figures page.
void BuildStatisticsScreen(Engine& engine, int64_t matchId);

// The canvases' pictures, painted into the statcanvas atlas's texture (also without a window).
void PaintHitMap(const std::vector<ScoreStore::StatDart>& darts, bool heat);
void PaintAimMap(const AimAdvice& advice);
void PaintPlot(const std::vector<double>& averages);

}  // namespace darts
