/*
 * Declares the screen manager, the screens it switches between and the components that show scores
 * and limits. Screens derive from GUIBase and override OpenStart to prepare themselves and Expose
 * to register the steps that can be called by name. ResultGUI delegates the end of a course to one
 * of its ResultScore components, picked by class of course, and the limit of a post to
 * GameLimitNumbers. Most public fields are weak references to scene objects, and several lists are
 * read by position, so the order of their entries is part of the setup.
 */
#pragma once
// The screens of a post: the start (help windows, the post number or "ready", then "go"), the
// main screen while shooting, the post's result with the course's stars, and the failure
// screen; InGameGUIManager switches between them and leaves the post.
#include <string>
#include <vector>

#include "core/singleton.h"
#include "menus/gui_base.h"
#include "platform/math.h"

namespace darts {
class AutoTextSetter;
class FallBouncingAnimation;
class NumberCounter;
class ScaleBouncingAnimation;
class SpriteAlphaBouncingAnimation;
class Sprite;
class TextMesh;
}  // namespace darts

namespace darts::course {

class MainGUI;

// Keeps the registered screens and decides which one is open. It also holds the actions that leave
// the post: retrying, going on to the next post and returning to the course selection.
class InGameGUIManager : public Singleton<InGameGUIManager> {
public:
    enum class LanguageType { Japanese = 0, English = 1 };
    enum class LimitLanguage { Japanese = 0, English = 1 };

    Weak<GameObject> player;
    // Weak, so entries may become null and are skipped. Index 2 is the screen opened at start.
    std::vector<Weak<GUIBase>> guiArray;
    Weak<MainGUI> mainGUI;
    std::vector<Weak<GameObject>> LimitNum;
    std::vector<Weak<GameObject>> test = std::vector<Weak<GameObject>>(4);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Expose(Messages& m) override;

    MainGUI* GetMainGUI() const { return mainGUI.Get(); }
    // Closes all registered screens, then opens the given one; null just closes.
    void CnageGUI(GUIBase* gui);
    void CloseGUI();
    // Accepts "MainGUI", "ResultGUI", "MissionFaldeGUI" or "GameStartGUI"; another name logs an
    // error and changes nothing.
    void SetStringChangeGUI(const std::string& name);
    // The screen shown now, or null.
    GUIBase* Current() const;

    void Retry();
    void NextPost();
    void BackToCouseSelect();
    void CloseResult() {}
};

// Plays the opening as a chain: help windows, post number or ready sprite, the "go" sprite, then
// the switch to MainGUI. Each link tolerates missing objects by passing on to the next.
class GameStartGUI : public GUIBase {
public:
    Weak<FallBouncingAnimation> postSprite;
    Weak<GameObject> BG;
    Weak<NumberCounter> postNo;
    Weak<FallBouncingAnimation> readySprite;
    Weak<ScaleBouncingAnimation> goSprite;
    // Three groups that are started in this order, each group together. An empty group is passed
    // over.
    std::vector<Weak<SpriteAlphaBouncingAnimation>> startReadyVanish, startGoVanish, endGoVanish;
    std::vector<Weak<GameObject>> scoreAttackHelpWindow, standerdHelpWindow;

    void Expose(Messages& m) override;
    void OpenStart() override;
    Sequence Opening();
    void NextHelpWindow();
    void StartAnimation();
    void StartPostSpriteAnimation();
    void StartReadySpriteAnimation();
    void StartReadyVanish();
    void StartGoSpriteAnimation();
    void StartGoVanish();
    void EndGoVanish();
    void GameMainStart();

private:
    // Points at one of the two help lists above while the help is running, and is null before and
    // after it.
    std::vector<Weak<GameObject>>* mCurrentHelpWindow = nullptr;
    // Index of the next window to show, which is also the number shown so far.
    int mHelpWindowCount = 0;
};

// The display during shooting: limit, wind, distance and points. It also plays the closing
// animation and then hands over to the result.
class MainGUI : public GUIBase {
public:
    enum class Icon { Arrow = 0, Key = 1 };
    // The values are used as indexes into moveAnimation and animeBG, so those lists must follow
    // this order.
    enum class Animation { CourseClear = 0, CourseFailure = 1, TimeUp = 2 };

    Weak<Sprite> arrowIcon;
    // Read by position: arrow first, key second. With fewer than two names the icon is left as it
    // is.
    std::vector<std::string> iconName = {"icon_arrow", "icon_key"};
    Weak<GameObject> analogKey, analogPad;
    Vec2 lookPos;
    Weak<NumberCounter> minuteCounter, secondCounter, arrowCounter, postScoreCounter,
        distanceCounter, windPowerCounter;
    Weak<GameObject> timeLimitUI, arrowLimitUI, distanceUI, windDirectUI;
    Weak<Sprite> windArrow;
    // The index of the wind direction is appended to this to name the sprite.
    std::string windArrowBaseName = "wind_arrow_";
    // Halved before use, so 2 means the fitted size of the counter.
    float hitResultPointSize = 2;
    float hitBullsEyeTime = 0.7f;
    Weak<NumberCounter> hitResultPoint;
    Weak<ScaleBouncingAnimation> hitResultNum;
    Weak<GameObject> lineUpSprite;
    std::vector<Weak<FallBouncingAnimation>> moveAnimation;
    std::vector<Weak<GameObject>> animeBG;
    Weak<SpriteAlphaBouncingAnimation> CourseClearAlphaAnimation, CourseFailureAlphaAnimation,
        TimeUpAlphaAnimation;
    Weak<GameObject> vanishStandRadyObj, bullsEye, miss;

