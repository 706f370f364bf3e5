/*
 * Drives the pause menu and its two confirmation windows from button messages and the back key.
 * The menu itself belongs to the HUD, while the retry and retire windows are toggled here, with
 * the help, retire and resume buttons hidden behind them. RetryOK and RetireOK set mLeaving, which
 * makes the other handlers return at once; nothing here clears it again.
 */
#include "menus/pause_menu.h"

#include "match/match_frame.h"
#include "match/stage_flow_base.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "presentation/darts_in_game_gui_manager.h"

namespace darts {

namespace {

// Counts as hidden when a parent is inactive, even if the object's own flag is on.
bool Shown(const Weak<GameObject>& o) {
    GameObject* g = o.Get();
    return g && g->ActiveInHierarchy();
}

void Enable(const std::vector<Weak<Button>>& buttons, bool on) {
    for (const Weak<Button>& b : buttons) {
        if (Button* button = b.Get()) button->SetEnabled(on);
    }
}

DartsInGameGUIManager* Hud() {
    return DartsInGameGUIManager::Instance();
}

// The HUD's help and retire buttons and the resume button change together, so each window that
// hides them must bring them back when it closes.
void ShowMenuButtons(const Weak<GameObject>& resume, bool on) {
    if (DartsInGameGUIManager* hud = Hud()) hud->SetVisibleHelpAndRetireButton(on);
    if (GameObject* r = resume.Get()) r->SetActive(on);
}

}  // namespace

void PauseMenu::Expose(Messages& m) {
    m.Add("OpenPauseMenu", &PauseMenu::OpenPauseMenu);
    m.Add("ClosePauseMenu", &PauseMenu::ClosePauseMenu);
    m.Add("OpenRetryWindow", &PauseMenu::OpenRetryWindow);
    m.Add("CloseRetryWindow", &PauseMenu::CloseRetryWindow);
    m.Add("RetryOK", &PauseMenu::RetryOK);
    m.Add("OpenRetireWindow", &PauseMenu::OpenRetireWindow);
    m.Add("CloseRetireWindow", &PauseMenu::CloseRetireWindow);
    m.Add("RetireOK", &PauseMenu::RetireOK);
}

void PauseMenu::OnUpdate() {
    if (!GetEngine().GetInput().BackPressed() || mLeaving) return;
    DartsInGameGUIManager* hud = Hud();
    // The order runs from the top window down and one press closes one layer: with the retry
    // window over the pause menu, the first press closes the window and the second resumes play.
    if (Shown(retryWindow)) {
        CloseRetryWindow();
    } else if (Shown(retireWindow)) {
        CloseRetireWindow();
    } else if (hud && Shown(hud->pauseGUI)) {
        ClosePauseMenu();
    } else if (hud && Shown(hud->pauseButton)) {
        // The result screen has the key once the match is over.
        StageFlowBase* flow = StageFlowBase::Instance();
        if (!flow || !flow->IsStageClear()) OpenPauseMenu();
    }
}

void PauseMenu::OpenPauseMenu() {
    if (mLeaving) return;
    DartsInGameGUIManager* hud = Hud();
    // Does nothing when the menu is already up, so the "open" event is not sent twice.
    if (!hud || Shown(hud->pauseGUI)) return;
    hud->ShowPauseMenu();
    EmitUi("PauseMenu", "open");
}

void PauseMenu::ClosePauseMenu() {
    if (mLeaving) return;
    DartsInGameGUIManager* hud = Hud();
    if (!hud || !Shown(hud->pauseGUI)) return;
    hud->ClosePauseMenu();
    EmitUi("PauseMenu", "close");
}

void PauseMenu::OpenRetryWindow() {
    if (mLeaving || Shown(retryWindow)) return;
    if (GameObject* w = retryWindow.Get()) w->SetActive(true);
    ShowMenuButtons(resumeButton, false);
    // The buttons are switched on at each opening, since RetryOK switches them off.
    Enable(retryButton, true);
    EmitUi("RetryWindow", "open");
}

void PauseMenu::CloseRetryWindow() {
    if (mLeaving || !Shown(retryWindow)) return;
    if (GameObject* w = retryWindow.Get()) w->SetActive(false);
    ShowMenuButtons(resumeButton, true);
    EmitUi("RetryWindow", "close");
}

void PauseMenu::RetryOK() {
    if (mLeaving) return;
    Enable(retryButton, false);
    // Set before the restart, so a second tap or the back key cannot act while the match is being
    // left.
    mLeaving = true;
    if (StageFlowBase* flow = StageFlowBase::Instance()) flow->Restart();
}

void PauseMenu::OpenRetireWindow() {
    if (mLeaving || Shown(retireWindow)) return;
    if (GameObject* w = retireWindow.Get()) w->SetActive(true);
    ShowMenuButtons(resumeButton, false);
    Enable(retireButton, true);
    EmitUi("RetireWindow", "open");
}

void PauseMenu::CloseRetireWindow() {
    if (mLeaving || !Shown(retireWindow)) return;
    if (GameObject* w = retireWindow.Get()) w->SetActive(false);
    ShowMenuButtons(resumeButton, true);
    EmitUi("RetireWindow", "close");
}

void PauseMenu::RetireOK() {
    if (mLeaving) return;
    Enable(retireButton, false);
    mLeaving = true;
    // Progress is saved before the scene change is asked for, while this scene is still running.
    MatchFrame::Save(GetEngine());
    MatchFrame::LoadNextScene(GetEngine(), "StageSelect");
}

void PauseMenu::EmitUi(const char* screen, const char* what) {
    GetEngine().Events().Emit("ui").Str("screen", screen).Str("what", what);
}

}  // namespace darts
