#pragma once
// The tutorial as the match sees it. The match cluster may not include tutorial/, so the
// scene's tutorial manager registers itself here while it lives and the match calls through
// this door: its first panel, the rule pages of a side, the last page of the basic tutorial,
// the dart the demonstration throws, and whether that demonstration is moving the dart.
namespace darts {

class Darts;

class TutorialLink {
public:
    enum class Pages { Game, ZeroOne, BlackJack };

    virtual ~TutorialLink() = default;
    // Game: the first panel of the basic tutorial. ZeroOne, BlackJack: that side's rule
    // pages; they resume a paused game when the player has paged through them.
    virtual void ShowPages(Pages pages) = 0;
    virtual void DartsTutorialLastPageVisible(bool visible) = 0;
    virtual void SetDarts(Darts* darts) = 0;
    virtual bool IsTutorialDartsMove() const = 0;

    // The live tutorial, or nullptr when the scene has none.
    static TutorialLink* Current();
    static void Register(TutorialLink* link);
    // Clears the registration only when link is the one registered.
    static void Unregister(TutorialLink* link);
};

}  // namespace darts