    void Expose(Messages& m) override;
    void OpenStart() override;
    void OnUpdate() override;

    void SetIconSprite(Icon icon);
    void WaitInit();
    void HideHitResultPoint();
    void HitResultPoint(int point);
    void DispBullsEye();
    void DispMiss();
    void DispHitResultPoint();
    void LimitTimeSet(float seconds);
    void LimitArrowSet(int arrows);
    void StartAnimation(Animation kind);
    void CourseClearStartAlpha();
    void CourseFailureStartAlpha();
    void TimeUpStartAlpha();
    void CourseClearEnd();
    void CourseFailureEnd();
    void TimeUpEnd();
    void VanishStandRadyObj(bool state);
};

// Base of the two course results. A derived Reflection fills its counters, sets the star count,
// saves the record and starts the star sequence.
class ResultScore : public Component {
public:
    std::vector<Weak<ScaleBouncingAnimation>> resultSter;
    Weak<GameObject> okButton;
    Weak<GameObject> record;
    static inline const char* mTextName[3] = {"course_open_syokyu", "course_open_tyukyu",
                                              "course_open_zyoukyu"};
    // Seconds between stars, also used as the pause before the first star and before the OK
    // button.
    static constexpr float mNextStarTime = 0.5f;

    virtual void Reflection() {}
    void SendScore();
    Sequence DispStar();
    int StarCount() const { return mStarCount; }
    int DispCount() const { return mDispCount; }

protected:
    // Holds the default only until Reflection replaces it with the stars Game worked out.
    int mStarCount = 3;
    int mDispCount = 0;
};

class ResultStandard : public ResultScore {
public:
    Weak<NumberCounter> hitCenterNum, courseSumScore;
    void Reflection() override;
};

class ResultScoreAttack : public ResultScore {
public:
    Weak<NumberCounter> dexterity, courseSumScore;
    void Reflection() override;
};

class ResultGUI : public GUIBase {
public:
    // Shifts along x for the English layout, multiplied by the screen's scale before use. Positive
    // values move right and negative ones left.
    struct EnglishOffse {
        static constexpr float Course = 40, Post = 56, TotalScore = -32;
    };

    Weak<GameObject> postResult;
    // Indexed by the class of course, so the order must match ClassType.
    std::vector<Weak<ResultScore>> resultScore;
    // One counter for each throw, in throwing order; the index is passed to
    // StageManager::ThrowScore.
    std::vector<Weak<NumberCounter>> throwScore;
    Weak<NumberCounter> postSumScore, postNo;
    Weak<GameObject> CourseOpenWindow;
    Weak<AutoTextSetter> text;
    // The text lists are read at the stage number plus one, the sprite names at the stage number
    // itself.
    std::vector<std::string> textName, textNameScoreAttack, spriteName;
    Weak<Sprite> scoreAttackCourseNameSprite, standardCourseNameSprite, postCourseNameSprite;
    std::string couseMojiSpriteName = "moji_sco_0";
    // The button that leaves a post for the next one, and the post's limit in digits.
    Weak<GameObject> nextButton;
    Weak<class GameLimitNumbers> limitNumbers;

    void Expose(Messages& m) override;
    void OpenStart() override;
    void PushOK();
    bool CourseOpenFlg() const { return mCourseOpenFlg; }

private:
    // True while a newly opened course still has to be announced; the first PushOK clears it.
    bool mCourseOpenFlg = false;
    Weak<Sprite> mCurrentCouseSprite;
    // The English shift adds to the present position, so it may be applied only once per object,
    // however often the screen opens.
    bool mShifted = false;
};

// The limit of a course as digits: minutes and seconds in one number, or arrows.
class GameLimitNumbers : public Component {
public:
    Weak<Sprite> titleSprite;
    Weak<NumberCounter> timeNumbers, strokeNumbers;
    std::string timeTitleSpriteName = "label_time", strokeTitleSpriteName = "icon_arrow";
    Weak<GameObject> timeComma;

    void SetTime(float time);
    // Shows a clear time, worked out from the time and its limit, in the same layout as SetTime.
    void SetClearTime(float time, float timeLimit);
    void SetStroke(int num);
};

// Screens that only show and hide.
class MissionFaldeGUI : public GUIBase {};
class WaitGUI : public GUIBase {};
class MessageWindowGUI : public GUIBase {};
class PoseGUI : public GUIBase {};

}  // namespace darts::course
