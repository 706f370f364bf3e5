#pragma once
// The menu scene "StageSelect": the class select between the two rule sides, both stage
// choices, the game-start window, the options window, the tutorial, leaderboard and
// achievement buttons and the sign-out window. Returning from a match reopens the side that
// was played. The back key closes the window on top or goes one screen back.
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "menus/stage_select_types.h"

namespace darts {

class CourseSelect;
class PostSelect;
class Sprite;

class StageSelectManager : public Singleton<StageSelectManager>, public StageSelectTypes {
public:
    // The screen the back key leads to from the class select.
    static constexpr const char* TitleSceneName = "Title";

    Weak<GameObject> classSelectGUI;
    Weak<CourseSelect> courseSelect;
    Weak<PostSelect> postSelect;
    Weak<GameObject> optionGUI;
    // The social service's buttons and icons, shown as laid out.
    Weak<GameObject> achievementButton, logOutButton;
    std::vector<Weak<GameObject>> socialIcons;
    Weak<GameObject> logOutWindow;
    Weak<GameObject> GameStartWindow;
    // The game-start window's picture and title, set to the stage picked.
    Weak<Sprite> gameStartImage, gameStartTitle;
    bool isClassSelect = false;
    int stageNum = 0;

    void OnStart() override;
    void OnUpdate() override;
    void Expose(Messages& m) override;

    void OpenStandard();
    void OpenScoreAttack();
    void OpenScoreAttack(int page);
    void CloseCourseSelect();
    void ClosePostSelect();
    void OpenOption();
    void CloseOption();
    void OpenGameStartWindow();
    void GameStartWindowNo();
    void GameStarteWindowYes();
    void OpenAchievements();
    void OpenStatistics();
    void OpenLeaderboardUI();
    void TouchTutorial();
    void TouchTutorialZeroOne();
    void TouchTutorialBlackJack();
    void TouchLogOutButton();
    void LogOutOK();
    void LogOutCansel();
    void CompleteFadeIn();
    // The back key: the window on top closes, or the screen goes one step back.
    void Back();

    CourseType CurrentCourse() const { return mCurrentCourse; }
    void SetCurrentCourse(CourseType c) { mCurrentCourse = c; }
    ClassType CurrentClass() const { return mCurrentClass; }
    void SetCurrentClass(ClassType c) { mCurrentClass = c; }
    int PostNum() const { return mPostNum; }
    void SetPostNum(int n) { mPostNum = n; }
    // A scene change is under way: every button and the back key are ignored.
    bool IsChangingScene() const { return mIsChangingScene; }

private:
    // Leaves for the scene if it exists; otherwise logs it and the menu stays as it is.
    bool LoadScene(std::string_view name);
    void OpenClassSelect(bool show);

    CourseType mCurrentCourse = CourseType::Straight;
    ClassType mCurrentClass = ClassType::Num;
    int mPostNum = 0;
    bool mIsChangingScene = false;
};

}  // namespace darts
