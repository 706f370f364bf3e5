#pragma once
// A tap-to-continue area. It ignores taps for waitTime seconds after it is shown or last
// used, grows a pop-up object while the finger is down, and on an accepted release sends
// its message by name to its receiver, plays its sound and stops its attention animation,
// which comes back once the wait is over. The back key (Escape) counts as a tap.
#include <string>

#include "platform/component.h"

namespace darts {

class AttentionObject;
class Button;

class FullScreenTouch : public Component {
public:
    Weak<AttentionObject> attentionObject;
    Weak<GameObject> popUpObj;
    float popUpScale = 0.1f;
    float popUpScaleTime = 1.0f;
    float waitTime = 2.0f;
    Weak<GameObject> Object_;  // the receiver of Message
    std::string Message;
    std::string seName;
    // Counts real seconds, for pages shown while the game is paused.
    bool useRealTime = false;
    bool backActsAsTap = true;

    void OnCreate() override;
    void OnUpdate() override;

    // The press and release of the area (its button's, or a test's).
    void Press();
    void Release();
    void ResetCount();

    float WaitCount() const { return waitCount; }
    float PopUpScaleCount() const { return popUpScaleCount; }
    bool MouseDown() const { return mouseDownFlg; }

private:
    float waitCount = 0;
    float popUpScaleCount = 0;
    bool mouseDownFlg = false;
    bool readyReported = false;
};

}  // namespace darts
