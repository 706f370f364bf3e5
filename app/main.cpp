// The game's executable: reads the command line, picks a backend and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include "app/data_folder.h"
#include "app/options.h"
#include "core/common.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/script.h"
#include "scenes/scenes.h"
#include "scenes/stats_board.h"
#include "scenes/stats_screens.h"
#include "services/stats_report.h"
#ifdef DARTS_HAVE_SDL
#include "platform/backend/sdl/sdl_backend.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/backend/web/web_backend.h"
#endif

using namespace darts;

namespace {

int Fail(const std::string& message) {
    // Names and lines from the user may hold control bytes; the message shows them all.
    std::fprintf(stderr, "darts: %s\n", ScriptPlayer::Printable(message).c_str());
    return 2;
}

// Without its assets the game has no stages and no pictures: say where it looked.
std::string MissingAssets(const Options& opt) {
    std::error_code ec;
    const std::string& root = Resources::AssetRoot();
    if (std::filesystem::is_directory(root, ec)) return {};
    const char* env = std::getenv("DARTS_ASSETS");
    std::string from = !opt.assets.empty() ? "given with --assets"
                       : env && *env       ? "from DARTS_ASSETS"
                                           : "looked for beside the game and here";
    return "the assets folder \"" + root + "\" (" + from +
           ") is not there; point at it with --assets DIR or DARTS_ASSETS=DIR";
}

// Game time counts towards --max-seconds; while the game is paused (time scale 0) the
// unscaled clock does, so a paused run still ends.
struct RunClock {
    double elapsed = 0;
    void Add(const TimeState& t) { elapsed += t.timeScale > 0 ? t.deltaTime : t.unscaledDeltaTime; }
};

int RunHeadless(Engine& engine, const Options& opt, ScriptPlayer* script) {
    HeadlessBackend backend(opt.windowWidth, opt.windowHeight);
    backend.SetScript(script);
    engine.SetBackend(&backend);
    RunClock clock;
    auto start = std::chrono::steady_clock::now();
    while (!engine.QuitRequested()) {
        if (opt.maxSeconds >= 0 && clock.elapsed + 1e-9 >= opt.maxSeconds) {
            engine.SetBackend(nullptr);
            if (script && script->Waiting()) {
                std::fprintf(stderr, "darts: --max-seconds ran out with the script waiting at %s\n",
                             script->Describe().c_str());
                return 3;
            }
            return 0;
        }
        engine.Frame(opt.frameTime);
        clock.Add(engine.GetTime());
        if (!opt.fast) {
            auto due = start + std::chrono::duration<double>(engine.GetTime().realTime);
            std::this_thread::sleep_until(due);
        }
    }
    engine.SetBackend(nullptr);
    return engine.ExitCode();
}

}  // namespace

// Reads social.db only to report it: a file it cannot use is named, never changed.
int PrintStats(bool json) {
    std::string folder = Common::GetDocumentPath();
    ScoreStore store;
    store.OpenForReading(folder.empty() ? std::string() : folder + "social.db");
    StatsReport report = StatsReport::From(store, GameScoreGrid());
    bool jp = Device::Language() == SystemLanguage::Japanese;
    std::fputs(json ? report.Json().c_str() : report.Text(jp).c_str(), stdout);
    return 0;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) return Fail(error);
#ifdef __EMSCRIPTEN__
    Options opt = *parsed;
    // The page's address may come from anyone's link: options that name files or folders
    // would move the saves or read and write beside them, so the browser leaves them out.
    for (auto [given, name] : {std::pair{&opt.dataDir, "--data-dir"},
                               {&opt.assets, "--assets"},
                               {&opt.script, "--script"},
                               {&opt.events, "--events"},
                               {&opt.screenshot, "--screenshot"}}) {
        if (given->empty()) continue;
        std::fprintf(stderr, "darts: %s is not taken in the browser; left out\n", name);
        given->clear();
    }
#else
    const Options& opt = *parsed;
#endif
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("%s %s\n", DARTS_EXE_NAME, DARTS_VERSION);
        return 0;
    }

    Log::SetVerbose(opt.verbose);
    Resources::SetExecutablePath(argc > 0 ? argv[0] : "darts");
    Resources::SetInstalledAssetDir(DARTS_INSTALLED_ASSETS);
    if (!opt.assets.empty()) Resources::SetAssetRoot(opt.assets);
    if (!opt.dataDir.empty()) Resources::SetDataFolder(opt.dataDir);
    if (opt.lang == "ja") Device::OverrideLanguage(SystemLanguage::Japanese);
    if (opt.lang == "en") Device::OverrideLanguage(SystemLanguage::English);
