// The end of a match: the tutorial's straight clear, the opponent's finish, retry and leave.
#include <cstring>

#include "match_fixture.h"

using namespace darts;
using namespace darts::test;
using Rules = StageFlowBase::Rules;

// Drives the tutorial by setting the shot count rather than throwing darts. The clear must come
// between 2.9 and 3.1 seconds after the fourth dart, and closing the last page then goes straight
// to StageSelect with no result event.
TEST(MatchEnd, TutorialClearsStraightThroughToStageSelect) {
    MatchSettings s;
    s.scene = "tutorial";
    s.rules = Rules::Tutorial;
    MatchFixture m(s);
    m.Run(1);
    m.flow->SetDartsShotCount(4);  // the fourth tutorial dart has been thrown
    m.Run(2.9);
    EXPECT_FALSE(m.flow->IsStageClear());
    m.Run(0.2);
    EXPECT_TRUE(m.flow->IsStageClear());
    EXPECT_GT(m.TimeOf("frame", "DartsTutorialLastPageVisible"), 0);
    // The last page's close.
    double t0 = m.Now();
    m.flow->TutorialStageClear();
    m.Run(0.1);
    // TimeOf gives the first matching event's time or -1, so a missing handover fails here as
    // well. With one frame at 0.02 s and a tolerance of 0.03, the handover has to fall within 0.05
    // s of the close.
    EXPECT_NEAR(m.TimeOf("handover") - t0, MatchFixture::DT, 0.03);
    EXPECT_EQ(Field(m.Of("handover")[0].line, "to"), "\"StageSelect\"");
    EXPECT_EQ(m.Of("result").size(), 0u);
    // A negative time means that no such event was logged: this way out leaves the music playing.
    EXPECT_LT(m.TimeOf("frame", "PauseBGM"), 0);
    // The small slack lets the save and the scene load carry the same game time, as they do when
    // both happen in one frame.
    EXPECT_LT(m.TimeOf("frame", "Save"), m.TimeOf("frame", "LoadNextScene") + 1e-9);
    EXPECT_GT(m.TimeOf("frame", "\"StageSelect\""), 0);
    EXPECT_GT(m.TimeOf("scene", "StageSelect"), 0);
}

// Three wall hits use up the player's turn, then the opponent checks out from 60. Landings go
// straight to the hit handler, because this scene has no dart colliders.
TEST(MatchEnd, OpponentFinishEndsTheMatchOnce) {
    MatchSettings s;
    s.enemyTargets = std::vector<std::string>(6, "20_in");
    MatchFixture m(s);
    for (int i = 0; i < 3; ++i) {
        Darts* d = m.PlayerThrow();
        m.Run(0.1);
        m.Land(d, "Wall");
    }
    ASSERT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
    // The running score and the score at the start of the round are set together so that they
    // agree. Three single 20s then bring it to exactly zero: 60, 40, 20, 0.
    m.flow->SetEnemySumScore(60);
    m.flow->SetRoundStartSumScoreEnemy(60);
    for (int i = 0; i < 3; ++i) m.LandNext("Score20", 12);
    EXPECT_EQ(m.flow->EnemySumScore(), 0);
    // The long run after the finish gives a second result or handover time to appear, which the
    // counts of one below would catch.
    m.Run(15);
    EXPECT_EQ(m.Of("turn").size(), 1u);  // the opponent's change never flipped the turn
    ASSERT_EQ(m.Of("result").size(), 1u);
    EXPECT_EQ(Field(m.Of("result")[0].line, "battleResult"), "\"Lose\"");
    EXPECT_EQ(m.Of("handover").size(), 1u);
    EXPECT_EQ(Field(m.Of("handover")[0].line, "to"), "\"ResultLose\"");
    // One loss shows up as two different values: the result line says Lose while the director's
    // field holds Win. Neither can be read from the other.
    EXPECT_EQ(m.pm->resultMessageResult, int(StageFlowBase::BattleResult::Win));
    EXPECT_GT(m.TimeOf("frame", "\"Save\""), 0);  // a loss is saved before its buttons
}

