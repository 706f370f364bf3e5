#pragma once
// The match's menus over the overlay: the pause menu with its retry and retire confirmations,
// and the result windows (win, unlocked stage, lose or draw). Laid out on the 1280 x 720
// design picture around the overlay root, which stands at the screen's centre.
namespace darts {

class DartsInGameGUIManager;
class Engine;
class GameObject;

// The pause button, the pause menu ("PauseMenu", the HUD's pauseGUI) and the confirmations;
// the PauseMenu component sits on "PauseWindows".
void BuildPauseScreen(Engine& engine, GameObject* root, DartsInGameGUIManager& hud, float z);
// The result windows and their ResultGUIManager on "ResultScreen".
void BuildResultScreen(Engine& engine, GameObject* root, float z);

}  // namespace darts
