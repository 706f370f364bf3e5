#pragma once
// Mesh helpers shared by the room, the board and the darts: glowing ribbons along strokes,
// subdivided panels that carry baked lamp light in their vertex colours, and ways to move,
// tint and merge meshes before they are shared.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/mesh_builder.h"
#include "scenes/art/art_paint.h"

namespace darts::art {

// How a ribbon's pieces meet at a stroke's inner points.
enum class RibbonJoins {
    // Every segment a strip of its own with a round dab at every point (overlapping; for
    // see-through glows the overlaps show as beads of light).
    Round,
    // Each stroke one strip sharing its vertices, mitred at gentle bends (a stroke that ends
    // where it starts is mitred round the seam too); round dabs only at free ends and at turns
    // sharper than 30 degrees. A quarter of the triangles for a finely cut curve.
    Mitred,
};

// A flat strip along each stroke in the XY plane (facing -z), `width` wide, with the core
// colour down its middle and the edge colour at its sides; round caps.
Mesh Ribbon(const std::vector<Stroke>& strokes, float width, Color edge, Color core,
            RibbonJoins joins = RibbonJoins::Round);
// A width x height patch for a round glow texture (clear from 0.92 of its radius out),
// uv'd as MeshBuilder::Quad: an octagon round the visible part, leaving the clear corners
// of the quad undrawn.
Mesh GlowPatch(float width, float height);
// A width x height rectangle centred on the origin facing -z, cut into nx x ny cells so that
// vertex colours can carry light; uvs are world size times uvPerUnit (for tiling textures).
Mesh Grid(float width, float height, int nx, int ny, Vec2 uvPerUnit);

// Turns then moves every vertex (normals turn too).
void Place(Mesh& m, Quat rotation, Vec3 offset);
// Sends local x, y, z to ex, ey, ez and then moves by offset (normals follow the axes).
void MapAxes(Mesh& m, Vec3 ex, Vec3 ey, Vec3 ez, Vec3 offset = {});
// Adds m's triangles to into.
void Append(Mesh& into, const Mesh& m);
// One vertex colour for the whole mesh.
void Tint(Mesh& m, Color c);
// Vertex colours from a function of the (local) position and normal.
void Bake(Mesh& m, const std::function<Color(Vec3 position, Vec3 normal)>& light);

// Adds a child object with a mesh renderer.
MeshRenderer* AddMesh(Engine& engine, GameObject* parent, const std::string& name, Mesh mesh,
                      const Material& material, Vec3 localPosition = {},
                      Quat localRotation = Quat::Identity());
// The same with a mesh shared by many objects, already named.
MeshRenderer* AddMesh(Engine& engine, GameObject* parent, const std::string& name, MeshPtr mesh,
                      const Material& material);

}  // namespace darts::art
