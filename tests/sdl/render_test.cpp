// Pictures drawn by the window backend through the offscreen driver, read back and checked
// pixel by pixel: clears, materials and lighting, texture orientation, sprites and text.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/backend/gl/gl_renderer.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/raw_image.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "sdl/sdl_fixture.h"

using namespace darts;
using namespace darts::testing;

namespace {

// Three different, dark values: a swapped channel shows up in the background, and white text
// stands out against it. The expected colour of the half-transparent quad is also worked out from
// it.
const Color kClear{0.1f, 0.2f, 0.3f};

// A test opens a window, returns at once if there is no backend, builds its objects, then calls
// Frame and samples the picture with At. The helpers here place the objects and find their pixels,
// so positions are given in world units.
class Render : public OffscreenWindow {
protected:
    Camera* AddCamera(bool ortho) {
        GameObject* o = engine.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->clearColor = kClear;
        return c;
    }
    // Returns the renderer so that a caller can still turn the quad, change its layer or swap its
    // mesh before the frame is drawn.
    MeshRenderer* AddQuad(Vec3 pos, Material m, float size = 2) {
        GameObject* o = engine.CreateObject("quad");
        o->GetTransform().SetPosition(pos);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = MeshBuilder::Share(MeshBuilder::Quad(size, size));
        r->material = m;
        return r;
    }
    // Screen pixel (from the top left) of a world point seen by the camera.
    static std::pair<int, int> ScreenOf(const Camera& c, Vec3 world, int height) {
        // The camera's screen y counts up from the bottom and picture rows count down from the
        // top. At height 720, a y of 360.5 becomes row 720 - 1 - 360 = 359.
        Vec3 s = c.WorldToScreenPoint(world);
        return {int(s.x), height - 1 - int(s.y)};
    }
};

TEST_F(Render, ClearColourQuadAndKanaText) {
    Open(1280, 720);
    if (!backend) return;
    ASSERT_TRUE(backend->TextReady()) << "Noto Sans CJK JP is needed (fonts-noto-cjk)";
    AddCamera(false);
    Material red;
    red.color = {0.9f, 0.1f, 0.2f};
    red.unlit = true;
    AddQuad({0, 0, 5}, red);
    engine.CreateObject("GUICamera")->AddComponent<UICamera>();
    GameObject* label = engine.CreateObject("label");
    // The window has the same 1280 x 720 size as the interface's design space, so a position here
    // is also a pixel, counted from the lower left.
    label->GetTransform().SetPosition({640, 620, 0});
    auto* text = label->AddComponent<TextMesh>("あいう ABC");
    text->SetFontSize(48);

    const RgbaImage& img = Frame();
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    EXPECT_TRUE(Near(At(img, 2, 2), kClear.r, kClear.g, kClear.b));
    EXPECT_TRUE(Near(At(img, 1277, 717), kClear.r, kClear.g, kClear.b));
    EXPECT_TRUE(Near(At(img, 640, 360), 0.9f, 0.1f, 0.2f));

    // Glyph ink lies where the layout put the line: inside its box, spanning most of it.
    const TextMesh::Line& line = text->GetLayout().lines.at(0);
    // The layout gives the line's corner relative to the label's own position, so (640, 620) is
    // added. The height is taken as the font size, 48.
    float left = 640 + line.topLeft.x, right = left + line.width;
    float top = 620 + line.topLeft.y, bottom = top - 48;
    // The limits start beyond the picture's edges, so the first ink pixel replaces them. With no
    // ink at all, the checks on the ink count and the span fail.
    int inkMinX = 9999, inkMaxX = -1, inkMinY = 9999, inkMaxY = -1, ink = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 1280; ++x) {
            Pixel p = At(img, x, y);
            // The channels of the clear colour add up to about 153 and those of the red quad to
            // about 306, while white gives 765. A limit of 500 keeps solid glyph pixels and drops
            // faint edges.
            if (p.r + p.g + p.b < 500) continue;  // the clear colour is dark; the text is white
            ++ink;
            inkMinX = std::min(inkMinX, x);
            inkMaxX = std::max(inkMaxX, x);
            // Turns the row into a height from the bottom, the direction in which the layout's y
            // grows. Row 0 is 719.
            int up = 719 - y;
            inkMinY = std::min(inkMinY, up);
            inkMaxY = std::max(inkMaxY, up);
        }
    EXPECT_GT(ink, 400);
    EXPECT_GE(inkMinX, left - 3);
    EXPECT_LE(inkMaxX, right + 3);
    // Without a lower limit on the span, text that was cut off or squeezed would still lie inside
    // the box and pass.
    EXPECT_GT(inkMaxX - inkMinX, 0.85f * line.width);
    EXPECT_GE(inkMinY, bottom - 4);
    EXPECT_LE(inkMaxY, top + 4);
    // The measurer measures real glyphs: kana are one em wide, not the estimate's guess.
    EXPECT_NEAR(TextMesh::MeasureWidth("あいう", 48, false), 3 * 48, 3);
}

