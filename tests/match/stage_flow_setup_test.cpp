// The match controller's set-up, registration, latches and queries.
#include <cstring>

#include "darts/board_parts.h"
#include "match_fixture.h"
#include "platform/render/renderers.h"

using namespace darts;
using namespace darts::test;
using Rules = StageFlowBase::Rules;

// Checks what the controller derives from the scene name, the rules and the starter while it sets
// up, then its small stores and queries. The fixture's constructor loads the scene and runs one
// frame, so set-up has happened by the time a test body starts; tests that need the fade-in,
// banners or late-added objects run more frames. Table tests build a new fixture per row when the
// row changes the scene, and share one when the row only sets values on the controller.
TEST(StageFlowSetup, BlackJackTargetFollowsTheSceneName) {
    struct Case {
        const char* scene;
        Rules rules;
        int max;
        StageFlowBase::BlackJackRules bj;
        const char* texture;
    } cases[] = {
        {"BlackJack51", Rules::BlackJack, 51, StageFlowBase::BlackJackRules::Score51,
         "rule_blackjack51"},
        {"BlackJack21", Rules::BlackJack, 21, StageFlowBase::BlackJackRules::Score21,
         "rule_blackjack21"},
        {"BlackJackStage3", Rules::BlackJack, 21, StageFlowBase::BlackJackRules::Score21,
         "rule_blackjack21"},
        {"ZeroOne51", Rules::ZeroOne, 21, StageFlowBase::BlackJackRules::Score21, "rule_zeroone"},
        {"tutorial", Rules::Tutorial, 21, StageFlowBase::BlackJackRules::Score21, "rule_tutorial"},
    };
    // The target needs both the black jack rules and a name with 51: ZeroOne51 stays at 21 because
    // its rules differ, and BlackJackStage3 falls back to 21 because its name holds no target.
    for (const Case& c : cases) {
        MatchSettings s;
        s.scene = c.scene;
        s.rules = c.rules;
        MatchFixture m(s);
        EXPECT_EQ(m.flow->BlackJackMaxScore(), c.max) << c.scene;
        EXPECT_EQ(m.flow->GetBlackJackRules(), c.bj) << c.scene;
        EXPECT_EQ(m.flow->ruleBoardTexture, c.texture) << c.scene;
        // SceneName is the last two characters, whatever they are: "51" for BlackJack51, but "e3"
        // for BlackJackStage3 and "al" for tutorial.
        EXPECT_EQ(m.flow->SceneName(), std::string(c.scene).substr(std::strlen(c.scene) - 2));
    }
}

TEST(StageFlowSetup, StarterDecidesTheFirstDartAndTurn) {
    {
        MatchFixture m;  // player starts
        m.Run(0.1);
        EXPECT_TRUE(m.flow->IsPlayerTurn());
        EXPECT_TRUE(m.flow->IsPlayerAddScore());
        Darts* d = m.flow->GetDarts(0);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->IsPlayerDart());
        EXPECT_EQ(m.flow->PlayerSumScore(), 301);
        // Both sides start from InitializeCount, and the turn's start is filled in as well, so a
        // bust in the very first turn has a total to go back to.
        EXPECT_EQ(m.flow->RoundStartSumScoreEnemy(), 301);
        EXPECT_EQ(m.hud->zeroOnePlayerNum, 301);
        EXPECT_TRUE(m.hud->zeroOneUIVisible);
        EXPECT_FALSE(m.flow->IsCanTouch());  // refused until the player's banner ends
    }
    {
        MatchSettings s;
        s.starterPlayer = false;
        MatchFixture m(s);
        m.Run(0.1);
        EXPECT_FALSE(m.flow->IsPlayerTurn());
        EXPECT_FALSE(m.flow->IsPlayerAddScore());
        Darts* d = m.flow->GetDarts(0);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->IsPlayerDart());
        EXPECT_FALSE(d->IsVisible());  // the opponent's dart starts hidden
        // The position sits on the template's root, the parent of the object that carries Darts.
        // It is 0.26 above and 0.4 nearer the board than the StageFlow object, which the fixture
        // puts at (0, 2.3, 0.6).
        Vec3 p = d->Object().Parent()->GetTransform().Position();
        EXPECT_NEAR(p.x, 0, 1e-4);
        EXPECT_NEAR(p.y, 2.56, 1e-4);
        EXPECT_NEAR(p.z, 1, 1e-4);
        // Set-up places one dart; the next slot stays null until a later dart is registered.
        EXPECT_EQ(m.flow->GetDarts(1), nullptr);
    }
}

