/*
 * Keeps two seen flags in a small versioned text file and carries them between that file and the
 * game state. Loading goes through Parse, which takes the text whole or not at all. ApplyToGame
 * has to run before MarkSeen, which fills the record it writes from the game state when there is
 * one.
 */
#include "tutorial/rule_pages_record.h"

#include <sstream>

#include "core/common.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace darts {

namespace {
constexpr const char* kMagic = "darts-rule-pages";
}

RulePagesRecord RulePagesRecord::Parse(const std::string& text, bool* ok) {
    RulePagesRecord r;
    std::istringstream in(text);
    std::string magic, key;
    int version = 0, value = 0;
    bool good = bool(in >> magic >> version) && magic == kMagic && version == 1;
    bool sawStandard = false, sawScoreAttack = false;
    while (good && in >> key) {
        // A key with no number after it, or a number other than 0 or 1, spoils the whole text.
        if (!(in >> value) || (value != 0 && value != 1)) {
            good = false;
        } else if (key == "standard") {
            r.standard = value == 1;
            sawStandard = true;
        } else if (key == "scoreattack") {
            r.scoreAttack = value == 1;
            sawScoreAttack = true;
        } else {
            good = false;
        }
    }
    // The keys may come in either order, but both are required; a repeated key keeps its last
    // value.
    good = good && sawStandard && sawScoreAttack;
    // Drops flags read before the error, so a broken text never counts as half seen.
    if (!good) r = {};
    if (ok) *ok = good;
    return r;
}

std::string RulePagesRecord::Serialize() const {
    return std::string(kMagic) + " 1\nstandard " + (standard ? "1" : "0") + "\nscoreattack " +
           (scoreAttack ? "1" : "0") + "\n";
}

RulePagesRecord RulePagesRecord::Load() {
    std::string dir = Common::GetDocumentPath();
    if (dir.empty()) return {};
    std::string path = dir + FILE_NAME;
    if (!files::Exists(path)) return {};  // none yet: nothing seen
    auto bytes = files::ReadAll(path, 4096);
    bool ok = false;
    RulePagesRecord r;
    if (bytes) r = Parse(std::string(bytes->begin(), bytes->end()), &ok);
    // A failed read also leaves ok false, so it is logged and treated like a broken file.
    if (!ok) {
        Log::Error(std::string(FILE_NAME) + " at \"" + path +
                   "\" is broken; the rule pages show again");
    }
    return r;
}

bool RulePagesRecord::Save() const {
    std::string dir = Common::GetDocumentPath();
    if (dir.empty()) {
        Log::Error(std::string("there is no document folder; ") + FILE_NAME + " is not written");
        return false;
    }
    std::string text = Serialize();
    if (!files::WriteAtomic(dir + FILE_NAME, std::vector<uint8_t>(text.begin(), text.end()))) {
        Log::Error(std::string(FILE_NAME) + " could not be written to \"" + dir + "\"");
        return false;
    }
    return true;
}

void RulePagesRecord::ApplyToGame() {
    Game* game = Game::Instance();
    if (!game) return;
    RulePagesRecord r = Load();
    // Only true is passed on, so a 0 in the file cannot clear a flag already set.
    if (r.standard) game->SetIsStandardTutorialPlayed(true);
    if (r.scoreAttack) game->SetIsScoreAttackTutorialPlayed(true);
}

void RulePagesRecord::MarkSeen(bool standardSide) {
    RulePagesRecord r;
    if (Game* game = Game::Instance()) {
        if (standardSide) {
            game->SetIsStandardTutorialPlayed(true);
        } else {
            game->SetIsScoreAttackTutorialPlayed(true);
        }
        // The game state already holds what the file held when the scene began.
        r.standard = game->IsStandardTutorialPlayed();
        // Save replaces the whole file, so the other side's flag has to be in the record too.
        r.scoreAttack = game->IsScoreAttackTutorialPlayed();
    } else {
        r = Load();
    }
    (standardSide ? r.standard : r.scoreAttack) = true;
    r.Save();
}

}  // namespace darts
