// The menu scene "StageSelect": the class select (two large cards), the stage choices of both
// sides as chalk slates, the game-start window, the options window with the two volume
// sliders and the sign-out window. The course records come from the stage table.
#include <string>
#include <vector>

#include "core/button_sound_event.h"
#include "core/course_info.h"
#include "menus/course_info_window.h"
#include "menus/course_select.h"
#include "menus/menu_screens.h"
#include "menus/stage_select_manager.h"
#include "menus/volume_controller.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/art/room.h"
#include "scenes/match_scene.h"
#include "scenes/menu_layout.h"
#include "scenes/scene_managers.h"
#include "scenes/scenes.h"

namespace darts {

namespace {

using ClassType = StageSelectTypes::ClassType;

// A lower z is nearer the viewer: the dim sheet lies at 40, the screens at 0 and the windows at
// -30. The sign-out window at -60 therefore covers the options window, whose button leads to it.
// Children use small offsets down to -5, so parts of a slate never rise above a window.
constexpr float kWindowZ = -30, kTopWindowZ = -60;

// Turns a stage record into the form the two select components hold. The side is passed in by the
// caller, and both leaderboard IDs are carried along, so no platform is chosen here.
CourseInfo CourseOf(const StageRecord& r, ClassType type) {
    CourseInfo c;
    c.sceneName = r.scene;
    c.leaderBoardID_iPhone = r.leaderboardID;
    c.leaderBoardID_android = r.leaderboardIDAndroid;
    c.limitNum = r.limitTime;
    c.classType = type;
    return c;
}

// The room behind the menus, seen along its wall and dimmed, so the screens stand out.
void BuildBackdrop(Engine& e, MenuLayout& l) {
    BuildDartsRoomParts(e, RoomOptions{});
    GameObject* cam = e.CreateObject("MenuCamera");
    cam->SetTag("MainCamera");
    // The view runs mostly along +z, from -0.6 to 2.3, with a slight turn to the left and upward.
    // The two points must differ, because their difference is normalized into the look direction.
    const Vec3 eye{0.6f, 2.3f, -0.6f}, at{-0.2f, 2.45f, 2.3f};
    cam->GetTransform().SetPosition(eye);
    cam->GetTransform().SetRotation(Quat::LookRotation((at - eye).Normalized()));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 58;
    camera->nearClip = 0.05f;
    camera->clearColor = Color::Hex(0x0C0705);
    GameObject* dim = e.CreateObject("Dim", l.root);
    // The sheet hangs under the layout's root, not in the room, so it is drawn with the screens
    // and at z 40 stays behind them. Its scale asks for four times the design size from an 8-unit
    // picture, which reaches well past the design area.
    dim->GetTransform().SetLocalPosition({0, 0, 40});
    auto* s = dim->AddComponent<Sprite>("px_white");
    s->SetScale({4 * MenuLayout::kDesignW / 8, 4 * MenuLayout::kDesignH / 8, 1});
    s->SetColor(Color(0.05f, 0.025f, 0.015f, 0.62f));
}

// One stage slate: title, the opponent's picture, stars, the high score and the lock cover.
CourseInfoWindow* Slate(MenuLayout& l, GameObject* parent, const std::string& name, float x,
                        GameObject* target, const std::string& method, const std::string& title,
                        const std::string& picture, Sprite** titleOut, Sprite** pictureOut) {
    // The button itself is the slate, and the title, picture, stars, score and lock are its
    // children. Moving or hiding this one object takes the whole slate along. A press calls the
    // named method on the target.
    Button* b = l.AddButton(parent, name, "window_slate", {x, 4, 0}, target, method, 0.88f);
    b->pressedSprite = "";
    GameObject* o = &b->Object();
    auto* w = o->AddComponent<CourseInfoWindow>();
    w->slate = l.SpriteOf(o);
    GameObject* t = l.Add(o, "Title", title, {0, 170, -1});
    l.SpriteOf(t)->SetScale({0.8f, 0.8f, 1});
    GameObject* p = l.Add(o, "Picture", picture, {0, 48, -1});
    l.SpriteOf(p)->SetScale({0.9f, 0.9f, 1});
    // An unlit star stays in place at z -1 and a lit one lies exactly over it at -2, so a result
    // is shown by switching just the lit ones. With i of 0, 1 and 2 the x offsets are -62, 0 and
    // 62, which makes the list run from left to right.
    for (int i = 0; i < 3; ++i) {
        float sx = float(i - 1) * 62;
        GameObject* off = l.Add(o, "StarOff" + std::to_string(i), "star_off", {sx, -66, -1});
        l.SpriteOf(off)->SetScale({0.8f, 0.8f, 1});
        GameObject* on = l.Add(o, "Star" + std::to_string(i), "star_on", {sx, -66, -2});
        l.SpriteOf(on)->SetScale({0.8f, 0.8f, 1});
        w->resultStarts.push_back(on);
    }
    GameObject* label = l.Add(o, "HighScoreLabel", "label_highscore_jp", {0, -114, -1});
    l.SpriteOf(label)->SetScale({0.8f, 0.8f, 1});
    w->highScore = l.Counter(o, "HighScore", "num_w_", 5, 29, {0, -152, -1}, 0.8f);
    // At z -5 the cover hides the title, the picture and the stars, which lie at -1 and -2. It
    // takes the same 0.88 scale as the slate so that their outlines match.
    GameObject* lock = l.Add(o, "Lock", "lock_cover", {0, 0, -5}, false);
    l.SpriteOf(lock)->SetScale({0.88f, 0.88f, 1});
    w->lockCover = lock;
    // Both outputs are optional. The Black Jack slates pass their sprites on to CourseSelect,
    // while the zero-one slates pass null and keep the pictures they were built with.
    if (titleOut) *titleOut = l.SpriteOf(t);
    if (pictureOut) *pictureOut = l.SpriteOf(p);
    return w;
}

// One track object carries the button, its sound and the volume controller. The controller reads
// the button and moves the parts, so the pointers set at the end have to be complete before the
// scene runs.
void BuildSlider(MenuLayout& l, GameObject* window, const std::string& name,
                 const std::string& label, float y, VolumeController::VolumeType type) {
    l.Add(window, name + "Label", label, {-372, y, -1});
    GameObject* track = l.Add(window, name + "Slider", "slider_track", {0, y, -1});
    auto* button = track->AddComponent<Button>();
    button->hitSize = {500, 96};
    // Repeat without delay or interval keeps the button reporting while it is held, which is what
    // lets a drag move the knob and not just the first touch.
    button->repeatEnabled = true;
    button->repeatDelay = 0;
    button->repeatInterval = 0;
    // The button sound on touching the track; a drag stays silent.
    track->AddComponent<ButtonSoundEvent>()->buttonDownSoundName = "ButtonDown";
    auto* v = track->AddComponent<VolumeController>();
    v->volumeType = type;
    GameObject* fill = l.Add(track, "Fill", "slider_fill", {-200, 0, -1});
    GameObject* knob = l.Add(track, "Knob", "slider_knob", {0, 0, -2});
    v->barSprite = l.SpriteOf(fill);
    v->cursorSprite = knob;
    v->button = button;
    // The percent counter and the label are children of the window, not of the track, so their x
    // values count from the window's centre.
    v->percentCounter = l.Counter(window, name + "Percent", "num_w_", 3, 30, {338, y, -1});
}

// A confirmation window over everything: header, a line of text, two buttons.
GameObject* Confirm(MenuLayout& l, const std::string& name, const std::string& window,
                    const std::string& header, const std::string& text, float z) {
    // The window starts hidden and its owner shows it later. The child names are made from the
    // window's name, and the game-start window is adjusted through those names, so a changed
    // suffix here must be changed there too.
    GameObject* w = l.Add(nullptr, name, window, {0, 0, z}, false);
    l.Blocker(w, name + "Blocker");
    l.Add(w, name + "Header", header, {0, 148, -1});
    l.AddText(w, name + "Text", text, 1, {0, 34, -1}, 30, 500, Color::Hex(0xF2EEE3), true);
    return w;
}

// Buttons are wired by a target object and a method name held as text, which the compiler can't
// check. The spelling must match what the target exposes, including names such as
// "GameStarteWindowYes" and "LogOutCansel". The manager object is made before the screens because
// their buttons need it as a target.
void BuildStageSelect(Engine& e) {
    AddSceneManagers(e);
    MenuLayout l = MenuLayout::Begin(e, "StageSelectGUI");
    BuildBackdrop(e, l);
    auto* menu = e.CreateObject("StageSelectManager")->AddComponent<StageSelectManager>();
    GameObject* m = &menu->Object();

    // --- Class select ---
    GameObject* cls = l.Group(nullptr, "ClassSelect", {0, 0, 0}, false);
    // The groups and windows are built hidden, and the manager keeps a pointer to them so it can
    // show the one it needs. A screen left unassigned could not be opened.
    menu->classSelectGUI = cls;
    l.Add(cls, "ClassHeader", "header_rule_jp", {0, 286, 0});
    l.AddButton(cls, "ZeroOneCard", "card_class_zeroone_jp", {-262, 26, 0}, m, "OpenStandard");
    l.AddButton(cls, "BlackJackCard", "card_class_blackjack_jp", {262, 26, 0}, m,
                "OpenScoreAttack");
    Button* board = l.AddButton(cls, "LeaderboardButton", "btn_leaderboard", {-560, 274, 0}, m,
                                "OpenLeaderboardUI");
    Button* ach = l.AddButton(cls, "AchievementButton", "btn_achievement", {-436, 274, 0}, m,
                              "OpenAchievements");
    menu->achievementButton = &ach->Object();
    l.AddButton(cls, "StatisticsButton", "btn_stats", {-312, 274, 0}, m, "OpenStatistics");
    // The two service buttons are listed together so they can be handled as one. The statistics
    // button is left out of the list, since it opens the game's own figures.
    menu->socialIcons = {&board->Object(), &ach->Object()};
    l.AddButton(cls, "OptionButton", "btn_gear", {560, 274, 0}, m, "OpenOption");
    l.AddButton(cls, "TutorialButton", "btn_tutorial_jp", {-400, -276, 0}, m, "TouchTutorial",
                0.85f);
    l.AddButton(cls, "ZeroOneTutorialButton", "btn_tutorial_zeroone_jp", {0, -276, 0}, m,
                "TouchTutorialZeroOne", 0.85f);
    l.AddButton(cls, "BlackJackTutorialButton", "btn_tutorial_blackjack_jp", {400, -276, 0}, m,
                "TouchTutorialBlackJack", 0.85f);

    // The two lists point into the table's rows, so the table must stay alive until the last
    // CourseOf call below. Row order is kept and decides which slate or page a stage lands on;
    // rows with other rules are passed over.
    StageTable table = StageTable::Load();
    std::vector<const StageRecord*> zeroOne, blackJack;
    for (const StageRecord& r : table.Rows()) {
        if (r.rules == StageFlowBase::Rules::ZeroOne) zeroOne.push_back(&r);
        if (r.rules == StageFlowBase::Rules::BlackJack) blackJack.push_back(&r);
    }

    // --- Black Jack stage choice: two pages of three slates ---
    GameObject* bj = l.Group(nullptr, "BlackJackSelect", {0, 0, 0}, false);
    auto* cs = bj->AddComponent<CourseSelect>();
    menu->courseSelect = cs;
    cs->courseTitle = l.Add(bj, "BlackJackHeader", "header_stage_jp", {0, 286, 0});
    const char* touches[3] = {"TouchStraight", "TouchUpDown", "TouchSpecial"};
    // Three slates serve both pages. The windows, titles and pictures go into three lists under
    // the same index, so they must be pushed together. Touches go to the CourseSelect on this
    // group, at x -350, 0 and 350.
    for (int i = 0; i < 3; ++i) {
        Sprite *title = nullptr, *picture = nullptr;
        CourseInfoWindow* w = Slate(l, bj, "BlackJackStage" + std::to_string(i), float(i - 1) * 350,
                                    bj, touches[i], "moji_sco_0" + std::to_string(i) + "_jp",
                                    "img_sco_0" + std::to_string(i), &title, &picture);
        cs->windows.push_back(w);
        cs->couseMoziSprite.push_back(title);
        cs->couseImgSprite.push_back(picture);
    }
    Button* prev =
        l.AddButton(bj, "BlackJackPrevPage", "btn_arrow_left", {-560, 4, 0}, bj, "ChangePage1");
    Button* next =
        l.AddButton(bj, "BlackJackNextPage", "btn_arrow_right", {560, 4, 0}, bj, "ChangePage2");
    // The order is previous, then next, matching ChangePage1 and ChangePage2.
    cs->pageButton = {&prev->Object(), &next->Object()};
    // Back calls the manager and not CourseSelect, because leaving the group means showing another
    // screen.
    cs->courseBackButton =
        &l.AddButton(bj, "BlackJackBack", "btn_back_jp", {-470, -276, 0}, m, "CloseCourseSelect")
             ->Object();
    for (size_t s = 0; s < blackJack.size(); ++s)
        cs->scoreAttackInfos.push_back(CourseOf(*blackJack[s], ClassType::ScoreAttack));

    // --- Zero-one stage choice ---
    GameObject* zo = l.Group(nullptr, "ZeroOneSelect", {0, 0, 0}, false);
    auto* ps = zo->AddComponent<PostSelect>();
    menu->postSelect = ps;
    // CourseSelect also gets the zero-one component, so this link can be set only after both
    // exist.
    cs->postSelect = ps;
    ps->CourseTitle = l.Add(zo, "ZeroOneHeader", "header_stage_jp", {0, 286, 0});
    for (int n = 0; n < 3; ++n) {
        ps->windows.push_back(Slate(l, zo, "ZeroOneStage" + std::to_string(n), float(n - 1) * 350,
                                    zo, "TouchWindow" + std::to_string(n),
                                    "moji_std_0" + std::to_string(n) + "_jp",
                                    "img_std_0" + std::to_string(n), nullptr, nullptr));
    }
    l.AddButton(zo, "ZeroOneBack", "btn_back_jp", {-470, -276, 0}, m, "ClosePostSelect");
    // These tables let one index stand for the difficulty: 0 is easy, 1 normal and 2 hard.
    std::vector<CourseInfo>* straight[3] = {&ps->straightEasyInfos, &ps->straightNormalInfos,
                                            &ps->straightHardInfos};
    std::vector<CourseInfo>* upDown[3] = {&ps->upDownEasyInfos, &ps->upDownNormalInfos,
                                          &ps->upDownHardInfos};
    std::vector<CourseInfo>* special[3] = {&ps->specialEasyInfos, &ps->specialNormalInfos,
                                           &ps->specialHardInfos};
    // The first zero-one row fills the three easy lists, the second the normal ones and the third
    // the hard ones. A fourth row would be ignored, and with two rows the hard lists stay empty.
    for (size_t n = 0; n < zeroOne.size() && n < 3; ++n) {
        // One course per stage; every course kind plays the same match.
        CourseInfo c = CourseOf(*zeroOne[n], ClassType::Standard);
        straight[n]->push_back(c);
        upDown[n]->push_back(c);
        special[n]->push_back(c);
    }

    // --- The game-start window ---
    GameObject* start = Confirm(l, "GameStartWindow", "window_wood_m", "header_gamestart_jp",
                                "MenuGameStart", kWindowZ);
    l.SpriteOf(start)->SetScale({0.9f, 0.9f, 1});
    // This window also holds a picture and a title, so the header moves up from 148 to 196 and the
    // text into the right half. Find must succeed here, as its result is used without a check.
    start->Find("GameStartWindowHeader")->GetTransform().SetLocalPosition({0, 196, -1});
    start->Find("GameStartWindowText")->GetTransform().SetLocalPosition({150, -10, -1});
    GameObject* img = l.Add(start, "GameStartImage", "img_sco_00", {-160, 34, -1});
    GameObject* title = l.Add(start, "GameStartTitle", "moji_sco_00_jp", {150, 80, -1});
    // The first Black Jack pictures are just a starting state; the manager holds both sprites so
    // it can show the chosen stage.
    menu->gameStartImage = l.SpriteOf(img);
    menu->gameStartTitle = l.SpriteOf(title);
    l.AddButton(start, "GameStartYes", "btn_yes_jp", {-150, -142, -1}, m, "GameStarteWindowYes");
    l.AddButton(start, "GameStartNo", "btn_no_jp", {150, -142, -1}, m, "GameStartWindowNo");
    menu->GameStartWindow = start;

    // --- Options ---
    GameObject* opt = l.Add(nullptr, "OptionWindow", "window_navy_l", {0, -4, kWindowZ}, false);
    l.SpriteOf(opt)->SetScale({0.9f, 0.9f, 1});
    l.Blocker(opt, "OptionBlocker");
    l.Add(opt, "OptionHeader", "header_options_jp", {0, 256, -1});
    BuildSlider(l, opt, "BGM", "label_bgm_jp", 116, VolumeController::VolumeType::BGM);
    BuildSlider(l, opt, "SE", "label_se_jp", -4, VolumeController::VolumeType::SE);
    Button* logout =
        l.AddButton(opt, "LogOutButton", "btn_logout_jp", {-210, -190, -1}, m, "TouchLogOutButton");
    menu->logOutButton = &logout->Object();
    l.AddButton(opt, "OptionClose", "btn_close_jp", {210, -190, -1}, m, "CloseOption");
    menu->optionGUI = opt;

    // --- Sign-out ---
    GameObject* out = Confirm(l, "LogOutWindow", "window_navy_s", "header_signout_jp",
                              "MenuSignOut", kTopWindowZ);
    l.AddButton(out, "LogOutOK", "btn_ok_jp", {-140, -92, -1}, m, "LogOutOK");
    l.AddButton(out, "LogOutCancel", "btn_cancel_jp", {140, -92, -1}, m, "LogOutCansel");
    menu->logOutWindow = out;
}

}  // namespace

// The menu script is registered before the scene. The function given to RegisterScene runs when
// the scene is loaded, so nothing is built at this point.
void RegisterStageSelectScene(Engine& engine) {
    RegisterMenuScript();
    engine.RegisterScene("StageSelect", [](Engine& e) { BuildStageSelect(e); });
}

}  // namespace darts
