// Where mouse points and touches land in the picture, for 1:1, 2x and non-integer high-DPI
// ratios, without needing such a screen.
#include "platform/backend/gl/input_mapping.h"

#include <gtest/gtest.h>

using namespace darts;

namespace {

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST(InputMapping, WindowPointsToDrawablePixelsFromTheLowerLeft) {
    struct Case {
        const char* what;
        PixelSize window, drawable;
        int x, y;
        Vec2 want;
    };
    const Case cases[] = {
        {"1:1 top left", {640, 360}, {640, 360}, 0, 0, {0, 359}},
        {"1:1 bottom right", {640, 360}, {640, 360}, 639, 359, {639, 0}},
        // Each point covers a 2x2 patch; the game gets the patch's lower-left pixel.
        {"2x top left", {640, 360}, {1280, 720}, 0, 0, {0, 718}},
        {"2x bottom right", {640, 360}, {1280, 720}, 639, 359, {1278, 0}},
        {"2x inside", {640, 360}, {1280, 720}, 100, 50, {200, 618}},
        {"1.5x", {800, 600}, {1200, 900}, 1, 1, {1.5f, 897}},
        {"1.5x bottom right", {800, 600}, {1200, 900}, 799, 599, {1198.5f, 0}},
        // A window whose size does not divide evenly still maps inside the drawable.
        {"uneven top left", {853, 480}, {1280, 720}, 0, 0, {0, 718.5f}},
        {"uneven bottom right", {853, 480}, {1280, 720}, 852, 479, {852 * 1280.0f / 853, 0}},
    };
    for (const auto& c : cases)
        ExpectNear(WindowPointToPixels(c.x, c.y, c.window, c.drawable), c.want, c.what);
}

TEST(InputMapping, TouchesToDrawablePixelsFromTheLowerLeft) {
    struct Case {
        const char* what;
        PixelSize drawable;
        float nx, ny;
        Vec2 want;
    };
    const Case cases[] = {
        {"top left", {640, 360}, 0, 0, {0, 359}},
        {"bottom right", {640, 360}, 1, 1, {639, 0}},
        {"middle", {640, 360}, 0.5f, 0.5f, {319.5f, 179.5f}},
        {"2x top right", {1280, 720}, 1, 0, {1279, 719}},
        {"1.5x", {1200, 900}, 0.25f, 0.75f, {299.75f, 224.75f}},
        // A finger lifted outside the window is reported where it was, not at the edge.
        {"past the edges", {640, 360}, 1.25f, -0.5f, {798.75f, 538.5f}},
    };
    for (const auto& c : cases) ExpectNear(FingerToPixels(c.nx, c.ny, c.drawable), c.want, c.what);

    // X11 normalises a touch at window pixel p by (size - 1): it lands where the mouse would.
    const PixelSize size{640, 360};
    const int points[][2] = {{0, 0}, {100, 200}, {639, 359}, {320, 1}};
    for (const auto& p : points)
        ExpectNear(FingerToPixels(p[0] / 639.0f, p[1] / 359.0f, size),
                   WindowPointToPixels(p[0], p[1], size, size), "touch where the mouse is");
}

}  // namespace

TEST(InputMapping, NarrowWindowsPlayInACentred4By3Band) {
    struct Case {
        PixelSize drawable;
        PixelBand want;
        const char* what;
    } cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}, "16:9 is used whole"},
        {{1024, 768}, {0, 0, 1024, 768}, "exactly 4:3 is used whole"},
        {{2560, 1080}, {0, 0, 2560, 1080}, "wider than 16:9 is used whole"},
        {{720, 1280}, {0, 370, 720, 540}, "a phone held upright"},
        {{1000, 1000}, {0, 125, 1000, 750}, "a square window"},
        {{1, 1000}, {0, 499, 1, 1}, "a sliver keeps a pixel"},
    };
    for (const Case& c : cases) {
        PixelBand b = PlayBand(c.drawable);
        EXPECT_EQ(b.x, c.want.x) << c.what;
        EXPECT_EQ(b.y, c.want.y) << c.what;
        EXPECT_EQ(b.width, c.want.width) << c.what;
        EXPECT_EQ(b.height, c.want.height) << c.what;
    }
}
