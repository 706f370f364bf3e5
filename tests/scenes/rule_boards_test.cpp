// The chalked rule boards: a built room has one for every name the match controller can put on
// the slate, each a real picture, and building again does not paint them anew; the build's
// painted copies match the painters.
#include "scenes/art/rule_boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../match_support.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/platform.h"
#include "platform/render/raw_image.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"
#include "scenes/art/art_textures.h"
#include "scenes/art/room.h"
#include "scenes/match_scene.h"

namespace darts {
namespace {

TEST(RuleBoards, EveryNameTheControllerPicksIsAChalkedSlate) {
    TextureLibrary::Clear();
    Engine engine;
    BuildDartsRoomParts(engine, RoomOptions{});
    // The names come from the controller itself, so a renamed field shows up here.
    const StageFlowBase flow;
    for (const std::string& name : {flow.texRuleZeroOne, flow.texRuleBlackJack21,
                                    flow.texRuleBlackJack51, flow.texTutorial}) {
        const TextureLibrary::Texture* t = TextureLibrary::Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->width, art::kRuleBoardWidth) << name;
        EXPECT_EQ(t->height, art::kRuleBoardHeight) << name;
        // The slate's proportions (0.46 x 0.63), so the writing is not stretched.
        EXPECT_NEAR(float(t->width) / float(t->height), 0.46f / 0.63f, 0.01f) << name;

        // Dark slate with a fair share of bright chalk, opaque everywhere.
        int dark = 0, chalk = 0;
        bool opaque = true;
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < t->pixels.size(); i += 4) {
            int lum = (t->pixels[i] + t->pixels[i + 1] + t->pixels[i + 2]) / 3;
            dark += lum < 60;
            chalk += lum > 150;
            opaque = opaque && t->pixels[i + 3] == 255;
            colours.insert(uint32_t(t->pixels[i]) << 16 | uint32_t(t->pixels[i + 1]) << 8 |
                           t->pixels[i + 2]);
        }
        const int n = t->width * t->height;
        EXPECT_TRUE(opaque) << name;
        EXPECT_GT(dark, n / 2) << name;
        EXPECT_GT(chalk, n / 100) << name;
        EXPECT_GT(colours.size(), 100u) << name;
    }

    // The three rule sets read differently, the two Black Jack targets too.
    const auto& zo = TextureLibrary::Find(art::kTexRuleZeroOne)->pixels;
    const auto& bj21 = TextureLibrary::Find(art::kTexRuleBlackJack21)->pixels;
    const auto& bj51 = TextureLibrary::Find(art::kTexRuleBlackJack51)->pixels;
    EXPECT_NE(zo, bj21);
    EXPECT_NE(bj21, bj51);
}

TEST(RuleBoards, BuildingAgainKeepsOneUnchangedEntryPerName) {
    TextureLibrary::Clear();
    art::EnsureRuleBoardTextures();
    const uint64_t revision = TextureLibrary::Find(art::kTexRuleZeroOne)->revision;
    Engine engine;
    BuildDartsRoomParts(engine, RoomOptions{});
    art::EnsureRuleBoardTextures();

    std::vector<std::string> names = TextureLibrary::Names();
    for (const char* name : {art::kTexRuleZeroOne, art::kTexRuleBlackJack21,
                             art::kTexRuleBlackJack51, art::kTexRuleTutorial})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    // Not painted again: a new revision would make the renderer upload it again.
    EXPECT_EQ(TextureLibrary::Find(art::kTexRuleZeroOne)->revision, revision);
}

