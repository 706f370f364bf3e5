// The opponents' message-window texts: every file each window asks for exists in both
// languages, the event text has its three pages, and every line fits the window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/resources.h"
#include "platform/ui/text_mesh.h"

using namespace darts;

namespace {

const char* kSuffixes[] = {"_charlie", "_bob", "_sarah", "_steve", "_bartender", "_bunny"};
// The event window's text under each rule set.
const char* kEventTexts[] = {"EnemyMessage", "EnemyMessageBlackJack"};
// The text area of the message window beside the portrait, at the window's font size.
constexpr float kTextWidth = 600;
constexpr float kFontSize = 30;
constexpr int kMaxLines = 3;

void ExpectFits(const std::string& path) {
    auto text = Resources::LoadText(path);
    ASSERT_TRUE(text.has_value()) << path;
    EXPECT_FALSE(text->empty()) << path;
    std::istringstream in(*text);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_LE(TextMesh::EstimateWidth(line, kFontSize), kTextWidth) << path << ": " << line;
    }
    EXPECT_LE(lines, kMaxLines) << path;
}

}  // namespace

TEST(MessageTexts, EveryWindowFileExistsInBothLanguagesAndFits) {
    for (const char* lang : {"en/", "jp/"}) {
        for (const char* suffix : kSuffixes) {
            std::string base = std::string("Text/") + lang;
            for (const char* event : kEventTexts) {
                for (int page = 0; page < 3; ++page) {
                    ExpectFits(base + event + suffix + "_" + std::to_string(page));
                }
            }
            ExpectFits(base + "EnemyBeginingMessage" + suffix);
            for (const char* result : {"Win", "Lose", "Draw"}) {
                ExpectFits(base + "EnemyResultMessage" + suffix + "_" + result);
            }
        }
    }
}

TEST(MessageTexts, PagesOfOneOpponentDiffer) {
    // A copy-paste slip would show the same words for the plan working and failing.
    for (const char* lang : {"en/", "jp/"}) {
        for (const char* suffix : kSuffixes) {
            for (const char* event : kEventTexts) {
                std::string base = std::string("Text/") + lang + event + suffix + "_";
                auto p0 = Resources::LoadText(base + "0"), p1 = Resources::LoadText(base + "1"),
                     p2 = Resources::LoadText(base + "2");
                ASSERT_TRUE(p0 && p1 && p2) << base;
                EXPECT_NE(*p0, *p1) << base;
                EXPECT_NE(*p1, *p2) << base;
            }
            // The announcement says what the opponent does under that rule set.
            std::string base = std::string("Text/") + lang;
            EXPECT_NE(Resources::LoadText(base + "EnemyMessage" + suffix + "_0"),
                      Resources::LoadText(base + "EnemyMessageBlackJack" + suffix + "_0"))
                << lang << suffix;
        }
    }
}
