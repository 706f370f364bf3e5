#pragma once
// What the renderer draws in 3D: meshes with a material, lines, and the lights. These are
// plain data read by the backend each frame; nothing here talks to a graphics API.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace darts {

// Triangles with per-vertex attributes. Triangles are counter-clockwise on screen when
// seen from the side their normals point to (the OpenGL default front face, given the
// view matrix of Camera). Texture coordinates have (0,0) at the first pixel of the first
// stored row, the top left of the picture, with v growing down the rows.
struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  // optional: empty, or one per position
    std::vector<uint32_t> indices;
    std::string name;
    // A closed surface seen only from outside: the renderer may leave out the triangles that
    // face away, which are always hidden behind the near side.
    bool closed = false;
};
// Meshes are shared between renderers and never changed once shared; a backend may key
// its buffers on a weak_ptr to the mesh.
using MeshPtr = std::shared_ptr<const Mesh>;

// How a mesh is coloured. The colour multiplies the texture (and vertex colours).
struct Material {
    Color color;
    std::string texture;       // a TextureLibrary name or an asset resource path; empty = none
    bool transparent = false;  // alpha-blended, drawn after the opaque ones, back to front
    bool unlit = false;        // lights ignored
    // Light painted into a texture (a TextureLibrary name; empty = none), sampled at
    // uv * lightmapScale + lightmapOffset and multiplied in as 8 * texel^2 per channel, so a
    // pool of light brighter than white still fits in eight bits.
    std::string lightmap;
    Vec2 lightmapScale{1, 1}, lightmapOffset{0, 0};
};

// Draws a mesh at its object's transform.
class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    Material material;  // free to change at any time (highlights, fades)
    bool visible = true;
};

// A strip along a list of points, as wide and coloured as the ends say, blended in
// between. Used for guide lines and trails.
class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor, endColor;
    bool visible = true;

    int PositionCount() const { return int(positions.size()); }
    void SetPositionCount(int n);         // new points start at the origin
    void SetPosition(int index, Vec3 p);  // an index out of range is logged and ignored
    Vec3 GetPosition(int index) const;
    Vec3 WorldPosition(int index) const;
    // A flat strip in world space facing the viewer, with vertex colours, for the backend.
    void BuildStrip(Vec3 viewerPosition, Mesh& out) const;
};

// A light. A directional light shines along its object's forward (+z).
class Light : public Component {
public:
    enum class Type { Directional, Ambient };
    Type type = Type::Directional;
    Color color;
    float intensity = 1;

    Vec3 Direction() const { return GetTransform().Forward(); }
};

// Textures drawn by code at run time, by name: the renderer uploads them when it first
// meets the name or when the revision changes. Pixels are RGBA8, rows top first.
class TextureLibrary {
public:
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        uint64_t revision = 0;
        // Paints the pixels when they are first asked for (and again after ReleasePixels).
        std::function<std::vector<uint8_t>()> paint;
        // The painting PaintAhead started, taken by Find.
        std::shared_future<std::vector<uint8_t>> painting;
        // The same pixels painted at build time, a file of the asset folder; empty for none.
        std::string ready;
    };

    // A size that does not match the pixels is logged and the texture is not stored.
    static bool Set(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // A texture painted on first use: a scene that never draws it, and the headless backend,
    // which draws nothing, never pay for the painting.
    // `ready` names the file under the asset folder where the build stored what this painter
    // paints (raw_image.h); when it is there at the right size it is read instead.
    static bool SetPainter(std::string name, int width, int height,
                           std::function<std::vector<uint8_t>()> paint, std::string ready = {});
    // With its pixels, painted now if they are not yet; null when unknown, or when its
    // painter gave pixels of the wrong size (logged).
    static const Texture* Find(std::string_view name);
    // Size and revision only, never painting.
    static const Texture* Peek(std::string_view name);
    // Starts painting each of these that has a painter, no pixels and a revision newer than
    // `after`, each on a thread of its own, so a frame that meets several new ones waits for
    // the slowest rather than for all of them in turn; one the build has a copy of is read
    // at once instead. Painters must not touch shared state.
    static void PaintAhead(const std::vector<std::string_view>& names, uint64_t after);
    // The revision of the newest texture stored.
    static uint64_t LatestRevision();
    static bool Has(std::string_view name) { return Peek(name) != nullptr; }
    // Once uploaded: a painted texture lets its pixels go (they are painted again if asked).
    static void ReleasePixels(std::string_view name);
    static bool Remove(std::string_view name);
    static void Clear();
    static std::vector<std::string> Names();
};

}  // namespace darts
