#include "scenes/tutorial_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/auto_scale.h"
#include "core/auto_text_setter.h"
#include "match/match_frame.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/script.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
#include "presentation/widgets/bouncing_animations.h"
#include "scenes/art/dartboard.h"
#include "scenes/art/room.h"
#include "scenes/match_scene.h"
#include "scenes/scene_managers.h"
#include "scenes/scenes.h"
#include "scenes/screen_parts.h"
#include "tutorial/attention_object.h"
#include "tutorial/flick_manager.h"
#include "tutorial/full_screen_touch.h"
#include "tutorial/tutorial_manager.h"

namespace darts {

namespace {

constexpr float kDesignW = 1280, kDesignH = 720;
// In front of the whole match overlay, the pause menu included: the rule pages of Help
// cover the paused match.
constexpr float kTutorialZ = -60;
// The board's middle on the design picture, where the bull icon points.
const Vec2 kBullOnScreen{0, -20};
// Below the board, right of the tray that holds the player's darts after the hand-over.
const Vec3 kTutorialWindow{60, -258, 0};
// The tap prompt in the window's lower right.
const Vec3 kTutorialPrompt{330, -318, -2};

// Shows its child "Icon" on the pages of a text it names: the flick arrow on the flick page.
class ShowOnPages : public Component {
public:
    Weak<AutoTextSetter> text;
    std::vector<int> pages;
    void OnLateUpdate() override {
        GameObject* icon = Object().FindChild("Icon");
        if (!icon || !text) return;
        int page = text->CurrentPage();
        bool on = std::find(pages.begin(), pages.end(), page) != pages.end();
        if (icon->ActiveSelf() != on) icon->SetActive(on);
    }
};

// A hand that points at the kind of area a board page explains, on the 3 at the foot of the
// board, so it stands below what it points at. Positions are the overlay's pixels.
class BoardPointer : public Component {
public:
    Weak<AutoTextSetter> text;
    Weak<Camera> camera;
    // Text page and the board point the finger's tip goes to on it.
    std::vector<std::pair<int, Vec3>> points;
    float handSize = 0.55f;  // at the design resolution
    // Placed from the camera every frame it shows, so a resized window keeps it on its area.
    void OnLateUpdate() override {
        GameObject* icon = Object().FindChild("Icon");
        if (!icon || !text || !camera) return;
        const Vec3* at = nullptr;
        for (const auto& [page, point] : points) {
            if (page == text->CurrentPage()) at = &point;
        }
        if (icon->ActiveSelf() != (at != nullptr)) icon->SetActive(at != nullptr);
        if (!at) return;
        const Input& in = GetEngine().GetInput();
        Vec2 screen{float(std::max(in.ScreenWidth(), 1)), float(std::max(in.ScreenHeight(), 1))};
        float size = SizeHand();
        Vec3 px = camera->WorldToScreenPoint(*at);
        float tipOffset = 150 * size / 2 - 6 * size;
        icon->GetTransform().SetLocalPosition(
            {px.x - screen.x / 2, px.y - screen.y / 2 - tipOffset, -4});
    }
    void OnScreenSizeChanged() override { SizeHand(); }

private:
    // The hand's size for the screen now in use, set on its sprite; returned for placing it.
    float SizeHand() {
        const Input& in = GetEngine().GetInput();
        float size = handSize * std::min(float(std::max(in.ScreenWidth(), 1)) / kDesignW,
                                         float(std::max(in.ScreenHeight(), 1)) / kDesignH);
        if (GameObject* hand = Object().Find("Icon/Hand")) {
            if (auto* sprite = hand->GetComponent<Sprite>()) sprite->SetScale({size, size, 1});
        }
        return size;
    }
};

// "2 / 4" under a paged text, so the player knows how much is left.
class PageNumber : public Component {
public:
    Weak<AutoTextSetter> text;
    void OnLateUpdate() override {
        auto* mesh = Object().GetComponent<TextMesh>();
        if (!mesh || !text) return;
        std::string shown =
            std::to_string(text->CurrentPage() + 1) + " / " + std::to_string(text->PageNum());
        if (mesh->Text() != shown) mesh->SetText(shown);
    }
};

// The rule scene's own start: it fades in and opens its side's rule pages.
class RulePagesScene : public Component {
public:
    bool zeroOne = true;
    void Expose(Messages& m) override { m.Add("CompleteFadeIn", &RulePagesScene::CompleteFadeIn); }
    void OnStart() override {
        if (auto* tm = TutorialManager::Instance()) {
            tm->ShowPages(zeroOne ? TutorialLink::Pages::ZeroOne : TutorialLink::Pages::BlackJack);
        }
        MatchFrame::FadeIn(*this, "CompleteFadeIn");
    }
    void CompleteFadeIn() {}
};

struct Builder {
    Engine& e;
    ScreenScaler* scaler = nullptr;
    float minScale = 1;

