#pragma once
// The tutorial panels of a match scene: the game tutorial that opens the tutorial scene, the
// board pages whose areas blink kind by kind, the throwing pages with the drag demonstration,
// the bull icon, a demonstration throw and the hand-over to the player, and the rule pages of
// zero-one and Black Jack that a side's first match and the pause menu's Help show. The
// panels' tap areas call the page turns by name; the match reaches it through TutorialLink.
#include <array>
#include <string>

#include "core/singleton.h"
#include "core/tutorial_link.h"
#include "platform/math.h"

namespace darts {

class AutoTextSetter;
class Darts;
class Engine;

class TutorialManager : public Singleton<TutorialManager>, public TutorialLink {
public:
    static constexpr int MAX_AREA = 20;
    static constexpr float FINGER_OFFSET_X = 55.0f;
    static constexpr float FINGER_OFFSET_Y = 60.0f;
    // Darts the player throws after the demonstration; the controller ends the tutorial once
    // these and the demonstration dart are thrown.
    static constexpr int PLAYER_DARTS = 3;

    enum class AREA { SINGLE = 0, DOUBLE = 1, TRIPLE = 2, BULL = 3 };

    // --- Scene settings ---
    Weak<GameObject> zeroOneTutorial, blackJackTutorial, gameTutorial, targetTutorial,
        dartsTutorial;
    Weak<AutoTextSetter> zeroOneTutorialText, blackJackTutorialText, targetText, dartsText;
    Weak<GameObject> moveTutorialIcon, bullTutorialIcon;
    Weak<GameObject> dartsTutorialNextButton, dartsTutorialButton;
    // Where the rule pages lead once paged through; empty in a match, which goes on.
    std::string rulePagesNextScene;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Expose(Messages& m) override;

    // --- TutorialLink ---
    void ShowPages(Pages pages) override;
    void DartsTutorialLastPageVisible(bool visible) override;
    void SetDarts(Darts* darts) override;
    bool IsTutorialDartsMove() const override { return isTutorialDartsMove; }

    // --- Panels ---
    void SetVisibleGameTutorial(bool visible);
    void SetVisibleTargetTutorial(bool visible);
    void SetVisibleDartsTutorial(bool visible);
    void SetVisibleZeroOneTutorial(bool visible);
    void SetVisibleBlackJackTutorial(bool visible);
    void SetVisibleMoveTutorialIcon(bool visible);
    void SetVisibleBullTutorialIcon(bool visible);
    // The game tutorial's tap: from the first panel to the board pages.
    void CloseGameTutorial();

    // --- Page turns ---
    void NextPageTargetTutorial();
    void NextPageDartsTutorial();
    // The rule explanations page through their texts themselves (TurnZeroOneRulePage).
    void NextPageZeroOneTutorial() {}
    void NextPageBlackJackTutorial() {}
    // A tap on the rule pages: the next page, or on the last one close them, mark the side
    // seen and let the game go on (or lead to rulePagesNextScene).
    void TurnZeroOneRulePage();
    void TurnBlackJackRulePage();

    // --- Highlighting ---
    Sequence SetBlinkingArea(AREA area);
    void RefreshColor(AREA area);

    // --- Finger icons ---
    void StartMoveTutirialFingerIcon();
    Sequence DartsMove();
    void StartFingerIcon();
    void EndFingerIcon();
    Sequence EndFingerIconSequence();
    Sequence HideDartsTutorialSequence();
    void HideDartsTutorialLater();
    Vec3 GetMoveFingerIconPos() const;

    // --- State ---
    bool IsTutorialDartsShot() const { return isTutorialDartsShot; }
    bool IsTutorialClear() const { return isTutorialClear; }
    bool IsReset() const { return isReset; }
    int PageCount() const { return pageCount; }
    Vec3 ScreenToWorldPos() const { return screenToWorldPos; }
    Darts* TutorialDarts() const { return mDarts.Get(); }
    const Color& GetBullAreaColor() const { return BullAreaColor; }

    // The demonstration dart's screen point: 55 by 60 authored pixels to the upper right of
    // the finger at (fx, fy), scaled from the GUI's native to its target resolution.
    static Vec2 DemoScreenPoint(Vec2 screen, Vec2 target, Vec2 native, Vec2 finger);
    // The blink's strength at game time t: between 0.3 and 1.
    static float BlinkFactor(double t);

private:
    void ShowPanel(Weak<GameObject>& panel, bool visible, const char* screen);
    void TurnRulePage(bool zeroOne);
    void EmitPage(const char* what, int page);
    GameObject* FingerIconOf(const Weak<GameObject>& icon) const;
    void StartFingerBounce(GameObject* finger);

    Color BullAreaColor;
    std::array<Color, MAX_AREA> SingleAreaInColor{}, SingleAreaOutColor{}, DoubleAreaColor{},
        TripleAreaColor{};
    Weak<GameObject> BullArea;
    std::array<Weak<GameObject>, MAX_AREA> SingleAreaIn, SingleAreaOut, DoubleArea, TripelArea;
    int pageCount = 0;
    Weak<Darts> mDarts;
    Vec3 screenToWorldPos;
    bool isTutorialDartsMove = false;
    Weak<Darts> preTutorialDarts;
    bool isFinger = true;
    bool isTutorialClear = false;
    bool isTutorialDartsShot = false;
    bool isReset = false;
    bool isMoveTutorialFinger = true;
    AREA blinkingArea = AREA::BULL;
};

}  // namespace darts
