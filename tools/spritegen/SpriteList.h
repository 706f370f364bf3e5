#pragma once

// The hand-written list of every sprite the game shows (sprites.txt): name patterns are
// expanded into one entry per sprite, each with its collection, size, pivot, the kind of
// drawing and that drawing's settings.

#include <map>
#include <string>
#include <vector>

namespace spritegen {

// One sprite to draw.
struct SpriteDef {
    std::string name;
    std::string collection;
    int w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    std::string kind;
    std::string lang;  // "jp", "en" or empty
    std::string side;  // "pc", "npc" or empty
    // Settings with the language already chosen: "text_jp" becomes "text" for a _jp sprite.
    std::map<std::string, std::string> args;
    int line = 0;

    std::string Arg(const std::string& key, const std::string& fallback = "") const;
    float ArgF(const std::string& key, float fallback) const;
};

// The atlas a sprite goes into: its collection, with "_jp" / "_en" added for a language
// variant, so that one language's pictures are never loaded for the other.
std::string AtlasName(const SpriteDef& d);

// Reads the list; problems are appended to `errors` with their line numbers.
std::vector<SpriteDef> ParseSpriteList(const std::string& text, std::vector<std::string>& errors);
bool ReadTextFile(const std::string& path, std::string& out);

// Expands "{a,b}" alternatives and "{0..9}" / "{01..20}" ranges, left to right; each result
// also carries the chosen values in order (for "$1", "$2", ... in the settings).
std::vector<std::pair<std::string, std::vector<std::string>>> ExpandPattern(
    const std::string& pattern);

}  // namespace spritegen
