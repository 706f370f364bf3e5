/*
 * Reads the *.atlas index files of the Sprites folder into one shared registry and finds sprites
 * in it by name. Lookups go through Loaded(), which runs LoadAll on first use, after Reload() or
 * when the asset root has changed. LoadAll parses the files with ParseAtlas and then builds the
 * name map, whose entries point into the stored collections. Both are therefore rebuilt together,
 * and the generation number rises so that holders of old pointers can tell.
 */
#include "platform/ui/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/log.h"
#include "platform/resources.h"

namespace darts {

namespace {

// byName holds pointers into collections, so collections must not grow or be reordered while
// byName has entries.
struct LibraryState {
    bool loaded = false;
    std::string root;  // the asset folder the indexes were read from
    uint64_t generation = 0;
    std::vector<SpriteCollection> collections;
    std::unordered_map<std::string, SpriteRef> byName;
    std::set<std::string, std::less<>> reported;  // unknown names already logged
};

LibraryState& State() {
    static LibraryState s;
    return s;
}

void LoadAll(LibraryState& s) {
    // Set before anything can fail, so a missing or empty folder is logged once per load and not
    // searched again on every lookup.
    s.loaded = true;
    s.root = Resources::AssetRoot();
    s.collections.clear();
    s.byName.clear();
    s.reported.clear();
    ++s.generation;

    namespace fs = std::filesystem;
    // With an error code a missing folder ends the iteration instead of throwing; the empty file
    // list is then what gets reported.
    std::error_code ec;
    fs::path dir = Resources::AssetPath("Sprites");
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".atlas") files.push_back(it->path());
    if (files.empty()) {
        Log::Error("SpriteLibrary: no sprite atlases (*.atlas) in " + dir.string());
        return;
    }
    std::sort(files.begin(), files.end());  // a fixed order, so duplicate names resolve alike

    s.collections.reserve(files.size());
    for (const fs::path& f : files) {
        auto bytes = files::ReadAll(f.string());
        if (!bytes) {
            Log::Error("SpriteLibrary: cannot read " + f.string());
            continue;
        }
        SpriteCollection c;
        std::string error;
        std::string text(bytes->begin(), bytes->end());
        bool ok = SpriteLibrary::ParseAtlas(text, f.stem().string(), c, error);
        // An index can be usable and still carry an error about skipped lines, so the text is
        // logged whatever ok says.
        if (!error.empty()) Log::Error("SpriteLibrary: " + f.string() + ": " + error);
        if (ok) s.collections.push_back(std::move(c));
    }
    // Pointers into collections are taken only now that the vector no longer grows.
    for (const SpriteCollection& c : s.collections)
        for (const SpriteRegion& r : c.regions) {
            // try_emplace leaves an existing entry alone: if a.atlas and b.atlas both hold a name,
            // the region from a.atlas stays.
            auto [it, fresh] = s.byName.try_emplace(r.name, SpriteRef{&c, &r});
            if (!fresh)
                Log::Error("SpriteLibrary: sprite \"" + r.name + "\" is in both \"" +
                           it->second.collection->name + "\" and \"" + c.name +
                           "\"; using the first");
        }
}

LibraryState& Loaded() {
    LibraryState& s = State();
    if (!s.loaded || s.root != Resources::AssetRoot()) LoadAll(s);
    return s;
}

}  // namespace

const SpriteRef* SpriteLibrary::Find(std::string_view name) {
    LibraryState& s = Loaded();
    auto it = s.byName.find(std::string(name));
    if (it != s.byName.end()) return &it->second;
    // The insert succeeds only for a name not yet reported since the last load, so a lookup
    // repeated every frame logs once.
    if (s.reported.insert(std::string(name)).second)
        Log::Error("SpriteLibrary: no sprite named \"" + std::string(name) + "\"");
    return nullptr;
}

bool SpriteLibrary::Has(std::string_view name) {
    return Loaded().byName.count(std::string(name)) != 0;
}

const std::vector<SpriteCollection>& SpriteLibrary::Collections() {
    return Loaded().collections;
}

void SpriteLibrary::Reload() {
    // Only marks the data as stale; pointers already handed out stay valid until the next call
    // that goes through Loaded().
    State().loaded = false;
}

uint64_t SpriteLibrary::Generation() {
    return Loaded().generation;
}

UVRect SpriteLibrary::RegionUV(const SpriteCollection& c, const SpriteRegion& r) {
    // Without a picture size the default full rectangle is returned, which avoids a division by
    // zero. Otherwise a 64x32 region at 128,64 in a 512x256 picture gives 0.25 to 0.375 for both u
    // and v.
    if (c.width <= 0 || c.height <= 0) return {};
    return {float(r.x) / float(c.width), float(r.y) / float(c.height),
            float(r.x + r.w) / float(c.width), float(r.y + r.h) / float(c.height)};
}

bool SpriteLibrary::ParseAtlas(std::string_view text, std::string_view collectionName,
                               SpriteCollection& out, std::string& error) {
    out = SpriteCollection{};
    out.name = std::string(collectionName);
    error.clear();
    std::istringstream in{std::string(text)};
    std::string line, word;
    if (!std::getline(in, line)) {
        error = "empty atlas index";
        return false;
    }
    std::istringstream head(line);
    std::string extra;
    if (!(head >> word >> out.image >> out.width >> out.height) || word != "atlas" ||
        out.width <= 0 || out.height <= 0 || (head >> extra)) {
        error = "line 1 is not 'atlas NAME.png WIDTH HEIGHT'";
        return false;
    }
    out.texture = "Sprites/" + out.image;
    int lineNo = 1;
    std::vector<int> bad;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline keeps the '\r' of a CRLF file; left in place it would make a blank line count as
        // content and be reported as bad.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::istringstream ls(line);
        SpriteRegion r;
        bool ok = bool(ls >> r.name >> r.x >> r.y >> r.w >> r.h >> r.pivotX >> r.pivotY) &&
                  !(ls >> extra);
        // A region must lie inside the picture, or the renderer would sample garbage.
        ok = ok && r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= out.width &&
             r.y + r.h <= out.height && std::isfinite(r.pivotX) && std::isfinite(r.pivotY);
        if (!ok) {
            bad.push_back(lineNo);
            continue;
        }
        out.regions.push_back(std::move(r));
    }
    if (!bad.empty()) {
        error = "skipped line";
        error += bad.size() > 1 ? "s" : "";
        for (size_t i = 0; i < bad.size(); ++i) error += (i ? ", " : " ") + std::to_string(bad[i]);
        error += " (not 'NAME X Y W H PX PY' inside the picture)";
    }
    return true;
}

}  // namespace darts
