// Whole courses played headless by a scripted archer through the real pad: the posts, their
// results, the course's stars and the saved best result.
#include <map>

#include "course_fixture.h"

using namespace darts;
using namespace darts::course;
using namespace darts::test;

namespace {

double Time(const std::string& line) {
    return std::stod(EventField(line, "t"));
}

// The first event of a type whose field has a value, or "".
std::string First(const CourseFixture& f, const std::string& type, const std::string& key,
                  const std::string& value) {
    for (const std::string& l : f.Lines(type))
        if (EventString(l, key) == value) return l;
    return "";
}

NumberCounter* CounterNamed(Engine& e, const std::string& path) {
    GameObject* o = e.Find(path);
    return o ? o->GetComponent<NumberCounter>() : nullptr;
}

}  // namespace

TEST(CoursePlay, StandardCourseOfTwoPostsInTheWind) {
    CourseFixture f;
    // Post 1 raises left, middle, right in turn; post 2 keeps two of three up, two sliding.
    f.Start("MeadowPost1",
            "tap HelpOK\n"
            "bow-shoot active\n"
            "wait-event archer state=Wait\n"
            "bow-shoot active 0.15 0\n"
            "wait-event archer state=Wait\n"
            "bow-shoot active 0 0.3\n"
            "wait-event ui screen=PostResult\n");
    ASSERT_TRUE(f.Play(60)) << f.Where();
    auto hits = f.Lines("hit");
    ASSERT_EQ(hits.size(), 3u);
    const char* order[] = {"left", "middle", "right"};
    int points[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(EventString(hits[size_t(i)], "target"), order[i]);
        points[i] = std::stoi(EventField(hits[size_t(i)], "points"));
        EXPECT_GT(points[i], 0);
    }
    // The post's result shows each shot and their sum.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CourseFixture::Shown(CounterNamed(
                      f.engine, "CourseGUI/ResultGUI/postResult/throwScore" + std::to_string(i))),
                  std::to_string(points[i]));
    int post1 = points[0] + points[1] + points[2];
    EXPECT_EQ(
        CourseFixture::Shown(CounterNamed(f.engine, "CourseGUI/ResultGUI/postResult/postSumScore")),
        std::to_string(post1));
    auto posts = f.Lines("post");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(EventField(posts[0], "last"), "false");

    f.Continue(
        "tap ResultNext\n"
        "wait-scene MeadowPost2\n"
        "bow-shoot active 0 -2.2\n"  // below the face, into the grass
        "wait-event archer state=Wait\n"
        "bow-shoot active\n"
        "wait-event archer state=Wait\n"
        "bow-shoot active\n"
        "wait-event ui screen=ResultOK\n");
    ASSERT_TRUE(f.Play(60)) << f.Where();
    hits = f.Lines("hit");
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_EQ(EventField(hits[3], "miss"), "true");
    EXPECT_EQ(EventField(hits[3], "points"), "0");
    int post2 = std::stoi(EventField(hits[4], "points")) + std::stoi(EventField(hits[5], "points"));
    // Every shot of the second post had wind; a sliding target was among those hit or aimed at.
    auto shots = f.Lines("shot");
    ASSERT_EQ(shots.size(), 6u);
    for (size_t i = 3; i < 6; ++i) EXPECT_NE(EventField(shots[i], "wind"), "0") << shots[i];
    posts = f.Lines("post");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(EventField(posts[1], "last"), "true");
    EXPECT_EQ(EventField(posts[1], "sum"), std::to_string(post1 + post2));
    EXPECT_EQ(EventField(posts[1], "score"), std::to_string(post2));

    auto course = f.Lines("course");
    ASSERT_EQ(course.size(), 1u);
    EXPECT_EQ(EventField(course[0], "sum"), std::to_string(post1 + post2));
    EXPECT_EQ(EventField(course[0], "record"), "true");
    int stars = std::stoi(EventField(course[0], "stars"));
    bool cleared = EventField(posts[1], "cleared") == "true";
    EXPECT_EQ(stars > 0, cleared);
    // The course's result shows the sum, and as many gold stars as it earned.
    EXPECT_EQ(CourseFixture::Shown(
                  CounterNamed(f.engine, "CourseGUI/ResultGUI/ResultStandard/courseSumScore")),
              std::to_string(post1 + post2));
    int gold = 0;
    for (int i = 0; i < 3; ++i) gold += f.Active("star_" + std::to_string(i)) != nullptr;
    EXPECT_EQ(gold, stars);
    EXPECT_EQ(f.File("course.dat"),
              "Meadow " + std::to_string(stars) + " " + std::to_string(post1 + post2) + "\n");

    f.Continue("tap ResultOK\nwait-scene " + std::string(cleared ? "StageSelect" : "MeadowPost2") +
               "\n");
    if (cleared) {
        ASSERT_TRUE(f.Play(10)) << f.Where();
        EXPECT_TRUE(f.Logged("END Clear"));
    }
}

