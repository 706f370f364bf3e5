// The course mode's small rules, case by case.
#include "course_mode/course_rules.h"

#include <gtest/gtest.h>

#include <array>

#include "course_mode/course_table.h"

using namespace darts;
using namespace darts::course;

TEST(CourseRules, WindIsChosenByRunningPercent) {
    struct Case {
        std::vector<int> percents;
        int draw, want;
    } cases[] = {
        {{50, 30, 20}, 0, 0},
        {{50, 30, 20}, 50, 0},
        {{50, 30, 20}, 51, 1},
        {{50, 30, 20}, 80, 1},
        {{50, 30, 20}, 81, 2},
        {{50, 30, 20}, 99, 2},
        // Percents that add up to 60: a draw beyond them falls back on the first pattern.
        {{40, 20}, 60, 1},
        {{40, 20}, 61, 0},
        {{40, 20}, 99, 0},
        {{}, 10, -1},
    };
    for (const Case& c : cases) {
        std::vector<CourseInfo::WindData> w;
        for (int p : c.percents) w.push_back({0, p, 1});
        EXPECT_EQ(ChooseWindIndex(w, c.draw), c.want) << "draw " << c.draw;
    }
}

TEST(CourseRules, RingsRunFromOneAtTheEdgeToTenInTheMiddle) {
    const float w = 1.22f;
    struct Case {
        float distance;  // from the face's centre, in face widths
        int ring;
    } cases[] = {
        {0.0f, 10},  // the exact centre is the middle ring, not an eleventh
        {0.04f, 10}, {0.05f, 10}, {0.06f, 9}, {0.26f, 5},
        {0.49f, 1},  {0.5f, 1},   {0.51f, 0},  // beside the round face (a box corner)
        {0.7f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RingOf(2 * c.distance * w, w), c.ring) << c.distance;
    EXPECT_EQ(RingOf(0, 0), 0);
}

TEST(CourseRules, LimitDigitsAndWindArrow) {
    EXPECT_EQ(LimitTimeDigits(125.7f), 205);
    EXPECT_EQ(LimitTimeDigits(59.99f), 59);
    EXPECT_EQ(LimitTimeDigits(60), 100);
    EXPECT_EQ(LimitTimeDigits(-3), 0);
    EXPECT_EQ(ClearTimeDigits(30, 125.7f), 136);
    struct Case {
        float degrees;
        int sprite;
    } arrows[] = {{0, 0}, {44.9f, 0}, {45, 1}, {100, 2}, {359, 7}, {360, 0}, {-90, 6}};
    for (const Case& c : arrows) EXPECT_EQ(WindArrowIndex(c.degrees), c.sprite) << c.degrees;
}

TEST(CourseRules, AnArrowLeavesTheCoursePastTheTargets) {
    struct Case {
        float d;
        bool inView, out;
    } cases[] = {
        {40, true, false},      // between the nearest (30) and the farthest (50), heading at one
        {40, false, true},      // past the nearest and heading at none
        {30.5f, false, false},  // within the margin of the nearest
        {51.5f, true, true},    // past the farthest by more than the margin
        {50.5f, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCourseOut(c.d, 50, 30, 1, c.inView), c.out) << c.d << " " << c.inView;
}

TEST(CourseRules, DrawnBowNarrowsTheView) {
    EXPECT_FLOAT_EQ(DrawFieldOfView(0, 30), 40);
    EXPECT_FLOAT_EQ(DrawFieldOfView(0.5f, 30), 25);
    EXPECT_FLOAT_EQ(DrawFieldOfView(1, 30), 10);
}

TEST(CourseTable, ParsesCoursesAndSkipsBadLines) {
    CourseTable t = CourseTable::Parse(
        "target early 0 10\n"
        "course A Standard 1 30 38 46 1\n"
        "post APost1 30 Arrow 3\n"
        "wind 0 50 1\n"
        "rule Random 2\n"
        "target t1 -2 30 medium x2 move 3 0 0 4\n"
        "target t2 2 30 sideways\n"
        "post APost2 40 Time 0\n"
        "post APost3 40 Time 25\n"
        "rule Sometimes\n"
        "course B Quick 0 1 2 3 4\n");
    ASSERT_EQ(t.Courses().size(), 1u);
    const CourseData& a = t.Courses()[0];
    ASSERT_EQ(a.posts.size(), 2u);  // the post with no time left out
    const PostData& p = a.posts[0];
    EXPECT_EQ(p.info.classType, StageSelectTypes::ClassType::Standard);
    EXPECT_EQ(p.info.stageNo, 1);
    EXPECT_EQ(p.info.clearNum, 30);
    EXPECT_EQ(p.info.limitType, StageSelectTypes::LimitType::Arrow);
    EXPECT_EQ(p.rule, "Random");
    EXPECT_EQ(p.randomNum, 2);
    ASSERT_EQ(p.targets.size(), 1u);  // the target with an unknown word left out
    EXPECT_EQ(p.targets[0].group, 1);
    EXPECT_FLOAT_EQ(p.targets[0].magnification, 2);
    EXPECT_FLOAT_EQ(p.targets[0].moveTo.x, 3);
    EXPECT_EQ(a.posts[1].rule, "None");  // an unknown rule keeps the default
    int post = -1;
    EXPECT_EQ(t.FindPost("APost3", &post), &a);
    EXPECT_EQ(post, 1);
}

TEST(CourseTable, TheShippedCoursesHaveEveryKindOfPost) {
    CourseTable t = CourseTable::Load();
    bool sawRule[4] = {}, sawTime = false, sawArrow = false, sawWind = false, sawMove = false;
    int classes[2] = {};
    ASSERT_NE(t.FindPost("ArrowTest"), nullptr);
    for (const CourseData& c : t.Courses()) {
        if (c.posts.size() >= 2) ++classes[int(c.posts[0].info.classType)];
        for (const PostData& p : c.posts) {
            for (int i = 0; i < 4; ++i)
                sawRule[i] |=
                    p.rule == std::string(std::array{"None", "Oder", "Random", "Time"}[i]);
            sawTime |= p.info.limitType == StageSelectTypes::LimitType::Time;
            sawArrow |= p.info.limitType == StageSelectTypes::LimitType::Arrow;
            sawWind |= !p.info.windData.empty();
            for (const TargetData& s : p.targets) sawMove |= s.moveTo.SqrLength() > 0;
        }
    }
    EXPECT_TRUE(sawRule[1] && sawRule[2] && sawRule[3]);
    EXPECT_TRUE(sawTime && sawArrow && sawWind && sawMove);
    EXPECT_GE(classes[0], 1);
    EXPECT_GE(classes[1], 1);
}
