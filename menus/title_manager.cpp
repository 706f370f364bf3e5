/*
 * Runs the title scene with two objects: TitleManager owns the sign-in window, TitleGUIManager the
 * first-run pages, the start button and the back key. OnStart either opens the sign-in window or
 * goes straight to the pages; OK and Cancel both lead on to them too, so the prompt is answered
 * before the pages open by themselves. From there the start button leads to the menu and the last
 * page to the tutorial scene.
 */
#include "menus/title_manager.h"

#include "core/auto_text_setter.h"
#include "core/fade.h"
#include "core/game.h"
#include "core/sound_manager.h"
#include "menus/menu_screens.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/text_mesh.h"
#include "services/social_manager.h"

namespace darts {

void TitleManager::OnStart() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBGM("MenuBGM", SoundManager::BGMType::Primary, 1);
    Engine& e = GetEngine();
    e.Events().Emit("ui").Str("screen", "title").Str("what", "open");
    // The first scene of a run starts in view; coming back from the menu it fades in.
    if (Fade* fade = Fade::Instance(); fade && fade->IsFilterView()) {
        if (TitleGUIManager* gui = TitleGUIManager::Instance())
            fade->FadeIn(fade->DefaultFadeTime(), &gui->Object(), "CompleteFadeIn");
        else
            fade->FadeIn();
    }
    SocialManager* social = SocialManager::Instance();
    // No social service counts as not signed in, so the window opens then too; its handlers pass
    // over the missing service and still reach the pages.
    if (!social || !social->Authenticated())
        OpenLoginWindow();
    else if (TitleGUIManager* gui = TitleGUIManager::Instance())
        gui->OpenTutorialOnFirstRun();
}

void TitleManager::Expose(Messages& m) {
    m.Add("TouchOK", &TitleManager::TouchOK);
    m.Add("TouchCancel", &TitleManager::TouchCancel);
}

void TitleManager::OpenLoginWindow() {
    // Both answers switch these buttons off as they close the window, so reopening has to switch
    // them on.
    SetButtonsEnabled(LoginWindow.Get(), true);
    ShowScreen(LoginWindow.Get(), true, "signIn");
}

bool TitleManager::IsLoginWindowOpen() const {
    return ScreenShown(LoginWindow.Get());
}

void TitleManager::TouchOK() {
    if (!IsLoginWindowOpen()) return;
    // A second touch of OK before the window has gone must not sign in twice.
    SetButtonsEnabled(LoginWindow.Get(), false);
    if (SocialManager* social = SocialManager::Instance()) social->LogIn();
    ShowScreen(LoginWindow.Get(), false, "signIn");
    // Called without looking at whether LogIn succeeded, so a failed sign-in does not hold the
    // title up.
    if (TitleGUIManager* gui = TitleGUIManager::Instance()) gui->OpenTutorialOnFirstRun();
}

void TitleManager::TouchCancel() {
    if (!IsLoginWindowOpen()) return;
    SetButtonsEnabled(LoginWindow.Get(), false);
    SocialManager* social = SocialManager::Instance();
    // Declining also ends a session that is already signed in; the back key reaches this through
    // Back.
    if (social && social->Authenticated()) social->LogOut();
    ShowScreen(LoginWindow.Get(), false, "signIn");
    if (TitleGUIManager* gui = TitleGUIManager::Instance()) gui->OpenTutorialOnFirstRun();
}

void TitleGUIManager::OnUpdate() {
    if (GetEngine().GetInput().BackPressed()) Back();
}

void TitleGUIManager::Expose(Messages& m) {
    m.Add("TouchGameStart", &TitleGUIManager::TouchGameStart);
    m.Add("OpenTutorial", &TitleGUIManager::OpenTutorial);
    m.Add("NextPageTitleTutorial", &TitleGUIManager::NextPageTitleTutorial);
    m.Add("CloseTutorial", &TitleGUIManager::CloseTutorial);
    m.Add("CompleteFadeIn", &TitleGUIManager::CompleteFadeIn);
}

