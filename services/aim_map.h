#pragma once
// The player's spread and where it pays to aim. The spread is a two-dimensional Gaussian of
// landing minus aim point; the expected score of an aim point is the board's score
// convolved with it. The board comes in as a function, so the game's own geometry is used.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/score_store.h"

namespace darts {

// The tag a point of the board face carries, millimetres from the centre (x right, y up).
using BoardTagAt = std::function<std::string(double xMm, double yMm)>;

struct Spread {
    double meanX = 0, meanY = 0;       // mm, the average miss
    double sxx = 0, sxy = 0, syy = 0;  // mm^2
    int darts = 0;                     // darts the fit is made from
    // The ellipse of one standard deviation: half axes (mm) and the major axis's angle (deg).
    void Ellipse(double& major, double& minor, double& angleDeg) const;
};

// The board's score at 1 mm steps over [-kHalf, kHalf]^2, cell centres at whole millimetres.
struct ScoreGrid {
    static constexpr int kHalf = 172;
    static constexpr int kSize = 2 * kHalf + 1;
    std::vector<float> score;       // row-major, y from -kHalf up
    std::vector<std::string> tags;  // the distinct tags, for naming
    std::vector<short> tagIndex;
    float At(int x, int y) const;
    static ScoreGrid Make(const BoardTagAt& tagAt);
};

struct AimMap {
    std::vector<float> expected;  // ScoreGrid layout; aim points beyond the double ring are 0
    int bestX = 0, bestY = 0;     // mm
    float bestValue = 0;
    float ExpectedAt(int x, int y) const;
};

struct AimAdvice {
    bool ready = false;  // enough darts to give advice
    int darts = 0, needed = 0;
    Spread spread;
    AimMap map;
    std::string bestTag;  // the tag under the best point
    float treble20 = 0;   // expected score aiming at the centre of treble 20
};

class AimAdvisor {
public:
    static constexpr int kMinDarts = 30;
    // The prior: a spread of this many millimetres each way, worth this many darts, so a few
    // darts cannot give a zero or a lopsided fit. It is kept light: a heavier one outweighed a
    // steady hand's hundreds of darts and sent its advice off treble 20.
    static constexpr double kPriorSigmaMm = 5.0;
    static constexpr double kPriorDarts = 1.0;

    // Fits the spread over the darts that have an aim point.
    static Spread Fit(const std::vector<ScoreStore::StatDart>& darts);
    static AimMap Map(const ScoreGrid& grid, const Spread& spread);
    // The expected score by direct numerical integration over the board at step mm.
    static double Integrate(const BoardTagAt& tagAt, const Spread& spread, double aimX, double aimY,
                            double step);
    static AimAdvice Advise(const ScoreGrid& grid, const std::vector<ScoreStore::StatDart>& darts);

    // "treble 19", "double 5", "single 20", "the bull"; Japanese when jp.
    static std::string AreaName(const std::string& tag, bool jp);
    // The sentence of the advice, or of how many darts are still needed.
    static std::string Sentence(const AimAdvice& advice, bool jp);
};

// The advice worked out away from the main thread, so a screen can open at once: the score
// grid (made on the first job, kept for the next) and the map are the slow part. Jobs run one
// after another; a job nobody waits for any more is finished and dropped. Touches no engine.
class AimWorker {
public:
    struct Job {
        std::vector<ScoreStore::StatDart> darts;
        std::promise<AimAdvice> promise;
        std::shared_future<AimAdvice> result;
    };
    explicit AimWorker(BoardTagAt tagAt) : tagAt_(std::move(tagAt)) {}
    // Finishes the job at hand, drops the rest.
    ~AimWorker();
    AimWorker(const AimWorker&) = delete;
    AimWorker& operator=(const AimWorker&) = delete;

    std::shared_future<AimAdvice> Submit(std::vector<ScoreStore::StatDart> darts);
    static bool Ready(const std::shared_future<AimAdvice>& f);

private:
    void Run();

    BoardTagAt tagAt_;
    std::unique_ptr<ScoreGrid> grid_;  // the worker thread's own
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace darts
