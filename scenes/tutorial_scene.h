#pragma once
// The tutorial scenes and the rule pages every match carries: the basic tutorial
// ("tutorial", also "Tutorial") is a match scene under the tutorial rules with the board
// pages, the throwing pages and the hand-over; "ZeroOneTutorial" and "BlackJackTutorial"
// show that side's rule pages in the bar and lead back to "StageSelect".
namespace darts {

class Engine;
class TutorialManager;

// The tutorial manager of a match scene with the two rule explanations (hidden); a scene
// with a tutorial manager already gets the panels added to it.
TutorialManager* BuildRulePages(Engine& engine);
// The basic tutorial's panels, icons and tap areas on the scene's tutorial manager.
void BuildBasicTutorial(Engine& engine, TutorialManager& manager);

void RegisterTutorialScenes(Engine& engine);

}  // namespace darts
