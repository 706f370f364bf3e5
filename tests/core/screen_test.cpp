/*
 * Builds small object trees in the test engine and checks what the components make of them:
 * positions and sprite scales, page texts, sprite names, the shown platform variant and button
 * sounds. Scaling tests set the screen size before AppInfo is created, because it takes its
 * factors from there, and add the scalers afterwards. Some scalers have acted by the end of the
 * build and others act only once a frame runs, so the place of RunFrames in a test matters. Asset
 * root and language are static settings that have to be put back.
 */
#include "core/app_info.h"
#include "core/auto_scale.h"
#include "core/auto_text_setter.h"
#include "core/button_sound_event.h"
#include "core/language_manager.h"
#include "core/re_name_sprite_langauge.h"
#include "core/sound_manager.h"
#include "core/switch_platform.h"
#include "core_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"

using namespace darts;
using namespace darts::test;

namespace {

// A screen twice as wide as the 1280 x 720 design and as high: sx = 2, sy = 1, m = 1; or
// a tablet-like 1280 x 960: sx = 1, sy = 4/3, m = 1.
class ScreenTest : public CoreTest {
protected:
    // The size is set first because AppInfo picks up the screen as it is built.
    // MarkedTreesScaleThroughTheirRoot, which changes the size afterwards, passes the new one on
    // with SetNativeResolution.
    void MakeAppInfo(int width, int height) {
        engine.GetInput().SetScreenSize(width, height);
        engine.BeginBuild();
        engine.CreateObject("GUICamera")->AddComponent<UICamera>();
        info = engine.CreateObject("AppInfo")->AddComponent<AppInfo>();
        engine.EndBuild();
    }
    GameObject* Node(const char* name, GameObject* parent, Vec3 pos, bool sprite) {
        GameObject* o = engine.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(pos);
        if (sprite) o->AddComponent<Sprite>("px_white");
        return o;
    }
    static Vec3 SpriteScale(GameObject* o) { return o->GetComponent<Sprite>()->Scale(); }
    AppInfo* info = nullptr;
};

}  // namespace

TEST_F(ScreenTest, AppInfoReadsTheDesignResolutionAndTheScreen) {
    MakeAppInfo(2560, 720);
    EXPECT_EQ(info->BaseResolution(), Vec2(1280, 720));
    EXPECT_EQ(info->NativeResolution(), Vec2(2560, 720));
    EXPECT_EQ(info->ResolutionScale(), Vec2(2, 1));
    EXPECT_FLOAT_EQ(info->ResolutionScaleMin(), 1);
    EXPECT_FLOAT_EQ(info->ResolutionScaleMax(), 2);

    AppExcelData data;
    Resources::SetAssetRoot(dir.path.string());
    // The text reads BaseResolution 0 x: a zero width and a height that is no number. Load refuses
    // it, and the object keeps 1280 x 720 rather than a half-read value.
    WriteBytes(dir.File("Bad.txt"), {'B', 'a', 's', 'e', 'R', 'e', 's', 'o', 'l', 'u', 't', 'i',
                                     'o', 'n', ' ', '0', ' ', 'x'});
    EXPECT_FALSE(data.Load("Bad"));
    EXPECT_EQ(data.BaseResolution(), Vec2(1280, 720));
    EXPECT_FALSE(data.Load("Absent"));
    Resources::SetAssetRoot("");
    EXPECT_EQ(CountErrors(), 2);
}

TEST_F(ScreenTest, WideScreenStretchesBackgroundsAndKeepsSpriteShapes) {
    MakeAppInfo(2560, 720);
    engine.BeginBuild();
    GameObject* bg = Node("bg", nullptr, {100, 50, 3}, true);
    bg->AddComponent<AutoScaleBG>();
    GameObject* sprite = Node("sprite", nullptr, {100, 50, 3}, true);
    // This scaler moves the sprite by both factors but sizes it by the smaller one alone, here 1,
    // so its shape is kept.
    auto* scaler = sprite->AddComponent<AutoScaleSprite>();
    engine.EndBuild();
    EXPECT_EQ(bg->GetTransform().Position(), Vec3(200, 50, 3));
    EXPECT_EQ(SpriteScale(bg), Vec3(2, 1, 1));
    EXPECT_EQ(sprite->GetTransform().LocalPosition(), Vec3(200, 50, 3));
    EXPECT_EQ(SpriteScale(sprite), Vec3(1, 1, 1)) << "the sprite keeps its size";
    EXPECT_EQ(scaler->Scale(), Vec2(2, 1));

    // Applying again changes nothing; a reset multiplies once more.
    scaler->Scaling(false);
    EXPECT_EQ(sprite->GetTransform().LocalPosition(), Vec3(200, 50, 3));
    // ReScaling starts from the current values, not the original ones: 200 * 2 = 400, so each call
    // adds another factor of 2.
    scaler->ReScaling();
    EXPECT_EQ(sprite->GetTransform().LocalPosition(), Vec3(400, 50, 3));
    bg->GetComponent<AutoScaleBG>()->ReScaling();
    EXPECT_EQ(SpriteScale(bg), Vec3(4, 1, 1));
}

