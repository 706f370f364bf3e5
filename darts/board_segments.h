#pragma once
// The board's scoring rules as plain functions: what a touched tag is worth, how a score is
// booked under zero-one and Black Jack, and which announcement a landing earns. The dart
// component applies them; keeping them free of the scene lets every rule be checked alone.
#include <array>
#include <string>
#include <string_view>

namespace darts {

// Tag to score: "ScoreNN", "DoubleScoreNN", "TripleScoreNN" (NN 01..20), "Score50", else 0.
class BoardSegments {
public:
    static constexpr int BULL_NUM = 50;
    static constexpr int SEGMENT_NUM = 20;
    static constexpr int BEGIN_TAG_NAME = 0;
    static constexpr int END_TAG_NAME = 6;

    // The score of a tag; an unlisted tag ("Wall", "Untagged", "Score5") gives 0.
    static int ScoreOfTag(std::string_view tag);
    // The last two characters ("07", "50", "ll" for "Wall"); the whole tag when shorter.
    static std::string TagKey(std::string_view tag);
    // The first six characters ("Double", "Triple"); empty when the tag is shorter.
    static std::string TagPrefix(std::string_view tag);
    // Every tag that scores, in a fixed order (61 of them).
    static std::array<std::string, 61> ScoringTags();
};

// The outcome of one zero-one dart for the side that threw it.
struct ZeroOneBooking {
    int remaining = 0;  // the side's total after the dart
    bool bust = false;  // the dart scored more than was left: back to the turn's start
};

// The outcome of one Black Jack dart for the side that threw it.
struct BlackJackBooking {
    int total = 0;       // the side's round total after the dart (0 on a bust)
    int shownTotal = 0;  // the shown total: every dart added, the busting one too
    bool bust = false;   // scored 0 or passed the target: the side is out for the round
};

class ScoreBook {
public:
    static ZeroOneBooking ZeroOne(int remaining, int roundStart, int score);
    static BlackJackBooking BlackJack(int total, int shownTotal, int score, int maxScore);
    // True when key already sits in one of the round's six score-save slots.
    static bool IsUsedNumber(std::string_view key, const std::array<std::string, 6>& saved);
};

// The announcement a booked landing earns, first matching row wins.
enum class Award { Ton80, HatTrick, HighTon, LowTon, Bull, Double, Triple, CenterScore, Miss, Num };

class AwardRules {
public:
    static constexpr int TON80_NUM = 180;
    static constexpr int HAT_TRICK_NUM = 3;
    static constexpr int HIGH_TON_NUM = 150;
    static constexpr int LOW_TON_MIN_NUM = 100;
    static constexpr int LOW_TON_MAX_NUM = 149;

    // turnTotal: the turn's total including this dart; shots: darts thrown this turn.
    static Award Choose(int turnTotal, int shots, int bullCount, int score, std::string_view tag);
    static bool IsSpecial(Award a) { return a == Award::Ton80 || a == Award::HatTrick; }
    static bool IsTon(Award a) { return a == Award::HighTon || a == Award::LowTon; }
    // Whether an award plays the "Award" sound.
    static bool PlaysAwardSound(Award a) { return IsSpecial(a) || IsTon(a); }
    // The effects director's operation for the award ("StartTon80Animation", ...).
    static const char* AnimationName(Award a);
    // The underline after the award: -1 for none, else the number it shows. isCenter is false
    // once the plain score animation announced the dart.
    static int Underline(Award a, bool isCenter, int score, int turnTotal);
};

}  // namespace darts
