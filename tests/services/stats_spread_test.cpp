// Scripted hands of known spread throw through the real input path: the cursor steered onto
// treble 20, the flick pulled by pixels drawn from a known Gaussian, the flick rule's nudge
// carrying the landing off the cursor. The stored darts must give back the spread, and the
// advice must find the area a direct integration of the known spread finds.
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <tuple>

#include "core/stats_link.h"
#include "darts/throw_fixture.h"
#include "darts/throw_script.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/script.h"
#include "scenes/stats_board.h"
#include "services/aim_map.h"
#include "services/social_manager.h"

using namespace darts;
using namespace darts::test;

namespace {

// Millimetres of landing per pixel of flick, from the flick rule's nudge (x: 1/850 world units
// a pixel; y: 0.035/20) and the board's scale.
const double kMmPerPixelX = 1.0 / 850 / kBoardWorldPerMm;
const double kMmPerPixelY = 0.035 / 20 / kBoardWorldPerMm;
// The pull's upward middle: the nudge is linear for 0 to 20 pixels above the smallest flick.
constexpr double kPullUp = 10;

#ifdef DARTS_SANITIZED
constexpr int kMatches = 3;
#else
constexpr int kMatches = 8;
#endif

void Play(ThrowFixture& f, const std::string& text, const std::function<bool()>& done) {
    RegisterThrowScript();
    ScriptPlayer script;
    ASSERT_FALSE(script.Parse(text).has_value());
    script.Attach(f.engine);
    HeadlessBackend headless;
    headless.SetScript(&script);
    f.engine.SetBackend(&headless);
    bool ok = false;
    for (double t = 0; t < 400 && !(ok = done()); t += ThrowFixture::DT)
        f.engine.Frame(ThrowFixture::DT);
    f.engine.SetBackend(nullptr);
    ASSERT_TRUE(ok) << "the scripted match did not end";
}

// The best aim point by integration alone: a 3 mm search over the board, then 1 mm around the
// best few.
void BestByIntegration(const BoardTagAt& tagAt, const Spread& s, double& bx, double& by) {
    double sigma = std::sqrt(std::min(s.sxx, s.syy));
    double coarse = std::clamp(sigma / 2, 0.25, 2.0), fine = std::clamp(sigma / 4, 0.1, 1.0);
    std::vector<std::tuple<double, int, int>> found;
    for (int y = -168; y <= 168; y += 3)
        for (int x = -168; x <= 168; x += 3)
            if (std::hypot(x, y) <= 170)
                found.emplace_back(AimAdvisor::Integrate(tagAt, s, x, y, coarse), x, y);
    std::sort(found.rbegin(), found.rend());
    double best = -1;
    for (size_t k = 0; k < 4 && k < found.size(); ++k) {
        auto [v, cx, cy] = found[k];
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                double e = AimAdvisor::Integrate(tagAt, s, x, y, fine);
                if (e > best) best = e, bx = x, by = y;
            }
    }
}

struct Hand {
    const char* name;
    double sx, sy, rho;  // mm
};