TEST_F(ScreenTest, MarkedTreesScaleThroughTheirRoot) {
    MakeAppInfo(1280, 960);  // sx = 1, sy = 4/3, m = 1 ... use a smaller screen for m < 1
    engine.GetInput().SetScreenSize(640, 540);  // sx = 0.5, sy = 0.75, m = 0.5
    // AppInfo was built for 1280 x 960, so the new size is passed in by hand; the factors become
    // 640 / 1280 = 0.5 and 540 / 720 = 0.75.
    info->SetNativeResolution({640, 540});
    engine.BeginBuild();
    // root(S) -> child(S) -> grandchild(S); root -> plain -> hidden(S)
    GameObject* root = Node("root", nullptr, {100, 100, 1}, true);
    GameObject* child = Node("child", root, {10, 20, 1}, true);
    GameObject* grandchild = Node("grandchild", child, {4, 8, 1}, true);
    GameObject* plain = Node("plain", root, {10, 10, 1}, true);
    GameObject* hidden = Node("hidden", plain, {6, 6, 1}, true);
    // Children first, so their own creation finds the marked ancestor and leaves it to it.
    grandchild->AddComponent<AutoScaleSprite>();
    hidden->AddComponent<AutoScaleSprite>();
    auto* childScaler = child->AddComponent<AutoScaleSprite>();
    // The topmost marked node is the only one positioned by both factors, (100, 100) to (50, 75).
    // The marked nodes reached below it use the smaller factor on both axes, so the child goes
    // from (10, 20) to (5, 10), not (5, 15), and the tree keeps its proportions.
    root->AddComponent<AutoScaleSprite>();
    engine.EndBuild();
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vec3(50, 75, 1));
    EXPECT_EQ(SpriteScale(root), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(5, 10, 1));
    EXPECT_EQ(SpriteScale(child), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(childScaler->Scale(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(grandchild->GetTransform().LocalPosition(), Vec3(2, 4, 1));
    EXPECT_EQ(SpriteScale(grandchild), Vec3(0.5f, 0.5f, 1));
    // An unmarked child stops the descent: its marked child is left alone.
    EXPECT_EQ(hidden->GetTransform().LocalPosition(), Vec3(6, 6, 1));
    EXPECT_EQ(SpriteScale(hidden), Vec3(1, 1, 1));
    EXPECT_FALSE(hidden->GetComponent<AutoScaleSprite>()->IsScaling());
}

TEST_F(ScreenTest, XYScalingDescendsThroughUnmarkedChildren) {
    MakeAppInfo(640, 540);  // sx = 0.5, sy = 0.75, m = 0.5
    engine.BeginBuild();
    GameObject* root = Node("root", nullptr, {100, 100, 1}, true);
    // Unlike AutoScaleSprite, the XY variant passes through this unmarked node: the node itself
    // stays at (10, 10), while deep below it moves from (6, 6) to (3, 3) by the smaller factor.
    GameObject* plain = Node("plain", root, {10, 10, 1}, true);
    GameObject* deep = Node("deep", plain, {6, 6, 1}, true);
    GameObject* bare = Node("bare", root, {8, 8, 1}, false);  // marked, but no sprite
    auto* rootXY = root->AddComponent<AutoScaleSpriteXY>();
    auto* deepXY = deep->AddComponent<AutoScaleSpriteXY>();
    auto* bareXY = bare->AddComponent<AutoScaleSpriteXY>();
    engine.EndBuild();
    EXPECT_FALSE(rootXY->IsScaling()) << "applied before the first frame, not at creation";
    RunFrames(1);
    EXPECT_EQ(root->GetTransform().Position(), Vec3(50, 75, 1));
    EXPECT_EQ(SpriteScale(root), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(rootXY->Scale(), Vec2(0.5f, 0.75f));
    EXPECT_EQ(plain->GetTransform().LocalPosition(), Vec3(10, 10, 1)) << "not marked";
    EXPECT_EQ(deep->GetTransform().LocalPosition(), Vec3(3, 3, 1));
    EXPECT_EQ(SpriteScale(deep), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(deepXY->Scale(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(bareXY->IsScaling());
    EXPECT_EQ(bare->GetTransform().LocalPosition(), Vec3(8, 8, 1));
}

TEST_F(ScreenTest, ThreeDimensionalInterfaceModes) {
    MakeAppInfo(2560, 1440);                     // ax = ay = 2 against the camera's 1280 x 720
    // Position factors are taken from this later size, 10 * 2 = 20 and 10 * 1 = 10; the size given
    // to AppInfo would have made both 20.
    engine.GetInput().SetScreenSize(2560, 720);  // ax = 2, ay = 1
    struct Case {
        AutoScale3DGUI::ScalingMode mode;
        Vec3 position, scale;
    };
    using M = AutoScale3DGUI::ScalingMode;
    // In each mode x and y of the position use their own factor, and x of the scale uses the
    // smaller or the larger one, 1 or 2. The plain modes treat depth separately and move z from 4
    // to 4.5; the 3D modes multiply it by 2 to get 8 and scale z like x.
    for (Case c :
         {Case{M::UseMin, {20, 10, 4.5f}, {1, 1, 1.125f}},
          Case{M::UseMax, {20, 10, 4.5f}, {2, 2, 1.333333f}},
          Case{M::UseMin3D, {20, 10, 8}, {1, 1, 1}}, Case{M::UseMax3D, {20, 10, 8}, {2, 2, 2}}}) {
        SCOPED_TRACE(int(c.mode));
        GameObject* parent = engine.CreateObject("parent");
        // An offset parent separates local from world coordinates: scaling the local 10 gives 20,
        // while scaling the world 11 to 22 would leave a local 21.
        parent->GetTransform().SetPosition({1, 1, 1});
        GameObject* o = engine.CreateObject("gui", parent);
        o->GetTransform().SetLocalPosition({10, 10, 4});
        auto* s = o->AddComponent<AutoScale3DGUI>();
        s->scalingMode = c.mode;
        s->positionScalingMode = AutoScale3DGUI::PositionScalingMode::Local;
        RunFrames(1);
        Vec3 p = o->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-4);
        EXPECT_NEAR(p.y, c.position.y, 1e-4);
        EXPECT_NEAR(p.z, c.position.z, 1e-4);
        Vec3 sc = o->GetTransform().LocalScale();
        EXPECT_NEAR(sc.x, c.scale.x, 1e-5);
        EXPECT_NEAR(sc.z, c.scale.z, 1e-5);
        engine.Destroy(parent);
    }
}

namespace {
class TextTest : public ScreenTest {
protected:
    // Each file's text tells it apart from the others, so the mesh shows exactly which one was
    // read: E1 is page 1 of the English rules. Japanese gets page 0 only, which makes its page 1
    // the missing case.
    void SetUp() override {
        Resources::SetAssetRoot(dir.path.string());
        fs::create_directories(dir.path / "Text/en");
        fs::create_directories(dir.path / "Text/jp");
        for (int p = 0; p < 3; ++p)
            WriteBytes(dir.File("Text/en/rules_" + std::to_string(p) + ".txt"),
                       {uint8_t('E'), uint8_t('0' + p)});
        WriteBytes(dir.File("Text/jp/rules_0.txt"), {'J', '0'});
        WriteBytes(dir.File("Text/en/single.txt"), {'o', 'n', 'e'});
    }
    // Asset root and language override are static, so leaving them set would carry them into the
    // tests that follow.
    void TearDown() override {
        Resources::SetAssetRoot("");
        Device::ClearLanguageOverride();
    }
    // Fills in the public fields after AddComponent but before EndBuild, so they are there when
    // the component starts; after the build and one frame the first page is up. Each call points
    // mesh at the newest object, and an earlier one is no longer reachable through it.
    AutoTextSetter* Make(const char* name, int pages, bool loop) {
        engine.BeginBuild();
        GameObject* o = engine.CreateObject("text");
        mesh = o->AddComponent<TextMesh>();
        auto* t = o->AddComponent<AutoTextSetter>();
        t->textFileName = name;
        t->pageNum = pages;
        t->isLoop = loop;
        engine.EndBuild();
        RunFrames(1);
        return t;
    }
    TextMesh* mesh = nullptr;
};
}  // namespace

TEST_F(TextTest, PagesStopOrWrapAtTheEnds) {
    Device::OverrideLanguage(SystemLanguage::Other);  // any language but Japanese reads English
    AutoTextSetter* t = Make("rules", 3, false);
    EXPECT_EQ(mesh->Text(), "E0");
    EXPECT_EQ(t->ResourceName(2), "Text/en/rules_2");
    t->NextPage();
    t->NextPage();
    EXPECT_TRUE(t->IsLasPage());
    EXPECT_EQ(mesh->Text(), "E2");
    // Overwritten so that a NextPage that did nothing would be caught with the old text still in
    // place.
    mesh->SetText("stale");
    t->NextPage();
    EXPECT_EQ(t->CurrentPage(), 2);
    EXPECT_EQ(mesh->Text(), "E2") << "the last page is shown again";
    t->isLoop = true;
    t->NextPage();
    EXPECT_EQ(t->CurrentPage(), 0);
    t->PrevPage();
    EXPECT_EQ(t->CurrentPage(), 2);
    EXPECT_EQ(mesh->Text(), "E2");
    t->isLoop = false;
    t->SetCurrentPage(0);
    t->PrevPage();
    EXPECT_EQ(t->CurrentPage(), 0);
    EXPECT_EQ(CountErrors(), 0);
}

TEST_F(TextTest, OnePageTextsHaveNoSuffixAndMissingOnesAreLogged) {
    Device::OverrideLanguage(SystemLanguage::English);
    Make("single", 1, false);
    EXPECT_EQ(mesh->Text(), "one");
    Device::OverrideLanguage(SystemLanguage::Japanese);
    AutoTextSetter* t = Make("rules", 2, false);
    EXPECT_EQ(mesh->Text(), "J0");
    // The page index moves to 1 even though the file is missing, and the text is emptied instead
    // of keeping J0.
    t->NextPage();
    EXPECT_TRUE(Logged("Missing:Text/jp/rules_1"));
    EXPECT_EQ(mesh->Text(), "");
    EXPECT_EQ(t->CurrentPage(), 1);
}

TEST_F(ScreenTest, SpritesTakeTheirEnglishNameOutsideJapan) {
    struct Case {
        SystemLanguage lang;
        const char* before;
        const char* after;
    };
    // Each _jp in the name is replaced, not just the first, as a_jp_b_jp shows; names without it
    // and Japanese devices are left as they are.
    for (Case c : {Case{SystemLanguage::English, "btn_ok_jp", "btn_ok_en"},
                   Case{SystemLanguage::Other, "a_jp_b_jp", "a_en_b_en"},
                   Case{SystemLanguage::English, "px_white", "px_white"},
                   Case{SystemLanguage::Japanese, "btn_ok_jp", "btn_ok_jp"}}) {
        Device::OverrideLanguage(c.lang);
        GameObject* o = engine.CreateObject("s");
        auto* sprite = o->AddComponent<Sprite>(c.before);
        o->AddComponent<ReNameSpriteLangauge>();
        RunFrames(1);
        EXPECT_EQ(sprite->SpriteName(), c.after);
    }
    Device::ClearLanguageOverride();
    // No sprite: nothing happens.
    engine.CreateObject("none")->AddComponent<ReNameSpriteLangauge>();
    RunFrames(1);
}

TEST_F(ScreenTest, SwitchPlatformShowsTheAndroidVariant) {
    GameObject* ios = engine.CreateObject("ios");
    GameObject* android = engine.CreateObject("android");
    // Both objects start in the opposite state to the one expected, so the component has to change
    // each of them.
    android->SetActive(false);
    auto* sw = engine.CreateObject("switch")->AddComponent<SwitchPlatform>();
    sw->iPhoneObj = ios;
    sw->androidObj = android;
    engine.CreateObject("lonely")->AddComponent<SwitchPlatform>();
    RunFrames(1);
    EXPECT_FALSE(ios->ActiveSelf());
    EXPECT_TRUE(android->ActiveSelf());
}

TEST_F(ScreenTest, ButtonSoundsPlayOnPressAndRelease) {
    engine.BeginBuild();
    auto* sound = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    sound->LoadRegistry();
    GameObject* b = engine.CreateObject("ok");
    b->AddComponent<Sprite>("px_white");
    auto* button = b->AddComponent<Button>();
    auto* ev = b->AddComponent<ButtonSoundEvent>();
    ev->buttonDownSoundName = "ButtonDown";
    ev->buttonUpSoundName = "ButtonUp";
    GameObject* silent = engine.CreateObject("silent");
    auto* silentButton = silent->AddComponent<Button>();
    // A button whose sound names are left unset: pressing it must play nothing.
    silent->AddComponent<ButtonSoundEvent>();
    GameObject* none = engine.CreateObject("none");
    none->AddComponent<ButtonSoundEvent>();
    engine.EndBuild();
    sound->SetSEVolume(1);
    RunFrames(1);
    EXPECT_EQ(none->GetComponent<ButtonSoundEvent>(), nullptr) << "no button: it removes itself";
    lines.clear();
    button->ScriptPress();
    button->ScriptRelease();
    silentButton->ScriptPress();
    silentButton->ScriptRelease();
    auto played = Lines("sound");
    // Four calls but two events, both from the first button. ASSERT stops here on another count,
    // as the lines below index the list.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_NE(played[0].find("\"name\":\"ButtonDown\""), std::string::npos);
    EXPECT_NE(played[1].find("\"name\":\"ButtonUp\""), std::string::npos);
}
