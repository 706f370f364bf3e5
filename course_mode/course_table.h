#pragma once
// The courses of the bow mode as a designer writes them in assets/courses.txt: each course
// with its class, stage number, clear score and star thresholds, and its posts with their
// limit, wind patterns, raising rule and targets.
#include <string>
#include <string_view>
#include <vector>

#include "core/course_info.h"
#include "platform/math.h"

namespace darts::course {

struct TargetData {
    std::string name;
    float x = 0, z = 30;  // metres right of and ahead of the archer
    float magnification = 1;
    int group = 0;  // 0 near, 1 medium, 2 distant (the timed waves)
    Vec3 moveTo;    // a sliding hinge: offset of one pass, zero for none
    float moveTime = 1;
};

struct PostData {
    CourseInfo info;
    // "None", "Oder", "Random" or "Time", as MapObjectManager names them.
    std::string rule = "None";
    bool loop = false;
    int randomNum = 1;
    float timePunctuation = 10;
    std::vector<TargetData> targets;
};

struct CourseData {
    std::string name;
    std::vector<PostData> posts;
    // The course records the game state is handed, one per post.
    std::vector<CourseInfo> Infos() const;
};

class CourseTable {
public:
    static constexpr const char* Resource = "courses.txt";
    // Bad lines are logged and skipped; what is left still plays.
    static CourseTable Parse(std::string_view text);
    static CourseTable Load(std::string_view resource = Resource);
    // The loaded table of this process (read once).
    static const CourseTable& Shared();

    const std::vector<CourseData>& Courses() const { return courses_; }
    // The course and post index of a post's scene, or null.
    const CourseData* FindPost(std::string_view scene, int* postIndex = nullptr) const;
    const PostData* Post(std::string_view scene) const;

private:
    std::vector<CourseData> courses_;
};

}  // namespace darts::course
