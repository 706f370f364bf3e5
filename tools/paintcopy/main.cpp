// Paints at build time what the room and the rule boards would paint at a match's start, and
// writes each picture into the asset folder (scenes/art PaintedCopyPath) in the ready form the
// texture library reads instead of painting. The painters are the game's own, linked in.
//
//   paintcopy ASSET_FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "platform/render/raw_image.h"
#include "platform/render/renderers.h"
#include "platform/resources.h"
#include "scenes/art/art_textures.h"
#include "scenes/art/rule_boards.h"
#include "scenes/match_scene.h"
#include "tools/tool_jobs.h"

namespace fs = std::filesystem;
using namespace darts;
using art::RuleBoard;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: paintcopy ASSET_FOLDER\n");
        return 2;
    }
    const fs::path assets = argv[1];
    Resources::SetAssetRoot(assets.string());
    // Every board a stage can show, in both languages, and the room's own textures.
    art::EnsureArtTextures();
    std::set<int> starts{art::kRuleBoardDefaultStart};
    // Held by name: a range over a temporary table's rows would read it after it is gone.
    const StageTable table = StageTable::Load();
    for (const StageRecord& r : table.Rows())
        if (r.rules == StageFlowBase::Rules::ZeroOne) starts.insert(r.initializeCount);
    for (bool jp : {false, true}) {
        for (int s : starts) art::RuleBoardTexture(RuleBoard::ZeroOne, jp, s);
        for (RuleBoard b : {RuleBoard::BlackJack21, RuleBoard::BlackJack51, RuleBoard::Tutorial})
            art::RuleBoardTexture(b, jp);
    }
    struct Job {
        std::string path;
        const TextureLibrary::Texture* texture;
    };
    std::vector<Job> jobs;
    for (const std::string& name : TextureLibrary::Names()) {
        const TextureLibrary::Texture* t = TextureLibrary::Peek(name);
        if (t && t->paint && !t->ready.empty()) jobs.push_back({(assets / t->ready).string(), t});
    }
    std::error_code ec;
    fs::create_directories(assets / "Painted", ec);
    // Painters share nothing, so they run side by side as they do in the game.
    const int code = darts::tools::RunJobs("paintcopy", jobs.size(), [&](size_t i) {
        const TextureLibrary::Texture& t = *jobs[i].texture;
        std::string error;
        bool ok = raw::Write(jobs[i].path, t.width, t.height, t.paint(), error);
        return ok ? std::string() : error;
    });
    // A copy no painter makes any more would be read for a name that came back.
    std::set<std::string> made;
    for (const Job& j : jobs) made.insert(fs::path(j.path).filename().string());
    for (const auto& e : fs::directory_iterator(assets / "Painted", ec))
        if (!made.count(e.path().filename().string())) fs::remove(e.path(), ec);
    return code;
}
