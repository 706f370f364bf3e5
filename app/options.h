#pragma once
// The command line of the game's executable.
#include <optional>
#include <string>
#include <vector>

namespace darts {

struct Options {
    static constexpr double MIN_FRAME_TIME = 0.001, MAX_FRAME_TIME = 1;

    bool headless = false;
    bool offscreen = false;
    bool fast = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    bool listScenes = false;
    bool stats = false, statsJson = false;
    std::string scene;
    unsigned long long seed = 1;
    std::string script;
    std::string events;
    std::string dataDir;
    std::string assets;
    std::string lang;
    int windowWidth = 1280, windowHeight = 720;
    double maxSeconds = -1;
    double frameTime = 1.0 / 60.0;
    std::string screenshot;
    double screenshotAt = -1;
    std::string screenshotOn;
    double screenshotDelay = 0;
    bool exitAfterScreenshot = false;
};

// Parses argv; on a bad command line returns nothing and sets error to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace darts