#ifdef __EMSCRIPTEN__
    // The page packs the assets at /assets and keeps the saves in IndexedDB under /save.
    if (opt.assets.empty()) Resources::SetAssetRoot("/assets");
    if (opt.dataDir.empty()) Resources::SetDataFolder("/save");
#endif

    if (opt.stats || opt.statsJson) return PrintStats(opt.statsJson);
    if (std::string missing = MissingAssets(opt); !missing.empty()) return Fail(missing);

    auto enginePtr = std::make_unique<Engine>(opt.seed);
    Engine& engine = *enginePtr;
    RegisterGameScenes(engine);
    if (opt.listScenes) {
        for (const auto& n : engine.SceneNames()) std::printf("%s\n", n.c_str());
        return 0;
    }
    std::string first = opt.scene.empty() ? FirstSceneName() : opt.scene;
    if (!engine.HasScene(first))
        return Fail("there is no scene named \"" + first +
                    "\" (see --list-scenes; the stages are read "
                    "from the assets folder \"" +
                    Resources::AssetRoot() + "\")");

    std::unique_ptr<ScriptPlayer> script;
    if (!opt.script.empty()) {
        script = std::make_unique<ScriptPlayer>();
        if (auto err = script->LoadFile(opt.script)) {
            if (err->line == 0) return Fail(err->message);
            return Fail(opt.script + ":" + std::to_string(err->line) + ": " + err->message);
        }
        script->Attach(engine);
    }
#ifdef __EMSCRIPTEN__
    // The page's frames run after main() has returned, so the engine stays for good; the
    // folder is claimed once the browser has read the saves back in.
    PageOptions page;
    page.fast = opt.fast;
    page.frameTime = opt.frameTime;
    page.dataFolder = Resources::DataFolderChoice();
    page.title = DARTS_APP_NAME;
    Engine* kept = enginePtr.release();
    RunInPage(*kept, page, [kept, first](std::string& error) {
        auto lock = DataFolderLock::Acquire(error);
        if (!lock) return false;
        lock.release();  // held for as long as the page runs
        kept->LoadScene(first);
        return true;
    });
    return 0;
#endif
    // Claimed before the first scene, whose game state reads the saves at once.
    std::string folderError;
    auto dataFolder = DataFolderLock::Acquire(folderError);
    if (!dataFolder) {
        std::fprintf(stderr, "darts: %s\n", folderError.c_str());
        return 1;
    }
    if (!opt.events.empty() && !engine.Events().Open(opt.events))
        return Fail("cannot write the event stream to \"" + opt.events + "\"");

    engine.LoadScene(first);
    int code;
    if (opt.headless) {
        // A seeded headless run repeats exactly: the statistics screen waits for its advice.
        StatisticsScreen::SetLockstep(true);
        code = RunHeadless(engine, opt, script.get());
    } else {
#ifdef DARTS_HAVE_SDL
        WindowOptions w;
        w.offscreen = opt.offscreen;
        w.fast = opt.fast;
        w.frameTime = opt.frameTime;
        w.width = opt.windowWidth;
        w.height = opt.windowHeight;
        w.screenshotFile = opt.screenshot;
        w.screenshotAt = opt.screenshotAt;
        w.screenshotOnEvent = opt.screenshotOn;
        w.screenshotDelay = opt.screenshotDelay;
        w.exitAfterScreenshot = opt.exitAfterScreenshot;
        w.maxSeconds = opt.maxSeconds;
        w.title = DARTS_APP_NAME;
        w.iconFile = Resources::AssetPath("Icon/64.png");
        code = RunWindowed(engine, w, script.get());
#else
        std::fprintf(stderr, "darts: this build has no window backend; run with --headless\n");
        code = 1;
#endif
    }
    // A stream that lost lines is no record of the run: the run failed.
    if (!engine.Events().Close()) {
        std::fprintf(stderr, "darts: the event stream \"%s\" could not be written: %s\n",
                     ScriptPlayer::Printable(opt.events).c_str(),
                     engine.Events().WriteError().c_str());
        if (code == 0) code = 1;
    }
    return code;
}
