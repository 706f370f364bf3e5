#pragma once
// The player's figures from the stored statistics, as plain functions of the rows: no engine,
// no database. Zero-one turns are one side's darts of one round; a bust turn counts as three
// darts scoring 0, as the board puts the total back to the turn's start.
#include <string>
#include <vector>

#include "services/score_store.h"

namespace darts {

struct MatchRecord {
    ScoreStore::StatMatch match;
    std::vector<ScoreStore::StatDart> darts;  // the player's, in order
};

struct ZeroOneFigures {
    int matches = 0, darts = 0, turns = 0;
    double average = 0;    // three-dart average
    double firstNine = 0;  // three-dart average of each match's first three turns
    // A checkout attempt is a dart thrown while the points left could be finished by that one
    // dart (this game ends on any exact score: a single, double or treble, or the bull).
    int checkoutAttempts = 0, checkouts = 0;
    double checkoutPercent = 0;
    int tons = 0, tons140 = 0, tons180 = 0;  // turns of 100-139, 140-179 and 180
    int bestFinish = 0;                      // the highest total checked out in one turn
};

struct BlackJackFigures {
    int matches = 0, wins = 0, darts = 0, busts = 0;
    double winRate = 0;        // wins / decided and retired matches, in percent
    double bustRate = 0;       // busting darts / darts, in percent
    double averagePoints = 0;  // the player's game points a match
};

struct OpponentRecord {
    std::string opponent;
    int played = 0, won = 0, lost = 0, drawn = 0, retired = 0;
};

struct PlayerFigures {
    ZeroOneFigures zeroOne;
    BlackJackFigures blackJack;
    std::vector<OpponentRecord> opponents;  // in order of first meeting
    // The three-dart average of each zero-one match with darts, oldest first.
    std::vector<double> averageByMatch;
};

class PlayerStats {
public:
    static PlayerFigures Compute(const std::vector<MatchRecord>& matches);
    // Whether one dart can finish what is left under the zero-one rules.
    static bool OneDartFinish(int left);
    // The band of a turn total: 0 none, 100, 140 or 180.
    static int TonBand(int turnTotal);
};

}  // namespace darts
