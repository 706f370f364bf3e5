#pragma once
// The match overlay: every HUD element, scoring effect, banner and window of a match, laid
// out on the 1280 x 720 design picture around the screen's centre and wired into the HUD and
// the effects director.
namespace darts {

class DartsInGameGUIManager;
class Engine;
class GameObject;
class ProductionManager;

// Builds the overlay under parent (the scene root when null). The HUD and the director are
// found in the scene when not given; the interface camera "GUICamera" is switched to
// pixel-perfect, since the overlay's elements scale themselves to the screen.
void BuildMatchOverlay(Engine& engine, GameObject* parent, DartsInGameGUIManager* hud = nullptr,
                       ProductionManager* production = nullptr);

}  // namespace darts
