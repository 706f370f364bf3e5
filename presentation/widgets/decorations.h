#pragma once
// Self-running decorations of effect objects: a frame-by-frame sprite clip, a one-shot effect
// that removes itself when its clip ends, an alpha pulse by game time and a stepping texture
// scroll.
#include <string>
#include <vector>

#include "platform/component.h"

namespace darts {

class Sprite;

// Plays a list of sprite pictures on its object's sprite, once or on a loop.
class FrameAnimation : public Component {
public:
    std::vector<std::string> frames;
    float framesPerSecond = 12;
    bool loop = false;
    bool playOnCreate = true;

    void OnCreate() override;
    void OnUpdate() override;
    void Play();
    void Stop() { mPlaying = false; }
    bool IsPlaying() const { return mPlaying; }

private:
    void Show(int frame);
    Sprite* mSprite = nullptr;
    bool mPlaying = false;
    double mTime = 0;
    int mShown = -1;
};

// A one-shot effect: destroys its own object once targetAnimation has stopped playing.
class SimpleEffect : public Component {
public:
    Weak<FrameAnimation> targetAnimation;

    void OnCreate() override;

private:
    Sequence CheckAnimation();
};

// Pulses its sprite's alpha between 0 and 1, one cycle every 2 / AlphaRate seconds.
class SpriteAlphaSet : public Component {
public:
    float AlphaRate = 1;
    Weak<Sprite> sprite;

    void OnCreate() override;
    void OnUpdate() override;
};

// Steps the texture offset of its sprite once per physics step; the sign of a frame count is
// the direction, 0 stops that axis.
class UVScroller : public Component {
public:
    int scrollFrameU = 0;
    int scrollFrameV = 0;

    void OnCreate() override;
    void OnFixedUpdate() override;
    int NowFrameU() const { return mNowFrameU; }
    int NowFrameV() const { return mNowFrameV; }
    // The offset of one axis for frame count m at step s; advances s.
    static float Step(int m, int& s);

private:
    int mNowFrameU = 0;
    int mNowFrameV = 0;
};

}  // namespace darts
