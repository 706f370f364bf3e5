// The title: the bar seen from its door at night, the board lit at the far end, the game's
// name in gold and one big start button; the sign-in prompt and the first-run pages open over
// it. It is the game's first scene.
#include <string>
#include <vector>

#include "core/auto_text_setter.h"
#include "core/language_manager.h"
#include "menus/menu_screens.h"
#include "menus/stage_select_manager.h"
#include "menus/title_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "scenes/art/room.h"
#include "scenes/menu_layout.h"
#include "scenes/scene_managers.h"
#include "scenes/scenes.h"

namespace darts {

namespace {

constexpr float kWindowZ = -30;
// The first-run pages in Text/<lang>/TitleTutorial_<n>.
constexpr int kTutorialPages = 6;

// The room from just inside the door: low, a step back from the front wall, looking up the
// length of the bar to the lit board.
void BuildRoomView(Engine& e) {
    RoomOptions room;
    BuildDartsRoomParts(e, room);
    GameObject* cam = e.CreateObject("TitleCamera");
    cam->SetTag("MainCamera");
    const Vec3 eye{0.1f, 1.95f, -1.3f}, at{-0.75f, 2.4f, 2.3f};
    cam->GetTransform().SetPosition(eye);
    cam->GetTransform().SetRotation(Quat::LookRotation((at - eye).Normalized()));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 62;
    camera->nearClip = 0.05f;
    camera->farClip = 30;
    camera->clearColor = Color::Hex(0x0C0705);
}

void BuildTitle(Engine& e) {
    AddSceneManagers(e);
    BuildRoomView(e);
    MenuLayout l = MenuLayout::Begin(e, "TitleGUI");

    auto* title = e.CreateObject("TitleManager")->AddComponent<TitleManager>();
    auto* gui = e.CreateObject("TitleGUIManager")->AddComponent<TitleGUIManager>();
    GameObject* t = &title->Object();
    GameObject* g = &gui->Object();

    // Night: the edges of the picture sink into the dark, the board stays the brightest.
    GameObject* night = l.Add(nullptr, "Night", "title_vignette", {0, 0, 40});
    l.SpriteOf(night)->SetScale({10.1f, 10.1f, 1});  // the 128 x 72 picture over the screen

    GameObject* screen = l.Group(
        nullptr, LanguageManager::SystemIsJapanese() ? "TitleGUI_Jp" : "TitleGUI_En", {0, 0, 0});
    if (LanguageManager::SystemIsJapanese())
        title->TitleGUI_Jp = screen;
    else
        title->TitleGUI_En = screen;
    GameObject* logo = l.Add(screen, "TitleLogo", "title_logo_jp", {-262, 150, 0});
    l.SpriteOf(logo)->SetScale({0.8f, 0.8f, 1});
    Button* start = l.AddButton(screen, "GameStartButton", "btn_start_jp", {-262, -112, 0}, g,
                                "TouchGameStart", 1.4f);
    gui->gameStartButton = &start->Object();
    l.AddButton(screen, "TutorialButton", "btn_tutorial_jp", {-452, -282, 0}, g, "OpenTutorial",
                0.85f);

    // The sign-in prompt.
    GameObject* login = l.Add(nullptr, "LoginWindow", "window_navy_s", {0, 0, kWindowZ}, false);
    l.Blocker(login, "LoginBlocker");
    l.Add(login, "LoginHeader", "header_signin_jp", {0, 148, -1});
    l.AddText(login, "LoginText", "TitleSignIn", 1, {0, 34, -1}, 30, 500, Color::Hex(0xF2EEE3),
              true);
    l.AddButton(login, "LoginOK", "btn_ok_jp", {-140, -92, -1}, t, "TouchOK");
    l.AddButton(login, "LoginCancel", "btn_cancel_jp", {140, -92, -1}, t, "TouchCancel");
    title->LoginWindow = login;

    // The first-run pages.
    GameObject* pages = l.Add(nullptr, "TutorialWindow", "window_navy_l", {0, -6, kWindowZ}, false);
    l.SpriteOf(pages)->SetScale({0.93f, 0.93f, 1});
    l.Blocker(pages, "TutorialBlocker");
    l.Add(pages, "TutorialHeader", "header_tutorial_jp", {0, 258, -1});
    AutoTextSetter* text = l.AddText(pages, "TitleTutorialText", "TitleTutorial", kTutorialPages,
                                     {0, 204, -1}, 31, 830);
    // Pages of three and four lines hang from the same top, clear of the header.
    text->Object().GetComponent<TextMesh>()->SetAnchor(TextMesh::Anchor::UpperCenter);
    TextMesh* pageNo =
        l.AddLabel(pages, "TutorialPage", "1 / 6", {-380, -212, -1}, 30, Color::Hex(0xC8A24A));
    l.AddButton(pages, "TutorialClose", "btn_close_jp", {30, -212, -1}, g, "CloseTutorial", 0.9f);
    l.AddButton(pages, "TutorialNext", "btn_next_jp", {310, -212, -1}, g, "NextPageTitleTutorial",
                0.9f);
    // What each page talks about: the board, its rings, the throw, the two games, the line.
    struct Picture {
        const char* sprite;
        float x, scale;
    };
    const std::vector<std::vector<Picture>> pictures = {
        {{"tutorial_bull", 0, 1.2f}},
        {{"star_on", -90, 0.9f}, {"tutorial_bull", 0, 1.2f}, {"star_on", 90, 0.9f}},
        {{"tutorial_finger", -60, 0.9f}, {"tutorial_flick", 60, 0.9f}},
        {{"card_class_zeroone_jp", 0, 0.38f}},
        {{"card_class_blackjack_jp", 0, 0.38f}},
        {{"tutorial_finger", 0, 0.9f}},
    };
    for (size_t p = 0; p < pictures.size(); ++p) {
        GameObject* group = l.Add(pages, "TutorialPicture" + std::to_string(p), "", {0, -78, -1});
        for (const Picture& pic : pictures[p]) {
            GameObject* o = l.Add(group, pic.sprite, pic.sprite, {pic.x, 0, 0});
            l.SpriteOf(o)->SetScale({pic.scale, pic.scale, 1});
        }
        group->SetActive(p == 0);
        gui->pagePictures.push_back(group);
    }
    gui->tutorialWindow = pages;
    gui->TitleTutorial = text;
    gui->pageLabel = &pageNo->Object();
}

}  // namespace

void RegisterTitleScene(Engine& engine) {
    RegisterMenuScript();
    engine.RegisterScene(StageSelectManager::TitleSceneName, [](Engine& e) { BuildTitle(e); });
}

}  // namespace darts
