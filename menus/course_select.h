#pragma once
// The two stage choices of the menu. CourseSelect shows the six Black Jack stages on two pages
// of three windows; PostSelect shows the zero-one stages. Picking a stage hands its course
// list to the game state and opens the game-start window.
#include <string>
#include <vector>

#include "core/course_info.h"
#include "menus/stage_select_types.h"
#include "platform/component.h"

namespace darts {

class CourseInfoWindow;
class PostSelect;
class Sprite;

class CourseSelect : public Component {
public:
    using ClassType = StageSelectTypes::ClassType;
    using CourseType = StageSelectTypes::CourseType;

    // One course per Black Jack stage, index = stage number.
    std::vector<CourseInfo> scoreAttackInfos;
    // The windows of one page.
    std::vector<Weak<CourseInfoWindow>> windows;
    Weak<GameObject> courseWindow, courseTitle, courseBackButton;
    std::vector<Weak<Sprite>> couseMoziSprite;
    std::vector<Weak<Sprite>> couseImgSprite;
    Weak<PostSelect> postSelect;
    // Button j leads to page j.
    std::vector<Weak<GameObject>> pageButton;
    std::string moziSpriteName = "moji_sco_0";
    std::string imgSpriteName = "img_sco_0";

    void Expose(Messages& m) override;

    void Open(ClassType type, int page);
    // Hides the choice (the menu's back button and back key).
    void Close();
    bool IsOpen() const;
    void ChangePage1();
    void ChangePage2();
    void ChangePageUpdate(int page);
    void TouchStraight() { Touch(0, CourseType::Straight); }
    void TouchUpDown() { Touch(1, CourseType::UpDown); }
    void TouchSpecial() { Touch(2, CourseType::Special); }
    int NowPage() const { return mNowPage; }

private:
    void Touch(int k, CourseType course);
    int mNowPage = 0;
};

class PostSelect : public Component {
public:
    using ClassType = StageSelectTypes::ClassType;
    using CourseType = StageSelectTypes::CourseType;

    std::vector<CourseInfo> straightEasyInfos, straightNormalInfos, straightHardInfos;
    std::vector<CourseInfo> upDownEasyInfos, upDownNormalInfos, upDownHardInfos;
    std::vector<CourseInfo> specialEasyInfos, specialNormalInfos, specialHardInfos;
    // Window n shows stage n.
    std::vector<Weak<CourseInfoWindow>> windows;
    Weak<GameObject> nextPageButton, prevPageButton, pointsSelect, CourseTitle, GameStartWindow,
        highScore;

    void Expose(Messages& m) override;

    void Open();
    void Close();
    bool IsOpen() const;
    void TouchWindow0() { TouchWindow(0); }
    void TouchWindow1() { TouchWindow(1); }
    void TouchWindow2() { TouchWindow(2); }

private:
    void TouchWindow(int n);
    std::vector<CourseInfo>* Infos(CourseType course, int n);

    int mCurrentInfo = 0;
    int mCurrentPage = 0;
    int mMaxPage = 0;
    int currentStageNo = 0;
};

}  // namespace darts
