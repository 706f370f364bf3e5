/*
 * Folds a list of match records into one player's figures. Compute tallies each match against its
 * opponent, then branches on the rules: ZeroOne darts are grouped by Turns and the turns summed,
 * BlackJack darts are counted directly, and other rules add only to the opponent tally. Totals
 * build up over all matches and are divided at the end, with a zero divisor leaving the figure at
 * its default.
 */
#include "services/player_stats.h"

#include <algorithm>
#include <map>

namespace darts {

// True when one single, double, treble or 50 clears the score: 36 as double 18, 57 as treble 19,
// but not 23. Zero and negative scores fail each test.
bool PlayerStats::OneDartFinish(int left) {
    if (left == 50) return true;
    if (left >= 1 && left <= 20) return true;
    if (left % 2 == 0 && left <= 40 && left > 0) return true;
    return left % 3 == 0 && left <= 60 && left > 0;
}

int PlayerStats::TonBand(int t) {
    if (t >= 180) return 180;
    if (t >= 140) return 140;
    if (t >= 100) return 100;
    return 0;
}

namespace {

struct Turn {
    int points = 0, darts = 0;
    int startLeft = 0;
    bool bust = false, finished = false;
};

// The darts of one match grouped into the side's turns, in order.
std::vector<Turn> Turns(const std::vector<ScoreStore::StatDart>& darts) {
    std::vector<Turn> out;
    int round = -1;
    for (const ScoreStore::StatDart& d : darts) {
        // A change of round opens a turn, so the darts must arrive in throwing order.
        if (out.empty() || d.round != round) {
            out.push_back({});
            out.back().startLeft = d.before;
            round = d.round;
        }
        Turn& t = out.back();
        ++t.darts;
        if (d.bust) t.bust = true;
        if (!t.bust) {
            t.points += d.score;
            if (d.before - d.score == 0) t.finished = true;
        }
    }
    for (Turn& t : out) {
        // A bust on the second dart counts as three darts for 0 points, which lowers the average.
        if (t.bust) t.points = 0, t.darts = 3;
    }
    return out;
}

}  // namespace

PlayerFigures PlayerStats::Compute(const std::vector<MatchRecord>& matches) {
    PlayerFigures f;
    ZeroOneFigures& z = f.zeroOne;
    BlackJackFigures& b = f.blackJack;
    long points = 0, nineP = 0, nineD = 0, bjPoints = 0;
    std::map<std::string, size_t> seen;
    for (const MatchRecord& r : matches) {
        const ScoreStore::StatMatch& m = r.match;
        // Stores an index into opponents, which stays good as the vector grows and keeps opponents
        // in order of first meeting.
        auto [it, fresh] = seen.try_emplace(m.opponent, f.opponents.size());
        if (fresh) f.opponents.push_back({m.opponent});
        OpponentRecord& o = f.opponents[it->second];
        ++o.played;
        if (m.result == "Win") ++o.won;
        if (m.result == "Lose") ++o.lost;
        if (m.result == "Draw") ++o.drawn;
        if (m.result == "Retired") ++o.retired;

        if (m.rules == "ZeroOne") {
            ++z.matches;
            std::vector<Turn> turns = Turns(r.darts);
            long mp = 0, md = 0;
            for (size_t i = 0; i < turns.size(); ++i) {
                const Turn& t = turns[i];
                mp += t.points, md += t.darts;
                if (i < 3) nineP += t.points, nineD += t.darts;
                int band = TonBand(t.points);
                // Each turn lands in one band at most: a 180 is not also counted as a 140 or a
                // 100.
                z.tons += band == 100, z.tons140 += band == 140, z.tons180 += band == 180;
                if (t.finished) z.bestFinish = std::max(z.bestFinish, t.startLeft);
            }
            for (const ScoreStore::StatDart& d : r.darts) {
                // Attempts are counted per dart: two misses and a hit at 32 make three attempts
                // and one checkout.
                if (!OneDartFinish(d.before)) continue;
                ++z.checkoutAttempts;
                if (!d.bust && d.before == d.score) ++z.checkouts;
            }
            points += mp, z.darts += int(md), z.turns += int(turns.size());
            if (md > 0) f.averageByMatch.push_back(3.0 * double(mp) / double(md));
        } else if (m.rules == "BlackJack") {
            ++b.matches;
            b.wins += m.result == "Win";
            bjPoints += m.playerTotal;
            for (const ScoreStore::StatDart& d : r.darts) {
                ++b.darts;
                b.busts += d.bust;
            }
        }
    }
    // Weighted by darts over all matches, so it can differ from the mean of averageByMatch.
    if (z.darts > 0) z.average = 3.0 * double(points) / z.darts;
    if (nineD > 0) z.firstNine = 3.0 * double(nineP) / double(nineD);
    if (z.checkoutAttempts > 0) z.checkoutPercent = 100.0 * z.checkouts / z.checkoutAttempts;
    if (b.matches > 0) {
        b.winRate = 100.0 * b.wins / b.matches;
        b.averagePoints = double(bjPoints) / b.matches;
    }
    if (b.darts > 0) b.bustRate = 100.0 * b.busts / b.darts;
    return f;
}

}  // namespace darts
