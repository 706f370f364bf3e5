#pragma once
// How each clip is made, before levelling. One function per clip; effects are mono
// one-shots, the wind and the music are stereo loops.
#include "tools/soundgen/Track.h"

namespace darts::soundgen {

Track MakeShot();
Track MakeHit();
Track MakeMiss();
Track MakeAward();
Track MakeWinJingle();
Track MakeLoseJingle();
Track MakeDrawJingle();
Track MakeBust();
Track MakeButtonDown();
Track MakeButtonUp();
Track MakeDecide();
Track MakeCancel();
Track MakePage();
Track MakeOpen();
Track MakeClose();
Track MakeCount();
Track MakeBowDraw();
Track MakeArrowShot();
Track MakeArrowHit();
Track MakeWind();
Track MakeCourseClear();
Track MakeCourseFailure();
Track MakeTimeUp();

Track MakeMenuMusic();
Track MakeMatchMusic();
Track MakeOutdoorMusic();

}  // namespace darts::soundgen
