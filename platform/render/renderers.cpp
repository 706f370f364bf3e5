/*
 * Turns lists of points into ribbons of triangles that face the viewer, and keeps textures made at
 * run time in one map by name. A texture comes in as finished pixels through Set or as a painter
 * through SetPainter; Find fills missing pixels from a painting already started, else from the
 * build's copy, else by painting on the spot. Storing a texture takes the next number of one
 * shared revision counter, which tells a caller what is new. The map and the counter have no lock,
 * so calls must not overlap; only painters run on other threads.
 */
#include "platform/render/renderers.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render/raw_image.h"
#include "platform/resources.h"
#include "platform/threads.h"

namespace darts {

void LineRenderer::SetPositionCount(int n) {
    if (n < 0) {
        Log::Error("LineRenderer on \"" + Name() + "\": position count " + std::to_string(n) +
                   " is negative; using 0");
        n = 0;
    }
    positions.resize(size_t(n));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on \"" + Name() + "\": position " + std::to_string(index) +
                   " is outside 0.." + std::to_string(PositionCount() - 1));
        return;
    }
    positions[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // Quietly gives a default point for a bad index, where SetPosition logs one.
    if (index < 0 || index >= PositionCount()) return {};
    return positions[size_t(index)];
}

Vec3 LineRenderer::WorldPosition(int index) const {
    Vec3 p = GetPosition(index);
    return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

void LineRenderer::BuildStrip(Vec3 viewer, Mesh& out) const {
    // Starts afresh, so a caller may reuse one mesh. Fewer than two points leave it named but
    // without triangles.
    out = Mesh{};
    out.name = "line:" + Name();
    const int n = PositionCount();
    if (n < 2) return;
    std::vector<Vec3> world(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) world[size_t(i)] = WorldPosition(i);
    // Arc length gives each point its share of the width and colour blend.
    std::vector<float> along(static_cast<size_t>(n), 0.0f);
    for (int i = 1; i < n; ++i)
        along[size_t(i)] = along[size_t(i - 1)] + Distance(world[size_t(i)], world[size_t(i - 1)]);
    float total = along.back();
    for (int i = 0; i < n; ++i) {
        Vec3 p = world[size_t(i)];
        // Runs from the previous point to the next, clamped at the ends: of three points the first
        // uses p1 - p0, the middle p2 - p0, the last p2 - p1.
        Vec3 tangent = world[size_t(std::min(i + 1, n - 1))] - world[size_t(std::max(i - 1, 0))];
        Vec3 toViewer = viewer - p;
        // Square to both the line and the view, so the ribbon shows its full width. The 0.5 tests
        // tell a unit vector from a zero one, which comes up when the line points at the viewer or
        // its neighbours coincide; a vertical line defeats Up as well and ends with Right.
        Vec3 side = Cross(tangent, toViewer).Normalized();
        if (side.SqrLength() < 0.5f) side = Cross(tangent, Vec3::Up()).Normalized();
        if (side.SqrLength() < 0.5f) side = Vec3::Right();
        // When all points coincide the total is 0 and the index stands in for the length: three
        // points get 0, 0.5 and 1.
        float t = total > 0 ? along[size_t(i)] / total : float(i) / float(n - 1);
        float half = Lerp(startWidth, endWidth, t) * 0.5f;
        Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
        Vec3 normal = toViewer.Normalized();
        for (float s : {-1.0f, 1.0f}) {
            // Each point adds two vertices, so point i owns 2i and 2i + 1; the index loop below
            // relies on this.
            out.positions.push_back(p + side * (half * s));
            out.normals.push_back(normal.SqrLength() > 0.5f ? normal : Vec3{0, 0, -1});
            out.uvs.push_back({t, s < 0 ? 1.0f : 0.0f});
            out.colors.push_back(c);
        }
    }
    for (uint32_t i = 0; i + 1 < uint32_t(n); ++i) {
        // For i = 1 the corners are 2, 3, 4, 5, giving (2,4,3) and (3,4,5), then the same two
        // turned round: 12 indices a segment.
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Both windings, so the strip shows whichever way it turns.
        out.indices.insert(out.indices.end(), {a, c, b, b, c, d, a, b, c, b, d, c});
    }
}

namespace {
// The build's copy of a painted texture, when it has one of the right size: reading it is a
// copy of the file, where painting the rule boards and the room took tens of milliseconds of
// a match's first frame, so it is read at once rather than on a thread of its own.
bool ReadCopy(const TextureLibrary::Texture& t, std::vector<uint8_t>& out) {
    if (t.ready.empty()) return false;
    raw::Mapped m;
    std::string error;
    // The size must agree with the registered one, since the copy's length is worked out from it.
    // The pixels are copied because the mapping ends with m.
    if (m.Open(Resources::AssetPath(t.ready), error) != raw::Mapped::Result::Ok ||
        m.Width() != t.width || m.Height() != t.height)
        return false;
    out.assign(m.Pixels(), m.Pixels() + size_t(t.width) * t.height * 4);
    return true;
}

// Built on first use, so it is ready even for a call made during static initialisation.
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, TextureLibrary::Texture, std::less<>>& Textures() {
    static std::map<std::string, TextureLibrary::Texture, std::less<>> t;
    return t;
}
// Incremented before use, so the first texture gets 1 and an `after` of 0 covers them all.
uint64_t& Revision() {
    static uint64_t r = 0;
    return r;
}
}  // namespace

bool TextureLibrary::Set(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    if (name.empty() || width <= 0 || height <= 0 ||
        rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("TextureLibrary: texture \"" + name + "\" of " + std::to_string(width) + "x" +
                   std::to_string(height) + " has " + std::to_string(rgba.size()) +
                   " bytes of pixels; not stored");
        return false;
    }
    Texture& t = Textures()[std::move(name)];
    // Letting go of the last handle to a std::async task waits for it to end, so replacing a
    // texture in mid-painting can take as long as the painting.
    t.painting = {};
    t.width = width;
    t.height = height;
    t.pixels = std::move(rgba);
    t.revision = ++Revision();
    return true;
}

bool TextureLibrary::SetPainter(std::string name, int width, int height,
                                std::function<std::vector<uint8_t>()> paint, std::string ready) {
    if (name.empty() || width <= 0 || height <= 0 || !paint) {
        Log::Error("TextureLibrary: texture \"" + name + "\" of " + std::to_string(width) + "x" +
                   std::to_string(height) + " has no painter; not stored");
        return false;
    }
    Texture& t = Textures()[std::move(name)];
    t.painting = {};  // an old painting still going is waited for and thrown away
    t.width = width;
    t.height = height;
    // Empty pixels are the sign by which Find and PaintAhead know there is work to do.
    t.pixels.clear();
    t.pixels.shrink_to_fit();
    t.paint = std::move(paint);
    t.ready = std::move(ready);
    t.revision = ++Revision();
    return true;
}

const TextureLibrary::Texture* TextureLibrary::Find(std::string_view name) {
    auto it = Textures().find(name);
    if (it == Textures().end()) return nullptr;
    Texture& t = it->second;
    if (t.pixels.empty() && t.paint) {
        if (t.painting.valid()) {
            // Blocks until the thread is done. A shared_future gives a reference, so this copies
            // the pixels, and resetting the future frees the other copy.
            t.pixels = t.painting.get();
            t.painting = {};
        } else {
            if (!ReadCopy(t, t.pixels)) t.pixels = t.paint();
        }
        // A 2x2 texture must have 16 bytes. Clearing a wrong result keeps it from being taken for
        // finished pixels by the next Find.
        if (t.pixels.size() != size_t(t.width) * size_t(t.height) * 4) {
            Log::Error("TextureLibrary: texture \"" + it->first + "\" was painted with " +
                       std::to_string(t.pixels.size()) + " bytes for " + std::to_string(t.width) +
                       "x" + std::to_string(t.height) + "; left out");
            t.pixels.clear();
            return nullptr;
        }
    }
    // Map entries do not move, so the pointer holds until this name is removed or the library
    // cleared.
    return &t;
}

void TextureLibrary::PaintAhead(const std::vector<std::string_view>& names, uint64_t after) {
    // Without threads each texture is painted when it is first drawn, as before.
    if constexpr (!kCanStartThreads) return;
    for (std::string_view name : names) {
        auto it = Textures().find(name);
        if (it == Textures().end()) continue;
        Texture& t = it->second;
        // With `after` at 5, revision 5 is passed over and 6 is taken. A valid future means a
        // painting is already under way.
        if (t.revision <= after || !t.pixels.empty() || !t.paint || t.painting.valid()) continue;
        if (ReadCopy(t, t.pixels)) continue;
        // The thread works on its own copy of the painter and never touches the entry; Find
        // collects the result. launch::async starts it now rather than at get().
        t.painting = std::async(std::launch::async, [paint = t.paint] { return paint(); }).share();
    }
}

uint64_t TextureLibrary::LatestRevision() {
    return Revision();
}

const TextureLibrary::Texture* TextureLibrary::Peek(std::string_view name) {
    auto it = Textures().find(name);
    return it == Textures().end() ? nullptr : &it->second;
}

void TextureLibrary::ReleasePixels(std::string_view name) {
    auto it = Textures().find(name);
    // Without a painter the pixels could not be made again, so they stay. Size and revision are
    // kept either way, and Peek still answers.
    if (it == Textures().end() || !it->second.paint) return;
    it->second.pixels.clear();
    it->second.pixels.shrink_to_fit();
}

bool TextureLibrary::Remove(std::string_view name) {
    auto it = Textures().find(name);
    if (it == Textures().end()) return false;
    Textures().erase(it);
    return true;
}

void TextureLibrary::Clear() {
    // The revision counter runs on, so a name stored again gets a higher number than it had
    // before.
    Textures().clear();
}

std::vector<std::string> TextureLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [n, t] : Textures()) names.push_back(n);
    return names;
}

}  // namespace darts
