#pragma once
// One stage window of the stage choices: the stage's saved high score, its clear rank as
// stars, and a cover over a locked stage that also greys its slate.
#include <vector>

#include "core/course_info.h"
#include "menus/stage_select_types.h"
#include "platform/component.h"

namespace darts {

class NumberCounter;
class Sprite;

class CourseInfoWindow : public Component {
public:
    // Star i shows when the clear rank is above i; a missing star ends the row.
    std::vector<Weak<GameObject>> resultStarts;
    Weak<NumberCounter> highScore;
    Weak<GameObject> lockCover;
    // The slate the window is drawn on, greyed while the stage is locked (may be unset).
    Weak<Sprite> slate;
    darts::CourseInfo courseInfo;

    const darts::CourseInfo& CourseInfo() const { return courseInfo; }
    void SetCourseInfo(darts::CourseInfo info) { courseInfo = std::move(info); }

    // Fills the window from the saved record of that stage.
    void Reflection(StageSelectTypes::ClassType type, int no);
    void SetIsUnlock(bool unlock);
};

}  // namespace darts
