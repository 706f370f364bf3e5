// The leaderboard and achievement screens' objects, built over whatever scene is running when
// the social service opens one, and a small scene that opens them from two menu buttons.
#include "scenes/social_screens.h"

#include <string>

#include "core/auto_scale.h"
#include "core/language_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/scene_managers.h"
#include "scenes/scenes.h"
#include "scenes/screen_parts.h"
#include "scenes/stats_screens.h"
#include "services/social_screens.h"

namespace darts {

namespace {

constexpr float kDesignW = 1280, kDesignH = 720;
// In front of every screen of the menus and the match overlay.
constexpr float kScreenZ = -300;

const Color kChalk = Color::Hex(0xF2EEE3);
const Color kBrass = Color::Hex(0xC8A24A);

// Shared helpers for the screens below. The language suffix is settled once, when the struct is
// made, so the names built with it in one screen agree. The helpers add no component that follows
// a language change, so a screen has to be built again to show another language.
struct Parts {
    Engine& e;
    std::string lang = LanguageManager::SystemIsJapanese() ? "_jp" : "_en";

    GameObject* Add(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vec3 pos) {
        GameObject* o = e.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(pos);
        // An empty name leaves a bare holder without a sprite, so callers that go on to
        // GetComponent<Sprite>() must pass a real name.
        if (!sprite.empty()) o->AddComponent<Sprite>(sprite);
        return o;
    }
    TextMesh* Text(GameObject* parent, const std::string& name, Vec3 pos, float size, Color color,
                   bool bold, TextMesh::Anchor anchor = TextMesh::Anchor::MiddleCenter) {
        GameObject* o = Add(parent, name, "", pos);
        auto* t = o->AddComponent<TextMesh>();
        t->SetFontSize(size);
        t->SetColor(color);
        t->SetBold(bold);
        t->SetAnchor(anchor);
        // Wrapped lines have to start at the same edge the text is anchored to; anchors other than
        // MiddleLeft get centred lines.
        t->SetAlignment(anchor == TextMesh::Anchor::MiddleLeft ? TextMesh::Alignment::Left
                                                               : TextMesh::Alignment::Center);
        return t;
    }
    // A pill or round button with its pressed picture, the button sounds, and a by-name call
    // on the screen.
    GameObject* ButtonAt(GameObject* parent, const std::string& name, const std::string& sprite,
                         const std::string& pressed, Vec3 pos, GameObject* target,
                         const std::string& method) {
        return AddSoundButton(e, parent, name, sprite, pressed, pos, target, method);
    }
    NumberCounter* Digits(GameObject* parent, const std::string& name, const std::string& prefix,
                          int count, float step, float scale, Vec3 pos, NumberCounter::Type align) {
        GameObject* o = Add(parent, name, "", pos);
        auto* c = o->AddComponent<NumberCounter>();
        c->baseSpriteName = prefix;
        c->align = align;
        for (int i = 0; i < count; ++i) {
            // Spreads the digits evenly about the holder: three at step 30 stand at -30, 0 and 30,
            // and a single one at 0. They are stored from left to right.
            float x = (float(i) - float(count - 1) / 2) * step;
            GameObject* d = Add(o, "num" + std::to_string(i), prefix + "0", {x, 0, 0});
            auto* s = d->GetComponent<Sprite>();
            s->SetScale({scale, scale, 1});
            c->numbers.push_back(s);
        }
        return c;
    }
};

// The root of a screen, centred on the interface camera's picture in design pixels whatever
// the camera's mode, with a dimming cover that keeps touches from the scene below.
GameObject* ScreenRoot(Parts& p, const std::string& name) {
    return AddModalScreenRoot(p.e, name, kScreenZ, 0.72f);
}

// Builds the fixed parts and hands the changing ones to the LeaderboardScreen component through
// its fields. The buttons name PrevPage, NextPage and Close as strings sent to root, where that
// component sits, so renaming one of those methods means changing the string here too.
void BuildLeaderboard(Parts& p) {
    GameObject* root = ScreenRoot(p, "LeaderboardScreen");
    auto* screen = root->AddComponent<LeaderboardScreen>();
    screen->screenName = "leaderboard";
    p.Add(root, "Header", "header_leaderboard" + p.lang, {0, 294, -2});

    // Zero-one and Black Jack boards are numbered apart, but their titles are pushed in the order
    // of social->leaderboards, so both lists share one index. Two zero-one boards followed by a
    // Black Jack one give moji_std_00, moji_std_01 and moji_sco_00, each with the language suffix.
    // Without a social manager the list stays empty.
    int zeroOne = 0, blackJack = 0;
    if (SocialManager* social = SocialManager::Instance()) {
        for (const LeaderboardInfo& b : social->leaderboards) {
            int n = b.zeroOne ? zeroOne++ : blackJack++;
            screen->stageTitles.push_back(std::string(b.zeroOne ? "moji_std_0" : "moji_sco_0") +
                                          std::to_string(n) + p.lang);
        }
    }
    // Starts with a real picture so that the object has a Sprite for stageTitle to point at.
    GameObject* title = p.Add(root, "StageTitle", "moji_std_00" + p.lang, {0, 214, -2});
    screen->stageTitle = title->GetComponent<Sprite>();
    screen->stageCaption = p.Text(root, "StageCaption", {0, 166, -2}, 26, kChalk, false);
    p.ButtonAt(root, "LeaderboardPrev", "btn_arrow_left", "btn_arrow_left_pressed", {-436, 196, -2},
               root, "PrevPage");
    p.ButtonAt(root, "LeaderboardNext", "btn_arrow_right", "btn_arrow_right_pressed",
               {436, 196, -2}, root, "NextPage");

    // Headers hang from root and cells from their row, but the rows stand at x 0, so the same
    // three values line up both.
    const float rankX = -330, valueX = -70, dateX = 240;
    p.Text(root, "RankHeader", {rankX, 118, -2}, 24, kBrass, true)
        ->SetText(SocialCaption("column.rank"));
    screen->valueHeader = p.Text(root, "ValueHeader", {valueX, 118, -2}, 24, kBrass, true);
    p.Text(root, "DateHeader", {dateX, 118, -2}, 24, kBrass, true)
        ->SetText(SocialCaption("column.date"));
    for (int i = 0; i < 5; ++i) {
        // Rows go down from y 70 to -170 in steps of 60.
        float y = 70 - float(i) * 60;
        GameObject* row = p.Add(root, "Row" + std::to_string(i), "social_row", {0, y, -2});
        LeaderboardScreen::Row r;
        r.root = row;
        // One digit is enough for ranks 1 to 5; the value beside it has three, which is room for
        // up to 999.
        r.rank = p.Digits(row, "Rank", "num_gold_", 1, 40, 0.56f, {rankX, 0, -1},
                          NumberCounter::Type::CenterAligned);
        r.value = p.Digits(row, "Value", "num_w_", 3, 30, 0.8f, {valueX, 0, -1},
                           NumberCounter::Type::CenterAligned);
        r.date = p.Text(row, "Date", {dateX, 0, -1}, 28, kChalk, true);
        screen->rows.push_back(r);
    }
    screen->emptyText = p.Text(root, "EmptyText", {0, -30, -3}, 28, kChalk, false);
    screen->emptyText->SetMaxWidth(760);
    screen->pageText = p.Text(root, "PageText", {380, -262, -2}, 30, kBrass, true);
    p.ButtonAt(root, "LeaderboardClose", "btn_close" + p.lang, "btn_close_pressed" + p.lang,
               {0, -262, -2}, root, "Close");
}

// Follows the same pattern as the leaderboard: fixed parts are placed here, and the row parts that
// change are stored in the AchievementsScreen component on root, which also receives Close by
// name.
void BuildAchievements(Parts& p) {
    GameObject* root = ScreenRoot(p, "AchievementsScreen");
    auto* screen = root->AddComponent<AchievementsScreen>();
    screen->screenName = "achievements";
    p.Add(root, "Header", "header_achievements" + p.lang, {0, 294, -2});
    for (int i = 0; i < 5; ++i) {
        // Five rows from y 196 down to -164, 90 apart, which leaves room for the Close button at
        // -270.
        float y = 196 - float(i) * 90;
        GameObject* row = p.Add(root, "Row" + std::to_string(i), "social_row_tall", {0, y, -2});
        AchievementsScreen::Row r;
        r.root = row;
        r.trophy = p.Add(row, "Trophy", "icon_trophy", {-384, 0, -1})->GetComponent<Sprite>();
        r.title =
            p.Text(row, "Title", {-330, 23, -1}, 28, kChalk, true, TextMesh::Anchor::MiddleLeft);
        r.text = p.Text(row, "Text", {-330, -18, -1}, 18, Color::Hex(0xD9D0BC), false,
                        TextMesh::Anchor::MiddleLeft);
        // Anchored at -330, the text wraps by x 90, short of the progress bar, whose inner left
        // end is at 110.
        r.text->SetMaxWidth(420);
        p.Add(row, "Track", "progress_track", {212, 0, -1});
        // The fill grows from the track's inner left end.
        GameObject* fill = p.Add(row, "Fill", "progress_fill", {212 - 102, 0, -2});
        r.fill = fill->GetComponent<Sprite>();
        // The inside of the track reaches 102 to either side of 212, from 110 to 314. That length
        // of 204 divided by 16 gives 12.75 for a full bar.
        r.fullLength = 204.0f / 16.0f;
        r.percent = p.Text(row, "Percent", {382, 0, -1}, 28, kBrass, true);
        screen->rows.push_back(r);
    }
    p.ButtonAt(root, "AchievementsClose", "btn_close" + p.lang, "btn_close_pressed" + p.lang,
               {0, -270, -2}, root, "Close");
}

// The preview's menu corner: the two buttons the menu has for the service, which sign in first.
class SocialPreviewController : public Component {
public:
    void OnStart() override {
        // Without a social manager the sign-in is skipped and the scene still runs.
        if (SocialManager* social = SocialManager::Instance()) social->LogIn();
    }
};

}  // namespace

// Builds the asked-for screen over the running scene. Statistics is handled apart and Leaderboard
// by name; any other value gets the achievements screen.
void BuildSocialScreen(Engine& engine, SocialManager::Screen screen) {
    Parts p{engine};
    engine.BeginBuild();
    if (screen == SocialManager::Screen::Statistics) {
        // The build opened above is closed before handing over, so BuildStatisticsScreen is called
        // outside it and this early return still leaves Begin and End paired.
        engine.EndBuild();
        BuildStatisticsScreen(engine, 0);
        return;
    }
    if (screen == SocialManager::Screen::Leaderboard)
        BuildLeaderboard(p);
    else
        BuildAchievements(p);
    engine.EndBuild();
}

void RegisterSocialScreens(Engine& engine) {
    engine.RegisterScene("SocialPreview", [](Engine& e) {
        // Comes before the rest so that a SocialManager is there for the controller's sign-in and
        // for the two buttons.
        AddSceneManagers(e);
        e.CreateObject("Backdrop")->AddComponent<Camera>();
        GameObject* gui = e.CreateObject("GUICamera");
        gui->AddComponent<UICamera>();
        e.CreateObject("SocialPreviewController")->AddComponent<SocialPreviewController>();
        Parts p{e};
        // A null parent puts the object at the top level, so these positions are screen
        // coordinates and not offsets from a root: x 640 is the middle of the 1280 wide design.
        GameObject* logo = p.Add(nullptr, "TitleLogo", "title_logo" + p.lang, {640, 420, 0});
        (void)logo;
        // Makes a click handler that holds just the screen value. The manager is looked up at each
        // click, so no pointer to it is kept, and a click without one does nothing.
        auto open = [](SocialManager::Screen s) {
            return [s] {
                if (SocialManager* social = SocialManager::Instance()) {
                    if (s == SocialManager::Screen::Leaderboard)
                        social->ShowLeaderboardUI();
                    else
                        social->ShowAchievementsUI();
                }
            };
        };
        // The null target and empty method leave the by-name call unused; the handler given to
        // OnClick does the work.
        p.ButtonAt(nullptr, "LeaderboardButton", "btn_leaderboard", "btn_leaderboard_pressed",
                   {560, 130, 0}, nullptr, "")
            ->GetComponent<Button>()
            ->OnClick(open(SocialManager::Screen::Leaderboard));
        p.ButtonAt(nullptr, "AchievementButton", "btn_achievement", "btn_achievement_pressed",
                   {720, 130, 0}, nullptr, "")
            ->GetComponent<Button>()
            ->OnClick(open(SocialManager::Screen::Achievements));
    });
}

}  // namespace darts
