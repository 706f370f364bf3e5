#pragma once
// The headless backend: no window, no sound card. Input comes from a script (or nothing),
// the screen has a fixed size, and nothing is drawn. Tests, CI and simulation run on it.
#include <memory>

#include "platform/backend.h"

namespace darts {

class ScriptPlayer;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int screenWidth = 1280, int screenHeight = 720);
    ~HeadlessBackend() override;
    void SetScript(ScriptPlayer* script) { script_ = script; }
    void PollInput(Engine& engine, Input& input) override;
    // The screen the next frames report, as a resized window would.
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    int width_, height_;
    ScriptPlayer* script_ = nullptr;
};

}  // namespace darts