TEST(CoursePlay, ScoreAttackCourseAgainstTheClock) {
    CourseFixture f;
    // A better result is already saved: it stays, and other courses' lines are kept.
    f.Write("course.dat", "ArrowTest 3 30\nRidge 3 999\nbroken line\n");
    std::string shots;
    for (int i = 0; i < 7; ++i) shots += "bow-shoot active\nwait-event archer state=Wait\n";
    f.Start("RidgePost1", "tap HelpOK\n" + shots + "wait-event ui screen=PostResult\n");
    ASSERT_TRUE(f.Play(80)) << f.Where();
    // The waves: the near targets first, then the medium ones; each falls after two hits.
    auto hits = f.Lines("hit");
    ASSERT_GE(hits.size(), 6u);
    EXPECT_EQ(EventString(hits[0], "target").rfind("near", 0), 0u);
    EXPECT_EQ(EventString(hits[0], "target"), EventString(hits[1], "target"));
    EXPECT_EQ(EventString(hits[2], "target").rfind("medium", 0), 0u);
    bool distantDouble = false;
    for (const std::string& h : hits)
        distantDouble |=
            EventString(h, "target").rfind("distant", 0) == 0 && EventField(h, "points") == "20";
    EXPECT_TRUE(distantDouble);  // a distant target counts twice
    EXPECT_NE(First(f, "sound", "name", "TimeUp"), "");
    auto posts = f.Lines("post");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(EventField(posts[0], "last"), "false");
    size_t firstPostHits = hits.size();

    shots.clear();
    for (int i = 0; i < 4; ++i) shots += "bow-shoot active\nwait-event archer state=Wait\n";
    f.Continue("tap ResultNext\nwait-scene RidgePost2\n" + shots +
               "wait-event ui screen=ResultOK\n");
    ASSERT_TRUE(f.Play(80)) << f.Where();
    hits = f.Lines("hit");
    EXPECT_GT(hits.size(), firstPostHits);
    posts = f.Lines("post");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(EventField(posts[1], "last"), "true");
    auto course = f.Lines("course");
    ASSERT_EQ(course.size(), 1u);
    EXPECT_EQ(EventField(course[0], "sum"), EventField(posts[1], "sum"));
    EXPECT_EQ(EventField(course[0], "record"), "false");
    EXPECT_EQ(EventField(course[0], "high"), "999");
    EXPECT_FALSE(f.Active("record"));
    EXPECT_EQ(f.File("course.dat"), "ArrowTest 3 30\nRidge 3 999\n");
    // Accuracy as the screen shows it: arrows on a target per arrow shot, in percent.
    int onTarget = 0;
    for (const std::string& h : hits) onTarget += EventField(h, "miss") == "false";
    int shotCount = int(f.Lines("shot").size());
    EXPECT_EQ(CourseFixture::Shown(
                  CounterNamed(f.engine, "CourseGUI/ResultGUI/ResultScoreAttack/dexterity")),
              std::to_string(onTarget * 100 / shotCount));
}

TEST(CoursePlay, StarsComeHalfASecondApartAndThenTheOKButton) {
    struct Case {
        const char* shots;  // three shots at the practice target
        int stars;
        double okAfter;  // seconds from the course result to its OK button
    } cases[] = {
        {"bow-shoot target 0 -2.2\n", 0, 1.0},  // all into the grass: not cleared
        {"bow-shoot target\n", 3, 2.5},         // all in the gold
    };
    for (const Case& c : cases) {
        CourseFixture f;
        std::string s = "tap HelpOK\n";
        for (int i = 0; i < 3; ++i) s += std::string(c.shots) + "wait-event archer state=Wait\n";
        f.Start("ArrowTest", s + "wait-event ui screen=ResultOK\n");
        ASSERT_TRUE(f.Play(60)) << f.Where();
        auto course = f.Lines("course");
        ASSERT_EQ(course.size(), 1u);
        EXPECT_EQ(EventField(course[0], "stars"), std::to_string(c.stars));
        std::string open = First(f, "ui", "screen", "CourseResult");
        std::string ok = First(f, "ui", "screen", "ResultOK");
        ASSERT_FALSE(open.empty());
        EXPECT_NEAR(Time(ok) - Time(open), c.okAfter, 1.5 * CourseFixture::DT) << c.stars;
        if (c.stars == 0) {
            // A course not cleared offers another go.
            f.Continue("tap ResultOK\ntap FailRetry\nwait-scene ArrowTest\n");
            ASSERT_TRUE(f.Play(10)) << f.Where();
            EXPECT_TRUE(f.Logged("END Falde"));
            EXPECT_EQ(Game::Instance()->SumScore(), 0);
        }
    }
}
