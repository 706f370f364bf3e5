// The board's scoring rules: segment values, zero-one and Black Jack booking, announcements.
#include "darts/board_segments.h"

#include <gtest/gtest.h>

#include <set>

using namespace darts;

// Builds each tag from its number and checks it against the arithmetic, so an entry with a wrong
// value in the scoring list fails under its own number.
TEST(BoardSegments, EveryScoringTagHasItsValue) {
    auto tags = BoardSegments::ScoringTags();
    std::set<std::string> unique(tags.begin(), tags.end());
    // 20 numbers times single, double and treble, plus Score50, make 61. The set folds duplicates,
    // so the count is of distinct tags.
    EXPECT_EQ(unique.size(), 61u);
    for (int n = 1; n <= 20; ++n) {
        // Room for two digits and the terminator, which is enough while n stays at 20 or below.
        // The zero padding matters because the tags are written "Score05", not "Score5".
        char nn[3];
        std::snprintf(nn, sizeof nn, "%02d", n);
        EXPECT_EQ(BoardSegments::ScoreOfTag(std::string("Score") + nn), n) << nn;
        EXPECT_EQ(BoardSegments::ScoreOfTag(std::string("DoubleScore") + nn), 2 * n) << nn;
        EXPECT_EQ(BoardSegments::ScoreOfTag(std::string("TripleScore") + nn), 3 * n) << nn;
    }
    EXPECT_EQ(BoardSegments::ScoreOfTag("Score50"), 50);
    for (const auto& t : tags) EXPECT_GT(BoardSegments::ScoreOfTag(t), 0) << t;
}

TEST(BoardSegments, UnlistedTagsScoreNothing) {
    // A tag has to match whole and exactly: a missing zero, a lower-case first letter, a trailing
    // character or a number off the list gives 0. Score50 has no double form, and 25 is not a
    // score here.
    for (const char* tag :
         {"Wall", "Untagged", "", "Score5", "Score00", "Score21", "score20", "DoubleScore50",
          "TripleScore25", "Score20x", "Score25", "QuadScore20", "DoubleScore"}) {
        EXPECT_EQ(BoardSegments::ScoreOfTag(tag), 0) << tag;
    }
}

TEST(BoardSegments, KeyAndPrefix) {
    // The key is the last two characters, whatever the tag is, so "Wall" gives "ll" and a shorter
    // tag comes back whole.
    EXPECT_EQ(BoardSegments::TagKey("TripleScore07"), "07");
    EXPECT_EQ(BoardSegments::TagKey("Score50"), "50");
    EXPECT_EQ(BoardSegments::TagKey("Wall"), "ll");
    EXPECT_EQ(BoardSegments::TagKey("W"), "W");
    EXPECT_EQ(BoardSegments::TagPrefix("DoubleScore20"), "Double");
    // The prefix is the first six characters, which fits "Double" and "Triple" exactly. A single
    // therefore yields "Score2", and a tag shorter than six characters yields an empty string.
    EXPECT_EQ(BoardSegments::TagPrefix("Score20"), "Score2");
    EXPECT_EQ(BoardSegments::TagPrefix("Wall"), "");
}

TEST(ScoreBook, ZeroOneSubtractsOrBusts) {
    struct Case {
        // A bust returns to roundStart, not to remaining: 20 - 60 is below zero, so the total goes
        // back to 80 and the turn's earlier darts are undone too.
        int remaining, roundStart, score;
        int after;
        bool bust;
    } cases[] = {
        {20, 80, 20, 0, false},                         // single 20 finishes
        {20, 80, 60, 80, true},                         // treble 20 busts back to the turn's start
        {40, 40, 50, 40, true},                         // bull on 40
        {40, 100, 40, 0, false},                        // double 20 finishes
        {1, 1, 1, 0, false},                            // 1 left is a normal total
        {1, 1, 2, 1, true},      {2, 60, 0, 2, false},  // a miss subtracts nothing
    };
    for (const Case& c : cases) {
        ZeroOneBooking b = ScoreBook::ZeroOne(c.remaining, c.roundStart, c.score);
        EXPECT_EQ(b.remaining, c.after) << c.remaining << " - " << c.score;
        EXPECT_EQ(b.bust, c.bust) << c.remaining << " - " << c.score;
    }
}

