#pragma once
// The app's settings asset and the persistent holder of the screen's scale factors: how much
// wider and higher the screen in use is than the design resolution the 2D screens were drawn for.
#include <string_view>

#include "core/singleton.h"
#include "platform/math.h"

namespace darts {

// Base of the app's settings assets.
class BaseExcelData {
public:
    virtual ~BaseExcelData() = default;
    virtual void Init() {}
};

// The settings asset "AppInfo": the design resolution (its other fields belong to the
// advertising side and are not read here).
class AppExcelData : public BaseExcelData {
public:
    static constexpr const char* ResourceName = "AppInfo";
    Vec2 _BaseResolution{1280, 720};
    Vec2 BaseResolution() const { return _BaseResolution; }
    // Reads "BaseResolution <width> <height>" from the asset; a missing asset or bad values
    // are logged and the design resolution stays 1280 x 720.
    bool Load(std::string_view resource = ResourceName);
};

class AppInfo : public Singleton<AppInfo> {
public:
    void OnCreate() override;
    void OnScreenSizeChanged() override { FollowScreen(); }

    Vec2 BaseResolution() const { return mData.BaseResolution(); }
    Vec2 NativeResolution() const { return mNativeResolution; }
    Vec2 ResolutionScale() const { return mResolutionScale; }
    float ResolutionScaleMin() const { return mResolutionScaleMin; }
    float ResolutionScaleMax() const { return mResolutionScaleMax; }

    // Recomputes the factors for a screen of that size (the interface camera's target).
    void SetNativeResolution(Vec2 target);
    // Takes the factors from the screen now in use (the interface camera's target, else the
    // screen); the screen-scaling components ask for it before they follow a size change.
    void FollowScreen();

private:
    AppExcelData mData;
    Vec2 mNativeResolution{1280, 720};
    Vec2 mResolutionScale{1, 1};
    float mResolutionScaleMin = 1;
    float mResolutionScaleMax = 1;
};

}  // namespace darts
