#pragma once
// The match's pause screen beyond the HUD's own menu: the retry and retire confirmations.
// Retry starts the same stage again (one more retry), retire saves and returns to the menu.
// The back key closes what is on top: a confirmation, else the menu (resume); in play it
// pauses, where the pause button is offered.
#include <vector>

#include "platform/component.h"

namespace darts {

class Button;

class PauseMenu : public Component {
public:
    Weak<GameObject> retryWindow;
    Weak<GameObject> retireWindow;
    std::vector<Weak<Button>> retireButton;
    // The retry window's buttons, switched off the same way before it acts.
    std::vector<Weak<Button>> retryButton;
    // Hidden with the others while a confirmation is open: its corner showed past the window.
    Weak<GameObject> resumeButton;

    void OnUpdate() override;
    void Expose(Messages& m) override;

    // The pause button and the menu's resume button, through the HUD.
    void OpenPauseMenu();
    void ClosePauseMenu();
    void OpenRetryWindow();
    void CloseRetryWindow();
    // The retry window's Yes: the match starts again through its controller.
    void RetryOK();
    void OpenRetireWindow();
    void CloseRetireWindow();
    void RetireOK();

private:
    void EmitUi(const char* screen, const char* what);
    bool mLeaving = false;
};

}  // namespace darts
