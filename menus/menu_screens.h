#pragma once
// What the title and the menu share: showing a screen or window (and saying so on the event
// stream), finding a scene before leaving for it, and switching a window's buttons off so a
// second touch cannot act.
#include <string>
#include <string_view>

namespace darts {

class Engine;
class GameObject;

// Shows or hides a screen object; a change writes a "ui" event with the screen's name and
// "open" or "close". Setting the state it already has writes nothing.
void ShowScreen(GameObject* screen, bool show, std::string_view screenName);
bool ScreenShown(const GameObject* screen);

// The registered scene of that name, or else the one whose name differs only in case (the
// basic tutorial is asked for as "Tutorial" and as "tutorial"); empty when there is none.
std::string FindSceneName(const Engine& engine, std::string_view name);
// Loads the scene of that name (as FindSceneName finds it) through the game state. A missing
// scene logs "<who>: there is no scene "<name>"; the <screen> stays" and answers false.
bool LoadMenuScene(const Engine& engine, std::string_view name, std::string_view who,
                   std::string_view screen);

// Every button on the object and below it, inactive ones included.
void SetButtonsEnabled(GameObject* root, bool enabled);

// The script command "back": presses the back key (Escape) in the frame it runs.
void RegisterMenuScript();

}  // namespace darts
