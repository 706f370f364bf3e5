#pragma once
// Shared set-up of the window tests: an offscreen window of a given size, or a clean skip
// when this machine cannot make a GL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/gl/png_io.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"

namespace darts::testing {

// One RGBA pixel of a picture, x and y from its top left.
struct Pixel {
    int r = 0, g = 0, b = 0;
};

inline Pixel At(const RgbaImage& img, int x, int y) {
    const uint8_t* p = img.pixels.data() + (size_t(y) * img.width + x) * 4;
    return {p[0], p[1], p[2]};
}

inline int ToByte(float v) {
    return int(v * 255.0f + 0.5f);
}

// Within two steps of 255 per channel, which covers rounding in blending and filtering.
inline ::testing::AssertionResult Near(Pixel p, float r, float g, float b, int tol = 2) {
    int R = ToByte(r), G = ToByte(g), B = ToByte(b);
    if (std::abs(p.r - R) <= tol && std::abs(p.g - G) <= tol && std::abs(p.b - B) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << "," << p.g << "," << p.b
                                         << ") is not near (" << R << "," << G << "," << B << ")";
}

class OffscreenWindow : public ::testing::Test {
protected:
    void Open(int width = 640, int height = 360) {
        WindowOptions o;
        o.offscreen = true;
        o.fast = true;
        o.width = width;
        o.height = height;
        backend = std::make_unique<SdlBackend>(o);
        std::string error;
        if (!backend->Open(error)) {
            backend.reset();
            GTEST_SKIP() << "no GL context here: " << error;
        }
        backend->Attach(engine);
        engine.SetBackend(backend.get());
        engine.SetAudioDevice(&backend->Audio());
    }
    void TearDown() override {
        if (!backend) return;
        engine.SetBackend(nullptr);
        engine.SetAudioDevice(nullptr);
        backend->Detach(engine);
    }
    // Runs one frame and returns its picture.
    const RgbaImage& Frame() {
        backend->CaptureNextFrame();
        engine.Frame(1.0 / 60);
        return backend->Captured();
    }

    Engine engine;
    std::unique_ptr<SdlBackend> backend;
};

}  // namespace darts::testing
