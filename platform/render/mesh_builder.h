#pragma once
// Procedural meshes for the room, the board and the darts, with unit normals and uvs.
// Flat shapes lie in the XY plane facing -z, towards a camera that looks along +z.
#include "platform/render/renderers.h"

namespace darts {

// Builds meshes. Segment counts below 3 (1 for sectors) are raised to the minimum.
class MeshBuilder {
public:
    // A box centred on the origin.
    static Mesh Box(Vec3 size);
    // A rectangle centred on the origin.
    static Mesh Quad(float width, float height);
    static Mesh Disc(float radius, int segments = 48);
    // An annular sector between two radii from startDeg to endDeg, degrees counter-clockwise
    // from +x. u runs along the angle, v from the outer edge (0) to the inner (1).
    static Mesh RingSector(float innerRadius, float outerRadius, float startDeg, float endDeg,
                           int segments = 8);
    // A tube along +z from z = 0 to z = length, radius r0 at the start and r1 at the end,
    // with flat caps where the radius is not zero.
    static Mesh Frustum(float r0, float r1, float length, int segments = 16, bool caps = true);
    static Mesh Cylinder(float radius, float length, int segments = 16, bool caps = true);
    static Mesh Cone(float radius, float length, int segments = 16, bool cap = true);
    static Mesh Sphere(float radius, int segments = 24, int rings = 16);

    static MeshPtr Share(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }
};

}  // namespace darts