void TitleGUIManager::TouchGameStart() {
    if (mIsChangingScene) return;
    // Hidden before loading so it cannot be pressed twice; shown again if the scene is refused, or
    // the title would have lost its way to the menu.
    if (GameObject* start = gameStartButton.Get()) start->SetActive(false);
    if (!LoadScene(MenuSceneName)) {
        if (GameObject* start = gameStartButton.Get()) start->SetActive(true);
    }
}

void TitleGUIManager::OpenTutorial() {
    if (mIsChangingScene) return;
    if (AutoTextSetter* text = TitleTutorial.Get()) {
        // Reloading and going back to page 0 makes a second opening start at the beginning, not
        // where the last one stopped; ShowPageLabel must follow, since it reads the current page.
        text->LoadText(0);
        text->SetCurrentPage(0);
    }
    ShowPageLabel();
    SetButtonsEnabled(tutorialWindow.Get(), true);
    ShowScreen(tutorialWindow.Get(), true, "titleTutorial");
}

void TitleGUIManager::NextPageTitleTutorial() {
    if (mIsChangingScene || !ScreenShown(tutorialWindow.Get())) return;
    AutoTextSetter* text = TitleTutorial.Get();
    if (text && !text->IsLasPage()) {
        text->NextPage();
        ShowPageLabel();
        return;
    }
    SetButtonsEnabled(tutorialWindow.Get(), false);
    // Marked before the load, so the pages count as seen even when the tutorial scene is missing.
    if (Game* game = Game::Instance()) game->SetIsTutorialPlayed(true);
    if (!LoadScene(TutorialSceneName)) {
        // Without the tutorial scene the pages close and the title goes on.
        ShowScreen(tutorialWindow.Get(), false, "titleTutorial");
        return;
    }
    ShowScreen(tutorialWindow.Get(), false, "titleTutorial");
    if (GameObject* start = gameStartButton.Get()) start->SetActive(false);
}

// Closing early does not mark the pages as seen, so OpenTutorialOnFirstRun can offer them again.
void TitleGUIManager::CloseTutorial() {
    if (mIsChangingScene) return;
    ShowScreen(tutorialWindow.Get(), false, "titleTutorial");
}

void TitleGUIManager::OpenTutorialOnFirstRun() {
    Game* game = Game::Instance();
    if (game && !game->IsTutorialPlayed()) OpenTutorial();
}

void TitleGUIManager::CompleteFadeIn() {
    Log::Info("Title is in view");
}

void TitleGUIManager::Back() {
    if (mIsChangingScene) return;
    if (TitleManager* title = TitleManager::Instance(); title && title->IsLoginWindowOpen())
        return title->TouchCancel();
    if (ScreenShown(tutorialWindow.Get())) return CloseTutorial();
    // The title is the first screen: one step back from it leaves the game, as on a phone.
    Log::Info("TitleGUIManager: back on the title; the game ends");
    GetEngine().RequestQuit(0);
}

bool TitleGUIManager::LoadScene(std::string_view name) {
    if (!LoadMenuScene(GetEngine(), name, "TitleGUIManager", "title")) return false;
    mIsChangingScene = true;
    return true;
}

void TitleGUIManager::ShowPageLabel() {
    GameObject* label = pageLabel.Get();
    AutoTextSetter* text = TitleTutorial.Get();
    if (!text) return;
    // Runs ahead of the label check, so the pictures follow the page even without a label.
    for (size_t i = 0; i < pagePictures.size(); ++i)
        if (GameObject* picture = pagePictures[i].Get())
            picture->SetActive(int(i) == text->CurrentPage());
    if (!label) return;
    // Pages count from 0 but are shown from 1: the first of three reads "1 / 3".
    if (TextMesh* mesh = label->GetComponent<TextMesh>())
        mesh->SetText(std::to_string(text->CurrentPage() + 1) + " / " +
                      std::to_string(text->PageNum()));
}

}  // namespace darts
