// The whole game as a player goes through it, from the title: signed in, into the first
// zero-one stage, a six-dart win, the result, the stage's leaderboard showing that win, and
// from there the next match (tests/app/win_to_leaderboard.txt, which the command line also
// plays).
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "match_support.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/ui/text_mesh.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/scenes.h"

using namespace darts;
using namespace darts::test;

namespace {

struct Seen {
    int leaderboardOpen = -1;  // event count when the screen opened
    int matchLoads = 0;
    int events = 0;
};

void Listen(void* user, std::string_view type, std::string_view line) {
    auto* s = static_cast<Seen*>(user);
    ++s->events;
    if (type == "ui" && line.find("\"screen\":\"leaderboard\",\"what\":\"open\"") != line.npos)
        s->leaderboardOpen = s->events;
    if (type == "scene" && line.find("\"name\":\"ZeroOne1\"") != line.npos) ++s->matchLoads;
}

std::string TextAt(Engine& e, const std::string& path) {
    GameObject* o = e.Find("LeaderboardScreen");
    o = o ? o->Find(path) : nullptr;
    TextMesh* t = o ? o->GetComponent<TextMesh>() : nullptr;
    return t && o->ActiveInHierarchy() ? t->Text() : "<none>";
}

}  // namespace

TEST(WholeGame, AWinFromTheTitleIsOnTheLeaderboardAndTheNextMatchStartsFromThere) {
    Log::SetQuiet(true);
    Device::OverrideLanguage(SystemLanguage::English);
    TempDataFolder data("darts_whole_game");
    std::ifstream in(std::string(DARTS_TEST_SCRIPTS) + "/win_to_leaderboard.txt");
    std::stringstream text;
    text << in.rdbuf();
    Engine engine(1);
    RegisterGameScenes(engine);  // also the script commands the walk uses
    ScriptPlayer script;
    auto err = script.Parse(text.str());
    ASSERT_FALSE(err.has_value()) << err->message;
    Seen seen;
    engine.Events().AddListener(&Listen, &seen);
    script.Attach(engine);
    HeadlessBackend headless;
    headless.SetScript(&script);
    engine.SetBackend(&headless);
    engine.LoadScene(FirstSceneName());

    std::string date, value;
    int rows = 0;
    for (int frame = 0; frame < 60 * 300 && !script.Finished(); ++frame) {
        engine.Frame(1.0 / 60);
        // Half a second after the screen opens, as the player reads it.
        if (seen.leaderboardOpen > 0 && date.empty() &&
            engine.Find("LeaderboardScreen/Row0/Value") && frame % 30 == 0) {
            date = TextAt(engine, "Row0/Date");
            auto* counter =
                engine.Find("LeaderboardScreen/Row0/Value")->GetComponent<NumberCounter>();
            value = counter ? std::to_string(counter->DisplayedNumber()) : "<none>";
            for (int i = 0; i < 10; ++i)
                if (TextAt(engine, "Row" + std::to_string(i) + "/Date") != "<none>") ++rows;
        }
    }
    engine.SetBackend(nullptr);
    Device::ClearLanguageOverride();
    EXPECT_TRUE(script.Finished()) << "the walk stopped at " << script.Describe();
    ASSERT_GT(seen.leaderboardOpen, 0) << "the leaderboard never opened";
    // Today, in whichever clock the board keeps (local or UTC differ near midnight).
    char local[16], utc[16];
    std::time_t now = std::time(nullptr);
    std::strftime(local, sizeof local, "%Y-%m-%d", std::localtime(&now));
    std::strftime(utc, sizeof utc, "%Y-%m-%d", std::gmtime(&now));
    EXPECT_EQ(value, "6") << "the six-dart win";
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(date == local || date == utc) << date;
    EXPECT_EQ(seen.matchLoads, 2) << "the next match from the menu";
}
