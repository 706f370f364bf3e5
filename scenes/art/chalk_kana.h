#pragma once
// The Japanese the chalk boards are written in: the katakana, the voicing marks and the two
// kanji the rule boards use, drawn as strokes in the hand of the boards' capitals.
#include <string_view>

#include "scenes/art/art_paint.h"

namespace darts::art {

// The glyph of a character of the Japanese boards (full width, glyph units, y up, about as
// high as a capital), or null when the chalk hand has none.
const Glyph* ChalkKana(char32_t c);

// The next character of UTF-8 text from i, which moves past it; a broken byte reads as '?'.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace darts::art
