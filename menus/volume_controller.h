#pragma once
// One horizontal volume slider of the options window (music or effects). Touching or dragging
// on it sets the volume at once, in the sound player and in the save data.
#include "platform/component.h"

namespace darts {

class Button;
class NumberCounter;
class Sprite;

class VolumeController : public Component {
public:
    enum class VolumeType { BGM = 0, SE = 1 };

    VolumeType volumeType = VolumeType::BGM;
    // The slider's ends and the fill's full scale, in design units from the screen's centre.
    float minPosX = -200;
    float maxPosX = 200;
    float maxBarScale = 25;
    Weak<Sprite> barSprite;
    Weak<GameObject> cursorSprite;
    // The slider's button; the one on this object when unset.
    Weak<Button> button;
    // Shows the saved percentage beside the slider (may be unset).
    Weak<NumberCounter> percentCounter;

    void OnStart() override;
    void Expose(Messages& m) override;

    float MinPosX() const { return minPosX * mResolutionScale; }
    float MaxPosX() const { return maxPosX * mResolutionScale; }
    float MaxBarScale() const { return maxBarScale * mResolutionScale; }
    float ResolutionScale() const { return mResolutionScale; }

    void SetVolume(float volume);
    // A touch x in screen pixels to a volume.
    void SetVolumeFromPosition(float posX);
    void SetTargetVolume(float volume);
    void ButtonDownController();
    void ButtonAutoFireController();

private:
    void Place(float volume);
    float mResolutionScale = 1;
    bool mStarted = false;
};

}  // namespace darts
