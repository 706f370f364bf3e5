#include "platform/backend/headless/headless_backend.h"

#include "platform/engine.h"
#include "platform/script.h"

namespace darts {

HeadlessBackend::HeadlessBackend(int w, int h) : width_(w), height_(h) {}
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::PollInput(Engine& engine, Input& input) {
    input.SetScreenSize(width_, height_);
    if (script_) {
        script_->Feed(engine, input);
        // A script's resize is the screen from then on, as a window resized by hand would be.
        width_ = input.ScreenWidth();
        height_ = input.ScreenHeight();
    }
}

}  // namespace darts
