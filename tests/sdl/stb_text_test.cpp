// The browser draws text with stb_truetype from the same cut faces the desktop opens with
// SDL_ttf: the two must agree on sizes, or a line that fits its window on one wraps on the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend/sdl/sdl_text.h"
#include "platform/backend/web/web_text.h"

namespace darts {
namespace {

namespace fs = std::filesystem;

std::string FontFolder() {
    const char* assets = std::getenv("DARTS_ASSETS");
    return (fs::path(assets && *assets ? assets : "assets") / "Fonts").string();
}

// Columns of a picture that hold any ink, as [first, last]; {-1, -1} when blank.
std::pair<int, int> InkColumns(const RgbaImage& img) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width; ++x)
        for (int y = 0; y < img.height; ++y)
            if (img.pixels[(size_t(y) * img.width + x) * 4 + 3] > 64) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(StbText, MeasuresAndLinesAgreeWithTheDesktopText) {
    if (!DARTS_FONTS_CUT) GTEST_SKIP() << "this build cuts no faces (fonttools is missing)";
    SdlTextRasterizer desktop(FontFolder());
    ASSERT_TRUE(desktop.Open());
    StbTextRasterizer web;
    ASSERT_TRUE(web.Open(FontFolder()));
    const char* lines[] = {"START", "Zero-one: count down to 0.", "ログインしますか？",
                           "301 ダーツ Bull!", "チュートリアル"};
    for (bool bold : {false, true}) {
        for (int px : {18, 32, 64}) {
            EXPECT_NEAR(web.LineHeight(px, bold), desktop.LineHeight(px, bold), 1) << px;
            EXPECT_NEAR(web.Ascent(px, bold), desktop.Ascent(px, bold), 1) << px;
            for (const char* s : lines) {
                float a = web.Measure(s, float(px), bold), b = desktop.Measure(s, float(px), bold);
                EXPECT_NEAR(a, b, std::max(1.0f, b * 0.01f)) << s << " at " << px;
                RgbaImage wi, di;
                ASSERT_TRUE(web.Render(s, px, bold, wi)) << s;
                ASSERT_TRUE(desktop.Render(s, px, bold, di)) << s;
                EXPECT_EQ(wi.height, web.LineHeight(px, bold));
                // The ink starts and ends where the desktop's does, give or take hinting.
                auto [wf, wl] = InkColumns(wi);
                auto [df, dl] = InkColumns(di);
                EXPECT_NEAR(wf, df, 2) << s << " at " << px;
                EXPECT_NEAR(wl, dl, 2 + px / 16) << s << " at " << px;
            }
        }
    }
}

TEST(StbText, MissingFacesLeaveTextOffAndBrokenTextStillDecodes) {
    StbTextRasterizer web;
    EXPECT_FALSE(web.Open((fs::temp_directory_path() / "darts_no_such_fonts").string()));
    EXPECT_FALSE(web.Ready());
    RgbaImage img;
    EXPECT_FALSE(web.Render("A", 20, false, img));
    EXPECT_EQ(web.Measure("A", 20, false), 0);

    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"a\xe3\x81\x82", U"aあ"},     {"\xf0\x9f\x8e\xaf!", U"\U0001F3AF!"},
        {"\xe3\x81", U"\uFFFD\uFFFD"},  // cut short at the end
        {"\x80z", U"\uFFFDz"},          // a continuation byte alone
        {"\xc3(", U"\uFFFD("},          // a lead byte without its follower
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got = DecodeUtf8(c.in);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out);
    }
}

}  // namespace
}  // namespace darts
