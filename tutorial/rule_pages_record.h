#pragma once
// Which sides' rule pages the player has paged through, kept across runs. The three save
// files have no place for it, so it lives in a small text file of its own beside them:
//   darts-rule-pages 1
//   standard 0|1
//   scoreattack 0|1
// A missing file means nothing seen; a broken one is logged and read the same way, so the
// pages show again rather than being skipped.
#include <string>

namespace darts {

struct RulePagesRecord {
    static constexpr const char* FILE_NAME = "rulepages.dat";

    bool standard = false;
    bool scoreAttack = false;

    static RulePagesRecord Parse(const std::string& text, bool* ok = nullptr);
    std::string Serialize() const;

    // From and to the data folder; Save reports whether the file was written.
    static RulePagesRecord Load();
    bool Save() const;

    // Adds what the file holds to the game state's flags (seen stays seen).
    static void ApplyToGame();
    // Marks a side seen in the game state and in the file.
    static void MarkSeen(bool standardSide);
};

}  // namespace darts