TEST(StageFlowSetup, TutorialAllowsTouchFromTheStart) {
    MatchSettings s;
    s.scene = "tutorial";
    s.rules = Rules::Tutorial;
    MatchFixture m(s);
    // Checked without a Run: the constructor's single frame is enough here, while a zero-one match
    // still refuses touch at 0.1 s.
    EXPECT_TRUE(m.flow->IsCanTouch());
    EXPECT_TRUE(m.hud->tutorialUIVisible);
}

TEST(StageFlowSetup, CompleteFadeInStartsTheLoopOnce) {
    MatchFixture m;
    m.Run(1.0);  // the fade-in has called back
    EXPECT_TRUE(m.flow->IsCompleteFadeIn());
    // Counts the loop's start events so far. The second count below goes over the whole list
    // again, so an unchanged 1 means the two extra calls started nothing.
    int starts = 0;
    for (const auto& e : m.events) {
        if (e.type == "sequence" && e.line.find("\"UpdateTime\"") != std::string::npos &&
            e.line.find("\"start\"") != std::string::npos) {
            ++starts;
        }
    }
    m.flow->CompleteFadeIn();
    m.flow->CompleteFadeIn();
    m.Run(0.1);
    int after = 0;
    for (const auto& e : m.events) {
        if (e.type == "sequence" && e.line.find("\"UpdateTime\"") != std::string::npos &&
            e.line.find("\"start\"") != std::string::npos) {
            ++after;
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(after, 1);
}

TEST(StageFlowSetup, RegisterDartsFillsSixSlotsAndIgnoresTheSeventh) {
    MatchFixture m;
    m.Run(0.1);
    std::vector<Darts*> extra;
    for (int i = 0; i < 6; ++i) {
        extra.push_back(m.engine.CreateObject("d" + std::to_string(i))->AddComponent<Darts>());
    }
    // The result is true even for a dart that found no free slot, so it cannot tell whether the
    // dart was stored; IndexOfDarts can, with -1 for a dart that was not.
    for (Darts* d : extra) EXPECT_TRUE(m.flow->RegisterDarts(d));
    // Slot 0 held the first dart already; slots 1 to 5 took five of the six.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(m.flow->GetDarts(i), extra[i - 1]);
    EXPECT_EQ(m.flow->IndexOfDarts(extra[5]), -1);
    Darts* seventh = m.engine.CreateObject("d7")->AddComponent<Darts>();
    EXPECT_TRUE(m.flow->RegisterDarts(seventh));
    EXPECT_EQ(m.flow->IndexOfDarts(seventh), -1);
}

TEST(StageFlowSetup, NumberResetShowsEveryBoardNumber) {
    MatchFixture m;
    GameObject* nums = m.engine.Find("BoardNum");
    // Two numbers are hidden first, so the reset has something to bring back; the check then
    // covers all the children, not just these two.
    nums->FindChild("num_07")->SetActive(false);
    nums->FindChild("num_20")->SetActive(false);
    m.flow->NumberReset();
    for (GameObject* c : nums->Children()) EXPECT_TRUE(c->ActiveSelf()) << c->Name();
}

TEST(StageFlowSetup, ScoreSaveSlotsAndBadIndexes) {
    MatchFixture m;
    m.flow->BlackJackScoreSaveString("07");
    // The text and the number of one score share a slot: saving the text does not move the index
    // on, so both are read back from slot 0.
    m.flow->BlackJackScoreSaveInt(7);
    EXPECT_EQ(m.flow->GetBlackJackScoreDataString(0), "07");
    EXPECT_EQ(m.flow->GetBlackJackScoreDataInt(0), 7);
    // An index past the end or below zero yields an empty text or 0.
    EXPECT_EQ(m.flow->GetBlackJackScoreDataString(6), "");
    EXPECT_EQ(m.flow->GetBlackJackScoreDataInt(-1), 0);
}

// Equal totals are a draw at 1:1, even with one side bust, as in the last row. With unequal totals
// the winner gets 3 points if the loser is disqualified and 2 if not: 15 against a bust 0 gives
// 3:0, 19 against 18 gives 2:0.
TEST(StageFlowSetup, GamePointRule) {
    struct Case {
        int p, e;
        bool dqPlayer, dqEnemy;
        int gp, ge;
        StageFlowBase::Winner w;
    } cases[] = {
        {15, 0, false, true, 3, 0, StageFlowBase::Winner::Player},
        {0, 12, true, false, 0, 3, StageFlowBase::Winner::Enemy},
        {19, 18, false, false, 2, 0, StageFlowBase::Winner::Player},
        {17, 21, false, false, 0, 2, StageFlowBase::Winner::Enemy},
        {18, 18, false, false, 1, 1, StageFlowBase::Winner::Draw},
        {0, 0, true, true, 1, 1, StageFlowBase::Winner::Draw},   // both bust
        {0, 0, true, false, 1, 1, StageFlowBase::Winner::Draw},  // bust against nothing scored
    };
    // One fixture serves all rows because each row sets both totals and both disqualification
    // flags, leaving nothing over from the row before.
    MatchFixture m;
    for (const Case& c : cases) {
        m.flow->SetPlayerSumScore(c.p);
        m.flow->SetEnemySumScore(c.e);
        m.flow->SetIsDisqualificationPlayer(c.dqPlayer);
        m.flow->SetIsDisqualificationEnemy(c.dqEnemy);
        // Starts from values that no row expects, so an output left unwritten fails the check.
        int gp = -1, ge = -1;
        StageFlowBase::Winner w = StageFlowBase::Winner::None;
        m.flow->GetGamePointsAndWiner(gp, ge, w);
        EXPECT_EQ(gp, c.gp) << c.p << ":" << c.e;
        EXPECT_EQ(ge, c.ge) << c.p << ":" << c.e;
        EXPECT_EQ(w, c.w) << c.p << ":" << c.e;
    }
}

TEST(StageFlowSetup, BoardFaceRuleBoardAndCentre) {
    struct Case {
        const char* scene;
        Rules rules;
        const char* face;
        const char* ruleBoard;
    } cases[] = {
        {"ZeroOne01", Rules::ZeroOne, "board_num", "rule_zeroone"},
        {"tutorial", Rules::Tutorial, "board_num", "rule_tutorial"},
        {"BlackJack51", Rules::BlackJack, "board_num_none", "rule_blackjack51"},
    };
    for (const Case& c : cases) {
        MatchSettings s;
        s.scene = c.scene;
        s.rules = c.rules;
        MatchFixture m(s);
        // Board parts added to the built scene start on the next frame.
        GameObject* cabinet = m.engine.CreateObject("Cabinet");
        // The renderer goes on a child named board, where the face texture is read back after the
        // cabinet part has started.
        m.engine.CreateObject("board", cabinet)->AddComponent<MeshRenderer>();
        cabinet->AddComponent<SetDartsCabinet>();
        GameObject* centre = m.engine.CreateObject("Centre");
        centre->AddComponent<CenterPoint>();
        m.Run(0.1);
        EXPECT_EQ(cabinet->FindChild("board")->GetComponent<MeshRenderer>()->material.texture,
                  c.face);
        // Compares addresses: the controller holds the transform of the very object that carries
        // the part, so that object has to outlive its use.
        EXPECT_EQ(m.flow->CenterPoint(), &centre->GetTransform());
        EXPECT_EQ(
            m.engine.Find("DartsRoom/room/gara")->GetComponent<MeshRenderer>()->material.texture,
            c.ruleBoard);
    }
}

// The first match of a side asks for its rule pages. Until a screen shows them, the match
// does not stay paused for pages nobody can close, and they stay unseen.
TEST(StageFlowSetup, FirstMatchOfASideAsksForItsRulePages) {
    // The rows pair each rule set with both states of the played flag; the request is expected
    // exactly when the flag is false.
    struct Case {
        Rules rules;
        const char* scene;
        bool played;
        bool asks;
    } cases[] = {
        {Rules::ZeroOne, "ZeroOne01", false, true},
        {Rules::ZeroOne, "ZeroOne01", true, false},
        {Rules::BlackJack, "BlackJack21", false, true},
        {Rules::BlackJack, "BlackJack21", true, false},
    };
    for (const Case& c : cases) {
        MatchSettings s;
        s.scene = c.scene;
        s.rules = c.rules;
        s.withGame = true;
        bool played = c.played;
        s.gameSetup = [played](Game& g) {
            // Both flags are set, so one hook serves either rule set. It has to run before the
            // match sets up, which is why it is passed in the settings and not called on the
            // finished fixture.
            g.SetIsStandardTutorialPlayed(played);
            g.SetIsScoreAttackTutorialPlayed(played);
        };
        MatchFixture m(s);
        m.Run(0.1);
        SCOPED_TRACE(std::string(c.scene) + (c.played ? " played" : " first"));
        EXPECT_FALSE(m.game->IsPause());
        EXPECT_EQ(m.engine.GetTime().timeScale, 1.0);
        // TimeOf gives -1 for a missing event, so the comparison turns "was it requested" into a
        // bool to match against the row.
        EXPECT_EQ(m.TimeOf("frame", "ShowRulePages") >= 0, c.asks);
        // The request alone must not mark the pages as seen, or they would not be asked for again.
        EXPECT_EQ(m.game->IsStandardTutorialPlayed(), c.played);
        EXPECT_FALSE(m.flow->IsCanTouch());
        EXPECT_EQ(m.game->NextSceneName(), c.scene);
    }
}
