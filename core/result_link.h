#pragma once
// The result screen as the match sees it. The match cluster may not include menus/, so the
// result screen registers itself here while it lives and the match hands its result over
// through this door; with none registered the match only reports what it would have opened.
#include <string>

namespace darts {

// What a finished match hands to the win result.
struct MatchResultInfo {
    int classType = 0;
    int stageNo = 0;
    int score = 0;
    int battleResult = 0;
    std::string blackJackSceneName;
};

class ResultLink {
public:
    virtual ~ResultLink() = default;
    virtual void OpenResult(const MatchResultInfo& info) = 0;
    virtual void OpenLoseResult() = 0;

    // The live result screen, or nullptr when the scene has none.
    static ResultLink* Current();
    static void Register(ResultLink* link);
    // Clears the registration only when link is the one registered.
    static void Unregister(ResultLink* link);
};

}  // namespace darts
