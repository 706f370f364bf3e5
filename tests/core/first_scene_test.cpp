#include <fstream>
#include <sstream>

#include "core/fade.h"
#include "core/game.h"
#include "core_fixture.h"
#include "menus/title_manager.h"
#include "scenes/scenes.h"

using namespace darts;
using namespace darts::test;

namespace {

// The first scene (the title) through a fade into the menu, as the headless game runs it,
// checked from the event stream written to a file.
class FirstSceneTest : public CoreTest {
protected:
    std::vector<std::string> RunAndRead(double seconds) {
        std::string path = dir.File("events.jsonl");
        EXPECT_TRUE(engine.Events().Open(path));
        RegisterTitleScene(engine);
        RegisterStageSelectScene(engine);
        engine.LoadScene(FirstSceneName());
        RunFrames(60);
        TitleGUIManager::Instance()->TouchGameStart();
        RunFrames(int(seconds * 60));
        engine.Events().Close();
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Index of the first line at or after `from` holding every needle, or -1.
    static int Find(const std::vector<std::string>& lines, const std::vector<std::string>& needles,
                    int from = 0) {
        for (int i = from; i < int(lines.size()); ++i) {
            bool all = true;
            for (const std::string& n : needles) all = all && lines[i].find(n) != std::string::npos;
            if (all) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(FirstSceneTest, TitleFadesIntoTheMenuAndWritesTheSaveFiles) {
    auto stream = RunAndRead(4.0);
    EXPECT_EQ(fs::file_size(dir.File("system.dat")), 17u);
    EXPECT_EQ(fs::file_size(dir.File("player.dat")), 21u);
    EXPECT_EQ(fs::file_size(dir.File("stage.dat")), 120u);

    // The order of what happened, each step after the one before.
    std::vector<std::vector<std::string>> steps = {
        // The managers are created (and load) while the scene is built; the scene event follows.
        {"\"type\":\"save\"", "\"file\":\"system.dat\"", "\"bytes\":17", "\"ok\":true"},
        {"\"type\":\"log\"", "new system data created."},
        {"\"type\":\"save\"", "\"file\":\"player.dat\"", "\"bytes\":21"},
        {"\"type\":\"save\"", "\"file\":\"stage.dat\"", "\"bytes\":120"},
        {"\"type\":\"scene\"", "\"name\":\"Title\""},
        {"\"type\":\"sound\"", "\"name\":\"MenuBGM\"", "\"channel\":\"Primary\"", "\"ok\":true"},
        {"\"type\":\"fade\"", "\"what\":\"out\"", "\"phase\":\"start\""},
        {"\"type\":\"log\"", "\"text\":\"CompleteFadeOut\""},
        {"\"type\":\"fade\"", "\"what\":\"out\"", "\"phase\":\"end\""},
        {"\"type\":\"scene\"", "\"name\":\"StageSelect\""},
        {"\"type\":\"fade\"", "\"what\":\"in\"", "\"phase\":\"start\""},
        {"\"type\":\"fade\"", "\"what\":\"in\"", "\"phase\":\"end\""},
        {"\"type\":\"message\"", "\"name\":\"CompleteFadeIn\""},
    };
    int at = 0;
    for (size_t s = 0; s < steps.size(); ++s) {
        int found = Find(stream, steps[s], at);
        ASSERT_GE(found, 0) << "step " << s << " missing after line " << at;
        at = found + 1;
    }
    int fades = 0;
    for (const auto& l : stream) fades += l.find("\"type\":\"fade\"") != std::string::npos;
    EXPECT_EQ(fades, 4) << "one fade out and one fade in, each started and ended once";
    // The copies of the managers in the menu neither loaded nor complained; the menu's own
    // save at its start writes the three files once.
    int menu = Find(stream, {"\"type\":\"scene\"", "\"name\":\"StageSelect\""});
    int saves = 0;
    for (int i = menu; i >= 0 && i < int(stream.size()); ++i)
        saves += stream[i].find("\"type\":\"save\"") != std::string::npos;
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(Find(stream, {"\"level\":\"error\""}), -1);
    EXPECT_EQ(engine.CurrentScene(), "StageSelect");
    EXPECT_FALSE(Fade::Instance()->IsFilterView());
    EXPECT_EQ(Game::Instance()->NextSceneName(), "StageSelect");
}
