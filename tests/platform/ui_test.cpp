/*
 * Tests the interface layer without a window: atlas parsing, sprite geometry, text layout, the
 * interface camera and buttons. Sprite and button tests work on a temporary asset folder, which
 * has to be in place before a sprite is looked up. Button tests hand input to FeedBackend as a
 * lambda for one frame; the engine polls it, the interface finds the button under the finger, and
 * the outcome is read from callbacks, from a Receiver or from the event lines gathered in Lines.
 * Engine settings and objects are built anew in each test, while the asset root, the text measurer
 * and the log setting are shared and must be put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/resources.h"
#include "platform/script.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"

using namespace darts;
namespace fs = std::filesystem;

namespace {

// Every event line the engine writes, kept for the test to look at.
struct Lines {
    std::vector<std::string> all;
    // A static function with the object passed as a bare pointer, so it must be registered
    // together with a Lines. The text is copied into a string, because a view is good only as long
    // as what it points to.
    static void On(void* self, std::string_view, std::string_view line) {
        static_cast<Lines*>(self)->all.emplace_back(line);
    }
    // Uses the script player's own matching rule, so a filter means the same here as in a script.
    // Each match adds one, as a bool counts as 0 or 1.
    int Count(std::string_view type, const std::vector<std::string>& filters) const {
        int n = 0;
        for (const auto& l : all) n += ScriptPlayer::EventMatches(l, type, filters);
        return n;
    }
};

// A backend whose next frame's input is whatever the test hands it.
struct FeedBackend : Backend {
    int width = 1280, height = 720;
    std::function<void(Input&)> next;
    // Reports the screen size again on each poll, so a changed width or height takes effect with
    // the next frame.
    void PollInput(Engine&, Input& in) override {
        in.SetScreenSize(width, height);
        if (next) {
            // Moved out and cleared before the call, so one lambda feeds one frame. Later frames
            // bring nothing new, and a finger once put down stays down until another lambda lifts
            // it.
            auto f = std::move(next);
            next = nullptr;
            f(in);
        }
    }
};

// A temporary asset folder with two small atlases; the real one comes back afterwards.
struct AssetFolder {
    // Initialised before the constructor body runs, so it holds the root as it was before the
    // switch.
    std::string saved = Resources::AssetRoot();
    fs::path dir;
    AssetFolder() {
        // The process id and the test name keep runs that happen at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() /
              ("darts_ui_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Sprites");
        // The first line gives the picture and its size. Each further line is a name, then x, y,
        // width and height in pixels, then the pivot as fractions of the region.
        Write("Sprites/hud.atlas",
              "atlas hud.png 256 128\n"
              "btn 0 0 200 100 0.5 0.5\n"
              "btn_on 0 100 20 10 0.5 0.5\n"
              "gauge 200 0 50 20 0 0.5\n");
        Write("Sprites/icons.atlas", "atlas icons.png 64 64\nstar 32 0 32 32 0.5 1\n");
        // Lies in the same folder to show that files of another kind are passed over; the test
        // further down expects two collections.
        Write("Sprites/notes.txt", "not an atlas\n");
        Resources::SetAssetRoot(dir.string());
    }
    // Puts the root back before the files go. The error code form of remove_all reports trouble
    // without throwing, which matters in a destructor.
    ~AssetFolder() {
        Resources::SetAssetRoot(saved);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The folder in the path must exist already, as a stream does not create it. Binary mode keeps
    // the line ends as written.
    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
};

}  // namespace

// --- Atlases and sprites ---

TEST(SpriteLibrary, ParsesIndexesAndSkipsBadLines) {
    SpriteCollection c;
    std::string err;
    // The text mixes both kinds of line end and has an empty line in it, none of which may count
    // as an error.
    ASSERT_TRUE(
        SpriteLibrary::ParseAtlas("atlas fx.png 100 50\r\na 0 0 10 10 0.5 0.5\r\n\n"
                                  "b 90 40 10 10 0 1\n",
                                  "fx", c, err));
    EXPECT_EQ(err, "");
    EXPECT_EQ(c.texture, "Sprites/fx.png");
    ASSERT_EQ(c.regions.size(), 2u);
    EXPECT_EQ(c.regions[1].name, "b");
    EXPECT_EQ(c.regions[1].pivotY, 1.0f);
    // The region starts at 90 of 100 pixels across and ends at 40 + 10 of 50 down, hence 0.9 and
    // 1.
    UVRect uv = SpriteLibrary::RegionUV(c, c.regions[1]);
    EXPECT_FLOAT_EQ(uv.u0, 0.9f);
    EXPECT_FLOAT_EQ(uv.v1, 1.0f);

    // Each bad line is named and skipped; the good ones stay.
    ASSERT_TRUE(
        SpriteLibrary::ParseAtlas("atlas fx.png 100 50\nok 0 0 1 1 0 0\n"
                                  "short 0 0 1 1\nout 95 0 10 10 0 0\nneg 0 0 -1 5 0 0\n"
                                  "extra 0 0 1 1 0 0 9\n",
                                  "fx", c, err));
    // The same collection is passed in again, so a count of one also shows that the regions of the
    // earlier parse were replaced.
    EXPECT_EQ(c.regions.size(), 1u);
    EXPECT_NE(err.find("3, 4, 5, 6"), std::string::npos) << err;

    // A broken header fails the whole atlas, unlike a bad region: no text at all, a width of zero,
    // a misspelt first word and a missing size.
    for (const char* bad : {"", "atlas fx.png 0 50\n", "atlsa fx.png 10 10\n", "atlas fx.png\n"})
        EXPECT_FALSE(SpriteLibrary::ParseAtlas(bad, "fx", c, err)) << bad;
}

TEST(SpriteLibrary, LoadsEveryAtlasUnderTheAssetFolderAndLogsUnknownNamesOnce) {
    Engine engine;
    Lines lines;
    engine.Events().SetListener(&Lines::On, &lines);
    Log::SetQuiet(true);
    {
        // Kept in an inner block so that its destructor restores the real root in the middle of
        // the test.
        AssetFolder assets;
        const SpriteRef* star = SpriteLibrary::Find("star");
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->collection->name, "icons");
        EXPECT_EQ(star->region->x, 32);
        ASSERT_NE(SpriteLibrary::Find("gauge"), nullptr);
        EXPECT_EQ(SpriteLibrary::Find("gauge")->collection->texture, "Sprites/hud.png");
        EXPECT_EQ(SpriteLibrary::Collections().size(), 2u);

        EXPECT_EQ(SpriteLibrary::Find("nope"), nullptr);
        EXPECT_EQ(SpriteLibrary::Find("nope"), nullptr);
        auto* s = engine.CreateObject("S")->AddComponent<Sprite>();
        s->SetSprite("nope");
        EXPECT_FALSE(SpriteLibrary::Has("nope"));
        // The name has been asked for four times by now, through Find, SetSprite and Has, and must
        // still be reported once.
        EXPECT_EQ(
            lines.Count("log", {"level=error", "text=SpriteLibrary: no sprite named \"nope\""}), 1);
        std::vector<SpriteQuad> quads;
        // An unknown name draws nothing and takes up no space, but the sprite stays usable.
        s->BuildQuads(quads);
        EXPECT_TRUE(quads.empty());
        EXPECT_EQ(s->Bounds().size, Vec2(0, 0));
        s->SetSprite("star");  // a known name makes it draw again
        s->BuildQuads(quads);
        EXPECT_EQ(quads.size(), 1u);
    }
    // Back on the real asset folder, the test atlases are gone.
    EXPECT_FALSE(SpriteLibrary::Has("btn_on"));
    Log::SetQuiet(false);
}

TEST(Sprite, BoundsFollowPivotSpriteScaleAndTransform) {
    Engine engine;
    AssetFolder assets;
    GameObject* obj = engine.CreateObject("Gauge");
    obj->GetTransform().SetPosition({100, 50, 3});
    obj->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto* s = obj->AddComponent<Sprite>("gauge");  // 50 x 20, pivot at the left middle
    s->SetScale({2, 1, 1});
    SpriteBounds b = s->Bounds();
    // The sprite's own scale counts here and the transform's does not: 50 * 2 is 100 wide.
    EXPECT_EQ(b.size, Vec2(100, 20));
    EXPECT_EQ(b.localMin, Vec2(0, -10));
    EXPECT_EQ(b.localMax, Vec2(100, 10));
    // The transform halves the local box and moves it: y runs from 50 - 5 to 50 + 5, and x from
    // 100 to 100 + 50.
    EXPECT_EQ(b.worldMin, Vec2(100, 45));
    EXPECT_EQ(b.worldMax, Vec2(150, 55));
    EXPECT_EQ(b.worldCenter, Vec3(125, 50, 3));
    EXPECT_EQ(s->Depth(), 3);

    // The star's pivot is its bottom (pivot y = 1 from the top): it stands on its position.
    auto* star = engine.CreateObject("Star")->AddComponent<Sprite>("star");
    EXPECT_EQ(star->Bounds().localMin, Vec2(-16, 0));
    EXPECT_EQ(star->Bounds().localMax, Vec2(16, 32));
    // Leaves red, green and blue as they were.
    star->SetAlpha(0.25f);
    EXPECT_EQ(star->Color(), Color(1, 1, 1, 0.25f));
}

TEST(Sprite, QuadsCoverFlipsClipsTilesAndScrolls) {
    Engine engine;
    AssetFolder assets;
    auto* s = engine.CreateObject("S")->AddComponent<Sprite>("gauge");  // u 200..250 of 256
    // The region's edges as fractions of the 256 by 128 picture. v grows downwards, so v0 is the
    // top edge.
    const float u0 = 200 / 256.0f, u1 = 250 / 256.0f, v0 = 0, v1 = 20 / 128.0f;
    // Starts from an empty vector each time, so quads from an earlier setting cannot be counted
    // again.
    auto quads = [&] {
        std::vector<SpriteQuad> q;
        s->BuildQuads(q);
        return q;
    };
    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    // Corner 0 is the lower left and corner 2 the upper right; the texture coordinates use the
    // same numbering.
    EXPECT_EQ(q[0].corners[0], Vec2(0, -10));
    EXPECT_EQ(q[0].corners[2], Vec2(50, 10));
    EXPECT_EQ(q[0].uvs[0], Vec2(u0, v1));  // lower left of the sprite = bottom of its region
    EXPECT_EQ(q[0].uvs[2], Vec2(u1, v0));

    s->flipX = true;
    q = quads();
    // The left corner now takes the right edge of the region, which mirrors the picture.
    EXPECT_EQ(q[0].uvs[0].x, u1);
    EXPECT_EQ(q[0].uvs[1].x, u0);
    s->flipX = false;

    s->clip = {0, 0, 0.5f, 1};  // a gauge half full
    q = quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].corners[1].x, 25);
    // The texture is cut at the same fraction as the shape, so the picture is cropped and not
    // squeezed.
    EXPECT_FLOAT_EQ(q[0].uvs[1].x, (u0 + u1) / 2);
    s->clip = {};

    s->tiledSize = {125, 20};  // two and a half repeats across
    q = quads();
    // 125 / 50 is 2.5: two full quads and a third one from 100 to 125 that shows half of the
    // region.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[2].corners[0].x, 100);
    EXPECT_FLOAT_EQ(q[2].corners[1].x, 125);
    EXPECT_FLOAT_EQ(q[2].uvs[1].x, (u0 + u1) / 2);
    EXPECT_EQ(s->Bounds().size, Vec2(125, 20));
    s->tiledSize = {};

    s->uvOffset = {0.25f, 0};  // scrolled: the picture wraps at three quarters of the way
    q = quads();
    // Wrapping takes a second quad, since the region is just a part of the atlas and repeating the
    // texture would run into its neighbours. The first quad covers 37.5 of the 50 units with the
    // last three quarters of the picture, the second fills the rest from its beginning.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].corners[1].x, 37.5f);
    EXPECT_FLOAT_EQ(q[0].uvs[0].x, u0 + 0.25f * (u1 - u0));
    EXPECT_FLOAT_EQ(q[0].uvs[1].x, u1);
    EXPECT_FLOAT_EQ(q[1].uvs[0].x, u0);
    EXPECT_FLOAT_EQ(q[1].corners[1].x, 50);
}

// --- Text ---

TEST(TextMesh, EstimatesWidthsAndLaysOutByAnchorAlignmentAndWrapping) {
    Engine engine;
    // A narrow character is taken as 0.6 of the font size, so three of them at size 10 give 18.
    EXPECT_FLOAT_EQ(TextMesh::EstimateWidth("abc", 10), 18);
    // Wide characters take the full size: 10 + 10 + 6.
    EXPECT_FLOAT_EQ(TextMesh::EstimateWidth("日本a", 10), 26);
    EXPECT_FLOAT_EQ(TextMesh::EstimateWidth("\xff", 10), 6);  // broken UTF-8 is one character

    auto* t = engine.CreateObject("T")->AddComponent<TextMesh>("ab\nabcd");
    t->SetFontSize(10);
    t->SetLineSpacing(1.5f);
    struct Case {
        TextMesh::Anchor anchor;
        // The expected lower left corner of the text box, measured from the object's own position
        // with y pointing up.
        Vec2 min;
    };
    // Widest line 24, height 10 + 15 = 25.
    for (Case c : {Case{TextMesh::Anchor::UpperLeft, {0, -25}},
                   Case{TextMesh::Anchor::MiddleCenter, {-12, -12.5f}},
                   Case{TextMesh::Anchor::LowerRight, {-24, 0}}}) {
        t->SetAnchor(c.anchor);
        // With the upper left anchor the box hangs below the position, so its lowest y is minus
        // its height.
        EXPECT_EQ(t->GetLayout().min, c.min) << int(c.anchor);
        EXPECT_EQ(t->GetLayout().size, Vec2(24, 25));
    }
    t->SetAnchor(TextMesh::Anchor::UpperLeft);
    t->SetAlignment(TextMesh::Alignment::Right);
    const auto& L = t->GetLayout();
    ASSERT_EQ(L.lines.size(), 2u);
    // "ab" is 12 wide in a box of 24, which pushes it 12 to the right.
    EXPECT_EQ(L.lines[0].topLeft, Vec2(12, 0));
    EXPECT_EQ(L.lines[1].topLeft, Vec2(0, -15));

    // Words wrap at spaces; a word too long for the width keeps a line of its own; wide
    // characters may break anywhere.
    t->SetAlignment(TextMesh::Alignment::Left);
    t->SetMaxWidth(50);  // 8 narrow characters
    t->SetText("one two three fourteenchars x");
    std::vector<std::string> got;
    for (const auto& l : t->GetLayout().lines) got.push_back(l.text);
    // "one two" takes 42 of the 50 units and "three" would bring it to 78, so it moves down a
    // line.
    EXPECT_EQ(got, (std::vector<std::string>{"one two", "three", "fourteenchars", "x"}));
    t->SetMaxWidth(30);  // three wide characters
    t->SetText("ダーツで遊ぼう");
    got.clear();
    for (const auto& l : t->GetLayout().lines) got.push_back(l.text);
    EXPECT_EQ(got, (std::vector<std::string>{"ダーツ", "で遊ぼ", "う"}));

    // The backend's measurer replaces the estimate, and layouts are redone for it.
    t->SetMaxWidth(0);
    t->SetText("abc");
    EXPECT_FLOAT_EQ(t->GetLayout().size.x, 18);
    TextMesh::SetMeasurer([](std::string_view s, float size, bool bold) {
        return float(s.size()) * size * (bold ? 2.0f : 1.0f);
    });
    t->SetBold(true);
    EXPECT_FLOAT_EQ(t->GetLayout().size.x, 60);
    // Null brings the estimate back. The measurer is static and would otherwise stay on for later
    // tests.
    TextMesh::SetMeasurer(nullptr);
    // The text is still bold, so this also shows that the estimate takes no account of weight.
    EXPECT_FLOAT_EQ(t->GetLayout().size.x, 18);
}

// --- The interface camera ---

TEST(UICamera, FitsHeightAndCentresHorizontallyOnAnyScreen) {
    struct Case {
        int w, h;
        // The expected pixels per design unit, and the design x that falls on the left edge of the
        // screen.
        float ppu, left;
    };
    // The second screen shows 1024 / 1.0667 = 960 of the 1280 units, so 160 are cut off on each
    // side. The third is wider than the design, and its left edge lies at about -139.5.
    for (Case c : {Case{1280, 720, 1, 0}, Case{1024, 768, 768 / 720.0f, 160},
                   Case{2436, 1125, 1125 / 720.0f, (1280 - 2436 / (1125 / 720.0f)) / 2}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Engine engine;
        engine.GetInput().SetScreenSize(c.w, c.h);
        auto* cam = engine.CreateObject("GUICamera")->AddComponent<UICamera>();
        EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), c.ppu);
        // These two are plain ratios to the design size and differ from each other when the screen
        // has another shape, while PixelsPerUnit follows the height alone.
        EXPECT_FLOAT_EQ(cam->ScaleX(), c.w / 1280.0f);
        EXPECT_FLOAT_EQ(cam->ScaleY(), c.h / 720.0f);
        EXPECT_EQ(cam->TargetResolution(), Vec2(float(c.w), float(c.h)));
        Vec2 centre = cam->ScreenToUI({c.w / 2.0f, c.h / 2.0f});
        EXPECT_NEAR(centre.x, 640, 1e-3f);
        EXPECT_NEAR(centre.y, 360, 1e-3f);
        EXPECT_NEAR(cam->ScreenToUI({0, 0}).x, c.left, 1e-3f);
        EXPECT_NEAR(cam->ScreenToUI({0, float(c.h)}).y, 720, 1e-3f);
        // The matrices the renderer uses put design points where UIToScreen says.
        for (Vec2 p : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 600}}) {
            Vec3 ndc = (cam->ProjectionMatrix() * cam->ViewMatrix()).MultiplyPoint({p.x, p.y, 5});
            Vec2 px = cam->UIToScreen(p);
            // Takes clip space, which runs from -1 to 1, to pixels from 0 to the width.
            EXPECT_NEAR((ndc.x + 1) / 2 * c.w, px.x, 1e-2f);
            EXPECT_NEAR((ndc.y + 1) / 2 * c.h, px.y, 1e-2f);
            EXPECT_NEAR(cam->ScreenToUI(px).x, p.x, 1e-3f);
        }
        // Moving the camera moves the view; pixel-perfect maps one unit to one pixel.
        cam->GetTransform().SetPosition({10, 20, -10});
        EXPECT_NEAR(cam->ScreenToUI({0, 0}).x, c.left + 10, 1e-3f);
        cam->scaleMode = UICamera::ScaleMode::PixelPerfect;
        // One unit is one pixel in this mode, so the camera's position is simply added: 5 + 10 and
        // 6 + 20.
        EXPECT_EQ(cam->ScreenToUI({5, 6}), Vec2(15, 26));
    }
}

TEST(UICamera, ViewsComeIn3DThenInterfaceOrderByDepth) {
    Engine engine;
    // The cameras are made out of order on purpose, overlay first and main third, so the expected
    // order cannot come from creation.
    auto* overlay = engine.CreateObject("Overlay")->AddComponent<Camera>();
    overlay->depth = 1;
    overlay->clearFlags = ClearFlags::DepthOnly;
    auto* ui = engine.CreateObject("GUICamera")->AddComponent<UICamera>();
    auto* main = engine.CreateObject("Main")->AddComponent<Camera>();
    auto* off = engine.CreateObject("Off")->AddComponent<Camera>();
    // A switched-off camera must give no view, which leaves three of the four.
    off->SetEnabled(false);
    std::vector<CameraView> views;
    CollectCameraViews(engine, views);
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].camera, main);
    EXPECT_EQ(views[1].camera, overlay);
    EXPECT_EQ(views[1].clearFlags, ClearFlags::DepthOnly);
    EXPECT_EQ(views[2].uiCamera, ui);
    // The interface clears depth alone, so the picture drawn by the cameras before it stays
    // visible underneath.
    EXPECT_EQ(views[2].clearFlags, ClearFlags::DepthOnly);
    EXPECT_EQ(UICamera::Main(), ui);
}

// --- Buttons ---

namespace {

// Receives a button's events by name.
struct Receiver : Component {
    std::vector<std::string> got;
    void Press() { got.push_back("press"); }
    void Release() { got.push_back("release"); }
    void Click() { got.push_back("click"); }
    // The exposed names differ from the methods' own; a button's method fields must use these
    // strings.
    void Expose(Messages& m) override {
        m.Add("Pressed", &Receiver::Press);
        m.Add("Released", &Receiver::Release);
        m.Add("Clicked", &Receiver::Click);
    }
};

struct ButtonFixture : ::testing::Test {
    // Declared ahead of the engine, so the test root is set before the engine is built and given
    // back after the engine is gone.
    AssetFolder assets;
    Engine engine;
    FeedBackend backend;
    Lines lines;
    UICamera* cam = nullptr;

    void SetUp() override {
        engine.SetBackend(&backend);
        engine.Events().SetListener(&Lines::On, &lines);
        // The tests need it to turn design positions into the screen points they touch.
        cam = engine.CreateObject("GUICamera")->AddComponent<UICamera>();
    }
    // The hit area is centred on the position. A size of zero leaves it to the button's sprite.
    Button* MakeButton(const std::string& name, Vec3 pos, Vec2 size = {200, 100}) {
        GameObject* obj = engine.CreateObject(name);
        obj->GetTransform().SetPosition(pos);
        auto* b = obj->AddComponent<Button>();
        b->hitSize = size;
        return b;
    }
    // The feed runs inside this call, when the engine polls the backend, so it may capture the
    // caller's locals by reference. Without one the input stays as it was, which is how a button
    // is held.
    void Frame(std::function<void(Input&)> feed = nullptr, double dt = 1.0 / 60) {
        backend.next = std::move(feed);
        engine.Frame(dt);
    }
    // Reads the event log and not the callbacks, so tests can check that both tell the same story.
    int Events(const std::string& name, const std::string& what) const {
        return lines.Count("button", {"name=" + name, "what=" + what});
    }
};

}  // namespace

TEST_F(ButtonFixture, TouchGoesToTheFrontMostOfOverlappingButtons) {
    Button* back = MakeButton("Back", {640, 360, 0});
    Button* front = MakeButton("Front", {700, 360, -1});
    // Back reaches from 540 to 740 and Front from 600 to 800, so x = 680 lies on both. The smaller
    // z is in front.
    Vec2 overlap = cam->UIToScreen({680, 360});
    EXPECT_EQ(engine.GetSystem<UISystem>().ButtonAt(engine, overlap), front);
    front->GetTransform().SetPosition({700, 360, 1});
    EXPECT_EQ(engine.GetSystem<UISystem>().ButtonAt(engine, overlap), back);
    front->GetTransform().SetPosition({700, 360, 0});  // a tie: the later one is in front
    EXPECT_EQ(engine.GetSystem<UISystem>().ButtonAt(engine, overlap), front);
    // A disabled button lets the touch through to the one behind it.
    front->SetEnabled(false);
    EXPECT_EQ(engine.GetSystem<UISystem>().ButtonAt(engine, overlap), back);
    front->SetEnabled(true);

    int clicks = 0;
    front->OnClick([&] { ++clicks; });
    Frame([&](Input& in) { in.FingerDown(4, overlap); });
    EXPECT_TRUE(front->IsPressed());
    EXPECT_FALSE(back->IsPressed());
    EXPECT_TRUE(engine.GetSystem<UISystem>().FingerOnUI(4));
    Frame([&](Input& in) { in.FingerUp(4); });
    // The click comes with the release, not with the press.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events("Front", "press"), 1);
    EXPECT_EQ(Events("Front", "release"), 1);
    EXPECT_EQ(Events("Front", "click"), 1);
    EXPECT_EQ(Events("Back", "press"), 0);
}

TEST_F(ButtonFixture, ReleaseOutsideGivesNoClickAndPressedSpriteFollowsTheFinger) {
    Button* b = MakeButton("Ok", {640, 360, 0}, {0, 0});  // hit rect from its sprite
    auto* sprite = b->Object().AddComponent<Sprite>("btn");
    b->pressedSprite = "btn_on";
    auto* rx = engine.CreateObject("Window")->AddComponent<Receiver>();
    b->target = &rx->Object();
    b->pressMethod = "Pressed";
    b->releaseMethod = "Released";
    b->clickMethod = "Clicked";
    int released = 0;
    b->OnRelease([&] { ++released; });

    Frame([&](Input& in) { in.PointerDown(cam->UIToScreen({720, 400})); });  // inside 200x100
    EXPECT_EQ(sprite->SpriteName(), "btn_on");
    EXPECT_TRUE(engine.GetSystem<UISystem>().PointerOverUI());
    // Setting the pointer down again while it is held moves it. The sprite is 200 wide and ends at
    // x = 740, but the press still belongs to the button.
    Frame([&](Input& in) { in.PointerDown(cam->UIToScreen({760, 360})); });  // just outside
    EXPECT_EQ(sprite->SpriteName(), "btn");
    Frame([&](Input& in) { in.PointerUp(); });
    EXPECT_EQ(rx->got, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Events("Ok", "click"), 0);
    EXPECT_EQ(sprite->SpriteName(), "btn");
    // The frame of the release still belongs to the interface; the next does not.
    EXPECT_TRUE(engine.GetSystem<UISystem>().PointerOverUI());
    Frame();
    EXPECT_FALSE(engine.GetSystem<UISystem>().PointerOverUI());

    // Pressing beside every button is game input.
    Frame([&](Input& in) { in.PointerDown(cam->UIToScreen({100, 100})); });
    EXPECT_FALSE(engine.GetSystem<UISystem>().PointerOverUI());
    Frame([&](Input& in) { in.PointerUp(); });
    // Still the two events from before: the press beside the button reached nobody.
    EXPECT_EQ(rx->got.size(), 2u);
}

TEST_F(ButtonFixture, ButtonSwitchedOffOrDestroyedWhileHeldCancels) {
    Button* a = MakeButton("A", {300, 300, 0});
    Button* d = MakeButton("D", {900, 300, 0});
    // Two buttons are held at the same time, which takes two fingers.
    engine.GetInput().SetMultiTouchEnabled(true);
    int aEvents = 0;
    a->OnRelease([&] { ++aEvents; });
    a->OnClick([&] { ++aEvents; });
    Frame([&](Input& in) {
        in.FingerDown(1, cam->UIToScreen({300, 300}));
        in.FingerDown(2, cam->UIToScreen({900, 300}));
    });
    ASSERT_TRUE(a->IsPressed());
    ASSERT_TRUE(d->IsPressed());
    // Both are taken away between frames, so the next frame has to find out by itself that neither
    // press can go on.
    a->SetEnabled(false);
    engine.Destroy(&d->Object());
    Frame();
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(Events("A", "cancel"), 1);
    // Switched on again while the finger is still down, to show that a cancelled press does not
    // come back to life.
    a->SetEnabled(true);
    Frame([&](Input& in) {
        in.FingerUp(1);
        in.FingerUp(2);
    });
    EXPECT_EQ(aEvents, 0);
    EXPECT_EQ(Events("A", "release") + Events("A", "click"), 0);
    EXPECT_EQ(Events("D", "release") + Events("D", "click"), 0);
    // The finger was still the interface's while it stayed down.
    EXPECT_TRUE(engine.GetSystem<UISystem>().FingerOnUI(1));
}

TEST_F(ButtonFixture, HeldButtonRepeatsAfterTheDelayAtTheIntervalInRealTime) {
    Button* b = MakeButton("Plus", {640, 360, 0});
    b->repeatEnabled = true;
    b->repeatDelay = 0.5;
    b->repeatInterval = 0.1;
    std::vector<double> at;
    double pressedAt = 0;
    // Real time is used for the measurement, as game time stands still during this test.
    b->OnPress([&] { pressedAt = engine.GetTime().realTime; });
    b->OnRepeat([&] { at.push_back(engine.GetTime().realTime - pressedAt); });
    engine.SetTimeScale(0);  // the pause menu's buttons still repeat

    Frame([&](Input& in) { in.PointerDown(cam->UIToScreen({640, 360})); }, 0.05);
    // With steps of 0.05 s the delay is over after ten frames, and a repeat is due on every second
    // one from there.
    for (int i = 0; i < 20; ++i) Frame(nullptr, 0.05);  // held for one second
    std::vector<double> want = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    // Six repeats: the one at 0.5 s and five more up to 1.0 s.
    ASSERT_EQ(at.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(at[i], want[i], 1e-6) << i;

    // Dragged off the button it stops repeating, and the release ends it.
    Frame([&](Input& in) { in.PointerDown(cam->UIToScreen({100, 100})); }, 0.05);
    // Long enough for two intervals, so a button that went on repeating off its area would be
    // caught.
    Frame(nullptr, 0.2);
    Frame([&](Input& in) { in.PointerUp(); }, 0.05);
    Frame(nullptr, 0.5);
    EXPECT_EQ(at.size(), want.size());
    EXPECT_EQ(Events("Plus", "repeat"), 6);
}

TEST_F(ButtonFixture, ScriptTapPressesAndClicksByName) {
    Button* b = MakeButton("StartButton", {640, 200, 0});
    auto* rx = b->Object().AddComponent<Receiver>();  // no target: its own object hears it
    b->clickMethod = "Clicked";
    b->pressMethod = "Pressed";
    Button* off = MakeButton("OffButton", {100, 100, 0});
    off->SetEnabled(false);
    int offClicks = 0;
    off->OnClick([&] { ++offClicks; });

    HeadlessBackend headless;
    ScriptPlayer script;
    // Parse gives back something false when the script is in order.
    ASSERT_FALSE(script.Parse("tap StartButton\ntap OffButton\nwait 0.1\n"));
    headless.SetScript(&script);
    // Takes the place of FeedBackend, so the Frame helper could no longer feed input; the frames
    // are run on the engine directly.
    engine.SetBackend(&headless);
    script.Attach(engine);
    Log::SetQuiet(true);
    engine.Frame(1.0 / 60);
    // The first frame carries just the press; the click needs the release, which comes in a later
    // one.
    EXPECT_EQ(rx->got, std::vector<std::string>{"press"});
    EXPECT_TRUE(b->IsPressed());
    EXPECT_FALSE(engine.GetSystem<UISystem>().PointerOverUI());  // a script is no finger
    // Ten frames are about 0.17 s, longer than the script's wait of 0.1 s.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    Log::SetQuiet(false);
    EXPECT_EQ(rx->got, (std::vector<std::string>{"press", "click"}));
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(offClicks, 0);
    EXPECT_TRUE(script.Finished());
}

TEST_F(ButtonFixture, SubscribersGoneWithTheirOwnerAreSkipped) {
    Button* b = MakeButton("B", {640, 360, 0});
    auto* helper = engine.CreateObject("Sound")->AddComponent<Receiver>();
    int heard = 0, kept = 0;
    // The second argument ties the subscription to the helper, so it lapses once the helper is
    // destroyed.
    b->OnClick([&] { ++heard; }, helper);
    b->OnClick([&] { ++kept; });
    engine.Destroy(&helper->Object());
    Frame();
    // Presses and releases without any pointer, so the result depends on the subscribers alone.
    b->ScriptPress();
    b->ScriptRelease();
    EXPECT_EQ(heard, 0);
    // The subscriber without an owner is still called, so skipping one does not end the round.
    EXPECT_EQ(kept, 1);
}

TEST_F(ButtonFixture, ScriptTapOnAButtonItsPressDestroysIsSafe) {
    Button* b = MakeButton("Close", {640, 360, 0});
    // The object is marked for destruction from inside its own press, while the script still has
    // the release to deliver.
    b->OnPress([&] { engine.Destroy(&b->Object()); });
    HeadlessBackend headless;
    ScriptPlayer script;
    ASSERT_FALSE(script.Parse("tap Close\nwait 0.1\n"));
    headless.SetScript(&script);
    engine.SetBackend(&headless);
    script.Attach(engine);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);  // the release finds it gone
    EXPECT_EQ(engine.Find("Close"), nullptr);
    EXPECT_TRUE(script.Finished());
}
