#pragma once
// Collision geometry in world units: the shapes colliders hand to the world each step, exact
// point-to-shape distances, and the sweep that finds the earliest touch along a straight move.
#include "platform/math.h"

namespace darts {

// An axis-aligned box in world space, for the cheap check before the exact one.
struct Bounds {
    Vec3 min;
    Vec3 max;

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    bool Overlaps(const Bounds& o) const;
    bool Contains(Vec3 p) const;
    Bounds Expanded(float by) const;
    void Encapsulate(Vec3 p);
    void Encapsulate(const Bounds& o);
    static Bounds Around(Vec3 center, Vec3 half);
    // The part [tEnter, tExit] of the ray origin + dir * t, 0 <= t <= maxT, inside the box.
    bool Ray(Vec3 origin, Vec3 dir, float maxT, float& tEnter, float& tExit) const;
};

namespace geom {

// Two points closer than this count as touching. Small against the thinnest board collider
// (0.001) and large against float rounding at room scale.
constexpr float kContactTolerance = 1e-5f;

// A collider's shape placed in the world, scale already applied.
struct WorldShape {
    enum class Kind { None, Sphere, Box, Capsule, RingSector };
    Kind kind = Kind::None;
    Vec3 position;         // centre in world space
    Quat rotation;         // local axes
    Vec3 half;             // box half extents
    float radius = 0;      // sphere and capsule
    float halfLength = 0;  // capsule: half the segment between the two cap centres
    int axis = 1;          // capsule: 0/1/2 = local x/y/z
    // Ring sector, in the local xy plane, angles in radians counter-clockwise from local +x.
    float inner = 0, outer = 0, halfThickness = 0;
    float start = 0, span = 0;
    bool full = false;
    Vec2 startDir, endDir;

    bool operator==(const WorldShape&) const = default;
};

// Distance from p to the solid shape (0 inside) and the nearest point of it.
float ClosestPoint(const WorldShape& s, Vec3 p, Vec3& closest);
Bounds ShapeBounds(const WorldShape& s);
Vec3 AxisOf(const WorldShape& s);  // capsule axis in world space

// Earliest fraction t in [0, 1] of the straight move p0 -> p1 at which a sphere of the given
// radius comes within the contact tolerance of the shape. Never steps over a touch, however
// thin the shape or long the move.
bool SweepSphere(const WorldShape& s, Vec3 p0, Vec3 p1, float radius, float& t);

// Surface normal (pointing away from the shape) where a sphere centred at c touches it;
// moveDir (unit or zero) resolves points that lie on the surface or inside.
Vec3 ContactNormal(const WorldShape& s, Vec3 c, Vec3 moveDir);

}  // namespace geom
}  // namespace darts