// Plays the hand's matches, then checks the fit and the advice against the known spread.
void ThrowAndCheck(const Hand& c) {
    StageRecord stage;
    stage.scene = "ZeroOneSpread";
    // Far more points than eight rounds can score, and time enough to steer every dart.
    stage.initializeCount = 100000;
    stage.limitTime = 60;
    BoardTagAt tagAt = GameBoardTagAt();
    {
        SCOPED_TRACE(c.name);
        ThrowFixture f(stage.scene, &stage);
        SocialManager* social = SocialManager::Instance();
        ASSERT_NE(social, nullptr);
        auto stored = [&] { return social->Store().StatMatches().size(); };
        // The hand without a pull: where the smallest flick lands against the cursor.
        Play(f, "throw 60_Triple\n", [&] {
            for (const auto& e : f.Of("dart"))
                if (EventString(e, "side") == "player") return true;
            return false;
        });
        f.engine.LoadScene(stage.scene);
        f.engine.Frame(ThrowFixture::DT);
        f.flow = StageFlowBase::Instance();
        ASSERT_EQ(stored(), 1u);
        auto calibration = social->Store().StatDarts(social->Stats().LastMatchId(), true);
        ASSERT_EQ(calibration.size(), 1u);
        const double baseX = calibration[0].landX - calibration[0].aimX;
        const double baseY = calibration[0].landY - calibration[0].aimY;

        std::mt19937 rng(20270103);
        std::normal_distribution<double> gauss;
        std::vector<ScoreStore::StatDart> darts;
        for (int m = 0; m < kMatches; ++m) {
            std::ostringstream script;
            for (int i = 0; i < 3 * StageFlowBase::MAX_ROUND; ++i) {
                double u = gauss(rng), v = gauss(rng);
                double nx = c.sx * u, ny = c.sy * (c.rho * u + std::sqrt(1 - c.rho * c.rho) * v);
                double dy = std::clamp(kPullUp + ny / kMmPerPixelY, 0.0, 2 * kPullUp);
                script << "throw 60_Triple " << nx / kMmPerPixelX << " " << dy << "\n";
            }
            size_t before = stored();
            Play(f, script.str(), [&] { return stored() > before; });
            auto got = social->Store().StatDarts(social->Stats().LastMatchId(), true);
            darts.insert(darts.end(), got.begin(), got.end());
            f.engine.LoadScene(stage.scene);
            f.engine.Frame(ThrowFixture::DT);
            f.flow = StageFlowBase::Instance();
        }
        ASSERT_GE(darts.size(), size_t(kMatches * 3 * StageFlowBase::MAX_ROUND - 2));

        // The known spread: the pull's Gaussian plus the rounding of the pointer to whole
        // pixels, around the unpulled landing moved up by the pull's middle.
        Spread known;
        known.meanX = baseX;
        known.meanY = baseY + kPullUp * kMmPerPixelY;
        known.sxx = c.sx * c.sx + kMmPerPixelX * kMmPerPixelX / 12;
        known.syy = c.sy * c.sy + kMmPerPixelY * kMmPerPixelY / 12;
        known.sxy = c.rho * c.sx * c.sy;
        Spread fit = AimAdvisor::Fit(darts);
        // Four standard errors of a spread fitted from this many darts.
        double rel = 4 * std::sqrt(1.0 / (2.0 * double(darts.size())));
        EXPECT_NEAR(std::sqrt(fit.sxx), std::sqrt(known.sxx), rel * std::sqrt(known.sxx));
        EXPECT_NEAR(std::sqrt(fit.syy), std::sqrt(known.syy), rel * std::sqrt(known.syy));
        EXPECT_NEAR(fit.sxy / std::sqrt(fit.sxx * fit.syy), c.rho, 4 / std::sqrt(darts.size()));
        EXPECT_NEAR(fit.meanX, known.meanX, 4 * c.sx / std::sqrt(darts.size()) + 0.2);
        EXPECT_NEAR(fit.meanY, known.meanY, 4 * c.sy / std::sqrt(darts.size()) + 0.2);

        AimAdvice advice = AimAdvisor::Advise(GameScoreGrid(), darts);
        ASSERT_TRUE(advice.ready);
        double ix = 0, iy = 0;
        BestByIntegration(tagAt, known, ix, iy);
        EXPECT_EQ(AimAdvisor::AreaName(advice.bestTag, false),
                  AimAdvisor::AreaName(tagAt(ix, iy), false))
            << "advised " << advice.map.bestX << "," << advice.map.bestY << "; integrated " << ix
            << "," << iy;
        // Judged by the known spread, the advised point is as good as the integration's own,
        // and the advice says what aiming there is worth.
        double step = std::clamp(std::sqrt(std::min(known.sxx, known.syy)) / 4, 0.1, 1.0);
        double atBest = AimAdvisor::Integrate(tagAt, known, ix, iy, step);
        double atAdvised =
            AimAdvisor::Integrate(tagAt, known, advice.map.bestX, advice.map.bestY, step);
        EXPECT_GE(atAdvised, atBest * 0.98);
        EXPECT_NEAR(advice.map.bestValue, atAdvised, 0.03 * atAdvised);
    }
}

}  // namespace

// Each hand a test of its own, so the three run side by side.
TEST(StatsSpread, ATightHandIsFittedAndAdvisedAsTheIntegrationOfItsSpreadAdvises) {
    ThrowAndCheck({"tight", 1.5, 1.0, 0.0});
}
TEST(StatsSpread, AMiddlingHandIsFittedAndAdvisedAsTheIntegrationOfItsSpreadAdvises) {
    ThrowAndCheck({"middling", 6.0, 3.0, 0.4});
}
TEST(StatsSpread, AWideHandIsFittedAndAdvisedAsTheIntegrationOfItsSpreadAdvises) {
    ThrowAndCheck({"wide", 12.0, 4.2, -0.3});
}