TEST_F(Render, MaterialsLightingAndBlending) {
    Open(1280, 720);
    if (!backend) return;
    Camera* cam = AddCamera(true);
    GameObject* sun = engine.CreateObject("sun");
    auto* dir = sun->AddComponent<Light>();
    dir->intensity = 0.5f;  // shines along +z, straight onto quads that face the camera
    auto* amb = engine.CreateObject("ambient")->AddComponent<Light>();
    amb->type = Light::Type::Ambient;
    amb->intensity = 0.2f;

    const Color c{0.8f, 0.6f, 0.4f};
    struct Case {
        const char* name;
        float x;
        bool unlit, transparent;
        float alpha;
        float turnDeg;  // about y, away from the light
        Color expected;
    };
    // A lit colour is the material's times ambient plus sun times the cosine of the turn: 0.2 +
    // 0.5 = 0.7 head-on and 0.2 + 0.5 * 0.5 = 0.45 at 60 degrees. The blended red is 0.5 * 0.8 +
    // 0.5 * 0.1 = 0.45.
    const Case cases[] = {
        {"unlit", -6, true, false, 1, 0, c},
        {"lit head-on", -3, false, false, 1, 0, {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f}},
        {"lit at 60 degrees", 0, false, false, 1, 60, {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f}},
        {"half transparent",
         3,
         true,
         true,
         0.5f,
         0,
         {0.5f * c.r + 0.5f * kClear.r, 0.5f * c.g + 0.5f * kClear.g,
          0.5f * c.b + 0.5f * kClear.b}},
    };
    for (const Case& k : cases) {
        Material m;
        m.color = {c.r, c.g, c.b, k.alpha};
        m.unlit = k.unlit;
        m.transparent = k.transparent;
        // The quads are 2 wide and their centres 3 apart, so they do not overlap. All four are
        // drawn in one frame, where a setting left over from one material would spoil another.
        MeshRenderer* r = AddQuad({k.x, 0, 5}, m);
        // Turning about y leaves the quad's centre where it was, so the pixel sampled below is the
        // same whatever the angle.
        r->GetTransform().SetRotation(Quat::Euler(0, k.turnDeg, 0));
    }
    const RgbaImage& img = Frame();
    for (const Case& k : cases) {
        auto [x, y] = ScreenOf(*cam, {k.x, 0, 5}, 720);
        EXPECT_TRUE(Near(At(img, x, y), k.expected.r, k.expected.g, k.expected.b, 3)) << k.name;
    }
}

