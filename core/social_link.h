#pragma once
// The social service as the match sees it. The match cluster may not include services/, so
// the service registers itself here while it lives and the match asks through this door.
#include <cstdint>
#include <string>

namespace darts {

class SocialLink {
public:
    virtual ~SocialLink() = default;
    virtual bool Authenticated() const = 0;
    virtual void ReportAchievement(const std::string& name) = 0;
    virtual void ReportScore(const std::string& leaderboardID, int64_t score) = 0;

    // The live service, or nullptr when none is in the scene (reads as signed out).
    static SocialLink* Current();
    static void Register(SocialLink* link);
    // Clears the registration only when link is the one registered.
    static void Unregister(SocialLink* link);
};

}  // namespace darts
