/*
 * Reads the design resolution from a text asset and turns the screen's size into per-axis scale
 * factors with their minimum and maximum. The asset has to be loaded before the screen is
 * followed, because the factors divide by the design size. Each later size change goes through
 * FollowScreen to SetNativeResolution, which replaces all the factors together.
 */
#include "core/app_info.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/ui_camera.h"

namespace darts {

bool AppExcelData::Load(std::string_view resource) {
    Init();
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("the settings asset \"" + std::string(resource) +
                   "\" is missing; the design resolution stays 1280 x 720");
        return false;
    }
    std::istringstream lines(*text);
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        // Everything from a # on is a comment; a line left blank by this yields no key and is
        // skipped below.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string key;
        if (!(fields >> key) || key != "BaseResolution") continue;
        float w = 0, h = 0;
        // The lower bound of 1 also keeps SetNativeResolution from dividing by zero.
        if (!(fields >> w >> h) || !std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1) {
            Log::Error("the settings asset \"" + std::string(resource) +
                       "\" has a bad BaseResolution; using 1280 x 720");
            _BaseResolution = {1280, 720};
            return false;
        }
        // Reading goes on, so the last of several valid lines wins, while a bad one further down
        // still resets the size and fails the load.
        _BaseResolution = {w, h};
        found = true;
    }
    if (!found)
        Log::Error("the settings asset \"" + std::string(resource) +
                   "\" names no BaseResolution; using 1280 x 720");
    return found;
}

void AppInfo::OnCreate() {
    // An instance that is not kept reads no asset and computes no factors.
    if (!KeepFirstInstance()) return;
    mData.Load();
    FollowScreen();
}

void AppInfo::FollowScreen() {
    // The interface camera's target is the screen in use; without one the screen itself.
    GameObject* cameraObject = GetEngine().Find("GUICamera");
    UICamera* camera = cameraObject ? cameraObject->GetComponent<UICamera>() : nullptr;
    Vec2 target;
    if (camera) {
        target = camera->TargetResolution();
    } else {
        const Input& input = GetEngine().GetInput();
        target = {float(input.ScreenWidth()), float(input.ScreenHeight())};
    }
    SetNativeResolution(target);
}

void AppInfo::SetNativeResolution(Vec2 target) {
    Vec2 base = mData.BaseResolution();
    // Written as a negated test so that NaN, which fails every comparison, is caught too. The
    // fallback makes both factors 1.
    if (!(target.x >= 1 && target.y >= 1)) {
        Log::Error("the screen reports no usable size; the design resolution is used");
        target = base;
    }
    mNativeResolution = target;
    // With a base of 1280 x 720, a 1600 x 1080 target gives sx = 1.25 and sy = 1.5, so the minimum
    // is 1.25 and the maximum 1.5.
    float sx = target.x / base.x;
    float sy = target.y / base.y;
    mResolutionScale = {sx, sy};
    mResolutionScaleMin = std::min(sx, sy);
    mResolutionScaleMax = std::max(sx, sy);
}

}  // namespace darts