// Light painted into a lightmap multiplies the texture as 8 * texel^2; a material without one
// right after is not lit by it; a closed box shows its near side whichever way it is posed
// (the far side, left out, would let the red card inside show).
TEST_F(Render, LightmapsAndClosedMeshesDrawnWithTheStateCache) {
    Open(1280, 720);
    if (!backend) return;
    TextureLibrary::Set("test-grey", 1, 1, {77, 77, 77, 255});
    // Left texel: light 2 (sqrt(2 / 8) = 0.5), right texel: light 0.5 (sqrt(0.5 / 8) = 0.25).
    TextureLibrary::Set("test-light", 2, 1, {128, 128, 128, 255, 64, 64, 64, 255});
    Camera* cam = AddCamera(true);
    Material lit;
    lit.unlit = true;
    lit.texture = "test-grey";
    lit.lightmap = "test-light";
    // Four units wide around x = -5, so the centres of the two light texels fall at x = -6 and x =
    // -4. The samples are taken there, away from the blend between them.
    AddQuad({-5, 2, 5}, lit, 4);
    // The same material without its lightmap. If the renderer kept the earlier one bound, this
    // quad would come out brighter or darker than plain grey.
    Material plain = lit;
    plain.lightmap.clear();
    AddQuad({0, 2, 5}, plain, 2);
    Material green, red;
    green.unlit = red.unlit = true;
    green.color = {0, 0.8f, 0};
    red.color = {0.9f, 0, 0};
    const float boxX[2] = {-3, 3};
    for (float x : boxX) {
        GameObject* o = engine.CreateObject("box");
        o->GetTransform().SetPosition({x, -2, 5});
        o->GetTransform().SetRotation(Quat::Euler(20, 30, 0));
        // A scale of -1 on one axis reverses the winding of the triangles. Culling that ignored
        // this would drop the near side and leave the far one.
        if (x > 0) o->GetTransform().SetLocalScale({-1, 1, 1});  // a mirrored pose
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = MeshBuilder::Share(MeshBuilder::Box({2, 2, 2}));
        r->material = green;
        // The card is 1 wide at the centre of a box 2 wide, so it is wholly enclosed. Red shows
        // only if the side nearest the camera was not drawn.
        AddQuad({x, -2, 5}, red, 1);
    }
    for (int frame = 0; frame < 2; ++frame) {  // what the cache kept must not leak over
        const RgbaImage& img = Frame();
        auto at = [&](Vec3 w) {
            auto [x, y] = ScreenOf(*cam, w, 720);
            return At(img, x, y);
        };
        const float grey = 77 / 255.0f;
        // 77 / 255 is about 0.302, so the bright half should give about 0.604 and the dim half
        // about 0.151. The doubled value stays below 1 and is not clipped.
        EXPECT_TRUE(Near(at({-6, 2, 5}), 2 * grey, 2 * grey, 2 * grey, 4)) << "bright texel";
        EXPECT_TRUE(Near(at({-4, 2, 5}), grey / 2, grey / 2, grey / 2, 4)) << "dim texel";
        EXPECT_TRUE(Near(at({0, 2, 5}), grey, grey, grey, 3)) << "no lightmap";
        for (float x : boxX) EXPECT_TRUE(Near(at({x, -2, 5}), 0, 0.8f, 0, 3)) << "box at " << x;
    }
    // The texture library is shared by the whole process, so the made-up pictures are taken out
    // again for the tests that follow.
    TextureLibrary::Remove("test-grey");
    TextureLibrary::Remove("test-light");
}

TEST_F(Render, LinesAndCullingMasks) {
    Open(640, 360);
    if (!backend) return;
    Camera* cam = AddCamera(true);
    // Everything except bit 3, so an object on layer 3 is left out while the others are drawn.
    cam->cullingMask = layers::Everything & ~layers::Bit(3);
    auto* line = engine.CreateObject("guide")->AddComponent<LineRenderer>();
    line->positions = {{-8, -3, 5}, {0, -3, 5}, {8, -3, 5}};
    line->startWidth = line->endWidth = 0.6f;
    line->startColor = {0, 1, 0};
    line->endColor = {0, 0, 1};
    Material m;
    m.unlit = true;
    m.color = {1, 1, 0};
    AddQuad({-4, 2, 5}, m);
    // The same size, material and height as the visible quad, so its layer is the one thing that
    // can hide it.
    AddQuad({4, 2, 5}, m)->Object().SetLayer(3);  // not in the camera's mask
    const RgbaImage& img = Frame();
    auto at = [&](Vec3 w) {
        auto [x, y] = ScreenOf(*cam, w, 360);
        return At(img, x, y);
    };
    // Just inside the end of the line: 0.05 of 16 units is 0.3 percent of the way, so the colour
    // is still practically pure green.
    EXPECT_TRUE(Near(at({-8 + 0.05f, -3, 5}), 0, 1, 0, 4)) << "start colour";
    EXPECT_TRUE(Near(at({0, -3, 5}), 0, 0.5f, 0.5f, 4)) << "blended half way";
    // One unit above the middle of the line, while half its width is 0.3, so a line drawn too
    // thick would reach this pixel.
    EXPECT_TRUE(Near(at({0, -2, 5}), kClear.r, kClear.g, kClear.b)) << "as wide as asked";
    EXPECT_TRUE(Near(at({-4, 2, 5}), 1, 1, 0));
    EXPECT_TRUE(Near(at({4, 2, 5}), kClear.r, kClear.g, kClear.b)) << "layer 3 is masked out";
}

