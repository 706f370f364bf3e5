// What the opponent's event window shows through whole matches: on every frame it is up, one
// of the opponent's own three pages, also after an event turn cut short by a bust.
#include <gtest/gtest.h>

#include <set>

#include "core/language_manager.h"
#include "event_field.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/text_mesh.h"
#include "sim/match_runner.h"

namespace darts {
namespace {

struct Replay {
    const char* scene;
    uint64_t seed;
    double accuracy;
    const char* suffix;
};

}  // namespace

TEST(MessageWindowReplay, TheEventWindowShowsTheOpponentsTextOnEveryFrame) {
    // Charlie's events in these matches include one whose turn ends in a bust, so a second
    // window opens with no verdict between.
    for (const Replay& c :
         {Replay{"ZeroOne1", 1058, 0.3, "_charlie"}, Replay{"ZeroOne1", 1096, 0.3, "_charlie"}}) {
        const std::string base = std::string("Text/") +
                                 (LanguageManager::SystemIsJapanese() ? "jp/" : "en/") +
                                 "EnemyMessage" + c.suffix + "_";
        std::set<std::string> pages;
        for (int p = 0; p < 3; ++p) {
            auto text = Resources::LoadText(base + std::to_string(p));
            ASSERT_TRUE(text && !text->empty()) << base << p;
            pages.insert(*text);
        }
        SimMatchOptions o;
        o.scene = c.scene;
        o.seed = c.seed;
        o.accuracy = c.accuracy;
        o.keepEvents = true;
        int shownFrames = 0, wrongFrames = 0;
        std::string firstWrong;
        o.afterFrame = [&](Engine& e) {
            GameObject* window = e.Find("MatchOverlay/MessageWindows/EnemyMessage");
            if (!window || !window->ActiveInHierarchy()) return;
            ++shownFrames;
            auto* mesh = window->GetComponentInChildren<TextMesh>();
            std::string shown = mesh ? mesh->Text() : "";
            if (!pages.count(shown)) {
                if (!wrongFrames++) firstWrong = shown;
            }
        };
        Log::SetQuiet(true);
        SimMatchRecord r = RunSimMatch(o);
        Log::SetQuiet(false);

        int opens = 0, verdicts = 0;
        for (const SimEvent& ev : r.events) {
            if (ev.type != "enemyWindow" || test::EventString(ev.line, "window") != "event")
                continue;
            const std::string what = test::EventString(ev.line, "what");
            opens += what == "open";
            verdicts += what == "verdict";
        }
        ASSERT_GT(opens, verdicts) << c.scene << " seed " << c.seed
                                   << " no longer has an event cut short; pick another seed";
        EXPECT_GT(shownFrames, 0);
        EXPECT_EQ(wrongFrames, 0) << c.scene << " seed " << c.seed << " of " << shownFrames
                                  << " frames; first shown: \"" << firstWrong << "\"";
    }
}

}  // namespace darts