TEST(ScoreBook, BlackJackAddsOrBusts) {
    struct Case {
        // After a bust the two totals part: 15 + 7 = 22 passes 21, so total drops to 0 while shown
        // keeps 22 for display. A score of 0 busts even far below max, which is also how a
        // repeated number puts a side out.
        int total, shown, score, max;
        int after, shownAfter;
        bool bust;
    } cases[] = {
        {15, 15, 6, 21, 21, 21, false},                               // 21 is accepted
        {15, 15, 7, 21, 0, 22, true},                                 // passing 21
        {20, 20, 1, 21, 21, 21, false}, {0, 0, 50, 21, 0, 50, true},  // the bull busts the 21 game
        {1, 1, 50, 51, 51, 51, false},                                // 51 accepted
        {10, 10, 0, 21, 0, 10, true},                                 // a miss busts
        {40, 40, 12, 51, 0, 52, true},
    };
    for (const Case& c : cases) {
        BlackJackBooking b = ScoreBook::BlackJack(c.total, c.shown, c.score, c.max);
        EXPECT_EQ(b.total, c.after) << c.total << " + " << c.score;
        EXPECT_EQ(b.shownTotal, c.shownAfter) << c.total << " + " << c.score;
        EXPECT_EQ(b.bust, c.bust) << c.total << " + " << c.score;
    }
}

TEST(ScoreBook, UsedNumbersCompareNumbersNotSegments) {
    // Empty strings are slots not yet filled. Only the two-digit key is compared, so a double 7
    // counts as used after any 07, while 17 does not.
    std::array<std::string, 6> saved = {"20", "07", "", "", "", ""};
    EXPECT_TRUE(ScoreBook::IsUsedNumber(BoardSegments::TagKey("Score20"), saved));
    EXPECT_TRUE(ScoreBook::IsUsedNumber(BoardSegments::TagKey("DoubleScore07"), saved));
    EXPECT_FALSE(ScoreBook::IsUsedNumber(BoardSegments::TagKey("Score50"), saved));
    EXPECT_FALSE(ScoreBook::IsUsedNumber(BoardSegments::TagKey("TripleScore17"), saved));
}

TEST(AwardRules, FirstMatchingRowWins) {
    struct Case {
        // The inputs go straight to the rule and need not be reachable in play, such as 180 after
        // two darts. On the third dart the total outranks the last segment: 150 and up is a high
        // ton, 100 to 149 a low ton, even when that dart hit the wall.
        int total, shots, bulls, score;
        const char* tag;
        Award award;
    } cases[] = {
        {180, 3, 0, 60, "TripleScore20", Award::Ton80},
        {180, 2, 0, 60, "TripleScore20", Award::Triple},  // ton 80 only on the third dart
        {150, 3, 3, 50, "Score50", Award::HatTrick},      // hat trick over high ton
        {150, 3, 0, 50, "Score50", Award::HighTon},
        {170, 3, 0, 20, "Score20", Award::HighTon},
        {149, 3, 0, 9, "Score09", Award::LowTon},
        {100, 3, 0, 0, "Wall", Award::LowTon},
        {120, 2, 0, 60, "TripleScore20", Award::Triple},  // no ton after the second dart
        {99, 3, 0, 19, "Score19", Award::CenterScore},
        {50, 1, 1, 50, "Score50", Award::Bull},
        {40, 1, 0, 40, "DoubleScore20", Award::Double},
        {5, 1, 0, 5, "Score05", Award::CenterScore},
        {0, 1, 0, 0, "Wall", Award::Miss},
        {0, 1, 0, 0, "Untagged", Award::Miss},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwardRules::Choose(c.total, c.shots, c.bulls, c.score, c.tag), c.award)
            << c.total << " " << c.shots << " " << c.tag;
    }
}

TEST(AwardRules, UnderlineValues) {
    struct Case {
        Award award;
        bool isCenter;
        int score, total;
        // -1 means no underline. Ton rows underline the turn's total, so a 40 that brings it to
        // 120 gives 120; double, treble and bull rows underline the dart's own score.
        int underline;
    } cases[] = {
        {Award::Ton80, true, 60, 180, -1},
        {Award::HatTrick, true, 50, 150, -1},
        {Award::LowTon, true, 40, 120, 120},
        {Award::HighTon, true, 60, 160, 160},
        {Award::Triple, true, 60, 60, 60},
        {Award::Double, true, 40, 40, 40},
        {Award::Bull, true, 50, 50, 50},
        {Award::CenterScore, false, 5, 5, -1},  // the plain score shows once
        {Award::Miss, true, 0, 0, -1},
        {Award::LowTon, true, 0, 100, -1},  // a ton row on a miss has no underline
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwardRules::Underline(c.award, c.isCenter, c.score, c.total), c.underline)
            << AwardRules::AnimationName(c.award);
    }
    // These are C strings, so the text is compared rather than the pointers. The match writes the
    // same names in its "effect" events.
    EXPECT_STREQ(AwardRules::AnimationName(Award::Ton80), "StartTon80Animation");
    EXPECT_STREQ(AwardRules::AnimationName(Award::Miss), "StartMissAnimation");
}