// Restart loads the match scene a second time, and leaving from there ends in StageSelect with a
// save.
TEST(MatchEnd, RestartReloadsTheSameSceneAndLeavingSaves) {
    MatchFixture m;
    m.Run(0.5);
    // The retry count is static and can outlive a single match, so it is compared with its value
    // before the restart, not with a fixed number.
    int retries = MatchFrame::RetryCount();
    m.flow->Restart();
    EXPECT_EQ(MatchFrame::RetryCount(), retries + 1);
    m.Run(0.1);
    EXPECT_GT(m.TimeOf("frame", "\"ZeroOne01\""), 0);
    EXPECT_EQ(m.Of("scene").size(), 2u);
    ASSERT_NE(m.flow, nullptr);
    // The reload ran the scene builder again, so pointers taken before the restart belong to the
    // earlier scene.
    m.flow = StageFlowBase::Instance();
    ASSERT_NE(m.flow, nullptr);
    // Despite its name, this call leads to StageSelect.
    m.flow->LoseGotoTitle();
    m.Run(0.1);
    EXPECT_GT(m.TimeOf("frame", "\"StageSelect\""), 0);
    EXPECT_GT(m.TimeOf("frame", "\"Save\""), 0);
    EXPECT_EQ(m.engine.CurrentScene(), "StageSelect");
}

TEST(MatchEnd, PlayCountAtItsTopStaysThereThroughAMatchEndAndItsSave) {
    MatchSettings s;
    s.withGame = true;
    s.enemyTargets = std::vector<std::string>(6, "20_in");
    // The hook runs after the game has loaded its files at creation, so the crafted file only
    // takes effect through the second Load below.
    s.gameSetup = [](Game& g) {
        // A player.dat of a very long career: version 0.1, tutorial seen, play count at its
        // top, two star counts.
        std::vector<uint8_t> bytes(21, 0);
        const double version = 0.1;
        std::memcpy(bytes.data(), &version, 8);
        bytes[8] = 1;
        const uint8_t top[4] = {0xff, 0xff, 0xff, 0x7f};
        // The count sits at offset 9, after the 8-byte version and the 1-byte flag. Its low byte
        // comes first, so ff ff ff 7f reads as 0x7fffffff, or 2147483647. The last 8 bytes stay
        // zero for the star counts.
        std::memcpy(bytes.data() + 9, top, 4);
        ASSERT_TRUE(files::WriteAtomic(files::Join(Resources::DataFolder(), "player.dat"), bytes));
        g.Load();
        g.SetIsStandardTutorialPlayed(true);
    };
    MatchFixture m(s);
    // Proves the file was read. One more increment would not fit in 32 signed bits.
    ASSERT_EQ(m.game->PlayerData().PlayCount(), INT32_MAX);
    for (int i = 0; i < 3; ++i) {
        Darts* d = m.PlayerThrow();
        m.Run(0.1);
        m.Land(d, "Wall");
    }
    ASSERT_TRUE(m.RunUntil([&] { return !m.flow->IsPlayerTurn(); }, 5));
    m.flow->SetEnemySumScore(60);
    m.flow->SetRoundStartSumScoreEnemy(60);
    for (int i = 0; i < 3; ++i) m.LandNext("Score20", 12);
    ASSERT_TRUE(m.RunUntil([&] { return !m.Of("handover").empty(); }, 15));
    // Keeps the last play count logged, and stays empty, failing the check, if none was.
    std::string counted;
    for (const auto& e : m.Of("frame"))
        if (Field(e.line, "what") == "\"playCount\"") counted = Field(e.line, "playCount");
    EXPECT_EQ(counted, "2147483647");
    EXPECT_EQ(m.game->PlayerData().PlayCount(), INT32_MAX);
    // The lost match was saved before its buttons: the file still holds the top.
    auto saved = files::ReadAll(files::Join(Resources::DataFolder(), "player.dat"));
    // The size is checked first because the byte range below needs at least 13 bytes.
    ASSERT_TRUE(saved && saved->size() == 21u);
    EXPECT_EQ(std::vector<uint8_t>(saved->begin() + 9, saved->begin() + 13),
              (std::vector<uint8_t>{0xff, 0xff, 0xff, 0x7f}));
}