// The slate of a match shows the board of its own rule set, language and starting score.
TEST(RuleBoards, TheSlateShowsTheMatchsOwnBoardInItsLanguage) {
    using art::RuleBoard;
    struct Case {
        const char* scene;
        bool japanese;
        RuleBoard board;
        int start;
    } cases[] = {{"ZeroOne1", true, RuleBoard::ZeroOne, 301},
                 {"ZeroOne1", false, RuleBoard::ZeroOne, 301},
                 {"BlackJack4_51", true, RuleBoard::BlackJack51, 0},
                 {"BlackJack1_21", false, RuleBoard::BlackJack21, 0}};
    Log::SetQuiet(true);
    test::TempDataFolder data("darts_rule_boards");
    for (const Case& c : cases) {
        Device::OverrideLanguage(c.japanese ? SystemLanguage::Japanese : SystemLanguage::English);
        TextureLibrary::Clear();
        Engine engine;
        RegisterMatchScenes(engine);
        ASSERT_TRUE(engine.LoadScene(c.scene)) << c.scene;
        engine.Frame(0.02);
        engine.Frame(0.02);
        GameObject* gara = engine.Find("DartsRoom/room/gara");
        ASSERT_NE(gara, nullptr);
        const TextureLibrary::Texture* shown =
            TextureLibrary::Find(gara->GetComponent<MeshRenderer>()->material.texture);
        ASSERT_NE(shown, nullptr) << c.scene;
        EXPECT_EQ(shown->pixels, art::PaintRuleBoard(c.board, c.japanese, c.start).rgba)
            << c.scene << (c.japanese ? " in Japanese" : " in English");
        EXPECT_NE(shown->pixels, art::PaintRuleBoard(c.board, !c.japanese, c.start).rgba)
            << c.scene << ": both languages look the same";
        if (c.board == RuleBoard::ZeroOne) {
            EXPECT_NE(shown->pixels, art::PaintRuleBoard(c.board, c.japanese, 501).rgba)
                << "a 301 match shows the 501 board";
        }
    }
    Device::ClearLanguageOverride();
    Log::SetQuiet(false);
}

// Every word is chalked in the board's language: kana (and digits and signs) for Japanese,
// capitals for English, and the chalk hand has strokes for every character.
TEST(RuleBoards, EachLanguageIsWrittenWholeInItsOwnScript) {
    using art::RuleBoard;
    for (RuleBoard board : {RuleBoard::ZeroOne, RuleBoard::BlackJack21, RuleBoard::BlackJack51,
                            RuleBoard::Tutorial}) {
        for (bool jp : {true, false}) {
            art::RuleBoardPicture p = art::PaintRuleBoard(board, jp, 701);
            EXPECT_EQ(p.missingGlyphs, 0) << int(board) << (jp ? " jp" : " en");
            ASSERT_FALSE(p.texts.empty());
            for (const std::string& t : p.texts) {
                bool latin =
                    std::any_of(t.begin(), t.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
                bool wide = std::any_of(t.begin(), t.end(),
                                        [](char ch) { return (unsigned char)ch >= 0x80; });
                EXPECT_FALSE(jp ? latin : wide) << int(board) << (jp ? " jp: " : " en: ") << t;
            }
        }
    }
}

// The build's painted copies stand in for the painters at a match's start, so each must be what
// its painter paints now: a copy left from older painting code would show the old picture.
TEST(RuleBoards, TheBuildsPaintedCopiesAreWhatThePaintersPaintNow) {
    using art::RuleBoard;
    TextureLibrary::Clear();
    art::EnsureArtTextures();
    for (bool jp : {false, true})
        for (int start : {301, 501, 701}) art::RuleBoardTexture(RuleBoard::ZeroOne, jp, start);
    for (bool jp : {false, true})
        for (RuleBoard b : {RuleBoard::BlackJack21, RuleBoard::BlackJack51, RuleBoard::Tutorial})
            art::RuleBoardTexture(b, jp);
    int compared = 0;
    for (const std::string& name : TextureLibrary::Names()) {
        const TextureLibrary::Texture* t = TextureLibrary::Peek(name);
        ASSERT_FALSE(t->ready.empty()) << name;
        raw::Mapped copy;
        std::string error;
        auto opened = copy.Open(Resources::AssetPath(t->ready), error);
        if (opened == raw::Mapped::Result::Missing) continue;  // a build without the tool
        ASSERT_EQ(opened, raw::Mapped::Result::Ok) << error;
        ASSERT_EQ(copy.Width(), t->width) << name;
        ASSERT_EQ(copy.Height(), t->height) << name;
        const std::vector<uint8_t> painted = t->paint();
        EXPECT_TRUE(std::equal(painted.begin(), painted.end(), copy.Pixels())) << name;
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "this build made no painted copies";
    TextureLibrary::Clear();
}

}  // namespace
}  // namespace darts
