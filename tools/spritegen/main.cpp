// Sprite generator: draws every sprite of sprites.txt and writes one atlas image and index
// per collection. Runs at build time; the output must not change from run to run.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/spritegen/Atlas.h"
#include "tools/spritegen/Painter.h"
#include "tools/spritegen/SpriteList.h"
#include "tools/spritegen/Text.h"

using namespace spritegen;

namespace {

// Returns 2 so that a wrong command line can be told from a failed run, which returns 1.
int Usage() {
    std::fprintf(stderr, "usage: spritegen --list sprites.txt --out DIR [--preview DIR]\n");
    return 2;
}

// Preview: the atlas over a dark checker so that light and transparent parts both show.
Image PreviewOf(const Image& atlas) {
    // Doubles the divisor until both sides fit in 1536: a 4096 wide atlas goes through 2048 to
    // 1024, so f is 4.
    int f = 1;
    while (atlas.w / f > 1536 || atlas.h / f > 1536) f *= 2;
    Image small = f > 1 ? Downscale(atlas, f) : atlas;
    for (int y = 0; y < small.h; ++y) {
        for (int x = 0; x < small.w; ++x) {
            uint8_t* p = &small.px[(size_t(y) * small.w + x) * 4];
            int bg = ((x / 16 + y / 16) % 2) ? 70 : 54;
            float a = p[3] / 255.0f;
            // Mixes straight-alpha colour over squares of 16 pixels; the 0.5 rounds. A value of
            // 200 at alpha 128 over grey 70 gives 135. Alpha is read before it is set to opaque
            // below.
            for (int k = 0; k < 3; ++k) p[k] = uint8_t(p[k] * a + bg * (1 - a) + 0.5f);
            p[3] = 255;
        }
    }
    return small;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listPath, outDir, previewDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Every option takes a value, so a last argument standing alone is an error whatever it
        // is.
        if (i + 1 >= argc) return Usage();
        if (a == "--list")
            listPath = argv[++i];
        else if (a == "--out")
            outDir = argv[++i];
        else if (a == "--preview")
            previewDir = argv[++i];
        else
            return Usage();
    }
    if (listPath.empty() || outDir.empty()) return Usage();

