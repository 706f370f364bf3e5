#pragma once
// The chalked rule boards the match controller shows on the room's slate ("gara"), one per
// rule set, registered by name in the texture library.
//
// The boards carry numbers, arrows and short chalk capitals in English only, the way a bar's
// own slate would be written; the stroke font has no Japanese, so the language of the device is
// not consulted and both languages see the same board.
//
// Each board is kRuleBoardWidth x kRuleBoardHeight, the slate's own proportions, upright as the
// player faces the wall: row 0 is the top of the slate.

namespace darts::art {

inline constexpr const char* kTexRuleZeroOne = "rule_zeroone";
inline constexpr const char* kTexRuleBlackJack21 = "rule_blackjack21";
inline constexpr const char* kTexRuleBlackJack51 = "rule_blackjack51";
inline constexpr const char* kTexRuleTutorial = "rule_tutorial";
inline constexpr int kRuleBoardWidth = 512;
inline constexpr int kRuleBoardHeight = 704;

// Paints and registers the four boards; a board already registered is left as it is, so
// calling again (every room build) costs nothing and keeps one entry per name.
void EnsureRuleBoardTextures();

}  // namespace darts::art
