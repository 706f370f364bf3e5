#pragma once
// The course mode's small rules, kept apart from the objects that use them: the wind drawn
// for a shot, the ring of a hit, the limit digits, the wind arrow, and when a flying arrow
// has left the course.
#include <vector>

#include "core/course_info.h"

namespace darts::course {

// The pattern a draw of 0..99 picks: the first whose running sum of percents reaches the draw,
// or the first when none does; -1 for no patterns.
int ChooseWindIndex(const std::vector<CourseInfo::WindData>& patterns, int draw);

// The ring 0..10 of a hit m (twice the distance from the face's centre) on a face w wide:
// ten rings of equal width, 1 at the edge, 10 in the middle; 0 off the face. The exact centre
// is the middle ring too (the plain formula would make it an 11th).
int RingOf(float m, float w);

// Minutes and seconds of t as one number for four digits (125.7 s shows 205).
int LimitTimeDigits(float seconds);
// The same for the time that was left: limit - t, plus one.
int ClearTimeDigits(float seconds, float limit);

// The wind arrow of a direction in degrees: one of eight, 0..7.
int WindArrowIndex(float degrees);

// Whether an arrow d ahead of the archer has left the course: past the farthest target by more
// than the margin, or past the nearest one and heading at no target.
bool IsCourseOut(float d, float mostFar, float mostNear, float margin, bool targetInView);

// Field of view of the player camera for a draw fraction 0..1 (40 at rest).
float DrawFieldOfView(float drawFraction, float fildeView);

}  // namespace darts::course