    std::string text;
    if (!ReadTextFile(listPath, text)) {
        std::fprintf(stderr, "spritegen: cannot read %s\n", listPath.c_str());
        return 1;
    }
    std::vector<std::string> errors;
    std::vector<SpriteDef> defs = ParseSpriteList(text, errors);
    // Names must be unique over the whole list, not just within a collection. The check runs on
    // the expanded names, so two patterns that overlap are caught too.
    std::set<std::string> seen;
    for (const SpriteDef& d : defs)
        if (!seen.insert(d.name).second)
            errors.push_back("sprites.txt:" + std::to_string(d.line) + ": duplicate name " +
                             d.name);
    // List errors are all printed together, and the run ends before anything is drawn or written.
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "spritegen: %s\n", e.c_str());
        return 1;
    }

    // Sprites are drawn on several threads, each with its own fonts; every sprite depends
    // only on its own line, so the result is the same whatever the order.
    struct Drawn {
        Image image;
        std::string error;
    };
    // One slot per sprite, sized before the threads start. Each index goes to a single worker, so
    // the slots need no lock, and the results stay in list order whichever thread finishes first.
    std::vector<Drawn> drawn(defs.size());
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::string initError;
    std::mutex initMutex;
    auto worker = [&] {
        TextRenderer textRenderer;
        std::string error;
        if (!textRenderer.Init(error)) {
            // Several workers can fail at once and they share this string. One failure is enough
            // to end the run after the join, even if other workers have drawn everything.
            std::lock_guard<std::mutex> lock(initMutex);
            initError = error;
            return;
        }
        Painter painter(textRenderer);
        // The atomic counter hands out each index once, and a worker stops when its number is past
        // the end. Slow sprites therefore don't hold up the other threads.
        for (size_t i = next++; i < defs.size(); i = next++) {
            const SpriteDef& d = defs[i];
            Canvas canvas(d.w, d.h);
            if (!painter.Draw(d, canvas, drawn[i].error)) continue;
            // A sprite with no visible pixel counts as an error, so the packer leaves it out and
            // the run fails.
            if (!canvas.HasInk()) drawn[i].error = "came out empty";
            drawn[i].image = {d.w, d.h, canvas.ToRGBA8()};
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (!initError.empty()) {
        std::fprintf(stderr, "spritegen: %s\n", initError.c_str());
        return 1;
    }

    // The map sorts the atlases by name and the indices keep list order, so packing gets the same
    // input on each run. The key includes the language, so one collection may give several
    // atlases.
    std::map<std::string, std::vector<size_t>> byCollection;
    for (size_t i = 0; i < defs.size(); ++i) byCollection[AtlasName(defs[i])].push_back(i);

    std::filesystem::create_directories(outDir);
    if (!previewDir.empty()) std::filesystem::create_directories(previewDir);
    // Collections are packed and written in parallel too; each has its own files.
    std::vector<std::pair<std::string, std::vector<size_t>>> jobs(byCollection.begin(),
                                                                  byCollection.end());
    // Each job writes to its own report, and these are printed after the join, so messages of
    // different collections don't mix and their order is fixed.
    std::vector<std::string> reports(jobs.size());
    std::atomic<bool> failed{false};
    std::atomic<size_t> nextJob{0};
    auto packer = [&] {
        for (size_t j = nextJob++; j < jobs.size(); j = nextJob++) {
            const std::string& collection = jobs[j].first;
            std::string& log = reports[j];
            char line[512];
            std::vector<Region> regions;
            std::vector<Image> images;
            for (size_t i : jobs[j].second) {
                const SpriteDef& d = defs[i];
                if (!drawn[i].error.empty()) {
                    std::snprintf(line, sizeof line, "spritegen: sprites.txt:%d: %s: %s\n", d.line,
                                  d.name.c_str(), drawn[i].error.c_str());
                    log += line;
                    // Only this sprite is dropped; the rest of its collection is still packed and
                    // written, but the exit code will be 1.
                    failed = true;
                    continue;
                }
                regions.push_back({d.name, 0, 0, d.w, d.h, d.pivotX, d.pivotY});
                // The image can be moved out because each sprite belongs to exactly one job.
                // Regions and images must stay in step, the same position meaning the same sprite.
                images.push_back(std::move(drawn[i].image));
            }
            Image atlas;
            if (!PackAtlas(regions, images, atlas)) {
                std::snprintf(line, sizeof line, "spritegen: collection %s does not fit in %dx%d\n",
                              collection.c_str(), kMaxAtlasSize, kMaxAtlasSize);
                log += line;
                failed = true;
                continue;
            }
            std::string png = outDir + "/" + collection + ".png";
            AtlasIndex index{collection + ".png", atlas.w, atlas.h, regions};
            std::ofstream idx(outDir + "/" + collection + ".atlas", std::ios::binary);
            idx << FormatAtlasIndex(index);
            // Closing flushes the last of the data, so the test of `idx` below also sees a write
            // that fails only at that point, as well as a file that could not be opened.
            idx.close();
            if (!WritePng(png, atlas) || !idx) {
                log += "spritegen: cannot write " + png + "\n";
                failed = true;
            }
            // The result of writing the preview is not looked at, so a failed preview doesn't fail
            // the run.
            if (!previewDir.empty())
                WritePng(previewDir + "/atlas_" + collection + ".png", PreviewOf(atlas));
            std::snprintf(line, sizeof line, "spritegen: %s: %zu sprites, %dx%d\n",
                          collection.c_str(), regions.size(), atlas.w, atlas.h);
            log += line;
        }
    };
    // All threads have been joined, which they must be before they are destroyed: destroying a
    // joinable std::thread ends the program.
    pool.clear();
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(packer);
    for (std::thread& t : pool) t.join();
    for (const std::string& r : reports) std::fputs(r.c_str(), stdout);
    // Atlases of collections that are no longer listed would still be read by the game, and
    // their sprites found twice.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(outDir, ec)) {
        // Compares the file name without its extension with the atlas names of this run. A
        // collection that is listed but failed above is still in the map, so its files from an
        // earlier run are not removed here.
        if (e.path().extension() != ".atlas" || byCollection.count(e.path().stem().string()))
            continue;
        std::filesystem::path png = e.path();
        png.replace_extension(".png");
        std::filesystem::remove(e.path(), ec);
        // The error code overload doesn't throw, and a picture that is already gone is not an
        // error.
        std::filesystem::remove(png, ec);
        std::printf("spritegen: removed the old atlas %s\n", e.path().stem().string().c_str());
    }
    return failed ? 1 : 0;
}
