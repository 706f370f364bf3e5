// The chalked rule boards: a built room has one for every name the match controller can put on
// the slate, each a real picture, and building again does not paint them anew.
#include "scenes/art/rule_boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/renderers.h"
#include "scenes/art/room.h"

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

}  // namespace
}  // namespace darts
