#pragma once
// A looping animation that draws the eye to a sprite: a hop up and back, a blink on and off,
// a shake, or nothing. It rests in the pose the object had when the scene started.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween/ease.h"

namespace darts {

class AttentionObject : public Component {
public:
    enum class ATTENTION_TYPE { HOP_UP = 0, ON_AND_OFF = 1, SHAKE = 2, DETACH = 3 };

    Vec3 AddHopUpMove{40, -40, 0};
    Vec3 AddHopUpScale{0.5f, 0.5f, 1};
    Vec3 AddShakeMove{40, 0, 0};
    float loopTime = 2;
    float moveRate = 1, scaleRate = 1, allRate = 1;
    ATTENTION_TYPE attentionType = ATTENTION_TYPE::HOP_UP;
    LoopType loopType = LoopType::None;
    // Counts real seconds, for prompts shown while the game is paused.
    bool useRealTime = false;

    void OnStart() override;
    void OnUpdate() override;

    void Reset();
    void Stop();
    void ReStart();
    bool StopFlg() const { return stopFlg; }
    bool SwitchFlg() const { return switchFlg; }
    int SignFlg() const { return signFlg; }

private:
    void SetRendererVisible(bool visible);

    Vec3 startPosition, startScale{1, 1, 1};
    bool switchFlg = true;
    int signFlg = 1;
    bool stopFlg = false;
    float timeCount = 0;
};

}  // namespace darts
