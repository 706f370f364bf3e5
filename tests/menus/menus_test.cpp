// The title and the menu as the player meets them: the scenes are built as the game builds
// them, headless, and driven through their buttons and the back key.
#include <cmath>
#include <string>
#include <vector>

#include "core/button_sound_event.h"
#include "core/core_fixture.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/sound_manager.h"
#include "menus/course_info_window.h"
#include "menus/course_select.h"
#include "menus/gui_base.h"
#include "menus/stage_select_manager.h"
#include "menus/title_manager.h"
#include "menus/volume_controller.h"
#include "platform/backend.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/scenes.h"
#include "services/social_manager.h"

using namespace darts;
using namespace darts::test;

namespace {

using ClassType = StageSelectTypes::ClassType;

// Presses the back key (Escape) in the frames it is asked to.
struct BackKey : Backend {
    // One-shot request: Back() sets it and the next poll takes it.
    bool press = false;
    void PollInput(Engine&, Input& input) override {
        if (press) input.PressBack();
        // Cleared after every poll, so one request gives a single press however many frames run
        // afterwards.
        press = false;
    }
};

// Tests register scenes with Build, load one with Enter, then call the managers or tap buttons and
// read the captured event lines. Those lines pile up until a test calls lines.clear(), so counts
// such as FadeOuts cover everything since the last clear.
class MenuTest : public CoreTest {
protected:
    // The engine gets the address of a member of this class, not a copy.
    MenuTest() { engine.SetBackend(&backKey); }
    // backKey is destroyed before the base class part of the fixture, so the engine has to let go
    // of the pointer here, while it is still valid.
    ~MenuTest() override { engine.SetBackend(nullptr); }
    BackKey backKey;
    // A log line, its quotes as the event stream escapes them.
    bool Said(const std::string& text) {
        std::string escaped;
        // Only quotes are escaped: no scene "tutorial" is searched for as no scene \"tutorial\". A
        // backslash in the text would be searched for as it stands.
        for (char c : text) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
        for (const auto& l : Lines("log"))
            if (l.find(escaped) != std::string::npos) return true;
        return false;
    }
    // The menu (and the title), with empty stand-ins for the scenes they lead to.
    void Build(const std::vector<std::string>& others = {"ZeroOne1", "BlackJack5_51"}) {
        // Only registers; nothing is loaded until Enter. The scenes in others build nothing, so
        // reaching one shows only in CurrentScene().
        RegisterTitleScene(engine);
        RegisterStageSelectScene(engine);
        for (const std::string& name : others) engine.RegisterScene(name, [](Engine&) {});
    }
    void Enter(const std::string& scene, double seconds = 1.5) {
        engine.LoadScene(scene);
        // Simulated time at 60 frames a second, cut to whole frames: 1.5 gives 90, 0.1 gives 6.
        RunFrames(int(seconds * 60));
    }
    // Needs StageSelect to have been entered. The instance is looked up at each call because a
    // test may load the scene several times.
    StageSelectManager& Menu() { return *StageSelectManager::Instance(); }
    // An active object by name, or by a path below an active object ("BGMSlider/Knob").
    GameObject* Obj(const std::string& path) {
        // Splits at the first slash only. With no slash, substr(0, npos) is the whole name and the
        // second lookup is skipped.
        size_t slash = path.find('/');
        GameObject* o = engine.Find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        // Activity is checked up the hierarchy, so an active object below a hidden parent counts
        // as absent. A name that does not exist gives the same null, and so the same false from
        // Shown.
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    bool Shown(const std::string& name) { return Obj(name) != nullptr; }
    // A finger on a button by its name: pressed now, released (clicked) next frame.
    void Tap(const std::string& name) {
        GameObject* o = Obj(name);
        // A failed assertion here leaves Tap only; the test that called it goes on.
        ASSERT_NE(o, nullptr) << name;
        Button* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << name;
        b->ScriptPress();
        // Press and release fall in different frames, so the button sees a finger held for one
        // frame. The last frame lets the click take effect before the caller checks anything.
        RunFrames(1);
        b->ScriptRelease();
        RunFrames(1);
    }
    void Back() {
        backKey.press = true;
        // The first frame polls the key, the second runs with it up again, so a further call
        // counts as a new press.
        RunFrames(2);
    }
    // Counts how many fades to dark have begun. The tests use zero as proof that no scene change
    // was started.
    int FadeOuts() {
        int n = 0;
        for (const auto& l : Lines("fade"))
            n += l.find("\"what\":\"out\",\"phase\":\"start\"") != std::string::npos;
        return n;
    }
    std::vector<std::string> UiEvents() {
        std::vector<std::string> out;
        // Keeps the line from its "screen" field to the end, so fields before it do not matter
        // when events are compared. A ui line without that field would make substr throw.
        for (const auto& l : Lines("ui")) out.push_back(l.substr(l.find("\"screen\"")));
        return out;
    }
    std::string SpriteName(const std::string& path) {
        GameObject* o = Obj(path);
        // A hidden or missing object gives an empty name; one that is shown must carry a Sprite.
        return o ? o->GetComponent<Sprite>()->SpriteName() : "";
    }
};

}  // namespace

// A touch to volume, bar and knob on screens of several sizes. The slider takes the scale the
// window's layout takes (the design fitted into the screen), so on a screen wider than the
// design the knob stays on the track it is drawn with.
TEST_F(MenuTest, SliderTurnsATouchIntoAVolumeOnEveryScreenSize) {
    // The track runs from -200 to 200 in design units, the volume is (x + 200) / 400 and the bar
    // scale is 25 times the volume, both knob and bar then multiplied by the screen's scale. At
    // 1024x768 the scale is min(0.8, 1.07) = 0.8: a touch 80 pixels right of centre is 100 design
    // units, so the volume is 300 / 400 = 0.75, the knob sits at 80 and the bar scale is 18.75 *
    // 0.8 = 15.
    struct Case {
        int w, h;
        float touchFromCentre;  // screen pixels
        float volume, knobX, barScale;
    } cases[] = {
        {1280, 720, 100, 0.75f, 100, 18.75f},  // the design size
        {1280, 720, 260, 1, 200, 25},          // past the right end
        {1280, 720, -300, 0, -200, 0},         // past the left end
        {1280, 720, -200, 0, -200, 0},         // on the left end
        {640, 360, 50, 0.75f, 50, 9.375f},     // half the design
        {1024, 768, 80, 0.75f, 80, 15},        // 4:3, fitted by the width
        {2560, 720, 100, 0.75f, 100, 18.75f},  // twice as wide: fitted by the height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                     std::to_string(c.touchFromCentre));
        // Set before the scene is loaded, so that the window is laid out for this size.
        engine.GetInput().SetScreenSize(c.w, c.h);
        Build();
        Enter("StageSelect", 0.2);
        Menu().OpenOption();
        RunFrames(2);
        auto* slider = Obj("BGMSlider")->GetComponent<VolumeController>();
        // The slider takes an absolute x in screen pixels, so the offset is added to the middle of
        // the screen.
        slider->SetVolumeFromPosition(c.w * 0.5f + c.touchFromCentre);
        // The game's own volume is compared in whole percent, rounded down, while the sound
        // manager is compared with the unrounded value.
        EXPECT_NEAR(Game::Instance()->BGMVolume(), std::floor(c.volume * 100) / 100, 1e-4);
        EXPECT_NEAR(SoundManager::Instance()->BGMVolume(), c.volume, 1e-4);
        EXPECT_NEAR(Obj("BGMSlider/Knob")->GetTransform().LocalPosition().x, c.knobX, 1e-3);
        EXPECT_NEAR(slider->barSprite->Scale().x, c.barScale, 1e-3);
    }
}

TEST_F(MenuTest, OptionsShowTheSavedVolumesAndSaveWhenClosed) {
    Build();
    Enter("Title", 0.1);  // the managers load the (fresh) save files here
    Game::Instance()->SetBGMVolume(0.4f);
    Game::Instance()->SetSEVolume(0.9f);
    Enter("StageSelect", 1.2);
    Menu().OpenOption();
    RunFrames(2);
    EXPECT_FALSE(Shown("ClassSelect"));
    // 40 % of the way from the left end (-200) to the right one (200).
    EXPECT_NEAR(Obj("BGMSlider/Knob")->GetTransform().LocalPosition().x, -40, 1e-3);
    EXPECT_NEAR(SoundManager::Instance()->BGMVolume(), 0.4f, 1e-5);
    EXPECT_NEAR(SoundManager::Instance()->SEVolume(), 0.9f, 1e-5);
    EXPECT_EQ(Obj("BGMPercent")->GetComponent<NumberCounter>()->DisplayedNumber(), 40);
    // Drops the earlier lines, so that the files listed below are those written by closing the
    // options.
    lines.clear();
    Tap("OptionClose");
    // The order counts too: the vectors are compared element by element.
    EXPECT_EQ(SavedFiles(), (std::vector<std::string>{"system.dat", "player.dat", "stage.dat"}));
    EXPECT_TRUE(Shown("ClassSelect"));
    auto bytes = ReadBytes(dir.File("system.dat"));
    ASSERT_EQ(bytes.size(), 17u);
    // The volumes are stored as whole percent: 0.4 as 40 here and 0.9 as 90 four bytes on.
    EXPECT_EQ(bytes[8], 40);
    EXPECT_EQ(bytes[12], 90);
}

TEST_F(MenuTest, GUIBaseOpensAndClosesOnlyWhatIsNotSoAlready) {
    // Counts the two hooks, to show that they run only on a real change of state.
    struct Probe : GUIBase {
        int opened = 0, closed = 0;
        void OpenStart() override { ++opened; }
        void CloseStart() override { ++closed; }
    };
    // The screen is an object apart from the one that carries the probe, so closing hides the
    // screen and leaves the probe's own object active.
    GameObject* screen = engine.CreateObject("Screen");
    auto* probe = engine.CreateObject("Probe")->AddComponent<Probe>();
    probe->GUI = screen;
    RunFrames(1);
    lines.clear();
    probe->Open();  // already shown
    EXPECT_EQ(probe->opened, 0);
    EXPECT_TRUE(Lines("log").empty());
    probe->Close();
    // The second call finds the screen hidden already and must not run CloseStart again.
    probe->Close();
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(probe->closed, 1);
    probe->Open();
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(probe->opened, 1);
    EXPECT_TRUE(Logged("CLOSE Probe"));
    EXPECT_TRUE(Logged("OPEN Probe"));
}

TEST_F(MenuTest, BlackJackPagesShowTheirStagesAndPickTheOneTouched) {
    Build();
    Enter("Title", 0.1);
    // Written after the title has loaded the save and before the menu is entered, so the stage
    // windows find this result when they are filled.
    Game::Instance()->saveData.Entry(ClassType::ScoreAttack, 4)->SetClearRank(2);
    Game::Instance()->saveData.Entry(ClassType::ScoreAttack, 4)->SetHighScore(1234);
    Enter("StageSelect", 1.2);
    Menu().OpenScoreAttack();
    RunFrames(1);
    EXPECT_EQ(SpriteName("BlackJackStage0/Picture"), "img_sco_00");
    EXPECT_FALSE(Shown("BlackJackPrevPage"));
    EXPECT_TRUE(Shown("BlackJackNextPage"));
    Tap("BlackJackNextPage");
    // The three windows are reused on each page: on page 1 window i shows stage 3 + i, so window 1
    // shows img_sco_04.
    for (int i = 0; i < 3; ++i) {
        std::string w = "BlackJackStage" + std::to_string(i);
        EXPECT_EQ(SpriteName(w + "/Picture"), "img_sco_0" + std::to_string(3 + i));
        EXPECT_EQ(SpriteName(w + "/Title"), "moji_sco_0" + std::to_string(3 + i) + "_en");
    }
    EXPECT_TRUE(Shown("BlackJackPrevPage"));
    // Six stages at three a page make two pages, so the next button goes away on the second.
    EXPECT_FALSE(Shown("BlackJackNextPage"));
    // Stage 4 (the middle window): two of three stars and its high score.
    EXPECT_TRUE(Shown("BlackJackStage1/Star0"));
    EXPECT_TRUE(Shown("BlackJackStage1/Star1"));
    // A star shows when its index is below the clear rank: rank 2 lights 0 and 1 but not 2.
    EXPECT_FALSE(Shown("BlackJackStage1/Star2"));
    EXPECT_FALSE(Shown("BlackJackStage0/Star0"));
    EXPECT_EQ(Obj("BlackJackStage1/HighScore")->GetComponent<NumberCounter>()->DisplayedNumber(),
              1234);
    // Window 2 on page 1 is stage 3 + 2 = 5. Stage numbers count from 0 and scene names from 1,
    // hence BlackJack6_51.
    Tap("BlackJackStage2");
    const auto& courses = Game::Instance()->GetCourseInfoArray();
    ASSERT_EQ(courses.size(), 1u);
    EXPECT_EQ(courses[0].StageNo(), 5);
    EXPECT_EQ(courses[0].ClassType(), ClassType::ScoreAttack);
    EXPECT_EQ(courses[0].sceneName, "BlackJack6_51");
    EXPECT_TRUE(Shown("GameStartWindow"));
    EXPECT_EQ(SpriteName("GameStartWindow/GameStartImage"), "img_sco_05");
    // The first stage is open although nothing in this test unlocked it directly.
    EXPECT_TRUE(Game::Instance()->saveData.Entry(ClassType::ScoreAttack, 0)->IsUnlock());
}

TEST_F(MenuTest, ZeroOneChoiceUnlocksTheSameStagesEachTimeAndLocksGreyTheSlate) {
    Build();
    Enter("StageSelect", 1.2);
    // Reads the save entries, not the windows, and lists the numbers of the unlocked stages in
    // rising order.
    auto unlocked = [&] {
        std::vector<int> out;
        for (int n = 0; n < 6; ++n)
            if (Game::Instance()->saveData.Entry(ClassType::Standard, n)->IsUnlock())
                out.push_back(n);
        return out;
    };
    Menu().OpenStandard();
    EXPECT_EQ(unlocked(), (std::vector<int>{0, 3, 4, 5}));
    Menu().ClosePostSelect();
    Menu().OpenStandard();
    // Opening the choice again must not add to the set: 1 and 2 stay out of it.
    EXPECT_EQ(unlocked(), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(Game::Instance()->ClassType(), ClassType::Standard);
    auto* w = Obj("ZeroOneStage1")->GetComponent<CourseInfoWindow>();
    // Stage 1 is not in the set above, yet its window opens without the lock. The lock and the
    // slate's colour follow SetIsUnlock, which the next lines call directly.
    EXPECT_FALSE(Shown("ZeroOneStage1/Lock"));
    w->SetIsUnlock(false);
    EXPECT_TRUE(Shown("ZeroOneStage1/Lock"));
    EXPECT_LT(w->slate->Color().r, 0.5f);
    w->SetIsUnlock(true);
    EXPECT_FALSE(Shown("ZeroOneStage1/Lock"));
    // The window was unlocked again just above, so the touch picks the stage: index 1 gives the
    // scene ZeroOne2 and the title picture moji_std_01_en.
    Tap("ZeroOneStage1");
    ASSERT_EQ(Game::Instance()->GetCourseInfoArray().size(), 1u);
    EXPECT_EQ(Game::Instance()->CourseInfo().sceneName, "ZeroOne2");
    EXPECT_EQ(Game::Instance()->CourseInfo().StageNo(), 1);
    EXPECT_EQ(SpriteName("GameStartWindow/GameStartTitle"), "moji_std_01_en");
}

// Where the menu opens when the player comes back to it.
TEST_F(MenuTest, MenuReopensTheSidePlayedLast) {
    struct Case {
        const char* what;
        ClassType played;
        int stage;  // -1: no course list
        bool tutorial;
        // For Black Jack the page button tells the page: stage 4 is on page 4 / 3 = 1, which has a
        // way back, and stage 2 is on page 0, which has a way on.
        const char* open;  // the screen showing
        // Not the same as the class select being visible: without a course list that screen shows
        // while the flag stays false.
        bool isClassSelect;
    } cases[] = {
        {"fresh start", ClassType::Num, 0, false, "ClassSelect", true},
        {"Black Jack stage 4", ClassType::ScoreAttack, 4, false, "BlackJackPrevPage", false},
        {"Black Jack stage 2", ClassType::ScoreAttack, 2, false, "BlackJackNextPage", false},
        {"no course list", ClassType::ScoreAttack, -1, false, "ClassSelect", false},
        {"zero-one", ClassType::Standard, 1, false, "ZeroOneSelect", false},
        {"after the tutorial", ClassType::Standard, 1, true, "ClassSelect", true},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Going through the title makes each case load the menu anew; what is set on the game here
        // carries over into it.
        Enter("Title", 0.1);
        Game* game = Game::Instance();
        game->SetClassType(c.played);
        game->SetIsTutorial(c.tutorial);
        // Any value but 0 would do; it shows below that entering the menu resets the count.
        game->SetRetryCount(3);
        std::vector<CourseInfo> list;
        if (c.stage >= 0) {
            list.emplace_back();
            // Only the stage number is filled in. The side to reopen comes from the class type set
            // on the game.
            list[0].SetStageNo(c.stage);
        }
        game->SetCourseInfo(list);
        Enter("StageSelect", 0.1);
        EXPECT_TRUE(Shown(c.open));
        EXPECT_EQ(Menu().isClassSelect, c.isClassSelect);
        EXPECT_EQ(game->RetryCount(), 0);
        // Holds in every case, whether or not the last match was a tutorial.
        EXPECT_TRUE(game->IsTutorialPlayed());
        // Page 1 shows its previous-page button, page 0 its next-page button.
        if (std::string(c.open) == "BlackJackPrevPage") {
            EXPECT_FALSE(Shown("BlackJackNextPage"));
        }
        if (std::string(c.open) == "BlackJackNextPage") {
            EXPECT_FALSE(Shown("BlackJackPrevPage"));
        }
    }
}

TEST_F(MenuTest, YesStartsTheStageOnceAndNoKeepsTheChoice) {
    Build();
    Enter("StageSelect", 1.2);
    Menu().OpenScoreAttack();
    Tap("BlackJackNextPage");
    Tap("BlackJackStage1");  // stage 4
    Tap("GameStartNo");
    EXPECT_FALSE(Shown("GameStartWindow"));
    // No closes the window only; the picked course stays in the game until another stage is
    // touched.
    ASSERT_EQ(Game::Instance()->GetCourseInfoArray().size(), 1u);
    EXPECT_EQ(Game::Instance()->CourseInfo().sceneName, "BlackJack5_51");
    Tap("BlackJackStage1");
    // Two quick touches of Yes, and a third call while the screen is going dark.
    Button* yes = Obj("GameStartYes")->GetComponent<Button>();
    yes->ScriptPress();
    RunFrames(1);
    // The first click lands here, and the finger is down again in the same frame, before the
    // button has had a frame to react.
    yes->ScriptRelease();
    yes->ScriptPress();
    RunFrames(1);
    yes->ScriptRelease();
    // Calls the manager directly, past the button, so a disabled button alone would not be enough
    // to keep the start from running twice.
    Menu().GameStarteWindowYes();
    // Once the start is under way No is ignored as well: the window is still shown below.
    Tap("GameStartNo");
    EXPECT_EQ(FadeOuts(), 1);
    EXPECT_TRUE(Shown("GameStartWindow"));
    // A second and a half, enough for the screen to go dark and the stage to load.
    RunFrames(90);
    EXPECT_EQ(engine.CurrentScene(), "BlackJack5_51");
}

TEST_F(MenuTest, AMissingSceneIsLoggedAndTheMenuGoesOn) {
    Build({"ZeroOne1"});
    Enter("StageSelect", 1.2);
    Menu().OpenScoreAttack();
    Tap("BlackJackNextPage");
    Tap("BlackJackStage2");  // BlackJack6_51, not registered here
    lines.clear();
    Tap("GameStartYes");
    EXPECT_TRUE(Said("StageSelectManager: there is no scene \"BlackJack6_51\"; the menu stays"));
    EXPECT_EQ(FadeOuts(), 0);
    // A start that fails must leave Yes usable, or the window could not be tried again.
    EXPECT_TRUE(Obj("GameStartYes")->GetComponent<Button>()->Enabled());
    Tap("GameStartNo");
    EXPECT_FALSE(Shown("GameStartWindow"));
    for (const char* b : {"TutorialButton", "ZeroOneTutorialButton", "BlackJackTutorialButton"}) {
        // Brings the class select back before each tap, since Tap needs the button to be showing.
        Menu().CloseCourseSelect();
        Tap(b);
    }
    EXPECT_TRUE(Said("StageSelectManager: there is no scene \"tutorial\"; the menu stays"));
    EXPECT_TRUE(Said("StageSelectManager: there is no scene \"ZeroOneTutorial\"; the menu stays"));
    EXPECT_TRUE(
        Said("StageSelectManager: there is no scene \"BlackJackTutorial\"; the menu stays"));
    // Nothing was cleared since the tap on Yes, so this covers all four failed starts.
    EXPECT_EQ(FadeOuts(), 0);
    // Still a working menu: the zero-one side starts its first stage.
    Tap("ZeroOneCard");
    // This scene is registered, so the same path now runs through to a fade and a load.
    Tap("ZeroOneStage0");
    Tap("GameStartYes");
    RunFrames(90);
    EXPECT_EQ(engine.CurrentScene(), "ZeroOne1");
}

TEST_F(MenuTest, BackClosesTheWindowOnTopThenGoesOneScreenBack) {
    Build();
    Enter("StageSelect", 1.2);
    Menu().OpenOption();
    // The sign-out window opens on top of the options, which stay open below it.
    Menu().TouchLogOutButton();
    // Leaves out the opening events of both windows; the list below starts with the first press of
    // back.
    lines.clear();
    Back();  // sign-out window
    Back();  // options
    Menu().OpenScoreAttack();
    Tap("BlackJackStage0");
    Back();  // game-start window
    Back();  // Black Jack choice
    Menu().OpenStandard();
    Back();  // zero-one choice
    // The exact sequence matters. Closing the game-start window is not followed by an open event,
    // because the Black Jack choice stayed open under it, whereas leaving a choice or the options
    // opens the class select again.
    EXPECT_EQ(UiEvents(), (std::vector<std::string>{
                              R"("screen":"signOut","what":"close"})",
                              R"("screen":"options","what":"close"})",
                              R"("screen":"classSelect","what":"open"})",
                              R"("screen":"classSelect","what":"close"})",
                              R"("screen":"blackJackSelect","what":"open"})",
                              R"("screen":"gameStart","what":"open"})",
                              R"("screen":"gameStart","what":"close"})",
                              R"("screen":"blackJackSelect","what":"close"})",
                              R"("screen":"classSelect","what":"open"})",
                              R"("screen":"classSelect","what":"close"})",
                              R"("screen":"zeroOneSelect","what":"open"})",
                              R"("screen":"zeroOneSelect","what":"close"})",
                              R"("screen":"classSelect","what":"open"})",
                          }));
    // So far each back only closed something; the press after this is the first to leave the
    // scene.
    EXPECT_EQ(FadeOuts(), 0);
    Back();  // the class select: back to the title
    RunFrames(90);
    EXPECT_EQ(engine.CurrentScene(), "Title");
    RunFrames(90);
    // The title has finished fading in, so the next presses are not made behind a dark screen.
    EXPECT_FALSE(Fade::Instance()->IsFilterView());
    // On the title: the sign-in prompt closes, then the first-run pages, then the game ends.
    EXPECT_TRUE(Shown("LoginWindow"));
    Back();
    EXPECT_FALSE(Shown("LoginWindow"));
    // Puts the game back into its first-run state before the pages are opened by hand.
    Game::Instance()->SetIsTutorialPlayed(false);
    TitleGUIManager::Instance()->OpenTutorial();
    Back();
    EXPECT_FALSE(Shown("TutorialWindow"));
    // Closing the pages used up that press; quitting takes one more, with nothing left open.
    EXPECT_FALSE(engine.QuitRequested());
    Back();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(MenuTest, TitleSignsInOnceAndSignsOutOnCancel) {
    Build();
    Enter("Title", 0.5);
    ASSERT_TRUE(Shown("LoginWindow"));
    // The pointer is kept because the window hides after the first click, and Obj would then
    // return null for the button.
    Button* ok = Obj("LoginOK")->GetComponent<Button>();
    ok->ScriptPress();
    RunFrames(1);
    ok->ScriptRelease();
    ok->ScriptPress();
    RunFrames(1);
    ok->ScriptRelease();
    RunFrames(1);
    // A third attempt that goes past the button; the count below must still be one.
    TitleManager::Instance()->TouchOK();
    int logins = 0;
    for (const auto& l : Lines("log"))
        logins += l.find("complete login to social.") != std::string::npos;
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(SocialManager::Instance()->Authenticated());
    EXPECT_FALSE(Shown("LoginWindow"));
    // The first run: the pages open once the prompt is answered.
    EXPECT_TRUE(Shown("TutorialWindow"));
    // The player is signed in by now, so cancelling the reopened prompt takes the sign-out path,
    // which the log line confirms.
    TitleManager::Instance()->OpenLoginWindow();
    Tap("LoginCancel");
    EXPECT_TRUE(Logged("ログアウトボタンがタッチされました。"));
    EXPECT_FALSE(Shown("LoginWindow"));
}

// The first-run pages read page by page in the system's language; the last one leads to the
// basic tutorial, which is found under either spelling of its name.
TEST_F(MenuTest, TitlePagesTurnAndTheLastLeadsToTheTutorial) {
    // Registered in lower case, while the title's own name for it is "Tutorial", so the start
    // depends on the second spelling being tried.
    Build({"tutorial"});
    Enter("Title", 0.5);
    Tap("LoginCancel");
    ASSERT_TRUE(Shown("TutorialWindow"));
    // Looks the text up at each call, so it gives the page that is showing at that moment.
    auto text = [&] { return Obj("TitleTutorialText")->GetComponent<TextMesh>()->Text(); };
    std::vector<std::string> seen;
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Obj("TutorialPage")->GetComponent<TextMesh>()->Text(),
                  std::to_string(page + 1) + " / 6");
        ASSERT_FALSE(text().empty());
        // Compares with all earlier pages, not just the last one, so a text that comes back later
        // is noticed too.
        for (const std::string& s : seen) EXPECT_NE(s, text());
        seen.push_back(text());
        // On the sixth round this leaves the last page and starts the tutorial.
        Tap("TutorialNext");
    }
    // Falling back to the other spelling must not be logged as an error.
    EXPECT_EQ(CountErrors(), 0);
    EXPECT_TRUE(Game::Instance()->IsTutorialPlayed());
    RunFrames(90);
    EXPECT_EQ(engine.CurrentScene(), "tutorial");
}

TEST_F(MenuTest, TitleWithoutATutorialSceneStaysAndStarts) {
    // An explicit empty list replaces the default argument, so only the title and the menu are
    // registered.
    Build({});
    Enter("Title", 0.5);
    Tap("LoginCancel");
    // The sixth tap asks for a tutorial that is not there: the pages still close and no fade
    // begins.
    for (int page = 0; page < 6; ++page) Tap("TutorialNext");
    EXPECT_TRUE(Said("TitleGUIManager: there is no scene \"Tutorial\"; the title stays"));
    EXPECT_FALSE(Shown("TutorialWindow"));
    EXPECT_EQ(FadeOuts(), 0);
    Tap("GameStartButton");
    // The start button hides as soon as it is used, before the scene changes.
    EXPECT_FALSE(Shown("GameStartButton"));
    RunFrames(90);
    EXPECT_EQ(engine.CurrentScene(), "StageSelect");
}

// Every button of every screen and window: at least 88 design pixels each way, clear of the
// screen's edges by 24, and with the button sound.
TEST_F(MenuTest, EveryButtonIsLargeEnoughClearOfTheEdgesAndSounds) {
    Build();
    // Gathered over all screens and reported at the end, so that one run names each button at
    // fault instead of stopping at the first.
    std::vector<std::string> faults;
    auto check = [&](const std::string& where) {
        std::vector<Button*> buttons;
        engine.FindComponents<Button>(buttons);
        for (Button* b : buttons) {
            const std::string& name = b->Name();
            // Buttons with this in their name are exempt from all three rules, the sound included.
            if (name.find("Blocker") != std::string::npos) continue;
            Vec2 lo, hi;
            // A button with a touch area of its own is measured by that, centred on its position
            // plus the offset: at x = 100 with a width of 88 it spans 56 to 144. Without one, the
            // bounds of its sprite count, so it must have a Sprite.
            if (b->hitSize.x > 0) {
                Vec3 p = b->GetTransform().Position();
                lo = {p.x + b->hitOffset.x - b->hitSize.x / 2,
                      p.y + b->hitOffset.y - b->hitSize.y / 2};
                hi = {lo.x + b->hitSize.x, lo.y + b->hitSize.y};
            } else {
                SpriteBounds s = b->Object().GetComponent<Sprite>()->Bounds();
                lo = s.worldMin;
                hi = s.worldMax;
            }
            std::string at = where + " " + name + " ";
            if (hi.x - lo.x < 88 || hi.y - lo.y < 88) faults.push_back(at + "is too small");
            // The design screen is 1280 by 720 with its origin in a corner, so a button has to lie
            // within 24 to 1256 across and 24 to 696 along the other axis.
            if (lo.x < 24 || lo.y < 24 || hi.x > 1280 - 24 || hi.y > 720 - 24)
                faults.push_back(at + "is within 24 px of an edge");
            auto* sound = b->Object().GetComponent<ButtonSoundEvent>();
            // Having the component is not enough; it must also name a sound.
            if (!sound || sound->buttonDownSoundName.empty())
                faults.push_back(at + "has no button sound");
        }
    };
    Enter("Title", 0.5);
    check("sign-in");
    // On a fresh save, answering the prompt opens the first-run pages, which are checked next.
    TitleManager::Instance()->TouchCancel();
    check("first-run pages");
    TitleGUIManager::Instance()->CloseTutorial();
    RunFrames(1);
    check("title");
    Enter("StageSelect", 1.2);
    check("class select");
    Menu().OpenScoreAttack();
    // The screen was opened by a direct call, so a frame runs before it is measured. Tap needs no
    // such line, as it runs its own.
    RunFrames(1);
    check("Black Jack page 0");
    Tap("BlackJackNextPage");
    check("Black Jack page 1");
    Tap("BlackJackStage0");
    check("game start");
    // The window on top is closed before the choice below it, so the zero-one side opens from a
    // clean class select.
    Menu().GameStartWindowNo();
    Menu().CloseCourseSelect();
    Menu().OpenStandard();
    RunFrames(1);
    check("zero-one");
    Menu().ClosePostSelect();
    Menu().OpenOption();
    RunFrames(1);
    check("options");
    Menu().TouchLogOutButton();
    RunFrames(1);
    check("sign-out");
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // A tap plays the sound.
    lines.clear();
    // The sign-out window is still open from the last check, so its cancel button can be tapped.
    Tap("LogOutCancel");
    bool played = false;
    for (const auto& l : Lines("sound"))
        played = played || l.find("\"ButtonDown\"") != std::string::npos;
    EXPECT_TRUE(played);
}
