/*
 * Runs the stage menu as a set of windows, with Game holding what was chosen. OnStart shows the
 * class select, reopens the side last played if there is one, then fades the scene in; from there
 * the buttons arrive by message name through Expose and the back key through OnUpdate. Opening a
 * side hides the class select, and closing it brings that back. LoadScene is the one way out: once
 * it succeeds, mIsChangingScene makes the button handlers and Back return at once.
 */
#include "menus/stage_select_manager.h"

#include "core/fade.h"
#include "core/game.h"
#include "core/language_manager.h"
#include "core/sound_manager.h"
#include "menus/course_select.h"
#include "menus/menu_screens.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "services/social_manager.h"

namespace darts {

// The class select opens first and a side replaces it afterwards, so a missing Game, a tutorial
// run or ClassType::Num simply leaves the class select showing.
void StageSelectManager::OnStart() {
    GetEngine().GetInput().SetMultiTouchEnabled(false);
    if (CourseSelect* cs = courseSelect.Get()) cs->Close();
    Game* game = Game::Instance();
    if (game) game->SetRetryCount(0);
    isClassSelect = true;
    OpenClassSelect(true);
    if (game && !game->IsTutorial() && game->ClassType() != ClassType::Num) {
        if (game->ClassType() == ClassType::ScoreAttack) {
            const auto& courses = game->GetCourseInfoArray();
            // The page comes from the first course's stage number: stage 2 reopens page 0, stage 3
            // page 1.
            if (!courses.empty()) OpenScoreAttack(courses.front().StageNo() > 2 ? 1 : 0);
        } else if (game->ClassType() == ClassType::Standard) {
            OpenStandard();
        }
        isClassSelect = false;
    }
    // Reaching the menu counts as having seen the first-run pages, so the title's
    // OpenTutorialOnFirstRun no longer opens them. It has to come before the Save below for the
    // saved state to include it.
    if (game) game->SetIsTutorialPlayed(true);
    if (SoundManager* sound = SoundManager::Instance()) {
        if (!sound->IsPlayBGM(SoundManager::BGMType::Primary))
            sound->PlayBGM("MenuBGM", SoundManager::BGMType::Primary, 1);
    }
    if (game) game->Save();
    if (Fade* fade = Fade::Instance())
        fade->FadeIn(fade->DefaultFadeTime(), &Object(), "CompleteFadeIn");
}

void StageSelectManager::OnUpdate() {
    // The social screens over the menu take the back key first.
    if (GetEngine().GetInput().BackPressed() && !SocialManager::IsShowingUI()) Back();
}

// The strings are the names the handlers are called by, so they must match their senders letter
// for letter, odd spellings included; CompleteFadeIn is the one OnStart gives to Fade.
void StageSelectManager::Expose(Messages& m) {
    m.Add("OpenStandard", &StageSelectManager::OpenStandard);
    // The cast picks the overload without a page; the bare name would be ambiguous.
    m.Add("OpenScoreAttack",
          static_cast<void (StageSelectManager::*)()>(&StageSelectManager::OpenScoreAttack));
    m.Add("CloseCourseSelect", &StageSelectManager::CloseCourseSelect);
    m.Add("ClosePostSelect", &StageSelectManager::ClosePostSelect);
    m.Add("OpenOption", &StageSelectManager::OpenOption);
    m.Add("CloseOption", &StageSelectManager::CloseOption);
    m.Add("GameStartWindowNo", &StageSelectManager::GameStartWindowNo);
    m.Add("GameStarteWindowYes", &StageSelectManager::GameStarteWindowYes);
    m.Add("OpenAchievements", &StageSelectManager::OpenAchievements);
    m.Add("OpenStatistics", &StageSelectManager::OpenStatistics);
    m.Add("OpenLeaderboardUI", &StageSelectManager::OpenLeaderboardUI);
    m.Add("TouchTutorial", &StageSelectManager::TouchTutorial);
    m.Add("TouchTutorialZeroOne", &StageSelectManager::TouchTutorialZeroOne);
    m.Add("TouchTutorialBlackJack", &StageSelectManager::TouchTutorialBlackJack);
    m.Add("TouchLogOutButton", &StageSelectManager::TouchLogOutButton);
    m.Add("LogOutOK", &StageSelectManager::LogOutOK);
    m.Add("LogOutCansel", &StageSelectManager::LogOutCansel);
    m.Add("CompleteFadeIn", &StageSelectManager::CompleteFadeIn);
}

// Leaves isClassSelect alone, so the callers that switch sides set it themselves, while OpenOption
// hides the class select with the flag unchanged.
void StageSelectManager::OpenClassSelect(bool show) {
    ShowScreen(classSelectGUI.Get(), show, "classSelect");
}

void StageSelectManager::OpenStandard() {
    if (mIsChangingScene) return;
    OpenClassSelect(false);
    if (PostSelect* ps = postSelect.Get()) ps->Open();
    if (Game* game = Game::Instance()) game->SetClassType(ClassType::Standard);
    // Standard is the class whose stage choice is open from here on.
    mCurrentClass = ClassType::Standard;
    isClassSelect = false;
    Log::Info("analytics: class select Standard");
}

void StageSelectManager::OpenScoreAttack() {
    if (mIsChangingScene) return;
    OpenScoreAttack(0);
    Log::Info("analytics: class select ScoreAttack");
}

// Shared by the button, which passes page 0, and by OnStart, which passes the page to return to.
// It has no scene-change check of its own; the button overload makes that check first.
void StageSelectManager::OpenScoreAttack(int page) {
    OpenClassSelect(false);
    if (CourseSelect* cs = courseSelect.Get()) cs->Open(ClassType::ScoreAttack, page);
    if (Game* game = Game::Instance()) game->SetClassType(ClassType::ScoreAttack);
    isClassSelect = false;
}

void StageSelectManager::CloseCourseSelect() {
    if (mIsChangingScene) return;
    if (Game* game = Game::Instance()) game->SetStageNo(0);
    if (CourseSelect* cs = courseSelect.Get()) cs->Close();
    OpenClassSelect(true);
    isClassSelect = true;
}

void StageSelectManager::ClosePostSelect() {
    if (mIsChangingScene) return;
    if (Game* game = Game::Instance()) game->SetStageNo(0);
    if (PostSelect* ps = postSelect.Get()) ps->Close();
    OpenClassSelect(true);
    isClassSelect = true;
}

void StageSelectManager::OpenOption() {
    if (mIsChangingScene) return;
    OpenClassSelect(false);
    ShowScreen(optionGUI.Get(), true, "options");
}

void StageSelectManager::CloseOption() {
    if (mIsChangingScene) return;
    ShowScreen(optionGUI.Get(), false, "options");
    OpenClassSelect(true);
    if (Game* game = Game::Instance()) game->Save();
}

void StageSelectManager::OpenGameStartWindow() {
    if (mIsChangingScene) return;
    // The picture and title of the course the stage choice has just handed the game state.
    Game* game = Game::Instance();
    // With no course picked the window still opens, with whatever picture and title it had.
    if (game && !game->GetCourseInfoArray().empty()) {
        const CourseInfo& course = game->CourseInfo();
        const bool blackJack = course.ClassType() == ClassType::ScoreAttack;
        // Builds the sprite names: Black Jack stage 3 on a system that is not Japanese gives
        // img_sco_03 and moji_sco_03_en.
        const std::string no = "0" + std::to_string(course.StageNo());
        const std::string lang = LanguageManager::SystemIsJapanese() ? "_jp" : "_en";
        if (Sprite* img = gameStartImage.Get())
            img->SetSprite((blackJack ? "img_sco_" : "img_std_") + no);
        if (Sprite* title = gameStartTitle.Get())
            title->SetSprite((blackJack ? "moji_sco_" : "moji_std_") + no + lang);
    }
    SetButtonsEnabled(GameStartWindow.Get(), true);
    ShowScreen(GameStartWindow.Get(), true, "gameStart");
}

void StageSelectManager::GameStartWindowNo() {
    if (mIsChangingScene) return;
    ShowScreen(GameStartWindow.Get(), false, "gameStart");
}

void StageSelectManager::GameStarteWindowYes() {
    if (mIsChangingScene) return;
    Game* game = Game::Instance();
    if (!game || game->GetCourseInfoArray().empty()) {
        Log::Error("StageSelectManager: no stage was picked; the menu stays");
        return;
    }
    // Off before anything else, so a second touch of Yes in the same moment cannot act.
    SetButtonsEnabled(GameStartWindow.Get(), false);
    // The scene may not exist; then the buttons come back on so the player can choose again, and
    // the start is not logged.
    if (!LoadScene(game->CourseInfo().sceneName)) {
        SetButtonsEnabled(GameStartWindow.Get(), true);
        return;
    }
    Log::Info("analytics: game start " + game->CourseInfo().sceneName);
}

void StageSelectManager::OpenAchievements() {
    if (mIsChangingScene) return;
    SocialManager* social = SocialManager::Instance();
    if (social && social->Authenticated()) social->ShowAchievementsUI();
}

void StageSelectManager::OpenStatistics() {
    if (mIsChangingScene) return;
    if (SocialManager* social = SocialManager::Instance()) social->ShowStatisticsUI();
}

void StageSelectManager::OpenLeaderboardUI() {
    if (mIsChangingScene) return;
    SocialManager* social = SocialManager::Instance();
    if (social && social->Authenticated()) social->ShowLeaderboardUI();
}

void StageSelectManager::TouchTutorial() {
    if (mIsChangingScene) return;
    if (Game* game = Game::Instance()) game->SetIsTutorial(true);
    LoadScene("tutorial");
}

void StageSelectManager::TouchTutorialZeroOne() {
    if (mIsChangingScene) return;
    LoadScene("ZeroOneTutorial");
}

void StageSelectManager::TouchTutorialBlackJack() {
    if (mIsChangingScene) return;
    LoadScene("BlackJackTutorial");
}

void StageSelectManager::TouchLogOutButton() {
    if (mIsChangingScene) return;
    // LogOutOK leaves these buttons off when it hides the window, so they must be switched on
    // again at each opening.
    SetButtonsEnabled(logOutWindow.Get(), true);
    ShowScreen(logOutWindow.Get(), true, "signOut");
}

void StageSelectManager::LogOutOK() {
    // A press arriving after the window has gone is dropped, so one confirmation signs out once.
    if (mIsChangingScene || !ScreenShown(logOutWindow.Get())) return;
    SetButtonsEnabled(logOutWindow.Get(), false);
    if (SocialManager* social = SocialManager::Instance()) social->LogOut();
    ShowScreen(logOutWindow.Get(), false, "signOut");
}

void StageSelectManager::LogOutCansel() {
    if (mIsChangingScene) return;
    ShowScreen(logOutWindow.Get(), false, "signOut");
}

void StageSelectManager::CompleteFadeIn() {
    Log::Info("StageSelect is in view");
}

// Tests from the top layer down and acts on the first match, one step per press. The game-start
// window opens without closing the stage choice beneath it, so it must be tested before both
// choices; otherwise back would close the choice under a window still showing. With nothing open,
// the title loads.
void StageSelectManager::Back() {
    if (mIsChangingScene) return;
    if (ScreenShown(logOutWindow.Get())) return LogOutCansel();
    if (ScreenShown(GameStartWindow.Get())) return GameStartWindowNo();
    if (ScreenShown(optionGUI.Get())) return CloseOption();
    if (CourseSelect* cs = courseSelect.Get(); cs && cs->IsOpen()) return CloseCourseSelect();
    if (PostSelect* ps = postSelect.Get(); ps && ps->IsOpen()) return ClosePostSelect();
    LoadScene(TitleSceneName);
}

// The flag is raised only after the load was accepted, because nothing in this class lowers it
// again; raising it for a missing scene would leave the menu deaf to its buttons.
bool StageSelectManager::LoadScene(std::string_view name) {
    if (!LoadMenuScene(GetEngine(), name, "StageSelectManager", "menu")) return false;
    mIsChangingScene = true;
    return true;
}

}  // namespace darts