    GameObject* Add(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vec3 pos, bool active = true) {
        return AddScreenElement(e, scaler, parent, name, sprite, pos, active, false);
    }

    AutoTextSetter* Text(GameObject* parent, const std::string& file, int pages, Vec3 pos,
                         float width, float size) {
        GameObject* o = e.CreateObject("Text", parent);
        o->GetTransform().SetLocalPosition(pos);
        o->AddComponent<AutoScaleSprite>();
        auto* mesh = o->AddComponent<TextMesh>();
        mesh->SetFontSize(size * minScale);
        mesh->SetBold(true);
        mesh->SetAnchor(TextMesh::Anchor::MiddleLeft);
        mesh->SetAlignment(TextMesh::Alignment::Left);
        mesh->SetMaxWidth(width * minScale);
        mesh->SetLineSpacing(1.25f);
        mesh->SetColor(Color::Hex(0xF2EEE3));
        auto* t = o->AddComponent<AutoTextSetter>();
        t->textFileName = file;
        t->pageNum = pages;
        return t;
    }

    // A tap area over the whole screen with its blinking prompt; it sends message to the
    // manager once its wait is over.
    FullScreenTouch* Tap(GameObject* parent, const std::string& name, TutorialManager& tm,
                         const std::string& message, Vec3 promptPos, bool realTime) {
        GameObject* o = e.CreateObject(name, parent);
        o->GetTransform().SetLocalPosition({0, 0, -5});
        // Marked, so its prompt is scaled with the panel.
        o->AddComponent<AutoScaleSprite>();
        auto* button = o->AddComponent<Button>();
        button->hitSize = {kDesignW * 4, kDesignH * 4};
        GameObject* prompt = Add(o, "Prompt", "tutorial_tap_jp", promptPos);
        if (auto* s = prompt->GetComponent<Sprite>()) s->SetScale({0.62f, 0.62f, 1});
        auto* attention = prompt->AddComponent<AttentionObject>();
        attention->attentionType = AttentionObject::ATTENTION_TYPE::ON_AND_OFF;
        attention->loopType = LoopType::Loop;
        attention->loopTime = 0.6f;
        attention->useRealTime = realTime;
        auto* touch = o->AddComponent<FullScreenTouch>();
        touch->Object_ = &tm.Object();
        touch->Message = message;
        touch->seName = "Page";
        touch->attentionObject = attention;
        touch->popUpObj = prompt;
        touch->useRealTime = realTime;
        return touch;
    }
};

GameObject* OverlayRoot(Engine& e) {
    if (GameObject* root = e.Find("TutorialOverlay")) return root;
    UICamera* camera = nullptr;
    if (GameObject* cam = e.Find("GUICamera")) camera = cam->GetComponent<UICamera>();
    if (!camera) camera = e.CreateObject("GUICamera")->AddComponent<UICamera>();
    camera->scaleMode = UICamera::ScaleMode::PixelPerfect;
    const Input& input = e.GetInput();
    Vec2 screen{float(input.ScreenWidth()), float(input.ScreenHeight())};
    if (!(screen.x >= 1 && screen.y >= 1)) screen = {kDesignW, kDesignH};
    GameObject* root = e.CreateObject("TutorialOverlay");
    root->GetTransform().SetLocalPosition({screen.x / 2, screen.y / 2, kTutorialZ});
    root->AddComponent<ScreenScaler>();
    root->AddComponent<ScreenCentre>();
    return root;
}

Builder MakeBuilder(Engine& e, GameObject* root) {
    Builder b{e};
    b.scaler = root->GetComponent<ScreenScaler>();
    const Input& input = e.GetInput();
    float w = input.ScreenWidth() >= 1 ? float(input.ScreenWidth()) : kDesignW;
    float h = input.ScreenHeight() >= 1 ? float(input.ScreenHeight()) : kDesignH;
    b.minScale = std::min(w / kDesignW, h / kDesignH);
    return b;
}

// One rule explanation: a navy window on the left, clear of the chalk board on the right.
void BuildRulePanel(Builder& b, GameObject* root, TutorialManager& tm, bool zeroOne) {
    std::string tag = zeroOne ? "ZeroOne" : "BlackJack";
    GameObject* panel = b.Add(root, tag + "Rules", "", {0, 0, 0}, false);
    // A dim veil over the paused match keeps the page readable.
    GameObject* veil = b.e.CreateObject("Veil", panel);
    veil->GetTransform().SetLocalPosition({0, 0, 2});
    auto* veilSprite = veil->AddComponent<Sprite>("px_white");
    veilSprite->SetScale({kDesignW * 2, kDesignH * 2, 1});
    veilSprite->SetColor(Color(0.05f, 0.03f, 0.02f, 0.45f));
    GameObject* window = b.Add(panel, "Window", "window_rules", {-230, -6, 0});
    b.Add(window, "Header", zeroOne ? "header_rules_zeroone_jp" : "header_rules_blackjack_jp",
          {0, 252, -1});
    AutoTextSetter* text = b.Text(window, zeroOne ? "Rules_ZeroOne" : "Rules_BlackJack",
                                  zeroOne ? 4 : 5, {-320, 172, -1}, 650, 34);
    if (auto* mesh = text->Object().GetComponent<TextMesh>()) {
        mesh->SetAnchor(TextMesh::Anchor::UpperLeft);
    }
    GameObject* number = b.e.CreateObject("PageNumber", window);
    number->GetTransform().SetLocalPosition({-300, -222, -1});
    number->AddComponent<AutoScaleSprite>();
    auto* numberMesh = number->AddComponent<TextMesh>();
    numberMesh->SetFontSize(28 * b.minScale);
    numberMesh->SetBold(true);
    numberMesh->SetAnchor(TextMesh::Anchor::MiddleLeft);
    numberMesh->SetColor(Color::Hex(0xC8A24A));
    number->AddComponent<PageNumber>()->text = text;
    b.Tap(panel, "RulesTouch", tm, zeroOne ? "TurnZeroOneRulePage" : "TurnBlackJackRulePage",
          {-120, -228, -1}, true);
    if (zeroOne) {
        tm.zeroOneTutorial = panel;
        tm.zeroOneTutorialText = text;
    } else {
        tm.blackJackTutorial = panel;
        tm.blackJackTutorialText = text;
    }
}

// The text window of the basic tutorial, low on the screen so the board stays in view.
AutoTextSetter* TutorialWindow(Builder& b, GameObject* panel, const std::string& file, int pages) {
    GameObject* window = b.Add(panel, "Window", "window_tutorial", kTutorialWindow);
    b.Add(window, "Header", "header_tutorial_jp", {-330, 92, -1});
    return b.Text(window, file, pages, {-410, -8, -1}, 820, 31);
}

// A finger that bounces in place: the first step presses down, the second lifts, looping.
GameObject* Finger(Builder& b, GameObject* parent, Vec3 pos, std::vector<Vec2> steps,
                   std::vector<float> times, LoopType loop) {
    GameObject* finger = b.Add(parent, "FingerIcon", "tutorial_finger", pos);
    auto* fall = finger->AddComponent<FallBouncingAnimation>();
    fall->easeType = EaseType::EaseInOutSine;
    fall->loopType = loop;
    for (size_t i = 0; i < steps.size(); ++i) {
        FallBouncingAnimation::FallBouncingAnimationData d;
        d.targetPositions = {steps[i].x, steps[i].y, 0};
        d.moveTimes = times[i];
        fall->fallBouncingAnimationData.push_back(d);
    }
    return finger;
}

}  // namespace

TutorialManager* BuildRulePages(Engine& e) {
    TutorialManager* tm = e.FindComponent<TutorialManager>();
    if (!tm) tm = e.CreateObject("Tutorial")->AddComponent<TutorialManager>();
    GameObject* root = OverlayRoot(e);
    Builder b = MakeBuilder(e, root);
    BuildRulePanel(b, root, *tm, true);
    BuildRulePanel(b, root, *tm, false);
    return tm;
}

void BuildBasicTutorial(Engine& e, TutorialManager& tm) {
    GameObject* root = OverlayRoot(e);
    Builder b = MakeBuilder(e, root);

    // The first panel: what the tutorial will show.
    GameObject* game = b.Add(root, "GameTutorial", "", {}, false);
    TutorialWindow(b, game, "Tutorial_Game", 1);
    b.Tap(game, "GameTouch", tm, "CloseGameTutorial", kTutorialPrompt, false);
    tm.gameTutorial = game;

    // The board pages.
    GameObject* target = b.Add(root, "TargetTutorial", "", {}, false);
    tm.targetText = TutorialWindow(b, target, "Tutorial_Board", 7);
    b.Tap(target, "TargetTouch", tm, "NextPageTargetTutorial", kTutorialPrompt, false);
    tm.targetTutorial = target;

    // The pointing hand of the board pages, placed by where the camera shows each area.
    if (Camera* cam =
            e.Find("PlayerCamera") ? e.Find("PlayerCamera")->GetComponent<Camera>() : nullptr) {
        MatchLayout layout;
        auto onBoard = [&](float radius) {
            float rad = SegmentCenterAngle(3) * 3.14159265f / 180.0f;
            return layout.boardCenter + Vec3(radius * std::cos(rad), radius * std::sin(rad), 0);
        };
        auto middleOf = [&](BoardArea::Kind kind) {
            for (const BoardArea& a : BoardAreas(BoardDims{})) {
                if (a.kind == kind && (a.number == 3 || kind == BoardArea::Kind::Bull)) {
                    return kind == BoardArea::Kind::Bull ? 0.0f
                                                         : (a.innerRadius + a.outerRadius) / 2;
                }
            }
            return 0.0f;
        };
        GameObject* pointer = e.CreateObject("BoardPointer", target);
        auto* bp = pointer->AddComponent<BoardPointer>();
        bp->text = tm.targetText;
        bp->camera = cam;
        bp->points = {{2, onBoard(middleOf(BoardArea::Kind::SingleOuter))},
                      {3, onBoard(middleOf(BoardArea::Kind::Double))},
                      {4, onBoard(middleOf(BoardArea::Kind::Triple))},
                      {5, onBoard(0)}};
        const float size = bp->handSize * b.minScale;
        GameObject* icon = e.CreateObject("Icon", pointer);
        icon->SetActive(false);
        GameObject* hand = e.CreateObject("Hand", icon);
        hand->AddComponent<Sprite>("tutorial_finger")->SetScale({size, size, 1});
        auto* hop = hand->AddComponent<AttentionObject>();
        hop->AddHopUpMove = {0, -24, 0};
        hop->AddHopUpScale = {0, 0, 0};
        hop->loopType = LoopType::PingPong;
        hop->loopTime = 0.45f;
    }

    // The throwing pages, their icons and the tap area that is also the last page's button.
    GameObject* darts = b.Add(root, "DartsTutorial", "", {}, false);
    tm.dartsText = TutorialWindow(b, darts, "Tutorial_Darts", 8);
    FullScreenTouch* dartsTouch =
        b.Tap(darts, "DartsTouch", tm, "NextPageDartsTutorial", kTutorialPrompt, false);
    tm.dartsTutorialNextButton = &dartsTouch->Object();
    tm.dartsTutorialButton = &dartsTouch->Object();
    tm.dartsTutorial = darts;

    // The drag icon stands at the screen's centre, so its finger's local position is the
    // finger's offset from the centre that the demonstration places the dart by.
    GameObject* move = b.Add(root, "MoveTutorialIcon", "", {0, 0, -3}, false);
    // Up and to the right and back, above the text window; the dart rides at its tip.
    GameObject* dragFinger =
        Finger(b, move, {-120, -215, 0}, {{40, -175}}, {1.4f}, LoopType::PingPong);
    if (auto* s = dragFinger->GetComponent<Sprite>()) s->SetScale({0.8f, 0.8f, 1});
    tm.moveTutorialIcon = move;

    GameObject* bull =
        b.Add(root, "BullTutorialIcon", "", {kBullOnScreen.x, kBullOnScreen.y, -3}, false);
    GameObject* ring = b.Add(bull, "Bull", "tutorial_bull", {});
    // Small enough to leave the rings round the bull and the cursor in view.
    if (auto* sp = ring->GetComponent<Sprite>()) sp->SetScale({0.5f, 0.5f, 1});
    auto* pulse = ring->AddComponent<AttentionObject>();
    pulse->attentionType = AttentionObject::ATTENTION_TYPE::HOP_UP;
    pulse->AddHopUpMove = {0, 0, 0};
    pulse->AddHopUpScale = {0.15f, 0.15f, 0};
    pulse->loopType = LoopType::PingPong;
    pulse->loopTime = 0.5f;
    GameObject* bullFinger =
        Finger(b, bull, {40, -52, -1}, {{30, -42}, {40, -52}}, {0.35f, 0.35f}, LoopType::None);
    if (auto* sp = bullFinger->GetComponent<Sprite>()) sp->SetScale({0.7f, 0.7f, 1});
    tm.bullTutorialIcon = bull;

    // The flick arrow on the page that tells how to throw.
    GameObject* flickHolder = b.e.CreateObject("FlickPage", darts);
    auto* onPages = flickHolder->AddComponent<ShowOnPages>();
    onPages->text = tm.dartsText;
    onPages->pages = {4};
    // Beside the dart in the hand, pointing the way to flick it.
    GameObject* flick = b.Add(flickHolder, "Icon", "tutorial_flick", {110, -120, -3}, false);
    auto* hop = flick->AddComponent<AttentionObject>();
    hop->AddHopUpMove = {0, 60, 0};
    hop->AddHopUpScale = {0, 0, 0};
    hop->loopType = LoopType::Loop;
    hop->loopTime = 0.8f;
}

void RegisterTutorialScenes(Engine& engine) {
    StageRecord stage;
    stage.scene = "tutorial";
    stage.rules = StageFlowBase::Rules::Tutorial;
    stage.starterPlayer = true;
    stage.limitTime = 20;
    auto build = [stage](Engine& e) {
        BuildMatchScene(e, stage);
        if (TutorialManager* tm = e.FindComponent<TutorialManager>()) BuildBasicTutorial(e, *tm);
        e.CreateObject("FlickManager")->AddComponent<FlickManager>();
    };
    engine.RegisterScene("tutorial", build);
    engine.RegisterScene("Tutorial", build);

    for (bool zeroOne : {true, false}) {
        engine.RegisterScene(
            zeroOne ? "ZeroOneTutorial" : "BlackJackTutorial", [zeroOne](Engine& e) {
                AddSceneManagers(e);
                MatchLayout layout;
                RoomOptions options;
                options.boardCenter = layout.boardCenter;
                DartsRoomParts parts = BuildDartsRoomParts(e, options);
                if (MeshRenderer* board =
                        parts.gara ? parts.gara->GetComponent<MeshRenderer>() : nullptr) {
                    board->material.texture = zeroOne ? "rule_zeroone" : "rule_blackjack21";
                }
                GameObject* cam = e.CreateObject("PlayerCamera");
                cam->SetTag("MainCamera");
                cam->GetTransform().SetPosition(layout.cameraHome);
                auto* camera = cam->AddComponent<Camera>();
                camera->fieldOfView = layout.fieldOfView;
                camera->nearClip = 0.05f;
                camera->farClip = 50;
                TutorialManager* tm = BuildRulePages(e);
                tm->rulePagesNextScene = "StageSelect";
                e.CreateObject("RulePagesScene")->AddComponent<RulePagesScene>()->zeroOne = zeroOne;
            });
    }

    // The back key (Escape) from a script, as a window delivers it.
    ScriptPlayer::RegisterCommand(
        "back",
        [](const ScriptPlayer::Command& c) {
            return c.args.empty() ? std::string() : std::string("back takes no arguments");
        },
        [](Engine&, Input& input, const ScriptPlayer::Command&, int) {
            input.PressBack();
            return true;
        });
}

}  // namespace darts
