/*
 * Turns the course text into courses, posts and the posts' wind, rule and target settings, one row
 * per line. Row order carries the structure: a post joins the latest course, and wind, rule and
 * target rows join the latest post. A row that can't be used is logged with its line number and
 * adds no entry. Load feeds Parse from a resource, Shared keeps one loaded table, and FindPost and
 * Post look posts up by scene name.
 */
#include "course_mode/course_table.h"

#include <sstream>

#include "platform/log.h"
#include "platform/resources.h"

namespace darts::course {

namespace {

using ClassType = StageSelectTypes::ClassType;
using LimitType = StageSelectTypes::LimitType;

void Bad(int lineNo, const std::string& line, const char* why) {
    Log::Error("CourseTable: line " + std::to_string(lineNo) + " " + why + ": " + line);
}

}  // namespace

// Copies in post order, so the index FindPost reports also fits this list.
std::vector<CourseInfo> CourseData::Infos() const {
    std::vector<CourseInfo> out;
    for (const PostData& p : posts) out.push_back(p.info);
    return out;
}

CourseTable CourseTable::Parse(std::string_view text) {
    CourseTable table;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    // A course's own settings, copied into each of its posts.
    ClassType cls = ClassType::Standard;
    int stage = 0, clearNum = 0;
    std::array<int32_t, 3> stars{};
    while (std::getline(in, line)) {
        ++lineNo;
        size_t first = line.find_first_not_of(" \t\r");
        // "\r" counts as blank, so empty lines of a file with Windows line ends are skipped too.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream w(line);
        std::string key;
        w >> key;
        if (key == "course") {
            CourseData c;
            std::string klass;
            if (!(w >> c.name >> klass >> stage >> clearNum >> stars[0] >> stars[1] >> stars[2]) ||
                (klass != "Standard" && klass != "ScoreAttack")) {
                Bad(lineNo, line, "is not a course row");
                continue;
            }
            cls = klass == "Standard" ? ClassType::Standard : ClassType::ScoreAttack;
            table.courses_.push_back(std::move(c));
            continue;
        }
        if (table.courses_.empty()) {
            Bad(lineNo, line, "comes before any course");
            continue;
        }
        CourseData& course = table.courses_.back();
        if (key == "post") {
            PostData p;
            std::string limit;
            if (!(w >> p.info.sceneName >> p.info.distance >> limit >> p.info.limitNum) ||
                (limit != "Time" && limit != "Arrow") || !(p.info.limitNum > 0)) {
                Bad(lineNo, line, "is not a post row");
                continue;
            }
            // Scene names are unique across the courses, because lookups go by scene alone and
            // stop at the first match; a second post of that name could not be reached.
            if (table.FindPost(p.info.sceneName)) {
                Bad(lineNo, line, "names a scene that is already a post");
                continue;
            }
            p.info.limitType = limit == "Time" ? LimitType::Time : LimitType::Arrow;
            p.info.clearNum = clearNum;
            p.info.resultStarInfo = stars;
            p.info.classType = cls;
            p.info.stageNo = stage;
            // Built from the course name, so the posts of one course share their leaderboard ids.
            p.info.leaderBoardID_iPhone = "darts.course." + course.name;
            p.info.leaderBoardID_android = "CgkIdartscourse_" + course.name;
            course.posts.push_back(std::move(p));
            continue;
        }
        if (course.posts.empty()) {
            Bad(lineNo, line, "comes before any post");
            continue;
        }
        PostData& post = course.posts.back();
        if (key == "wind") {
            CourseInfo::WindData wd;
            // The percents need not add up to 100: with 30 and 40, a draw of 80 reaches neither
            // sum and ChooseWindIndex falls back to the first pattern.
            if (!(w >> wd.angle >> wd.percent >> wd.power) || wd.percent < 0) {
                Bad(lineNo, line, "is not a wind row");
                continue;
            }
            post.info.windData.push_back(wd);
        } else if (key == "rule") {
            std::string rule, arg;
            w >> rule >> arg;
            if (rule == "Oder") {
                post.loop = arg == "loop";
            } else if (rule == "Random") {
                // A missing or unreadable count reads as 0 and is raised to 1, so plain "rule
                // Random" keeps one target up.
                post.randomNum = std::max(1, std::atoi(arg.c_str()));
            } else if (rule == "Time") {
                // Without a number the post keeps its default interval of 10.
                if (!arg.empty()) post.timePunctuation = float(std::atof(arg.c_str()));
            } else if (rule != "None") {
                Bad(lineNo, line, "names no raising rule");
                continue;
            }
            // Reached with a known rule word only; an unknown one leaves the post's earlier rule
            // in place.
            post.rule = rule;
        } else if (key == "target") {
            TargetData t;
            std::string word;
            if (!(w >> t.name >> t.x >> t.z)) {
                Bad(lineNo, line, "is not a target row");
                continue;
            }
            bool ok = true;
            // Optional settings may come in any order, and a repeated one overrides the earlier.
            // "medium x2 move 3 0 0 1.5" sets group 1, magnification 2 and a slide of 3 along x
            // taking 1.5.
            while (ok && w >> word) {
                if (word == "near" || word == "medium" || word == "distant") {
                    t.group = word == "near" ? 0 : (word == "medium" ? 1 : 2);
                } else if (word == "x2" || word == "x3") {
                    t.magnification = float(word[1] - '0');
                } else if (word == "move") {
                    ok = bool(w >> t.moveTo.x >> t.moveTo.y >> t.moveTo.z >> t.moveTime) &&
                         t.moveTime > 0;
                } else {
                    ok = false;
                }
            }
            // One bad setting drops the whole target, so no half-read target gets into the post.
            if (!ok) {
                Bad(lineNo, line, "has a target setting it does not know");
                continue;
            }
            post.targets.push_back(std::move(t));
        } else {
            Bad(lineNo, line, "starts with an unknown word");
        }
    }
    return table;
}

CourseTable CourseTable::Load(std::string_view resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("CourseTable: no course table " + std::string(resource) + "; no courses");
        return {};
    }
    return Parse(*text);
}

// Loaded on the first call and constant from then on, so pointers that FindPost and Post return
// from this table stay good while the process runs. Pointers into another table last only as long
// as that table.
const CourseTable& CourseTable::Shared() {
    static const CourseTable table = Load();
    return table;
}

// postIndex is written on a match only; otherwise the caller's value is left as it was.
const CourseData* CourseTable::FindPost(std::string_view scene, int* postIndex) const {
    for (const CourseData& c : courses_) {
        for (size_t i = 0; i < c.posts.size(); ++i) {
            if (c.posts[i].info.sceneName == scene) {
                if (postIndex) *postIndex = int(i);
                return &c;
            }
        }
    }
    return nullptr;
}

const PostData* CourseTable::Post(std::string_view scene) const {
    int i = 0;
    const CourseData* c = FindPost(scene, &i);
    return c ? &c->posts[size_t(i)] : nullptr;
}

}  // namespace darts::course