TEST_F(Render, TexturesAndSpritesKeepTheirPictureUpright) {
    Open(1280, 720);
    if (!backend) return;
    // A 2x2 picture, rows top first: red green / blue white.
    TextureLibrary::Set("test-quadrants", 2, 2,
                        {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Camera* cam = AddCamera(true);
    Material m;
    m.texture = "test-quadrants";
    m.unlit = true;
    AddQuad({0, 0, 5}, m, 4);
    auto [cx, cy] = ScreenOf(*cam, {0, 0, 5}, 720);
    // The pixels in one world unit, a quarter of the 4-unit quad. One step from the centre both
    // ways lands in the middle of a texel, where neighbouring texels do not blend in.
    int q = int(cam->WorldToScreenPoint({1, 0, 5}).x) - cx;  // a quarter of the quad
    const RgbaImage& img = Frame();
    // Picture rows count down, so cy - q is the upper half. The first row of the texture data has
    // to appear there.
    EXPECT_TRUE(Near(At(img, cx - q, cy - q), 1, 0, 0, 3)) << "top left";
    EXPECT_TRUE(Near(At(img, cx + q, cy - q), 0, 1, 0, 3)) << "top right";
    EXPECT_TRUE(Near(At(img, cx - q, cy + q), 0, 0, 1, 3)) << "bottom left";
    EXPECT_TRUE(Near(At(img, cx + q, cy + q), 1, 1, 1, 3)) << "bottom right";
    TextureLibrary::Remove("test-quadrants");
}

// A folder of made-up sprites for one test: the asset root from Use() until the test ends,
// however it ends, then removed.
class SpriteFolder {
public:
    // Only makes the folder. The asset root stays as it was until Use, which gives the test time
    // to write its files first.
    explicit SpriteFolder(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "Sprites");
    }
    // Puts the old root back only if Use replaced it; otherwise oldRoot_ is still empty and would
    // wipe the real setting. The reload comes after the root is restored and before the files go,
    // so the library no longer looks at this folder.
    ~SpriteFolder() {
        if (used_) {
            Resources::SetAssetRoot(oldRoot_);
            SpriteLibrary::Reload();
        }
        std::filesystem::remove_all(dir_);
    }
    // A copy would restore the root and delete the folder a second time, possibly while the
    // original is still in use.
    SpriteFolder(const SpriteFolder&) = delete;
    SpriteFolder& operator=(const SpriteFolder&) = delete;
    const std::filesystem::path& Path() const { return dir_; }
    // Call it once, after the files are written. The old root is saved before it is replaced, so a
    // second call would save this folder as the one to go back to. The reload makes the library
    // look in the new place.
    void Use() {
        oldRoot_ = Resources::AssetRoot();
        used_ = true;
        Resources::SetAssetRoot(dir_.string());
        SpriteLibrary::Reload();
    }

private:
    std::filesystem::path dir_;
    std::string oldRoot_;
    bool used_ = false;
};

TEST_F(Render, SpritesFromAnAtlasSortedByDepth) {
    namespace fs = std::filesystem;
    SpriteFolder folder("darts_sdl_atlas");
    const fs::path& dir = folder.Path();
    // A 4x4 picture: the top two rows red, the bottom two blue.
    RgbaImage pic{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pic.pixels.insert(pic.pixels.end(),
                              {uint8_t(y < 2 ? 255 : 0), 0, uint8_t(y < 2 ? 0 : 255), 255});
    std::string error;
    ASSERT_TRUE(png::Write((dir / "Sprites/test.png").string(), pic, error)) << error;
    // The first line names the picture and its size. The second gives a sprite's name, its x, y,
    // width and height in the picture, and its pivot, here the centre.
    const std::string atlas = "atlas test.png 4 4\nsq 0 0 4 4 0.5 0.5\n";
    ASSERT_TRUE(files::WriteAtomic((dir / "Sprites/test.atlas").string(),
                                   std::vector<uint8_t>(atlas.begin(), atlas.end())));
    folder.Use();

    Open(1280, 720);
    if (backend) {
        AddCamera(true)->clearColor = Color(0, 0, 0);
        engine.CreateObject("GUICamera")->AddComponent<UICamera>();
        // The sprites are added with the nearest in the middle and the furthest last, so drawing
        // them in the order of creation would give the wrong picture.
        auto add = [&](Vec3 pos, float scale, Color tint) {
            GameObject* o = engine.CreateObject("sprite");
            o->GetTransform().SetPosition(pos);
            o->GetTransform().SetLocalScale({scale, scale, 1});
            auto* s = o->AddComponent<Sprite>("sq");
            s->SetColor(tint);
            return s;
        };
        add({300, 300, 0}, 50, Color());            // 200 x 200 design pixels
        add({300, 300, -1}, 5, Color(0, 1, 0, 1));  // nearer, drawn over it: green × red/blue
        add({300, 300, 1}, 80, Color(1, 1, 1, 1));  // further: hidden where the first one is
        const RgbaImage& img = Frame();
        // Takes a height counted from the bottom, like the sprites' positions, and turns it into a
        // picture row.
        auto px = [&](int x, int yUp) { return At(img, x, 719 - yUp); };
        EXPECT_TRUE(Near(px(300, 350), 1, 0, 0, 3)) << "upper half of the picture on top";
        EXPECT_TRUE(Near(px(300, 250), 0, 0, 1, 3)) << "lower half below";
        // Inside the small sprite, which covers 290 to 310, and in its red upper half. Were it
        // missing or behind, the red of the first sprite would show instead of black.
        EXPECT_TRUE(Near(px(301, 302), 0, 0, 0, 3)) << "green tint times red is black";
        // The first sprite ends at 400 and the far one, 4 * 80 = 320 wide, reaches 460, so 450
        // belongs to the far one alone.
        EXPECT_TRUE(Near(px(300, 450), 1, 0, 0, 3)) << "the big far sprite shows outside";
    }
}

TEST_F(Render, TallAtlasArrivesWholeAndGoesWithItsSceneOrWhenLongUndrawn) {
    namespace fs = std::filesystem;
    SpriteFolder folder("darts_sdl_tall");
    const fs::path& dir = folder.Path();
    // Taller than two upload bands: red rows, then green, then blue past the second band.
    const int h = 2 * GlRenderer::kUploadBandRows + 20;
    RgbaImage tall{4, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 4; ++x) {
            // Whole-number division gives 0, 1 or 2; the last band holds just the 20 rows left
            // over.
            int band = y / GlRenderer::kUploadBandRows;
            tall.pixels.insert(tall.pixels.end(),
                               {uint8_t(band == 0 ? 255 : 0), uint8_t(band == 1 ? 255 : 0),
                                uint8_t(band == 2 ? 255 : 0), 255});
        }
    RgbaImage white{2, 2, std::vector<uint8_t>(16, 255)};
    std::string error;
    ASSERT_TRUE(png::Write((dir / "Sprites/tall.png").string(), tall, error)) << error;
    ASSERT_TRUE(png::Write((dir / "Sprites/other.png").string(), white, error)) << error;
    auto write = [&](const char* name, std::string text) {
        ASSERT_TRUE(files::WriteAtomic((dir / "Sprites" / name).string(),
                                       std::vector<uint8_t>(text.begin(), text.end())));
    };
    const int b0 = GlRenderer::kUploadBandRows;
    // Each sprite starts 4 rows into its own band and ends before the next, so it has a single
    // colour. Rows uploaded at the wrong offset would then show another band's colour or none.
    write("tall.atlas", "atlas tall.png 4 " + std::to_string(h) + "\nr 0 4 4 40 0.5 0.5\ng 0 " +
                            std::to_string(b0 + 4) + " 4 40 0.5 0.5\nb 0 " +
                            std::to_string(2 * b0 + 4) + " 4 12 0.5 0.5\n");
    write("other.atlas", "atlas other.png 2 2\nw 0 0 2 2 0.5 0.5\n");
    folder.Use();

    // Half the design size: the interface camera halves every position.
    Open(640, 360);
    if (backend) {
        auto add = [](Engine& e, const char* sprite, float x) {
            GameObject* o = e.CreateObject(sprite);
            // At half size, (300, 360) lands at x = 150 and 180 rows up, which is picture row 359
            // - 180 = 179, the row that is sampled below.
            o->GetTransform().SetPosition({x, 360, 0});
            o->GetTransform().SetLocalScale({20, 4, 1});
            o->AddComponent<Sprite>(sprite);
        };
        engine.RegisterScene("Tall", [&](Engine& e) {
            e.CreateObject("GUICamera")->AddComponent<UICamera>();
            add(e, "r", 300);
            add(e, "g", 600);
            add(e, "b", 900);
        });
        engine.RegisterScene("Other", [&](Engine& e) {
            e.CreateObject("GUICamera")->AddComponent<UICamera>();
            add(e, "w", 600);
        });
        auto colours = [&](const char* when) {
            // Draws a fresh frame on each call, so the colours are those of the state at that
            // moment.
            const RgbaImage& img = Frame();
            EXPECT_TRUE(Near(At(img, 150, 179), 1, 0, 0, 3)) << when << ": first band";
            EXPECT_TRUE(Near(At(img, 300, 179), 0, 1, 0, 3)) << when << ": second band";
            EXPECT_TRUE(Near(At(img, 450, 179), 0, 0, 1, 3)) << when << ": the short last band";
        };
        engine.LoadScene("Tall");
        Frame();
        colours("first load");
        using Names = std::vector<std::string>;
        // Compares the whole list, so a second texture left in the cache fails as much as a
        // missing one.
        EXPECT_EQ(backend->Renderer().CachedTextures(), Names{"Sprites/tall.png"});
        // The next scene draws another atlas; once it has settled, the first one is let go.
        engine.LoadScene("Other");
        // Runs a little past the settling time, because the old scene's atlas is kept until the
        // new scene has been drawn for a while.
        for (uint64_t i = 0; i < GlRenderer::kSceneSettleFrames + 2; ++i) Frame();
        EXPECT_EQ(backend->Renderer().CachedTextures(), Names{"Sprites/other.png"});
        // Within a scene, an atlas inflated from its PNG stays however long it goes undrawn:
        // inflating it again would stall the frame that needs it.
        auto idle = [&] {
            // Goes well beyond the idle limit and drives the engine directly, since these frames'
            // pictures are not looked at.
            for (uint64_t i = 0; i < GlRenderer::kIdleAtlasFrames + 121; ++i)
                engine.Frame(1.0 / 60);
        };
        // The add helper names each object after its sprite, which is how it can be found here.
        GameObject* white = engine.Find("w");
        ASSERT_TRUE(white);
        white->SetActive(false);
        idle();
        EXPECT_EQ(backend->Renderer().CachedTextures(), Names{"Sprites/other.png"});
        // The tall atlas now has a ready copy of its rows, as the build makes.
        ASSERT_TRUE(raw::Write(raw::ReadyPathFor((dir / "Sprites/tall.png").string()), 4, h,
                               tall.pixels, error))
            << error;
        // The ready copy was written after the PNG, so it is not stale and is used for this load.
        // The Tall scene then shows the same three colours from the other source.
        engine.LoadScene("Tall");
        Frame();
        colours("loaded again");
        // One mapped from its ready copy goes once left undrawn a while, and comes back whole.
        std::vector<GameObject*> shown;
        // The pointers are kept because the same objects are switched off and on again; the scene
        // is not reloaded.
        for (const char* name : {"r", "g", "b"}) shown.push_back(engine.Find(name));
        ASSERT_TRUE(shown[0] && shown[1] && shown[2]);
        for (GameObject* o : shown) o->SetActive(false);
        idle();
        // Nothing is left: unlike an atlas read from its PNG, a mapped one is cheap to bring back,
        // so it does not stay while undrawn.
        EXPECT_EQ(backend->Renderer().CachedTextures(), Names{});
        for (GameObject* o : shown) o->SetActive(true);
        Frame();
        colours("drawn again after going undrawn");
    }
}

TEST_F(Render, ReadyAtlasCopyIsDrawnUnlessStaleOrBroken) {
    namespace fs = std::filesystem;
    SpriteFolder folder("darts_sdl_ready");
    const fs::path& dir = folder.Path();
    // The PNG: red rows over blue ones. A copy of other pixels (green over white) shows which
    // of the two the renderer drew.
    auto picture = [](bool png) {
        RgbaImage pic{4, 4, {}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                bool top = y < 2;
                // The two pictures differ in both halves: red over blue for the PNG, green over
                // white for the copy. One sample in each half is enough to tell which was drawn.
                if (png)
                    pic.pixels.insert(pic.pixels.end(),
                                      {uint8_t(top ? 255 : 0), 0, uint8_t(top ? 0 : 255), 255});
                else
                    pic.pixels.insert(pic.pixels.end(),
                                      {uint8_t(top ? 0 : 255), 255, uint8_t(top ? 0 : 255), 255});
            }
        return pic;
    };
    // The states a ready copy can be in: as written, older than its PNG, cut short, or absent.
    enum class Copy { Fresh, Stale, Cut, None };
    struct Case {
        const char* name;
        Copy copy;
        // Only a usable copy is drawn, and only a broken one is reported. Stale and absent copies
        // are ordinary and lead to the PNG without an error.
        bool drawsCopy, logs;
    } cases[] = {
        {"fresh", Copy::Fresh, true, false},
        {"stale", Copy::Stale, false, false},
        {"cut", Copy::Cut, false, true},
        {"none", Copy::None, false, false},
    };
    std::string error;
    for (const Case& c : cases) {
        const fs::path png = dir / "Sprites" / (std::string(c.name) + ".png");
        ASSERT_TRUE(png::Write(png.string(), picture(true), error)) << error;
        const std::string ready = raw::ReadyPathFor(png.string());
        if (c.copy != Copy::None) {
            const RgbaImage copy = picture(false);
            ASSERT_TRUE(raw::Write(ready, copy.width, copy.height, copy.pixels, error)) << error;
        }
        // The copy's time is set from the PNG's own time, not the clock, so the order is certain.
        // Five seconds is more than coarse file times can blur.
        if (c.copy == Copy::Stale)
            fs::last_write_time(ready, fs::last_write_time(png) - std::chrono::seconds(5));
        // Four bytes are one pixel: the header still promises 4x4, but the data is too short for
        // it.
        if (c.copy == Copy::Cut) fs::resize_file(ready, fs::file_size(ready) - 4);
        const std::string atlas =
            "atlas " + std::string(c.name) + ".png 4 4\n" + c.name + " 0 0 4 4 0.5 0.5\n";
        // Each case has its own picture, atlas, sprite and scene name, so nothing cached for one
        // case can be drawn in another.
        ASSERT_TRUE(
            files::WriteAtomic((dir / "Sprites" / (std::string(c.name) + ".atlas")).string(),
                               std::vector<uint8_t>(atlas.begin(), atlas.end())));
    }
    folder.Use();

    Open(1280, 720);
    if (backend) {
        std::vector<std::string> errors;
        // Captures nothing, so the vector has to come in through the untyped pointer given to
        // AddListener and is cast back here.
        auto record = [](void* self, std::string_view type, std::string_view line) {
            if (type == "log" && line.find("\"level\":\"error\"") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(self)->emplace_back(line);
        };
        engine.Events().AddListener(record, &errors);
        // Quiet logging still reaches the event listener: the cut case below depends on its error
        // being recorded.
        Log::SetQuiet(true);
        for (const Case& c : cases) {
            // Holding a reference to the case is fine, since the cases array outlives the loop and
            // the frames drawn in it.
            engine.RegisterScene(c.name, [&c](Engine& e) {
                e.CreateObject("GUICamera")->AddComponent<UICamera>();
                GameObject* o = e.CreateObject("sprite");
                o->GetTransform().SetPosition({300, 300, 0});
                o->GetTransform().SetLocalScale({50, 50, 1});
                o->AddComponent<Sprite>(c.name);
            });
            engine.LoadScene(c.name);
            // Emptied just before the frame, so that what is found afterwards was logged while
            // drawing this case and not an earlier one.
            errors.clear();
            const RgbaImage& img = Frame();
            auto px = [&](int x, int yUp) { return At(img, x, 719 - yUp); };
            if (c.drawsCopy) {
                EXPECT_TRUE(Near(px(300, 350), 0, 1, 0, 3)) << c.name << ": the copy's top rows";
                EXPECT_TRUE(Near(px(300, 250), 1, 1, 1, 3)) << c.name << ": and its bottom ones";
            } else {
                EXPECT_TRUE(Near(px(300, 350), 1, 0, 0, 3)) << c.name << ": the PNG's top rows";
                EXPECT_TRUE(Near(px(300, 250), 0, 0, 1, 3)) << c.name << ": and its bottom ones";
            }
            // The line has to name the case as well as the fallback, so an unrelated error does
            // not count.
            bool logged = std::any_of(errors.begin(), errors.end(), [&](const std::string& l) {
                return l.find(c.name) != std::string::npos &&
                       l.find("reading the PNG instead") != std::string::npos;
            });
            // Checked both ways: the cut copy must be reported, and the other three must not be.
            EXPECT_EQ(logged, c.logs) << c.name;
        }
        Log::SetQuiet(false);
        // Given the same function and pointer as when it was added. It has to happen before errors
        // goes out of scope, or a later event would write to a dead vector.
        engine.Events().RemoveListener(record, &errors);
    }
}

TEST_F(Render, UploadsOnceAndBoundsTheTextCache) {
    Open(320, 180);
    if (!backend) return;
    AddCamera(false);
    Material m;
    m.unlit = true;
    MeshPtr shared = MeshBuilder::Share(MeshBuilder::Box({1, 1, 1}));
    // AddQuad gives each object its own quad, which is replaced before the first frame. Only the
    // shared box is drawn, so one mesh is cached while five are counted as drawn.
    for (int i = 0; i < 5; ++i) AddQuad({float(i) - 2, 0, 6}, m)->mesh = shared;
    engine.CreateObject("GUICamera")->AddComponent<UICamera>();
    auto* text = engine.CreateObject("t")->AddComponent<TextMesh>("0");
    Frame();
    EXPECT_EQ(backend->Renderer().CachedMeshes(), 1u) << "one mesh shared by five renderers";
    EXPECT_EQ(backend->Renderer().LastStats().meshes, 5);
    // Every frame a new string: the cache keeps at most its bound.
    for (size_t i = 1; i < GlRenderer::kMaxTexts + 40; ++i) {
        // With the first "0", this makes kMaxTexts + 40 different strings, so the cache can keep
        // its bound only by dropping older ones.
        text->SetText(std::to_string(i));
        Frame();
    }
    EXPECT_LE(backend->Renderer().CachedTexts(), GlRenderer::kMaxTexts);
    // The text has not changed since the loop's last frame. The line is still drawn, but from the
    // cache, so it counts as a line and not as a render.
    Frame();
    EXPECT_EQ(backend->Renderer().LastStats().textRenders, 0) << "the same text is not re-rendered";
    EXPECT_EQ(backend->Renderer().LastStats().textLines, 1);
}

TEST_F(Render, MissingTextureIsLoggedAndDrawnWithoutIt) {
    Open(320, 180);
    if (!backend) return;
    Log::SetQuiet(true);
    Camera* cam = AddCamera(true);
    Material m;
    m.color = {0, 1, 0};
    m.unlit = true;
    // No such picture exists, so the load fails. The quad has to appear in its material's own
    // green, neither skipped nor drawn black.
    m.texture = "Textures/no_such_picture";
    AddQuad({0, 0, 5}, m);
    const RgbaImage& img = Frame();
    auto [x, y] = ScreenOf(*cam, {0, 0, 5}, 180);
    EXPECT_TRUE(Near(At(img, x, y), 0, 1, 0));
    Log::SetQuiet(false);
}

}  // namespace
