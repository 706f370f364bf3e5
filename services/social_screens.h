#pragma once
// The local service's two screens, opened over the running scene: a leaderboard per stage and
// the achievement list. scenes/ builds their objects and hands them over; these fill them from
// the store, page through the stages and close on the close button or the back key.
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace darts {

class NumberCounter;
class Sprite;
class TextMesh;

// A caption of these screens in the system's language, from "Text/<lang>/SocialScreens.txt"
// ("key|text" lines); the key itself when it has none.
std::string SocialCaption(std::string_view key);
// The same from another text page of these screens, "Text/<lang>/<page>".
std::string ScreenCaption(std::string_view page, std::string_view key);

class SocialScreen : public Component {
public:
    // "leaderboard" or "achievements": the screen field of its ui events.
    std::string screenName;

    void OnStart() override;
    void OnUpdate() override;
    void Expose(Messages& m) override;
    // Writes the close event and removes the screen's objects.
    void Close();
    bool IsClosed() const { return mClosed; }
    virtual void Refresh() {}

private:
    bool mClosed = false;
};

class LeaderboardScreen : public SocialScreen {
public:
    struct Row {
        Weak<GameObject> root;
        Weak<NumberCounter> rank;
        Weak<NumberCounter> value;
        Weak<TextMesh> date;
    };
    std::vector<Row> rows;
    // Per stage, in the order of the stage table: the title sprite.
    std::vector<std::string> stageTitles;
    Weak<Sprite> stageTitle;
    Weak<TextMesh> stageCaption;
    Weak<TextMesh> valueHeader;
    Weak<TextMesh> pageText;
    Weak<TextMesh> emptyText;

    void Expose(Messages& m) override;
    void NextPage();
    void PrevPage();
    int Page() const { return mPage; }
    void SetPage(int page);
    void Refresh() override;

private:
    int mPage = 0;
};

class AchievementsScreen : public SocialScreen {
public:
    struct Row {
        Weak<GameObject> root;
        Weak<Sprite> trophy;
        Weak<TextMesh> title;
        Weak<TextMesh> text;
        Weak<TextMesh> percent;
        Weak<Sprite> fill;
        float fullLength = 1;  // the fill's x scale at 100 %
    };
    std::vector<Row> rows;

    void Refresh() override;
};

}  // namespace darts
