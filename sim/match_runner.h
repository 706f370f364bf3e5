#pragma once
// Plays whole seeded matches of a stage headless against a scripted player of a given
// accuracy and sums up what happened, so the opponents' strengths can be measured and whole
// matches checked from their event stream. Every match is a fresh engine with the match
// scene as the game builds it, overlay included; the player throws through the "throw NAME"
// script command.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match/stage_flow_base.h"
#include "opponents/enemy_settings.h"
#include "platform/random.h"
#include "scenes/match_scene.h"

namespace darts {

// The scripted player's choice of aim point: a simple sensible strategy for the rule set,
// then the accuracy decides whether the dart goes there or to a neighbouring area or a miss.
class SimPlayer {
public:
    SimPlayer(double accuracy, uint64_t seed);

    // Zero-one: treble 20 while far off, then the single dart that finishes, or a single that
    // leaves a one-dart finish when the rest is a score no dart makes.
    static std::string ZeroOneIntent(int remaining);
    // Black Jack: the free number that keeps the total nearest an even share of what is left
    // (the last dart goes as near the limit as it can); `used` holds the round's two-character
    // keys ("07", "50"). Darts still to throw, including this one: dartsLeft.
    static std::string BlackJackIntent(int limit, int total, int dartsLeft,
                                       const std::vector<std::string>& used);
    // The name actually thrown at: the intent with probability `accuracy`, otherwise a
    // neighbouring area of the board or a miss point.
    std::string Aim(const std::string& intent);
    // The areas next to an aim point, as aim-point names (a double's outer side is a miss).
    static std::vector<std::string> Neighbours(const std::string& name);

    double Accuracy() const { return accuracy; }

private:
    double accuracy;
    Random rng;
};

// One match to play.
struct SimMatchOptions {
    // The stage table's row to play; not read when `stage` is given.
    std::string scene;
    // A stage of its own instead of the table's row (tests: every opponent in every rule set).
    // Its scene name still picks the Black Jack limit by its last two characters.
    std::optional<StageRecord> stage;
    double accuracy = 0.5;
    uint64_t seed = 1;
    double frameTime = 0.02;
    // A match still undecided after this much game time is given up (result "None").
    double maxSeconds = 3600;
    // Settings to use instead of the opponent's row in the asset.
    std::optional<EnemySettings> settings;
    // Keep every event line in the record; tests read them.
    bool keepEvents = false;
    // Play on after the result until the match hands over to the result screen.
    bool toHandOver = false;
    // The player's turn (1-based; 0 none) whose first dart the scripted player leaves in the
    // hand until the time gauge runs out.
    int idlePlayerTurn = 0;
    // Called after every frame of the match, to watch what the screen shows (tests).
    std::function<void(Engine&)> afterFrame;
};

// One line of the event stream with the frame and game time it was written at.
struct SimEvent {
    std::string type, line;
    int frame = 0;
    double t = 0;
};

// A character event's counts in one match or summed over many.
struct CharacterCounts {
    int fired = 0;  // events started (a bust carrying one over is not a second start)
    int succeeded = 0;
    int failed = 0;
};

// What one match gave.
struct SimMatchRecord {
    std::string result = "None";  // the player's: "Win", "Lose", "Draw"; "None" if undecided
    StageFlowBase::Rules rules = StageFlowBase::Rules::ZeroOne;
    std::string opponent;
    int playerFinal = 0, enemyFinal = 0;  // zero-one points left, Black Jack game points
    int rounds = 0;
    // Zero-one: points scored and turns begun by each side.
    int playerPoints = 0, enemyPoints = 0;
    int playerTurns = 0, enemyTurns = 0;
    int playerThrows = 0;        // player's darts that flew, forced ones included
    int playerForcedThrows = 0;  // thrown by a zero-one time-up
    int throwCommands = 0;  // throw commands given (one that only put the dart down is repeated)
    // Player's darts that landed on the area of the name thrown at (a check of the throw).
    int playerLandedAsAimed = 0;
    bool handedOver = false;
    CharacterCounts character;
    double gameSeconds = 0;
    std::vector<SimEvent> events;
};

// Plays one match; logs and returns a "None" record when the stage does not exist.
SimMatchRecord RunSimMatch(const SimMatchOptions& options);

// Sums of many matches of one stage at one accuracy.
struct SimSummary {
    std::string scene, opponent;
    StageFlowBase::Rules rules = StageFlowBase::Rules::ZeroOne;
    double accuracy = 0;
    int matches = 0, wins = 0, losses = 0, draws = 0, undecided = 0;
    long playerPoints = 0, enemyPoints = 0, playerTurns = 0, enemyTurns = 0;
    long playerGamePoints = 0, enemyGamePoints = 0, rounds = 0;
    CharacterCounts character;
    int matchesWithEvent = 0;
    double gameSeconds = 0;
    long playerThrows = 0, playerLandedAsAimed = 0, throwCommands = 0;

    void Add(const SimMatchRecord& r);
    double Rate(int n) const { return matches ? double(n) / matches : 0; }
    // The player's mean result per decided-or-not match (a win 1, a draw 1/2, else 0) and the
    // standard error of that mean.
    double Score() const;
    double ScoreError() const;
    // One line of the report table.
    std::string Line() const;
    static std::string Header();
};

// One step of a rule side's ladder at one accuracy: the later stage must be measurably harder,
// its score lower by more than two standard errors of the difference.
struct OrderStep {
    std::string easier, harder;
    double accuracy = 0;
    double easierScore = 0, harderScore = 0;
    double twoErrors = 0;  // two standard errors of the difference
    bool ok = false;
    std::string Line() const;
};

// Every step between stages of the same rule set that follow each other in `summaries` (the
// stage table's order), at each accuracy they share.
std::vector<OrderStep> CheckOrder(const std::vector<SimSummary>& summaries);

// N matches of a stage with seeds firstSeed, firstSeed + 1, ...
SimSummary RunSimStage(const std::string& scene, double accuracy, int matches, uint64_t firstSeed,
                       const std::optional<EnemySettings>& settings = {}, double frameTime = 0.02);

}  // namespace darts
