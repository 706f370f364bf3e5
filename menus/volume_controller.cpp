/*
 * Turns touches on a slider into a volume from 0 to 1. OnStart hooks the button and sets the
 * scale, and each press or repeat then goes through SetVolumeFromPosition, which moves bar and
 * knob with Place and passes the value on with SetTargetVolume.
 */
#include "menus/volume_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"
#include "presentation/widgets/number_counter.h"

namespace darts {

void VolumeController::OnStart() {
    Button* b = button.Get();
    if (!b) b = Object().GetComponent<Button>();
    if (b) {
        // Hooked before the camera is looked up, but presses do nothing without one:
        // SetVolumeFromPosition ignores touches until mStarted is set.
        b->OnPress([this] { ButtonDownController(); }, this);
        b->OnRepeat([this] { ButtonAutoFireController(); }, this);
    }
    GameObject* cam = GetEngine().Find("GUICamera");
    UICamera* camera = cam ? cam->GetComponent<UICamera>() : nullptr;
    if (!camera) {
        Log::Error("VolumeController: there is no GUICamera; the slider cannot start");
        return;
    }
    // The slider is drawn at the scale the window's layout takes: the design fitted into the
    // screen. On a screen wider than the design that is the height's factor, not the width's,
    // and the knob must stay on the track that is drawn.
    const Vec2 target = camera->TargetResolution(), native = camera->NativeResolution();
    float sx = native.x > 0 ? target.x / native.x : 1, sy = native.y > 0 ? target.y / native.y : 1;
    // The smaller factor is the fit: a 2400 x 1080 target over a 1920 x 1080 native size gives
    // 1.25 and 1, so the scale is 1.
    mResolutionScale = std::min(sx, sy);
    if (!(mResolutionScale > 0)) mResolutionScale = 1;
    mStarted = true;
    Game* game = Game::Instance();
    if (!game) return;
    SetVolume(volumeType == VolumeType::SE ? game->SEVolume() : game->BGMVolume());
}

void VolumeController::Expose(Messages& m) {
    m.Add("ButtonDownController", &VolumeController::ButtonDownController);
    m.Add("ButtonAutoFireController", &VolumeController::ButtonAutoFireController);
}

// With a track from -200 to 200, v = 0.25 puts the knob at 400 * 0.25 - 200 = -100.
void VolumeController::Place(float v) {
    const float l = MinPosX(), r = MaxPosX();
    if (Sprite* bar = barSprite.Get()) {
        Vec3 s = bar->Scale();
        bar->SetScale({MaxBarScale() * v, s.y, s.z});
    }
    if (GameObject* knob = cursorSprite.Get()) {
        Vec3 p = knob->GetTransform().LocalPosition();
        p.x = std::fabs(r - l) * v + l;
        knob->GetTransform().SetLocalPosition(p);
    }
}

void VolumeController::SetVolume(float volume) {
    Place(volume);
    SetTargetVolume(volume);
}

void VolumeController::SetVolumeFromPosition(float posX) {
    if (!mStarted) return;
    const float width = float(GetEngine().GetInput().ScreenWidth());
    // Moves the origin to the screen centre before comparing with the track ends: on a 1000 wide
    // screen a touch at 600 becomes 100, and on a track from -200 to 200 that is 300 / 400 = 0.75.
    const float x = posX - width * 0.5f;
    const float l = MinPosX(), r = MaxPosX();
    float v = 0;
    if (x > r)
        v = 1;
    else if (x < l)
        v = 0;
    else
        v = (x - l) / std::fabs(r - l);
    Place(v);
    SetTargetVolume(v);
}

void VolumeController::SetTargetVolume(float volume) {
    Game* game = Game::Instance();
    SoundManager* sound = SoundManager::Instance();
    if (volumeType == VolumeType::BGM) {
        if (game) game->SetBGMVolume(volume);
        if (sound) sound->SetBGMVolume(volume);
    } else {
        if (game) game->SetSEVolume(volume);
        if (sound) sound->SetSEVolume(volume);
    }
    if (NumberCounter* counter = percentCounter.Get(); counter && game) {
        // Read back from Game, so the counter shows the value held there, rounded: 0.426 shows as
        // 43.
        float saved = volumeType == VolumeType::BGM ? game->BGMVolume() : game->SEVolume();
        counter->SetNum(int(std::lround(saved * 100)));
    }
}

void VolumeController::ButtonDownController() {
    SetVolumeFromPosition(Game::GetTouchPosition().x);
}

// Reads the touch afresh on each repeat, so the knob follows a held finger.
void VolumeController::ButtonAutoFireController() {
    SetVolumeFromPosition(Game::GetTouchPosition().x);
}

}  // namespace darts
