#pragma once
// The chalked rule boards the match controller shows on the room's slate ("gara"), one per
// rule set, language and (zero-one) starting score, registered by name in the texture library.
//
// The boards carry numbers, arrows and short chalk words, in capitals for English and in
// katakana for Japanese, the way a bar's own slate would be written.
//
// Each board is kRuleBoardWidth x kRuleBoardHeight, the slate's own proportions, upright as the
// player faces the wall: row 0 is the top of the slate.
#include <cstdint>
#include <string>
#include <vector>

namespace darts::art {

inline constexpr const char* kTexRuleZeroOne = "rule_zeroone";
inline constexpr const char* kTexRuleBlackJack21 = "rule_blackjack21";
inline constexpr const char* kTexRuleBlackJack51 = "rule_blackjack51";
inline constexpr const char* kTexRuleTutorial = "rule_tutorial";
inline constexpr int kRuleBoardWidth = 512;
inline constexpr int kRuleBoardHeight = 704;
// The starting score the generic zero-one board shows.
inline constexpr int kRuleBoardDefaultStart = 501;

enum class RuleBoard { ZeroOne, BlackJack21, BlackJack51, Tutorial };

// One painted board, and what was written on it.
struct RuleBoardPicture {
    std::vector<uint8_t> rgba;  // kRuleBoardWidth x kRuleBoardHeight, rows top first
    std::vector<std::string> texts;
    int missingGlyphs = 0;  // characters the chalk hand has no strokes for (drawn as nothing)
};

// Paints a board; zeroOneStart is the score a zero-one board counts down from.
RuleBoardPicture PaintRuleBoard(RuleBoard board, bool japanese,
                                int zeroOneStart = kRuleBoardDefaultStart);

// The texture name of a board for a match, painted and registered on first use
// ("rule_zeroone_301_jp", "rule_blackjack21_en", ...).
std::string RuleBoardTexture(RuleBoard board, bool japanese,
                             int zeroOneStart = kRuleBoardDefaultStart);

// Paints and registers the four generic boards under the names above in the device's language;
// a board already registered in that language is left as it is, so calling again (every room
// build) costs nothing and keeps one entry per name.
void EnsureRuleBoardTextures();

}  // namespace darts::art
