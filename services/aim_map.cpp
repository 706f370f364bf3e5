/*
 * Turns recorded darts into advice on the aim point with the highest expected score. Advise runs
 * the chain: Fit reduces the darts to a mean miss and a covariance, then Map blurs a ScoreGrid by
 * that spread and keeps the best point, which Sentence puts into words. Integrate estimates the
 * same value for one aim point by a direct sum, without the grid. AimWorker feeds Advise from a
 * queue; its mutex guards the jobs and the stop flag, while the grid is built once and used
 * outside the lock.
 */
#include "services/aim_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "darts/board_segments.h"
#include "platform/threads.h"

namespace darts {

namespace {

constexpr double kPiAim = 3.14159265358979323846;
// Aim points beyond the double ring are never advised.
constexpr double kAimRadiusMm = 170.0;

// Row-major cell of a point in millimetres. There is no range check, so callers keep x and y
// within kHalf of the centre.
int Index(int x, int y) {
    return (y + ScoreGrid::kHalf) * ScoreGrid::kSize + (x + ScoreGrid::kHalf);
}

// A discrete Gaussian of the given variance over whole millimetres, normalized; one tap for a
// spread far below a millimetre.
std::vector<double> Kernel(double var, int& half) {
    double sigma = std::sqrt(std::max(var, 0.0));
    // Four sigmas each side hold nearly all the weight: sigma 5 gives half 20 and 41 taps. The cap
    // bounds the work for a huge spread.
    half = std::min(ScoreGrid::kSize, int(std::ceil(4.0 * sigma)));
    std::vector<double> k(size_t(2 * half + 1));
    // Has to return before the loop below, which divides by var.
    if (sigma < 0.05) {
        half = 0;
        return {1.0};
    }
    double sum = 0;
    for (int i = -half; i <= half; ++i) sum += k[size_t(i + half)] = std::exp(-0.5 * i * i / var);
    for (double& v : k) v /= sum;
    return k;
}

}  // namespace

void Spread::Ellipse(double& major, double& minor, double& angleDeg) const {
    // The half axes are the roots of the covariance's eigenvalues, tr/2 plus and minus disc. With
    // sxx 25, syy 9 and sxy 0, disc is 8, the eigenvalues are 25 and 9, and the axes 5 and 3 at
    // angle 0. The clamps keep rounding from putting a negative number under a root.
    double tr = sxx + syy, det = sxx * syy - sxy * sxy;
    double disc = std::sqrt(std::max(0.0, tr * tr / 4 - det));
    double l1 = tr / 2 + disc, l2 = std::max(0.0, tr / 2 - disc);
    major = std::sqrt(l1), minor = std::sqrt(l2);
    angleDeg = 0.5 * std::atan2(2 * sxy, sxx - syy) * 180.0 / kPiAim;
}

float ScoreGrid::At(int x, int y) const {
    if (x < -kHalf || x > kHalf || y < -kHalf || y > kHalf) return 0;
    return score[size_t(Index(x, y))];
}

ScoreGrid ScoreGrid::Make(const BoardTagAt& tagAt) {
    ScoreGrid g;
    g.score.assign(size_t(kSize) * kSize, 0.0f);
    g.tagIndex.assign(size_t(kSize) * kSize, -1);
    std::map<std::string, short> ids;
    for (int y = -kHalf; y <= kHalf; ++y) {
        for (int x = -kHalf; x <= kHalf; ++x) {
            std::string tag = tagAt(x, y);
            // A new tag gets the current size of tags as its id, which is the slot push_back then
            // fills. The cell's tag comes from its centre alone, while its score is a mean over
            // the whole cell.
            auto [it, fresh] = ids.try_emplace(tag, short(g.tags.size()));
            if (fresh) g.tags.push_back(tag);
            g.tagIndex[size_t(Index(x, y))] = it->second;
            // The cell's mean score over a 4 x 4 sampling, so a ring edge through a cell counts
            // by how much of it the ring covers.
            float sum = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    sum += float(BoardSegments::ScoreOfTag(
                        tagAt(x - 0.375 + 0.25 * i, y - 0.375 + 0.25 * j)));
            g.score[size_t(Index(x, y))] = sum / 16;
        }
    }
    return g;
}

float AimMap::ExpectedAt(int x, int y) const {
    // An empty map, as in advice that is not ready, reads as 0 everywhere.
    if (x < -ScoreGrid::kHalf || x > ScoreGrid::kHalf || y < -ScoreGrid::kHalf ||
        y > ScoreGrid::kHalf || expected.empty())
        return 0;
    return expected[size_t(Index(x, y))];
}

Spread AimAdvisor::Fit(const std::vector<ScoreStore::StatDart>& darts) {
    Spread s;
    double n = 0, mx = 0, my = 0;
    for (const auto& d : darts) {
        if (!d.hasAim) continue;
        double dx = d.landX - d.aimX, dy = d.landY - d.aimY;
        // Both passes skip the same darts, so the sums below match the count n; one NaN would
        // otherwise spoil the whole fit.
        if (!std::isfinite(dx) || !std::isfinite(dy)) continue;
        n += 1, mx += dx, my += dy;
    }
    s.darts = int(n);
    if (n > 0) mx /= n, my /= n;
    double cxx = 0, cxy = 0, cyy = 0;
    for (const auto& d : darts) {
        if (!d.hasAim) continue;
        double dx = d.landX - d.aimX - mx, dy = d.landY - d.aimY - my;
        if (!std::isfinite(dx) || !std::isfinite(dy)) continue;
        cxx += dx * dx, cxy += dx * dy, cyy += dy * dy;
    }
    // Conjugate-style shrinkage: the prior's pseudo darts pull a small sample towards a round
    // spread of moderate size and no average miss.
    double k = kPriorDarts, p = kPriorSigmaMm * kPriorSigmaMm;
    // With n = 30 and an average miss of 3.1 mm the result is 30 * 3.1 / 31 = 3.0. With no darts
    // the mean is 0 and the variances are the prior's 25, so the spread never collapses to a
    // point.
    s.meanX = n * mx / (n + k);
    s.meanY = n * my / (n + k);
    s.sxx = (cxx + k * p) / (n + k);
    s.syy = (cyy + k * p) / (n + k);
    s.sxy = cxy / (n + k);
    return s;
}

AimMap AimAdvisor::Map(const ScoreGrid& grid, const Spread& sp) {
    const int N = ScoreGrid::kSize, H = ScoreGrid::kHalf;
    // Landing = aim + mean + d; d's y is N(0, syy) and its x given y is N(y sxy/syy, the rest),
    // so the 2D convolution is a blur along x, then a sheared blur along y.
    double syy = std::max(sp.syy, 1e-6);
    double shear = sp.sxy / syy;
    // The variance left in x once y is known. For sxx 25, syy 16, sxy 12 the shear is 0.75 and vx
    // is 25 - 144 / 16 = 16.
    double vx = std::max(0.0, sp.sxx - sp.sxy * sp.sxy / syy);
    int hx = 0, hy = 0;
    std::vector<double> kx = Kernel(vx, hx), ky = Kernel(syy, hy);
    // The blurred rows reach past the board by as far as a sheared, shifted sample can look.
    double reach = std::fabs(sp.meanX) + std::fabs(shear) * hy + 2;
    // P is the padding on each side of a row; the cap keeps an extreme spread from demanding
    // unbounded memory.
    const int P = int(std::min(double(2 * N), std::ceil(reach)));
    const int W = N + 2 * P;
    std::vector<float> blurred(size_t(W) * N, 0.0f);
    for (int y = 0; y < N; ++y) {
        const float* row = &grid.score[size_t(y) * N];
        // Only the span between the first and last scoring cells is summed; a row without any
        // score stays zero in blurred.
        int first = N, last = -1;
        for (int x = 0; x < N; ++x)
            if (row[x] != 0) first = std::min(first, x), last = x;
        if (last < 0) continue;
        float* out = &blurred[size_t(y) * W];
        for (int ox = 0; ox < W; ++ox) {
            int x = ox - P;  // grid column
            int lo = std::max(first, x - hx), hi = std::min(last, x + hx);
            double acc = 0;
            for (int i = lo; i <= hi; ++i) acc += kx[size_t(i - x + hx)] * row[i];
            out[ox] = float(acc);
        }
    }
    AimMap m;
    m.expected.assign(size_t(N) * N, 0.0f);
    std::vector<double> acc(size_t(N) * N, 0.0);
    std::vector<int> rowLo(static_cast<size_t>(N)), rowHi(static_cast<size_t>(N));
    const double r2 = kAimRadiusMm * kAimRadiusMm;
    for (int ay = -H; ay <= H; ++ay) {
        double w = r2 - double(ay) * ay;
        // Half the width of the aim disc on this row: 170 at ay 0, 136 at ay 102. Beyond the disc,
        // half is -1, so lo is 1 and hi -1 and the loops over the row do nothing.
        int half = w < 0 ? -1 : int(std::floor(std::sqrt(w)));
        rowLo[size_t(ay + H)] = -half, rowHi[size_t(ay + H)] = half;
    }
    for (int j = -hy; j <= hy; ++j) {
        double wj = ky[size_t(j + hy)];
        double dy = sp.meanY + j, dx = sp.meanX + shear * j;
        // Floor, not truncation, keeps the fractions in [0, 1) for negative offsets: dy -1.25
        // gives iy -2 and ty 0.75.
        int iy = int(std::floor(dy)), ix = int(std::floor(dx));
        double ty = dy - iy, tx = dx - ix;
        // Keeps c and c + 1 inside the padded row. It can only skip a sample when P was capped
        // above.
        if (std::abs(ix) + 1 > P) continue;
        for (int ay = -H; ay <= H; ++ay) {
            int lo = rowLo[size_t(ay + H)], hi = rowHi[size_t(ay + H)];
            if (lo > hi) continue;
            int r0 = ay + iy + H, r1 = r0 + 1;
            // A landing row off the grid scores 0, but its weight is not shared out among the
            // others, so darts that miss the board pull the expectation down.
            bool in0 = r0 >= 0 && r0 < N, in1 = r1 >= 0 && r1 < N;
            if (!in0 && !in1) continue;
            const float* b0 = in0 ? &blurred[size_t(r0) * W] : nullptr;
            const float* b1 = in1 ? &blurred[size_t(r1) * W] : nullptr;
            double* out = &acc[size_t(ay + H) * N];
            for (int ax = lo; ax <= hi; ++ax) {
                int c = ax + H + ix + P;
                // Bilinear interpolation between the four cells around the fractional landing
                // point.
                double v0 = b0 ? (1 - tx) * b0[c] + tx * b0[c + 1] : 0;
                double v1 = b1 ? (1 - tx) * b1[c] + tx * b1[c + 1] : 0;
                out[ax + H] += wj * ((1 - ty) * v0 + ty * v1);
            }
        }
    }
    // Starting below zero lets the first aim point be taken even on a grid without scores. The
    // small margin below makes near ties keep the earlier point, scanning from the bottom row up
    // and left to right.
    m.bestValue = -1;
    for (int ay = -H; ay <= H; ++ay) {
        for (int ax = rowLo[size_t(ay + H)]; ax <= rowHi[size_t(ay + H)]; ++ax) {
            float v = float(acc[size_t(Index(ax, ay))]);
            m.expected[size_t(Index(ax, ay))] = v;
            if (v > m.bestValue + 1e-6f) m.bestValue = v, m.bestX = ax, m.bestY = ay;
        }
    }
    return m;
}

// Midpoint sum of score times Gaussian density over five sigmas each way, clipped just outside the
// 170 mm aim limit. The step must be positive, since both loops advance by it.
double AimAdvisor::Integrate(const BoardTagAt& tagAt, const Spread& sp, double aimX, double aimY,
                             double step) {
    double det = sp.sxx * sp.syy - sp.sxy * sp.sxy;
    // A covariance that cannot be inverted is treated as a single landing point; the negated test
    // also catches NaN.
    if (!(det > 0)) return BoardSegments::ScoreOfTag(tagAt(aimX + sp.meanX, aimY + sp.meanY));
    double ixx = sp.syy / det, iyy = sp.sxx / det, ixy = -sp.sxy / det;
    double norm = 1.0 / (2 * kPiAim * std::sqrt(det));
    double cx = aimX + sp.meanX, cy = aimY + sp.meanY;
    double rx = 5 * std::sqrt(sp.sxx), ry = 5 * std::sqrt(sp.syy);
    double x0 = std::max(-171.0, cx - rx), x1 = std::min(171.0, cx + rx);
    double y0 = std::max(-171.0, cy - ry), y1 = std::min(171.0, cy + ry);
    double acc = 0;
    for (double y = y0 + step / 2; y < y1; y += step) {
        for (double x = x0 + step / 2; x < x1; x += step) {
            double dx = x - cx, dy = y - cy;
            double q = ixx * dx * dx + 2 * ixy * dx * dy + iyy * dy * dy;
            // Past this the density factor is below exp(-25), too small to matter, so the tag
            // lookup is skipped.
            if (q > 50) continue;
            acc += BoardSegments::ScoreOfTag(tagAt(x, y)) * norm * std::exp(-0.5 * q);
        }
    }
    return acc * step * step;
}

AimAdvice AimAdvisor::Advise(const ScoreGrid& grid,
                             const std::vector<ScoreStore::StatDart>& darts) {
    AimAdvice a;
    a.spread = Fit(darts);
    a.darts = a.spread.darts;
    a.needed = kMinDarts;
    a.ready = a.darts >= kMinDarts;
    // Only darts Fit could use count here: 40 darts of which 12 lack an aim point leave 28, short
    // of 30. The map and bestTag then stay empty.
    if (!a.ready) return a;
    a.map = Map(grid, a.spread);
    short t = grid.tagIndex.empty() ? -1 : grid.tagIndex[size_t(Index(a.map.bestX, a.map.bestY))];
    a.bestTag = t >= 0 ? grid.tags[size_t(t)] : "";
    // The centre of treble 20: straight up, midway through the treble ring.
    a.treble20 = a.map.ExpectedAt(0, 103);
    return a;
}

std::string AimAdvisor::AreaName(const std::string& tag, bool jp) {
    int score = BoardSegments::ScoreOfTag(tag);
    // Tested before the number is read, since an area without a score has none to name.
    if (score == 0) return jp ? "盤の外" : "off the board";
    if (score == BoardSegments::BULL_NUM) return jp ? "ブル" : "the bull";
    std::string n = BoardSegments::TagKey(tag);
    // Drops a leading zero, so "05" reads as "5".
    if (n.size() == 2 && n[0] == '0') n = n.substr(1);
    std::string prefix = BoardSegments::TagPrefix(tag);
    if (prefix == "Triple") return (jp ? "トリプル" : "treble ") + n;
    if (prefix == "Double") return (jp ? "ダブル" : "double ") + n;
    return (jp ? "シングル" : "single ") + n;
}

std::string AimAdvisor::Sentence(const AimAdvice& a, bool jp) {
    char buf[256];
    if (!a.ready) {
        // With 12 of 30 darts, 18 are left.
        int left = std::max(0, a.needed - a.darts);
        if (jp)
            std::snprintf(buf, sizeof buf, "狙いのアドバイスまで あと%d本（%d本中%d本）", left,
                          a.needed, a.darts);
        else
            std::snprintf(buf, sizeof buf,
                          "aim advice after %d darts with an aim point: %d more to go", a.needed,
                          left);
        return buf;
    }
    std::string name = AreaName(a.bestTag, jp);
    if (jp)
        std::snprintf(buf, sizeof buf, "%sを狙おう：1本平均%.1f点（トリプル20なら%.1f点）",
                      name.c_str(), a.map.bestValue, a.treble20);
    else
        std::snprintf(buf, sizeof buf,
                      "aim at %s: %.1f points a dart on average, against %.1f at treble 20",
                      name.c_str(), a.map.bestValue, a.treble20);
    return buf;
}

AimWorker::~AimWorker() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep. The join must follow, as the worker uses this object's
        // members.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::shared_future<AimAdvice> AimWorker::Submit(std::vector<ScoreStore::StatDart> darts) {
    auto job = std::make_shared<Job>();
    job->darts = std::move(darts);
    job->result = job->promise.get_future().share();
    // Copied out now because job is moved into the queue below.
    std::shared_future<AimAdvice> result = job->result;
    if constexpr (!kCanStartThreads) {
        // No worker here: the advice is worked out now, and is ready when asked for.
        if (!grid_) grid_ = std::make_unique<ScoreGrid>(ScoreGrid::Make(tagAt_));
        job->promise.set_value(AimAdvisor::Advise(*grid_, job->darts));
        return result;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        // Started on the first job, so a run that never opens the screen has no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return result;
}

bool AimWorker::Ready(const std::shared_future<AimAdvice>& f) {
    // The valid test comes first, as waiting on an empty future is undefined. The zero timeout
    // only polls.
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AimWorker::Run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            // Stopping wins over queued jobs. Their promises are destroyed unfulfilled, so futures
            // still held for them become ready with a broken promise error.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so Submit is not held up by a slow job.
        if (!grid_) grid_ = std::make_unique<ScoreGrid>(ScoreGrid::Make(tagAt_));
        job->promise.set_value(AimAdvisor::Advise(*grid_, job->darts));
    }
}

}  // namespace darts
