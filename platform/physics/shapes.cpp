/*
 * Answers distance, bounds and contact queries for axis-aligned boxes and for placed solids.
 * ClosestPoint holds the exact geometry of each shape: it works in the shape's local axes and
 * carries the nearest point back to world space. SweepSphere samples that distance along a
 * straight move to find the first touch, and ContactNormal uses the same function to get a
 * direction from the sphere centre at the touch. ShapeBounds encloses a shape for cheap rejection
 * with Bounds. Nothing here keeps state between calls, so results depend on the arguments alone.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace darts {

// --- Bounds ---

bool Bounds::Overlaps(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
}

bool Bounds::Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
}

Bounds Bounds::Expanded(float by) const {
    Vec3 e{by, by, by};
    return {min - e, max + e};
}

void Bounds::Encapsulate(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::Encapsulate(const Bounds& o) {
    // Two opposite corners are enough, because each axis grows independently.
    Encapsulate(o.min);
    Encapsulate(o.max);
}

Bounds Bounds::Around(Vec3 center, Vec3 half) {
    return {center - half, center + half};
}

// Clips the ray against one pair of parallel planes per axis and keeps the overlap of the three t
// intervals. An origin inside the box gives tEnter = 0. On a miss the outputs are left unwritten.
bool Bounds::Ray(Vec3 origin, Vec3 dir, float maxT, float& tEnter, float& tExit) const {
    float t0 = 0, t1 = maxT;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them, so it either stays between them for
        // its whole length or misses; this also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float a = (lo[i] - o[i]) * inv, b = (hi[i] - o[i]) * inv;
        // A negative direction meets the high plane first. With box x from -1 to 1, origin 2 and
        // direction -1, a = 3 and b = 1 swap to enter at 1 and leave at 3.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    tExit = t1;
    return true;
}

namespace geom {

namespace {

constexpr float kTwoPi = 2 * kPi;

// Only moves and rotates, so lengths measured in local space are also world lengths.
Vec3 ToLocal(const WorldShape& s, Vec3 p) {
    return s.rotation.Inverse() * (p - s.position);
}

float Component(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vec3 AxisVector(int axis) {
    return axis == 0 ? Vec3{1, 0, 0} : (axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
}

Vec2 ClosestOnSegment2(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // A segment of zero length, as when inner equals outer, falls back to its start point instead
    // of dividing by zero.
    float t = len2 > 0 ? Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0;
    return a + ab * t;
}

float SqrDistance2(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

bool InWedge(const WorldShape& s, float angle) {
    if (s.full) return true;
    // fmod keeps the sign of its first argument, so negative results are shifted up one turn. With
    // start 270 and span 180 degrees, angle 0 gives -270, then 90, which is inside.
    float rel = std::fmod(angle - s.start, kTwoPi);
    if (rel < 0) rel += kTwoPi;
    return rel <= s.span;
}

// Nearest point of the flat annular sector to q, both in its plane. Outside the wedge the
// nearest point always lies on one of the two straight edges.
Vec2 RingClosest2(const WorldShape& s, Vec2 q) {
    float rho = q.Length();
    if (InWedge(s, std::atan2(q.y, q.x))) {
        // At the very centre q has no direction and every point of the inner arc is equally near,
        // so the start edge is used.
        if (rho < s.inner) return rho > 1e-12f ? q * (s.inner / rho) : s.startDir * s.inner;
        if (rho > s.outer) return q * (s.outer / rho);
        return q;
    }
    Vec2 a = ClosestOnSegment2(q, s.startDir * s.inner, s.startDir * s.outer);
    Vec2 b = ClosestOnSegment2(q, s.endDir * s.inner, s.endDir * s.outer);
    return SqrDistance2(q, a) <= SqrDistance2(q, b) ? a : b;
}

// Half extents of the world box around a rotated box: each local axis adds the absolute value of
// its world component times its half length. A unit half cube turned 45 degrees about z reaches
// 0.707 + 0.707 = 1.414 along x.
Vec3 RotatedHalf(Quat r, Vec3 h) {
    Vec3 ex = r * Vec3{1, 0, 0}, ey = r * Vec3{0, 1, 0}, ez = r * Vec3{0, 0, 1};
    return {std::fabs(ex.x) * h.x + std::fabs(ey.x) * h.y + std::fabs(ez.x) * h.z,
            std::fabs(ex.y) * h.x + std::fabs(ey.y) * h.y + std::fabs(ez.y) * h.z,
            std::fabs(ex.z) * h.x + std::fabs(ey.z) * h.y + std::fabs(ez.z) * h.z};
}

}  // namespace

Vec3 AxisOf(const WorldShape& s) {
    return s.rotation * AxisVector(s.axis);
}

float ClosestPoint(const WorldShape& s, Vec3 p, Vec3& closest) {
    switch (s.kind) {
        case WorldShape::Kind::Sphere: {
            Vec3 v = p - s.position;
            float len = v.Length();
            // Points inside are their own nearest point. Returning here also keeps a zero len out
            // of the division below.
            if (len <= s.radius) {
                closest = p;
                return 0;
            }
            closest = s.position + v * (s.radius / len);
            return len - s.radius;
        }
        case WorldShape::Kind::Box: {
            Vec3 q = ToLocal(s, p);
            Vec3 c{Clamp(q.x, -s.half.x, s.half.x), Clamp(q.y, -s.half.y, s.half.y),
                   Clamp(q.z, -s.half.z, s.half.z)};
            closest = s.position + s.rotation * c;
            return (q - c).Length();
        }
        case WorldShape::Kind::Capsule: {
            Vec3 q = ToLocal(s, p);
            // The nearest point of the core segment; the rest is a sphere test around it.
            Vec3 a = AxisVector(s.axis) * Clamp(Component(q, s.axis), -s.halfLength, s.halfLength);
            Vec3 v = q - a;
            float len = v.Length();
            if (len <= s.radius) {
                closest = p;
                return 0;
            }
            closest = s.position + s.rotation * (a + v * (s.radius / len));
            return len - s.radius;
        }
        case WorldShape::Kind::RingSector: {
            // The solid is the flat sector times the thickness, so the two parts clamp apart.
            Vec3 q = ToLocal(s, p);
            Vec2 c2 = RingClosest2(s, {q.x, q.y});
            Vec3 c{c2.x, c2.y, Clamp(q.z, -s.halfThickness, s.halfThickness)};
            closest = s.position + s.rotation * c;
            return (q - c).Length();
        }
        case WorldShape::Kind::None:
            break;
    }
    closest = p;
    // Far beyond any real distance, so a sweep against an empty shape drops its whole interval and
    // reports no touch.
    return 1e30f;
}

// The box encloses the shape but need not be tight: a rotated ring sector is boxed locally first,
// and that box is then boxed again in world axes.
Bounds ShapeBounds(const WorldShape& s) {
    switch (s.kind) {
        case WorldShape::Kind::Sphere:
            return Bounds::Around(s.position, {s.radius, s.radius, s.radius});
        case WorldShape::Kind::Box:
            return Bounds::Around(s.position, RotatedHalf(s.rotation, s.half));
        case WorldShape::Kind::Capsule: {
            Vec3 a = AxisOf(s) * s.halfLength;
            Bounds b = Bounds::Around(s.position + a, {s.radius, s.radius, s.radius});
            b.Encapsulate(Bounds::Around(s.position - a, {s.radius, s.radius, s.radius}));
            return b;
        }
        case WorldShape::Kind::RingSector: {
            Bounds local{{-s.outer, -s.outer, -s.halfThickness},
                         {s.outer, s.outer, s.halfThickness}};
            if (!s.full) {
                Vec3 first{s.startDir.x * s.inner, s.startDir.y * s.inner, -s.halfThickness};
                // Starts from a real corner of the sector, since a default box could wrongly pull
                // in the local origin.
                local = {first, first};
                for (Vec2 d : {s.startDir, s.endDir})
                    for (float r : {s.inner, s.outer})
                        for (float z : {-s.halfThickness, s.halfThickness})
                            local.Encapsulate(Vec3{d.x * r, d.y * r, z});
                // The outer arc bulges furthest where it crosses an axis.
                for (int k = 0; k < 4; ++k) {
                    float a = k * kPi * 0.5f;
                    if (InWedge(s, a))
                        local.Encapsulate(Vec3{std::cos(a) * s.outer, std::sin(a) * s.outer, 0});
                }
            }
            // The local box of a partial sector is generally not centred on the shape's position,
            // so its centre has to be rotated too.
            Vec3 center = s.position + s.rotation * local.Center();
            return Bounds::Around(center, RotatedHalf(s.rotation, local.Size() * 0.5f));
        }
        case WorldShape::Kind::None:
            break;
    }
    return Bounds::Around(s.position, {});
}

bool SweepSphere(const WorldShape& s, Vec3 p0, Vec3 p1, float radius, float& t) {
    constexpr float tol = kContactTolerance;
    constexpr int kMaxEvaluations = 400;
    const Vec3 d = p1 - p0;
    const float len = d.Length();
    Vec3 scratch;
    auto gap = [&](float u) { return ClosestPoint(s, p0 + d * u, scratch) - radius; };

    const float g0 = gap(0);
    // A sphere already touching or overlapping reports t = 0, whatever direction it moves in.
    if (g0 <= tol) {
        t = 0;
        return true;
    }
    // Past this point len is a divisor, and a move this short cannot bring a separated sphere into
    // contact.
    if (len < 1e-9f) return false;

    // The gap changes no faster than the sphere moves. Each interval is shrunk from both ends
    // by what that allows, dropped when the gap cannot reach the tolerance inside it, and split
    // otherwise; the left half goes first so the first touch found is the earliest.
    struct Interval {
        float a, ga, b, gb;
    };
    Interval stack[64];
    int top = 0;
    stack[top++] = {0, g0, 1, gap(1)};
    int evaluations = 2;
    while (top > 0) {
        Interval iv = stack[--top];
        if (iv.ga <= tol) {
            t = iv.a;
            return true;
        }
        // Within the interval the gap cannot fall below (ga + gb - travelled length) / 2. With ga
        // = 3, gb = 2 and length 4 it stays at 0.5 or more, so there is no touch to look for.
        if (iv.ga + iv.gb - (iv.b - iv.a) * len > 2 * tol) continue;
        // No touch can come before the sphere has covered the gap: with len = 10 and a gap of 2, a
        // moves forward by about 0.2. The far end is pulled back the same way, unless it is itself
        // in contact.
        float a = iv.a + (iv.ga - tol) / len;
        float b = iv.gb > tol ? iv.b - (iv.gb - tol) / len : iv.b;
        // The skipped stretches cover the whole interval, which leaves only a touching far end as
        // a possible hit.
        if (a >= b) {
            if (iv.gb <= tol) {
                t = iv.b;
                return true;
            }
            continue;
        }
        float ga = gap(a);
        ++evaluations;
        // Too fine to tell apart, or out of budget: count it as a touch rather than risk a miss.
        if (ga <= tol || (b - a) * len <= tol || evaluations > kMaxEvaluations || top > 60) {
            // Everything before a has been ruled out, so stopping here can report a touch early
            // but not late. The limit on top also keeps the two pushes below inside the 64
            // entries.
            t = a;
            return true;
        }
        float gb = b == iv.b ? iv.gb : gap(b);
        float m = 0.5f * (a + b);
        float gm = gap(m);
        evaluations += 2;
        // The stack is last in, first out, so the right half is pushed first to have the left half
        // examined before it.
        stack[top++] = {m, gm, b, gb};
        stack[top++] = {a, ga, m, gm};
    }
    return false;
}

Vec3 ContactNormal(const WorldShape& s, Vec3 c, Vec3 moveDir) {
    Vec3 closest;
    Vec3 q = c;
    float d = ClosestPoint(s, q, closest);
    // Right at the surface the difference of two near points is mostly rounding; step back
    // along the way we came to read the direction.
    if (d < 1e-3f && moveDir.SqrLength() > 0) {
        q = c - moveDir * 1e-3f;
        d = ClosestPoint(s, q, closest);
    }
    // The centre is clearly outside the solid, so the direction from the nearest point is the
    // normal. The cases below handle a centre still on or in the shape, where that difference
    // vanishes.
    if (d > 1e-6f) return (q - closest) / d;
    Vec3 local = ToLocal(s, c);
    switch (s.kind) {
        case WorldShape::Kind::RingSector: {
            Vec3 n = s.rotation * Vec3{0, 0, 1};
            // A flat sector is entered through either face, so the normal is chosen to oppose the
            // motion; without motion, the side the centre lies on decides.
            if (moveDir.SqrLength() > 0) return Dot(moveDir, n) > 0 ? -n : n;
            return local.z >= 0 ? n : -n;
        }
        case WorldShape::Kind::Box: {
            // Inside the box these are negative depths, and the largest marks the nearest face.
            // With half (1, 1, 1) and local (0.9, 0.2, 0) they are -0.1, -0.8 and -1, giving +x.
            Vec3 e{std::fabs(local.x) - s.half.x, std::fabs(local.y) - s.half.y,
                   std::fabs(local.z) - s.half.z};
            Vec3 n = e.x >= e.y && e.x >= e.z ? Vec3{local.x >= 0 ? 1.0f : -1.0f, 0, 0}
                     : e.y >= e.z             ? Vec3{0, local.y >= 0 ? 1.0f : -1.0f, 0}
                                              : Vec3{0, 0, local.z >= 0 ? 1.0f : -1.0f};
            return s.rotation * n;
        }
        default: {
            Vec3 away = c - s.position;
            if (s.kind == WorldShape::Kind::Capsule) {
                Vec3 axis = AxisOf(s);
                // For a capsule, measure from the nearest point of the core segment rather than
                // from the centre.
                away = away - axis * Clamp(Dot(away, axis), -s.halfLength, s.halfLength);
            }
            if (away.SqrLength() > 1e-12f) return away.Normalized();
            // The centre lies on the core itself, where no outward direction exists, so go back
            // against the motion, or up when there is none.
            if (moveDir.SqrLength() > 0) return -moveDir;
            return Vec3::Up();
        }
    }
}

}  // namespace geom
}  // namespace darts
