#pragma once
// What the tests' match scenes share: a fresh folder for the game's save files, and the moment
// the player's dart may be thrown.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "darts/darts.h"
#include "match/stage_flow_base.h"
#include "platform/resources.h"

namespace darts::test {

// An empty folder of its own that the game's data folder points at while it lives; removed,
// with whatever was saved in it, afterwards. Its name carries the process and a count, so
// tests that run side by side never share one.
class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& stem) {
        static std::atomic<int> count{0};
        path = std::filesystem::temp_directory_path() /
               (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
        Resources::SetDataFolder(path.string());
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// The object a dart moves by: the template's root above the dart, or the dart itself.
inline GameObject& DartRoot(Darts* d) {
    return d->Object().Parent() ? *d->Object().Parent() : d->Object();
}

// The player's dart in play once touch is granted and the controller has brought it forward
// into the throwing position; null until then.
inline Darts* ThrowablePlayerDart(StageFlowBase* flow) {
    Darts* d = flow ? flow->CurrentDarts() : nullptr;
    if (!d || !flow->IsPlayerTurn() || !flow->IsCanTouch() || d->IsShot()) return nullptr;
    return DartRoot(d).GetTransform().Position().z > 1.05f ? d : nullptr;
}

}  // namespace darts::test
