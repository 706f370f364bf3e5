/*
 * Runs the tutorial's panels, from the game pages through the board pages with their blinking
 * areas to the darts pages, and the two sets of rule pages. Messages registered in Expose turn the
 * pages, and pageCount, shared by the board and darts pages, decides what a turn does besides
 * changing the text. Blinking and the dart demonstration are sequences that take a step per frame
 * until they are stopped by name. OnStart has to read the areas' own colours before any blinking,
 * since RefreshColor paints them back.
 */
#include "tutorial/tutorial_manager.h"

#include <cmath>

#include "core/auto_scale.h"
#include "core/auto_text_setter.h"
#include "core/game.h"
#include "darts/darts.h"
#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/ui_camera.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/widgets/bouncing_animations.h"
#include "tutorial/full_screen_touch.h"
#include "tutorial/rule_pages_record.h"

namespace darts {

namespace {

// Null passes through, so callers can hand in the result of a lookup that found nothing.
MeshRenderer* RendererOf(GameObject* o) {
    return o ? o->GetComponent<MeshRenderer>() : nullptr;
}

GameObject* Area(Engine& e, int n, const char* suffix) {
    return e.Find("DartsRoom/room/score_" + std::to_string(n) + suffix);
}

Color ColorOf(GameObject* o) {
    MeshRenderer* r = RendererOf(o);
    return r ? r->material.color : Color();
}

// A highlighted area glows (the lamps do not shade it) and is drawn see-through, so its
// pulse shows against the dark board behind it.
void Paint(GameObject* o, Color c, bool highlighted) {
    if (MeshRenderer* r = RendererOf(o)) {
        r->material.color = c;
        r->material.transparent = highlighted;
        r->material.unlit = highlighted;
    }
}

// The dart object the flight moves: the template's root above the dart.
GameObject& Root(Darts& d) {
    // A dart without a parent is moved and hidden itself.
    return d.Object().Parent() ? *d.Object().Parent() : d.Object();
}

// Starts the wait of the panel's touch areas afresh and forgets a press in progress, so a tap
// meant for the previous panel does not turn a page of the one just shown.
void ResetTouches(GameObject* panel) {
    if (!panel) return;
    std::vector<FullScreenTouch*> touches;
    panel->GetComponentsInChildren(touches, true);
    for (FullScreenTouch* t : touches) t->ResetCount();
}

const char* AreaName(TutorialManager::AREA a) {
    switch (a) {
        case TutorialManager::AREA::SINGLE:
            return "single";
        case TutorialManager::AREA::DOUBLE:
            return "double";
        case TutorialManager::AREA::TRIPLE:
            return "triple";
        case TutorialManager::AREA::BULL:
            return "bull";
    }
    return "none";
}

}  // namespace

void TutorialManager::OnCreate() {
    TutorialLink::Register(this);
    // The seen rule pages live in a file of their own; the game state learns them here,
    // before the match's set-up asks.
    RulePagesRecord::ApplyToGame();
}

void TutorialManager::OnStart() {
    Engine& e = GetEngine();
    BullAreaColor = ColorOf(e.Find("DartsRoom/room/score_50"));
    for (int n = 1; n <= MAX_AREA; ++n) {
        // Areas are numbered from 1 and the arrays from 0: area 1 goes to slot 0.
        size_t i = size_t(n - 1);
        SingleAreaInColor[i] = ColorOf(Area(e, n, "_s_in"));
        SingleAreaOutColor[i] = ColorOf(Area(e, n, "_s_out"));
        DoubleAreaColor[i] = ColorOf(Area(e, n, "_d"));
        TripleAreaColor[i] = ColorOf(Area(e, n, "_t"));
    }
}

void TutorialManager::OnDestroy() {
    TutorialLink::Unregister(this);
    Singleton<TutorialManager>::OnDestroy();
}

void TutorialManager::Expose(Messages& m) {
    // FullScreenTouch sends its message as plain text, so each name here has to match the sender's
    // spelling letter for letter, odd spellings included.
    m.Add("CloseGameTutorial", &TutorialManager::CloseGameTutorial);
    m.Add("NextPageTargetTutorial", &TutorialManager::NextPageTargetTutorial);
    m.Add("NextPageDartsTutorial", &TutorialManager::NextPageDartsTutorial);
    m.Add("NextPageZeroOneTutorial", &TutorialManager::NextPageZeroOneTutorial);
    m.Add("NextPageBlackJackTutorial", &TutorialManager::NextPageBlackJackTutorial);
    m.Add("TurnZeroOneRulePage", &TutorialManager::TurnZeroOneRulePage);
    m.Add("TurnBlackJackRulePage", &TutorialManager::TurnBlackJackRulePage);
    m.Add("StartMoveTutirialFingerIcon", &TutorialManager::StartMoveTutirialFingerIcon);
    m.Add("StartFingerIcon", &TutorialManager::StartFingerIcon);
    m.Add("EndFingerIcon", &TutorialManager::EndFingerIcon);
    m.Add("HideDartsTutorialLater", &TutorialManager::HideDartsTutorialLater);
}

// --- TutorialLink ---

void TutorialManager::ShowPages(Pages pages) {
    switch (pages) {
        case Pages::Game:
            // The tray fills with the player's darts at the hand-over.
            if (auto* hud = DartsInGameGUIManager::Instance())
                hud->SetVisibleDartsShotTutorial(false);
            SetVisibleGameTutorial(true);
            break;
        case Pages::ZeroOne:
            SetVisibleZeroOneTutorial(true);
            break;
        case Pages::BlackJack:
            SetVisibleBlackJackTutorial(true);
            break;
    }
}

void TutorialManager::DartsTutorialLastPageVisible(bool visible) {
    ShowPanel(dartsTutorial, visible, "tutorial_darts");
    if (GameObject* next = dartsTutorialNextButton.Get()) next->SetActive(visible);
    if (visible) EmitPage("last", dartsText ? dartsText->CurrentPage() : 0);
}

void TutorialManager::SetDarts(Darts* darts) {
    // The dart given last is the one the demonstration moves and page 5 throws; both check for
    // null first.
    mDarts = darts;
}

// --- Panels ---

void TutorialManager::ShowPanel(Weak<GameObject>& panel, bool visible, const char* screen) {
    GameObject* o = panel.Get();
    if (!o) return;
    // The earlier state is kept so that a repeated call emits no second open or close event.
    // Showing a panel that is already open still restarts its touch waits.
    bool was = o->ActiveSelf();
    o->SetActive(visible);
    if (visible) ResetTouches(o);
    if (was != visible) {
        GetEngine()
            .Events()
            .Emit("ui")
            .Str("screen", screen)
            .Str("what", visible ? "open" : "close");
    }
}

void TutorialManager::SetVisibleGameTutorial(bool visible) {
    ShowPanel(gameTutorial, visible, "tutorial_game");
}

void TutorialManager::SetVisibleTargetTutorial(bool visible) {
    ShowPanel(targetTutorial, visible, "tutorial_board");
}

void TutorialManager::SetVisibleDartsTutorial(bool visible) {
    ShowPanel(dartsTutorial, visible, "tutorial_darts");
}

void TutorialManager::SetVisibleZeroOneTutorial(bool visible) {
    // Every showing starts at the first page, so Help always explains from the beginning.
    if (visible && zeroOneTutorialText) zeroOneTutorialText->LoadText(0);
    ShowPanel(zeroOneTutorial, visible, "rules_zeroone");
    if (visible) EmitPage("show", 0);
}

void TutorialManager::SetVisibleBlackJackTutorial(bool visible) {
    if (visible && blackJackTutorialText) blackJackTutorialText->LoadText(0);
    ShowPanel(blackJackTutorial, visible, "rules_blackjack");
    if (visible) EmitPage("show", 0);
}

void TutorialManager::SetVisibleMoveTutorialIcon(bool visible) {
    if (GameObject* o = moveTutorialIcon.Get()) o->SetActive(visible);
}

void TutorialManager::SetVisibleBullTutorialIcon(bool visible) {
    if (GameObject* o = bullTutorialIcon.Get()) o->SetActive(visible);
}

void TutorialManager::CloseGameTutorial() {
    // A late or repeated message finds the panel closed and stops here; otherwise it would send
    // the board text back to its first page.
    if (!gameTutorial || !gameTutorial->ActiveSelf()) return;
    SetVisibleGameTutorial(false);
    SetVisibleTargetTutorial(true);
    if (targetText) targetText->LoadText(0);
    EmitPage("show", 0);
}

void TutorialManager::EmitPage(const char* what, int page) {
    GetEngine().Events().Emit("tutorial").Int("page", page).Str("what", what);
}

// --- Page turns ---

void TutorialManager::NextPageTargetTutorial() {
    pageCount += 1;
    // The old blinking has to end before the colours are restored, or its next frame would paint
    // over them again.
    StopSequence("SetBlinkingArea");
    struct Step {
        int page;
        int blink;    // -1 none
        int restore;  // -1 none
    };
    // The first turn makes pageCount 1 and matches no step. The second starts the singles, the
    // third restores the singles and starts the doubles, and so on up to the bull at 5.
    static constexpr Step kSteps[] = {{2, int(AREA::SINGLE), -1},
                                      {3, int(AREA::DOUBLE), int(AREA::SINGLE)},
                                      {4, int(AREA::TRIPLE), int(AREA::DOUBLE)},
                                      {5, int(AREA::BULL), int(AREA::TRIPLE)}};
    for (const Step& s : kSteps) {
        if (s.page != pageCount) continue;
        if (s.restore >= 0) RefreshColor(AREA(s.restore));
        blinkingArea = AREA(s.blink);
        StartSequence("SetBlinkingArea", &TutorialManager::SetBlinkingArea, AREA(s.blink));
        GetEngine()
            .Events()
            .Emit("tutorial")
            .Int("page", pageCount)
            .Str("what", "blink")
            .Str("area", AreaName(AREA(s.blink)));
    }

    AutoTextSetter* text = targetText.Get();
    // A missing text counts as being on its last page, so the tutorial moves on instead of
    // stalling.
    if (!text || text->IsLasPage()) {
        // The darts pages count with the same field and need it to start from 0.
        pageCount = 0;
        SetVisibleTargetTutorial(false);
        // No step in the table restores the bull, as it is the last area to blink, so that is done
        // here.
        RefreshColor(AREA::BULL);
        SetVisibleDartsTutorial(true);
        if (dartsText) dartsText->LoadText(0);
        EmitPage("show", 0);
    } else {
        text->NextPage();
        EmitPage("show", text->CurrentPage());
    }
}

void TutorialManager::NextPageDartsTutorial() {
    // Counts on even when the text has no further page, because the cases below go by the number
    // of turns and not by the text's own page.
    pageCount += 1;
    AutoTextSetter* text = dartsText.Get();
    if (text && !text->IsLasPage()) {
        text->NextPage();
        EmitPage("show", text->CurrentPage());
    } else if (!isTutorialClear) {
        // Reached on the first turn after the text's last page. isTutorialClear keeps later turns
        // from reporting the stage clear again, while they still reach the switch below.
        if (auto* flow = StageFlowBase::Instance()) flow->TutorialStageClear();
        if (GameObject* b = dartsTutorialButton.Get()) b->SetActive(false);
        isTutorialClear = true;
        EmitPage("done", text ? text->CurrentPage() : 0);
    }

    auto* flow = StageFlowBase::Instance();
    Darts* darts = mDarts.Get();
    switch (pageCount) {
        case 1:
            SetVisibleMoveTutorialIcon(true);
            if (isMoveTutorialFinger) {
                // Cleared before the start, so coming through this case again does not start a
                // second demonstration.
                isMoveTutorialFinger = false;
                StartMoveTutirialFingerIcon();
            }
            break;
        case 2:
            // DartsMove sets the dart's position every frame, so it has to stop before the dart is
            // put in the middle, or it would move it away again.
            StopSequence("DartsMove");
            isTutorialDartsMove = false;
            // Only the depth comes from the demonstration's last point; x and y are fixed,
            // whatever the finger was pointing at.
            if (darts) Root(*darts).GetTransform().SetLocalPosition({0, 2.48f, screenToWorldPos.z});
            if (flow) flow->SetIsCameraReset(true);
            SetVisibleMoveTutorialIcon(false);
            SetVisibleBullTutorialIcon(true);
            if (isFinger) {
                isFinger = false;
                StartFingerIcon();
            }
            break;
        case 3:
            if (GameObject* finger = FingerIconOf(bullTutorialIcon)) finger->SetActive(false);
            break;
        case 5:
            // A dart already thrown is left alone. The thrown one is remembered in
            // preTutorialDarts, because SetDarts may have put another into mDarts by the time page
            // 7 hides it.
            if (darts && !darts->IsShot()) {
                darts->Shot(Vec3::Zero());
                darts->SetVisibleLocus(false);
                isTutorialDartsShot = true;
                preTutorialDarts = darts;
                EmitPage("throw", pageCount);
            }
            break;
        case 7:
            // The hand-over to the match is done once; isReset guards it even if the count should
            // reach 7 again.
            if (!isReset) {
                isReset = true;
                if (auto* hud = DartsInGameGUIManager::Instance()) {
                    hud->SetVisibleDartsShotTutorial(true);
                    // The tray shows the darts the player has left to throw.
                    for (int i = PLAYER_DARTS; i < 5; ++i) {
                        // Slots count from 0: with three player darts, 0 to 2 would stay and 3 and
                        // 4 be hidden.
                        hud->SetVisibleDartsShotNumTutorial(i, false);
                    }
                }
                SetVisibleDartsTutorial(false);
                SetVisibleBullTutorialIcon(false);
                if (Darts* pre = preTutorialDarts.Get()) Root(*pre).SetActive(false);
                if (flow) {
                    flow->SetIsCameraReset(true);
                    flow->SetIsShotDartsTutorialEnd(true);
                }
                EmitPage("handover", pageCount);
            }
            break;
        default:
            break;
    }
}

void TutorialManager::TurnZeroOneRulePage() {
    TurnRulePage(true);
}

void TutorialManager::TurnBlackJackRulePage() {
    TurnRulePage(false);
}

void TutorialManager::TurnRulePage(bool zeroOne) {
    Weak<GameObject>& panel = zeroOne ? zeroOneTutorial : blackJackTutorial;
    AutoTextSetter* text = (zeroOne ? zeroOneTutorialText : blackJackTutorialText).Get();
    // A tap that arrives after the panel has closed must not mark the pages seen or lift a pause
    // set for something else.
    if (!panel || !panel->ActiveSelf()) return;
    if (text && !text->IsLasPage()) {
        text->NextPage();
        EmitPage("show", text->CurrentPage());
        return;
    }
    ShowPanel(panel, false, zeroOne ? "rules_zeroone" : "rules_blackjack");
    // Reached only past the last page, so a player who leaves halfway is not recorded as having
    // seen the rules.
    RulePagesRecord::MarkSeen(zeroOne);
    EmitPage("done", text ? text->CurrentPage() : 0);
    if (!rulePagesNextScene.empty()) {
        // This path returns before the pause is lifted below; it only asks for the next scene.
        MatchFrame::LoadNextScene(GetEngine(), rulePagesNextScene);
        return;
    }
    // Whatever paused the game for the pages (the first match's set-up, the pause menu's
    // Help), the match goes on now.
    if (Game* game = Game::Instance()) {
        game->SetIsPause(false);
    } else {
        // With no Game to hold the pause state, the time scale is set directly.
        GetEngine().SetTimeScale(1);
    }
}

// --- Highlighting ---

float TutorialManager::BlinkFactor(double t) {
    // The absolute sine runs from 0 to 1, so the factor stays between 0.3 and 1 and an area never
    // fades out fully. At t = 0 it is 0.3, at about 0.79 s it is 1, and the pulse repeats about
    // every 1.57 s.
    return float(std::fabs(std::sin(2.0 * t)) * 0.7 + 0.3);
}

Sequence TutorialManager::SetBlinkingArea(AREA area) {
    Engine& e = GetEngine();
    for (;;) {
        // All kinds of area pulse in the bull's colour. It is copied afresh each frame, so the
        // factor applies to the original alpha and does not build up from frame to frame.
        Color c = BullAreaColor;
        c.a *= BlinkFactor(e.GetTime().time);
        if (area == AREA::BULL) {
            // Areas are looked up each frame and kept in members, because RefreshColor paints
            // through those members. An area kind that has not blinked yet therefore has nothing
            // to restore.
            BullArea = e.Find("DartsRoom/room/score_50");
            Paint(BullArea.Get(), c, true);
        } else {
            for (int n = 1; n <= MAX_AREA; ++n) {
                size_t i = size_t(n - 1);
                if (area == AREA::SINGLE) {
                    SingleAreaIn[i] = Area(e, n, "_s_in");
                    SingleAreaOut[i] = Area(e, n, "_s_out");
                    Paint(SingleAreaIn[i].Get(), c, true);
                    Paint(SingleAreaOut[i].Get(), c, true);
                } else if (area == AREA::DOUBLE) {
                    DoubleArea[i] = Area(e, n, "_d");
                    Paint(DoubleArea[i].Get(), c, true);
                } else {
                    TripelArea[i] = Area(e, n, "_t");
                    Paint(TripelArea[i].Get(), c, true);
                }
            }
        }
        // Hands control back until the next frame; without it this endless loop would never let
        // the game go on.
        co_await WaitFrame{};
    }
}

void TutorialManager::RefreshColor(AREA area) {
    for (size_t i = 0; i < size_t(MAX_AREA); ++i) {
        switch (area) {
            case AREA::SINGLE:
                Paint(SingleAreaIn[i].Get(), SingleAreaInColor[i], false);
                Paint(SingleAreaOut[i].Get(), SingleAreaOutColor[i], false);
                break;
            case AREA::DOUBLE:
                Paint(DoubleArea[i].Get(), DoubleAreaColor[i], false);
                break;
            case AREA::TRIPLE:
                Paint(TripelArea[i].Get(), TripleAreaColor[i], false);
                break;
            case AREA::BULL:
                break;
        }
    }
    // The bull is a single object and not one per number, so it is painted once, outside the loop.
    if (area == AREA::BULL) Paint(BullArea.Get(), BullAreaColor, false);
}

// --- Finger icons ---

GameObject* TutorialManager::FingerIconOf(const Weak<GameObject>& icon) const {
    // Gives null both for a missing icon and for an icon without a finger child, so callers need
    // just one check.
    GameObject* o = icon.Get();
    return o ? o->FindChild("FingerIcon") : nullptr;
}

void TutorialManager::StartFingerBounce(GameObject* finger) {
    if (!finger) return;
    finger->SetActive(true);
    // Used as it is when the finger has no AutoScaleSprite to supply a scale.
    Vec2 scale{1, 1};
    if (auto* scaling = finger->GetComponent<AutoScaleSprite>()) {
        scaling->Scaling(false);
        scale = scaling->Scale();
    }
    if (auto* fall = finger->GetComponent<FallBouncingAnimation>()) fall->StartAnimation(scale);
}

void TutorialManager::StartMoveTutirialFingerIcon() {
    StartFingerBounce(FingerIconOf(moveTutorialIcon));
    // The name has to stay the one that NextPageDartsTutorial stops on page 2, or the dart would
    // go on following the finger.
    StartSequence("DartsMove", &TutorialManager::DartsMove);
}

// Turns the finger's position, measured from the centre in target units, into screen pixels. The
// offset is in native units, so it is scaled to target units first and then to the screen. With a
// screen 1000 wide, target 500, native 250 and finger x 100, x is 500 + 200 + 4 * FINGER_OFFSET_X.
Vec2 TutorialManager::DemoScreenPoint(Vec2 screen, Vec2 target, Vec2 native, Vec2 finger) {
    float W = screen.x, H = screen.y;
    return {
        W / 2 + W / target.x * finger.x + W / target.x * (target.x / native.x * FINGER_OFFSET_X),
        H / 2 + H / target.y * finger.y + H / target.y * (target.y / native.y * FINGER_OFFSET_Y)};
}

Sequence TutorialManager::DartsMove() {
    isTutorialDartsMove = true;
    EmitPage("demo", pageCount);
    Engine& e = GetEngine();
    for (;;) {
        GameObject* finger = FingerIconOf(moveTutorialIcon);
        UICamera* gui = nullptr;
        if (GameObject* g = e.Find("GUICamera")) gui = g->GetComponent<UICamera>();
        GameObject* camObj = e.Find("PlayerCamera");
        Camera* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
        Darts* darts = mDarts.Get();
        // When one of these is missing, for instance before a dart has been handed over, the frame
        // is skipped. The lookups run again on the next one, so the sequence needs no restart.
        if (finger && gui && cam && darts) {
            const Input& in = e.GetInput();
            Vec2 screen{float(in.ScreenWidth()), float(in.ScreenHeight())};
            Vec3 f = finger->GetTransform().LocalPosition();
            Vec2 p = DemoScreenPoint(screen, gui->TargetResolution(), gui->NativeResolution(),
                                     {f.x, f.y});
            // Kept in a member and not a local, since page 2 takes the dart's depth from it.
            screenToWorldPos = cam->ScreenToWorldPoint({p.x, p.y, 0.7f});
            Root(*darts).GetTransform().SetLocalPosition(screenToWorldPos);
            darts->SetVisibleLocus(true);
        }
        co_await WaitFrame{};
    }
}

void TutorialManager::StartFingerIcon() {
    StartFingerBounce(FingerIconOf(bullTutorialIcon));
}

void TutorialManager::EndFingerIcon() {
    // The delay lives in a sequence, so the message handler itself returns at once.
    StartSequence("EndFingerIcon", &TutorialManager::EndFingerIconSequence);
}

Sequence TutorialManager::EndFingerIconSequence() {
    co_await WaitSeconds(0.3);
    // Looked up after the wait, because the icon may have gone in the meantime.
    if (GameObject* finger = FingerIconOf(bullTutorialIcon)) finger->SetActive(false);
}

void TutorialManager::HideDartsTutorialLater() {
    StartSequence("HideDartsTutorial", &TutorialManager::HideDartsTutorialSequence);
}

Sequence TutorialManager::HideDartsTutorialSequence() {
    co_await WaitSeconds(0.5);
    // If the hand-over has closed the panel during the wait, ShowPanel sees no change and emits no
    // second close event.
    SetVisibleDartsTutorial(false);
}

Vec3 TutorialManager::GetMoveFingerIconPos() const {
    GameObject* finger = FingerIconOf(moveTutorialIcon);
    // This is the world position, unlike the local one DartsMove reads; it is zero when there is
    // no finger.
    return finger ? finger->GetTransform().Position() : Vec3::Zero();
}

}  // namespace darts
