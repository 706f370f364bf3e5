#pragma once
// The title scene, the game's first: the menu music, the sign-in prompt, the first-run
// pages that explain darts to someone who never played, and the start button to the menu.
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace darts {

class AutoTextSetter;

class TitleManager : public Singleton<TitleManager> {
public:
    // The Japanese and English title screens; the scene shows the one of the system language.
    Weak<GameObject> TitleGUI_Jp, TitleGUI_En;
    Weak<GameObject> LoginWindow;

    void OnStart() override;
    void Expose(Messages& m) override;

    void TouchOK();
    void TouchCancel();
    bool IsLoginWindowOpen() const;
    void OpenLoginWindow();
};

class TitleGUIManager : public Singleton<TitleGUIManager> {
public:
    static constexpr const char* MenuSceneName = "StageSelect";
    static constexpr const char* TutorialSceneName = "Tutorial";

    Weak<GameObject> tutorialWindow;
    Weak<GameObject> gameStartButton;
    Weak<AutoTextSetter> TitleTutorial;
    // Shows "page n / N" of the tutorial text (may be unset).
    Weak<GameObject> pageLabel;
    // A picture for each page, shown with its page (entries may be unset).
    std::vector<Weak<GameObject>> pagePictures;

    void OnUpdate() override;
    void Expose(Messages& m) override;

    void TouchGameStart();
    void OpenTutorial();
    void NextPageTitleTutorial();
    void CloseTutorial();
    // The first-run pages open once the sign-in prompt is answered, until they were seen.
    void OpenTutorialOnFirstRun();
    void CompleteFadeIn();
    // The back key: the prompt or the pages close; on the bare title the game ends.
    void Back();
    bool IsChangingScene() const { return mIsChangingScene; }

private:
    bool LoadScene(std::string_view name);
    void ShowPageLabel();
    bool mIsChangingScene = false;
};

}  // namespace darts
