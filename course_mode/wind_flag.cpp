#include "course_mode/wind_flag.h"

#include <cmath>

#include "course_mode/stage_manager.h"
#include "platform/engine.h"
#include "platform/engine_impl.h"

namespace darts::course {

void WindFlag::OnUpdate() {
    GameObject* c = cloth.Get();
    // Looked up quietly: the flag also stands in scenes without a post running.
    auto* sm = GetEngine().FindComponent<StageManager>();
    if (!c) return;
    float dt = float(GetEngine().GetTime().deltaTime);
    float power = sm ? sm->NowWindPower() : 0;
    // The cloth's +x streams along the push: the shot's right turned by the wind's angle.
    float want = sm ? sm->NowWindDirect() : 0;
    float diff = std::remainder(want - mYaw, 360.0f);
    mYaw += diff * Clamp01(dt * 2.5f);
    float strength = Clamp01(power / fullPower);
    mPhase += dt * (3 + 6 * strength);
    // Calm: the cloth hangs down the pole; wind lifts it towards the horizontal.
    float droop = 75 * (1 - strength) + 6 * std::sin(mPhase * 1.3f);
    float flutter = (4 + 10 * strength) * std::sin(mPhase);
    c->GetTransform().SetLocalRotation(Quat::AngleAxis(mYaw + flutter, Vec3::Up()) *
                                       Quat::AngleAxis(-droop, Vec3::Forward()));
}

}  // namespace darts::course
