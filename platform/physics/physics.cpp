/*
 * Moves rigid bodies one fixed step at a time by sweeping their colliders along the path, and
 * tells components what was touched. Bodies and colliders enter the world's lists on creation and
 * leave a null behind on destruction, so callbacks can destroy things while a step walks those
 * lists. Within a step, world shapes and boxes are refreshed first, then each awake body is moved:
 * its path is swept, the touches are sorted by time, a solid one stops it and the rest of the way
 * slides along the surface. Only after the body stands at its final pose are new pairs reported.
 * Shapes are rebuilt lazily from pose and settings, and ray casts read those same cached shapes.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/log.h"

namespace darts {

namespace {

constexpr float kTolerance = geom::kContactTolerance;

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vec3 v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}

// Drops the trailing zeros of to_string for log lines: 1.500000 becomes 1.5, and 100.000000 loses
// its zeros only as far as the point, then the point, giving 100.
std::string Num(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Turns q by the angular velocity w, in radians per second, over dt. The turn is multiplied on the
// left, so w is about world axes. Almost no spin returns q as it is, which keeps w / len from
// dividing by zero.
Quat Integrate(Quat q, Vec3 w, float dt) {
    float len = w.Length();
    if (len < 1e-9f) return q;
    return (Quat::AngleAxis(len * dt * kRad2Deg, w / len) * q).Normalized();
}

// Nearest touch of a ray with one shape; a ray that starts inside finds nothing.
bool CastShape(const geom::WorldShape& s, const Bounds& bounds, Vec3 origin, Vec3 unit,
               float maxDistance, RaycastHit& hit) {
    float enter, exit;
    // Clips the ray to the stretch inside the collider's box. The small widening gives a flat
    // shape's box some depth.
    if (!bounds.Expanded(kTolerance).Ray(origin, unit, maxDistance, enter, exit)) return false;
    Vec3 closest;
    // No gap between origin and shape means the ray starts inside.
    if (geom::ClosestPoint(s, origin, closest) <= 0) return false;
    float t;
    if (!geom::SweepSphere(s, origin + unit * enter, origin + unit * exit, 0, t)) return false;
    // The sweep's t is a fraction of the clipped stretch, not of the whole ray: enter 2, exit 6
    // and t 0.25 give a distance of 3.
    hit.distance = enter + (exit - enter) * t;
    hit.point = origin + unit * hit.distance;
    hit.normal = geom::ContactNormal(s, hit.point, unit);
    return true;
}

// The box around a box carried by an affine matrix, a hair wider for the rounding; false when
// the result is not finite.
bool CarryBox(const Mat4& m, const Bounds& b, Bounds& out) {
    const Vec3 c = b.Center(), h = b.Size() * 0.5f;
    float at[3], half[3];
    float reach = 0;
    for (int i = 0; i < 3; ++i) {
        at[i] = m.At(i, 0) * c.x + m.At(i, 1) * c.y + m.At(i, 2) * c.z + m.At(i, 3);
        // Absolute values add up each side's reach along axis i whatever its sign. A box with half
        // sides 1 and 1, turned 45 degrees, reaches 0.707 + 0.707 = 1.414.
        half[i] =
            std::fabs(m.At(i, 0)) * h.x + std::fabs(m.At(i, 1)) * h.y + std::fabs(m.At(i, 2)) * h.z;
        reach = std::max({reach, std::fabs(at[i]), half[i]});
    }
    // The margin grows with the numbers involved, since rounding does too: a reach of 99 widens
    // the box by 0.001 on each side.
    out = Bounds::Around({at[0], at[1], at[2]}, {half[0], half[1], half[2]})
              .Expanded(1e-5f * (1 + reach));
    return Finite(out.min) && Finite(out.max);
}

// From the world into a top object's own frame; false for a top object squashed flat, which
// has no such map (Mat4::Inverse then answers the identity).
bool IntoTopFrame(const GameObject& top, Mat4& out) {
    const Mat4 m = top.GetTransform().LocalToWorld();
    // Determinant of the upper 3x3 part, the factor by which the map scales volume; zero means at
    // least one direction is lost.
    const float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                      m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                      m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    // Written as a negated comparison so that a determinant that is not a number fails as well.
    if (!(std::fabs(det) > 1e-30f) || !std::isfinite(det)) return false;
    out = m.Inverse();
    return true;
}

// Writes unit only on success. An infinite distance passes and means a ray without end; zero
// passes too.
bool CheckRay(Vec3 dir, float maxDistance, Vec3& unit) {
    float len = dir.Length();
    if (!Finite(dir) || len < 1e-12f) {
        Log::Error("ray cast with a zero or invalid direction; nothing is hit");
        return false;
    }
    if (std::isnan(maxDistance) || maxDistance < 0) {
        Log::Error("ray cast with a negative or invalid distance; nothing is hit");
        return false;
    }
    unit = dir / len;
    return true;
}

}  // namespace

// --- Rigidbody ---

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody velocity must be finite; keeping the old one");
        return;
    }
    velocity_ = v;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Finite(w)) {
        Log::Error("Rigidbody angular velocity must be finite; keeping the old one");
        return;
    }
    angularVelocity_ = w;
}

// Pending acceleration is dropped on a switch either way. A body turned kinematic also takes its
// present pose as the start of its path, or its next step would sweep from wherever the last one
// left it.
void Rigidbody::SetKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    pendingAcceleration_ = {};
    if (k && world_) ResetSweep();
}

// Strictly positive, because AddForce divides by it.
void Rigidbody::SetMass(float m) {
    if (!Finite(m) || m <= 0) {
        Log::Error("Rigidbody mass " + Num(m) + " must be positive; keeping " + Num(mass_));
        return;
    }
    mass_ = m;
}

// With drag at zero or above, the divisor 1 + drag * dt in ProcessBody stays at 1 or more.
void Rigidbody::SetDrag(float d) {
    if (!Finite(d) || d < 0) {
        Log::Error("Rigidbody drag " + Num(d) + " must not be negative; keeping " + Num(drag_));
        return;
    }
    drag_ = d;
}

void Rigidbody::SetAngularDrag(float d) {
    if (!Finite(d) || d < 0) {
        Log::Error("Rigidbody angular drag " + Num(d) + " must not be negative; keeping " +
                   Num(angularDrag_));
        return;
    }
    angularDrag_ = d;
}

// Velocity is kept for the wake. While asleep the body is not moved, and the step throws away its
// pending acceleration.
void Rigidbody::Sleep() {
    sleeping_ = true;
}

void Rigidbody::WakeUp() {
    if (!sleeping_) return;
    sleeping_ = false;
    // Where it was put while asleep is a jump, not a path.
    if (world_) ResetSweep();
}

// Force and Acceleration gather until the body's next step and act over its dt; Impulse and
// VelocityChange alter the velocity at once. With mass 2 and a step of 0.02, a Force of 10 adds 5
// * 0.02 = 0.1 to the speed, an Impulse of 10 adds 5. A kinematic body ignores all four, and a
// sleeping one is not woken.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody force must be finite; ignored");
        return;
    }
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

// Only noted here and applied at the start of the body's next processed step; a later call
// replaces an earlier one. A kinematic body sweeps the way to the target. Any other body is put
// there first, with nothing swept in between, and its own motion starts from that place.
void Rigidbody::MovePosition(Vec3 world) {
    if (!Finite(world)) {
        Log::Error("Rigidbody move target must be finite; ignored");
        return;
    }
    hasMovePosition_ = true;
    movePosition_ = world;
}

void Rigidbody::MoveRotation(Quat world) {
    hasMoveRotation_ = true;
    moveRotation_ = world.Normalized();
}

// Makes the present pose the start of the next kinematic path. The parent is remembered too, so
// that ProcessBody can tell a move from being hung elsewhere.
void Rigidbody::ResetSweep() {
    previousPosition_ = GetTransform().Position();
    previousRotation_ = GetTransform().Rotation();
    previousParent_ = Object().Parent();
    hasPrevious_ = true;
}

void Rigidbody::OnCreate() {
    world_ = &GetEngine().GetSystem<PhysicsWorld>();
    world_->Register(this);
    ResetSweep();
}

// A template is often placed by its maker after it was created; that is not a path.
void Rigidbody::OnStart() {
    ResetSweep();
}

void Rigidbody::OnDestroy() {
    // The world is looked up again and may be gone by now, in which case there is no list to
    // leave.
    if (auto* w = GetEngine().FindSystem<PhysicsWorld>()) w->Unregister(this);
    world_ = nullptr;
}

// --- Collider ---

bool Collider::PoseChanged() const {
    // No link of the chain has changed since the last full check: the pose stands. Cheaper
    // than comparing each link's pose, which the physics step did for every collider.
    if (poseValid_) {
        bool untouched = true;
        int links = 0;
        // The bound on links is tested before chain_ is read, so a chain that has grown stops the
        // walk. One that has shrunk is caught by the length check after the loop.
        for (const GameObject* o = &Object(); o && untouched; o = o->Parent(), ++links)
            untouched = links < chainLength_ && chain_[links].object == o &&
                        o->GetTransform().ChangedAt() <= poseCheckedAt_;
        if (untouched && links == chainLength_) return false;
    }
    poseCheckedAt_ = Transform::PoseEpoch();
    // From here each link is compared by value, and pose_ is rebuilt only on a real difference; a
    // transform written with the values it already had costs no new shape.
    bool same = poseValid_;
    int n = 0;
    for (const GameObject* o = &Object(); o; o = o->Parent(), ++n) {
        // The chain is too deep to remember, so it counts as changed on every call.
        if (n == kChainDepth) {
            same = false;
            break;
        }
        const Transform& t = o->GetTransform();
        Link now{o, t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
        if (same &&
            (n >= chainLength_ || chain_[n].object != o || !(chain_[n].position == now.position) ||
             !(chain_[n].rotation == now.rotation) || !(chain_[n].scale == now.scale)))
            same = false;
        // Stored even after a difference was found, so the whole chain is fresh for the next
        // comparison.
        chain_[n] = now;
    }
    if (n != chainLength_) same = false;
    chainLength_ = n;
    if (!same) {
        const Transform& tr = GetTransform();
        pose_.localToWorld = tr.LocalToWorld();
        pose_.rotation = tr.Rotation();
        Vec3 s = tr.LossyScale();
        // Sizes use the scale without its sign, so a mirrored object keeps positive extents. The
        // mirroring still acts on the collider's centre, through localToWorld.
        pose_.scale = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
        // A chain that fills all kChainDepth places is treated as too deep as well, hence the
        // strict comparison.
        poseValid_ = n < kChainDepth;
    }
    return !same;
}

// Brings shape_ and bounds_ up to date, and returns early when neither pose nor settings differ.
// Everything that reads those two fields exactly must come through here first.
void Collider::Update() const {
    // Asked before the settings and without a shortcut, because this call is also what refreshes
    // pose_ for BuildShape.
    bool moved = PoseChanged();
    float now[kMaxSettings];
    int count = Settings(now);
    bool same = !moved && boundsValid_ && count == settingsCount_;
    // A setting that is not a number differs from itself here, so such a collider goes through
    // BuildShape each time.
    for (int i = 0; same && i < count; ++i) same = now[i] == settings_[i];
    if (same) return;
    std::copy(now, now + count, settings_);
    settingsCount_ = count;
    geom::WorldShape s;
    BuildShape(pose_, s);
    // A changed setting can still give the same shape, and then the box stands.
    if (!boundsValid_ || !(s == shape_)) {
        shape_ = s;
        bounds_ = geom::ShapeBounds(s);
        boundsValid_ = true;
    }
}

// The cheap refresh for colliders without a body. It keeps a box in the frame of the topmost
// parent, so when only that parent moves, nothing below it has to be rebuilt. It reads links_ and
// linkCount_, which CachedOwnerOf must have filled beforehand.
void Collider::RefreshBroad() const {
    float now[kMaxSettings];
    const int count = Settings(now);
    // Compared bit for bit: a setting that is not a number stands as well, and its shape
    // (none) with it.
    bool same = topValid_ && count == topSettingsCount_ &&
                std::memcmp(now, topSettings_, sizeof(float) * size_t(count)) == 0;
    // A collider on the top object itself keeps its box in the world: it moves only with it.
    const int below = linkCount_ == 1 ? 1 : linkCount_ - 1;
    // The top link is left out when there are others below it: with three links, 0 and 1 are
    // checked, and a move of link 2 leaves the box in its frame as it was.
    for (int i = 0; same && i < below; ++i) same = links_[i]->GetTransform().ChangedAt() <= topAt_;
    if (same) return;

    // The carried box is made from the world box, so that one has to be exact at this moment.
    Update();
    std::copy(now, now + count, topSettings_);
    topSettingsCount_ = count;
    topAt_ = Transform::PoseEpoch();
    topValid_ = false;
    // A chain too deep for links_ has a count of -1. topValid_ stays false, so the next call does
    // the full work again.
    if (linkCount_ < 1) return;
    // Neither case needs a carried box. Marking it valid only lets later calls return early.
    if (linkCount_ == 1 || shape_.kind == geom::WorldShape::Kind::None) {
        topBox_ = {};
        topValid_ = true;
        return;
    }
    Mat4 into;
    // When the top object is squashed flat or the box is not finite, topValid_ ends false and
    // Refresh falls back on the world box.
    topValid_ = IntoTopFrame(*links_[linkCount_ - 1], into) && CarryBox(into, bounds_, topBox_);
}

const geom::WorldShape& Collider::Shape() const {
    Update();
    return shape_;
}

Bounds Collider::WorldBounds() const {
    Update();
    return bounds_;
}

// The nearest body on this object or up its parents, looked up through components and not through
// the world's lists.
Rigidbody* Collider::AttachedRigidbody() const {
    for (GameObject* o = &Object(); o; o = o->Parent())
        if (Rigidbody* b = o->GetComponent<Rigidbody>()) return b;
    return nullptr;
}

Vec3 Collider::ClosestPoint(Vec3 world) const {
    Vec3 closest;
    geom::ClosestPoint(Shape(), world, closest);
    return closest;
}

// Tests this collider alone, whatever its layer, trigger flag or enabled state. hit is written
// only when something is touched.
bool Collider::Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit& hit) const {
    Vec3 unit;
    if (!CheckRay(dir, maxDistance, unit)) return false;
    Update();
    if (shape_.kind == geom::WorldShape::Kind::None) return false;
    if (!CastShape(shape_, bounds_, origin, unit, maxDistance, hit)) return false;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::OnCreate() {
    world_ = &GetEngine().GetSystem<PhysicsWorld>();
    world_->Register(this);
}

void Collider::OnDestroy() {
    if (auto* w = GetEngine().FindSystem<PhysicsWorld>()) w->Unregister(this);
    world_ = nullptr;
}

// One flag covers all shape problems of a collider: after the first message, a different problem
// on it stays silent too. BuildShape can run every step, so without the flag the log would fill
// up.
void Collider::WarnOnce(const char* problem) const {
    if (shapeWarned_) return;
    shapeWarned_ = true;
    Log::Error(std::string(ShapeName()) + " on \"" + Name() + "\": " + problem);
}

// --- Shapes ---

SphereCollider::SphereCollider(Vec3 c, float r) : center(c), radius(r) {}

void SphereCollider::BuildShape(const ColliderPose& pose, geom::WorldShape& out) const {
    out = {};
    if (!Finite(center) || !Finite(radius)) {
        WarnOnce("centre and radius must be finite; it touches nothing");
        return;
    }
    float r = radius;
    if (r < 0) {
        WarnOnce("radius is negative; using 0");
        r = 0;
    }
    Vec3 s = pose.scale;
    out.kind = geom::WorldShape::Kind::Sphere;
    out.position = pose.localToWorld.MultiplyPoint(center);
    out.rotation = pose.rotation;
    // A sphere stays a sphere under uneven scale by taking the largest side: radius 0.5 at scale
    // (1, 3, 2) becomes 1.5.
    out.radius = r * std::max({s.x, s.y, s.z});
}

// Lists the fields BuildShape reads. Update compares this list to notice a change, so a field left
// out of it could be altered without the shape following. The count must not exceed kMaxSettings,
// the size of the caller's buffer.
int SphereCollider::Settings(float* out) const {
    const float v[] = {center.x, center.y, center.z, radius};
    std::copy(std::begin(v), std::end(v), out);
    return 4;
}

BoxCollider::BoxCollider(Vec3 c, Vec3 sz) : center(c), size(sz) {}

int BoxCollider::Settings(float* out) const {
    const float v[] = {center.x, center.y, center.z, size.x, size.y, size.z};
    std::copy(std::begin(v), std::end(v), out);
    return 6;
}

void BoxCollider::BuildShape(const ColliderPose& pose, geom::WorldShape& out) const {
    out = {};
    if (!Finite(center) || !Finite(size)) {
        WarnOnce("centre and size must be finite; it touches nothing");
        return;
    }
    Vec3 sz{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    if (!(sz == size)) WarnOnce("size has a negative side; using its length");
    out.kind = geom::WorldShape::Kind::Box;
    out.position = pose.localToWorld.MultiplyPoint(center);
    out.rotation = pose.rotation;
    // Half sides in world units: a side of 2 at scale 3 gives 3.
    out.half = Scale(sz, pose.scale) * 0.5f;
}

CapsuleCollider::CapsuleCollider(Vec3 c, float r, float h, int d)
    : center(c), radius(r), height(h), direction(d) {}

int CapsuleCollider::Settings(float* out) const {
    // The direction goes in as a float so that it is compared along with the rest.
    const float v[] = {center.x, center.y, center.z, radius, height, float(direction)};
    std::copy(std::begin(v), std::end(v), out);
    return 6;
}

void CapsuleCollider::BuildShape(const ColliderPose& pose, geom::WorldShape& out) const {
    out = {};
    // Unlike a sphere, a capsule with radius 0 is refused and gets no shape.
    if (!Finite(center) || !Finite(radius) || !Finite(height) || radius <= 0) {
        WarnOnce("needs a finite centre and height and a positive radius; it touches nothing");
        return;
    }
    int axis = direction;
    if (axis < 0 || axis > 2) {
        WarnOnce("direction is not 0, 1 or 2 (x, y, z); using 1");
        axis = 1;
    }
    Vec3 s = pose.scale;
    // Length follows the scale of the capsule's own axis, thickness the larger of the other two,
    // so the cross-section stays round.
    float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    float across = axis == 0   ? std::max(s.y, s.z)
                   : axis == 1 ? std::max(s.x, s.z)
                               : std::max(s.x, s.y);
    out.kind = geom::WorldShape::Kind::Capsule;
    out.position = pose.localToWorld.MultiplyPoint(center);
    out.rotation = pose.rotation;
    out.axis = axis;
    out.radius = radius * across;
    // The height runs from tip to tip, caps included. At scale 1, height 2 and radius 0.5 leave a
    // half length of 0.5; height 0.6 would leave -0.2, which becomes 0, a plain ball.
    out.halfLength = std::max(0.0f, std::fabs(height) * along * 0.5f - out.radius);
}

RingSectorCollider::RingSectorCollider(float inner, float outer, float start, float end,
                                       float thick, Vec3 c)
    : center(c),
      innerRadius(inner),
      outerRadius(outer),
      startAngle(start),
      endAngle(end),
      thickness(thick) {}

namespace {
// Has to be asked before SpanDegrees is trusted: 0 to 360 wraps to a span of 0 there.
bool FullTurn(float start, float end) {
    return std::fabs(end - start) >= 360.0f - 1e-4f;
}

// Degrees going up from start to end, wrapped into one turn: 350 to 10 is -340, which becomes 20.
float SpanDegrees(float start, float end) {
    float span = std::fmod(end - start, 360.0f);
    return span < 0 ? span + 360.0f : span;
}
}  // namespace

int RingSectorCollider::Settings(float* out) const {
    const float v[] = {center.x,    center.y,   center.z, innerRadius,
                       outerRadius, startAngle, endAngle, thickness};
    std::copy(std::begin(v), std::end(v), out);
    return 8;
}

// Measures the angle from the start and compares it with the span, both ends included. For a
// sector from 350 to 10, 5 lies 15 past the start and is inside the span of 20; 30 lies 40 past it
// and is outside.
bool RingSectorCollider::CoversAngle(float degrees) const {
    if (FullTurn(startAngle, endAngle)) return true;
    float rel = std::fmod(degrees - startAngle, 360.0f);
    if (rel < 0) rel += 360.0f;
    return rel <= SpanDegrees(startAngle, endAngle);
}

void RingSectorCollider::BuildShape(const ColliderPose& pose, geom::WorldShape& out) const {
    out = {};
    if (!Finite(center) || !Finite(innerRadius) || !Finite(outerRadius) || !Finite(startAngle) ||
        !Finite(endAngle) || !Finite(thickness)) {
        WarnOnce("settings must be finite; it touches nothing");
        return;
    }
    float inner = innerRadius, thick = thickness;
    if (inner < 0) {
        WarnOnce("inner radius is negative; using 0");
        inner = 0;
    }
    if (outerRadius <= inner) {
        WarnOnce("outer radius is not beyond the inner one; it touches nothing");
        return;
    }
    const bool full = FullTurn(startAngle, endAngle);
    const float span = SpanDegrees(startAngle, endAngle);
    // A nearly empty span is refused only when it is not a full turn, since a full turn can wrap
    // to nearly 0 as well.
    if (!full && span < 1e-6f) {
        WarnOnce("start and end angle are the same; it touches nothing");
        return;
    }
    if (thick < 0) {
        WarnOnce("thickness is negative; using 0");
        thick = 0;
    }
    Vec3 s = pose.scale;
    // The ring lies in the object's own xy plane and stays round, so the larger of those two
    // scales applies to both radii; z scales only the thickness.
    float planar = std::max(s.x, s.y);
    out.kind = geom::WorldShape::Kind::RingSector;
    out.position = pose.localToWorld.MultiplyPoint(center);
    out.rotation = pose.rotation;
    out.inner = inner * planar;
    out.outer = outerRadius * planar;
    out.halfThickness = thick * s.z * 0.5f;
    out.full = full;
    out.start = startAngle * kDeg2Rad;
    out.span = full ? 2 * kPi : span * kDeg2Rad;
    // The edge directions depend on the two angles alone, so a ring that merely moves skips the
    // sines and cosines.
    if (!(dirsFor_[0] == startAngle && dirsFor_[1] == endAngle)) {
        dirs_[0] = {std::cos(out.start), std::sin(out.start)};
        dirs_[1] = {std::cos(out.start + out.span), std::sin(out.start + out.span)};
        dirsFor_[0] = startAngle;
        dirsFor_[1] = endAngle;
    }
    out.startDir = dirs_[0];
    out.endDir = dirs_[1];
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld() {
    // All bits set: at the start every layer collides with every other and with itself.
    for (uint32_t& row : layerMatrix_) row = ~0u;
    bodies_.reserve(32);
    colliders_.reserve(256);
    active_.reserve(256);
    own_.reserve(16);
    hits_.reserve(64);
    pairs_.reserve(64);
    rayScratch_.reserve(16);
}

// Both rows are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2 and bit 2
// of row 5. LayerCollision can then read either one.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                   ": layers are 0 to 31; ignored");
        return;
    }
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayerCollision(int a, int b) const {
    // A layer out of range counts as 0, just as in LayerBit.
    if (a < 0 || a >= kLayerCount) a = 0;
    if (b < 0 || b >= kLayerCount) b = 0;
    return (layerMatrix_[a] >> b) & 1u;
}

uint32_t PhysicsWorld::LayerBit(const Collider* c) const {
    int layer = c->Layer();
    if (layer < 0 || layer >= kLayerCount) {
        // Sweep uses this same flag for its ring sector message, so a collider logs only one of
        // the two.
        if (!c->warned_) {
            const_cast<Collider*>(c)->warned_ = true;
            Log::Error("collider on \"" + c->Name() + "\" has layer " + std::to_string(layer) +
                       "; layers are 0 to 31, treating it as 0");
        }
        layer = 0;
    }
    return 1u << layer;
}

// A body already listed is ignored. The raised counter makes CachedOwnerOf search again for each
// collider's owner.
void PhysicsWorld::Register(Rigidbody* body) {
    if (!body || std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) return;
    bodies_.push_back(body);
    ++bodiesChanged_;
}

// The slot is set to null and not erased, because FixedStep may be walking the list by index.
// Owners and pairs that point to the body are cleared at once, since they would outlive it.
void PhysicsWorld::Unregister(Rigidbody* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return;
    *it = nullptr;
    dirty_ = true;
    ++bodiesChanged_;
    for (Collider* c : colliders_)
        if (c && c->owner_ == body) c->owner_ = nullptr;
    std::erase_if(pairs_, [body](const Pair& p) { return p.bodyA == body || p.bodyB == body; });
}

void PhysicsWorld::Register(Collider* collider) {
    if (!collider || std::find(colliders_.begin(), colliders_.end(), collider) != colliders_.end())
        return;
    colliders_.push_back(collider);
}

void PhysicsWorld::Unregister(Collider* collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), collider);
    if (it == colliders_.end()) return;
    *it = nullptr;
    dirty_ = true;
    // active_ and own_ may be in the middle of a loop, so entries turn null here as well and those
    // loops check for it.
    std::replace(active_.begin(), active_.end(), collider, static_cast<Collider*>(nullptr));
    std::replace(own_.begin(), own_.end(), collider, static_cast<Collider*>(nullptr));
    std::erase_if(pairs_, [collider](const Pair& p) { return p.a == collider || p.b == collider; });
}

size_t PhysicsWorld::BodyCount() const {
    return std::count_if(bodies_.begin(), bodies_.end(), [](auto* b) { return b != nullptr; });
}

size_t PhysicsWorld::ColliderCount() const {
    return std::count_if(colliders_.begin(), colliders_.end(),
                         [](auto* c) { return c != nullptr; });
}

void PhysicsWorld::Compact() {
    // Erasing would shift the places FixedStep is counting through, so it waits until the step is
    // over.
    if (!dirty_ || inStep_) return;
    std::erase(bodies_, nullptr);
    std::erase(colliders_, nullptr);
    dirty_ = false;
}

bool PhysicsWorld::Usable(const Collider* c) const {
    return c && !c->IsDestroyed() && c->IsActiveAndEnabled();
}

// Parents are the outer loop, so the nearest body wins. The cost is parents times bodies, which is
// why the step uses CachedOwnerOf.
Rigidbody* PhysicsWorld::OwnerOf(const Collider* c) const {
    for (const GameObject* o = &c->Object(); o; o = o->Parent())
        for (Rigidbody* b : bodies_)
            if (b && !b->IsDestroyed() && &b->Object() == o) return b;
    return nullptr;
}

Rigidbody* PhysicsWorld::CachedOwnerOf(Collider* c) const {
    // The counter is compared first on purpose: once any body has come or gone, ownerFound_ may
    // point to one that no longer exists and must not be read.
    const bool bodiesSame =
        c->linksBodies_ == bodiesChanged_ && (!c->ownerFound_ || !c->ownerFound_->IsDestroyed());
    // A parent changes only with the activity epoch.
    const uint64_t epoch = GameObject::ActiveEpoch();
    if (bodiesSame && c->linkCount_ >= 0 && c->linksEpoch_ == epoch) return c->ownerFound_;
    // The epoch moves for any object in the scene, so this collider's own chain is compared before
    // anything is thrown away.
    bool chainSame = true;
    int n = 0;
    for (const GameObject* o = &c->Object(); o && chainSame; o = o->Parent(), ++n)
        chainSame = n < c->linkCount_ && c->links_[n] == o;
    chainSame = chainSame && n == c->linkCount_;
    c->linksEpoch_ = epoch;
    if (!chainSame) {
        c->topValid_ = false;  // another top object, or the same one by another way
        c->linkCount_ = 0;
        for (const GameObject* o = &c->Object(); o; o = o->Parent()) {
            if (c->linkCount_ == Collider::kChainDepth) {
                // Marks a chain too deep to store. It can never match, so the owner of such a
                // collider is searched for on every call.
                c->linkCount_ = -1;
                break;
            }
            c->links_[c->linkCount_++] = o;
        }
    }
    if (!chainSame || !bodiesSame) {
        c->ownerFound_ = OwnerOf(c);
        c->linksBodies_ = bodiesChanged_;
    }
    return c->ownerFound_;
}

// Rebuilds active_, the colliders that take part in this step, and sets owner_ for each. Unusable
// ones, those without a shape and those whose body has collision detection off are left out.
void PhysicsWorld::Refresh() {
    active_.clear();
    for (Collider* c : colliders_) {
        if (!Usable(c)) continue;
        // Comes before RefreshBroad, which depends on the links this call stores.
        Rigidbody* owner = CachedOwnerOf(c);
        if (owner && !owner->detectCollisions_) continue;
        c->owner_ = owner;
        // A body's colliders sweep, so they are exact; the rest are only swept against.
        if (owner) {
            c->Update();
            c->useTopBox_ = false;
        } else {
            c->RefreshBroad();
            c->useTopBox_ = c->topValid_ && c->linkCount_ > 1;
        }
        if (c->shape_.kind == geom::WorldShape::Kind::None) continue;
        active_.push_back(c);
    }
}

// Gives the swept box as seen from a top object, worked out once per top and kept in topSwept_
// until Sweep clears it. Null means no such box can be made, and the caller then goes on to the
// exact test.
const Bounds* PhysicsWorld::SweptInTopFrame(const GameObject* top, const Bounds& swept) {
    for (const TopSwept& t : topSwept_)
        if (t.top == top) return t.valid ? &t.box : nullptr;
    TopSwept t{top, {}, false};
    // A centimetre wider than the sweep: what the exact checks then turn down is the same as
    // what they turned down when every box was kept in the world.
    Mat4 into;
    t.valid = IntoTopFrame(*top, into) && CarryBox(into, swept.Expanded(0.01f), t.box);
    topSwept_.push_back(t);
    return t.valid ? &topSwept_.back().box : nullptr;
}

// Works on own_, so GatherColliders must have run for this body. Needed after each change to its
// transform, because Sweep reads shape_ directly.
void PhysicsWorld::RefreshShapes(const Rigidbody& body) {
    for (Collider* c : own_) {
        if (c) c->Update();
    }
}

// Picks out the colliders whose owner_ was set to this body by Refresh.
void PhysicsWorld::GatherColliders(const Rigidbody& body) {
    own_.clear();
    for (Collider* c : active_)
        if (c && c->owner_ == &body) own_.push_back(c);
}

// A dt of zero or less does nothing at all, which also protects the division by dt in ProcessBody.
void PhysicsWorld::FixedStep(Engine& engine, double dt) {
    if (dt <= 0) return;
    Compact();
    inStep_ = true;
    // The stamp names this step; pairs and bodies that carry it were seen or processed in it.
    ++stamp_;
    // Only a body that moves this step looks at the colliders.
    bool anyAwake = false;
    for (const Rigidbody* b : bodies_)
        if (b && !b->IsDestroyed() && !b->sleeping_ && b->IsActiveAndEnabled()) {
            anyAwake = true;
            break;
        }
    if (anyAwake) Refresh();
    // Bodies made by contact callbacks join at the next step.
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        Rigidbody* b = bodies_[i];
        if (!b || b->IsDestroyed()) continue;
        if (b->sleeping_) {
            // Forces given to a sleeping body are dropped, or they would pile up and all act on
            // waking.
            b->pendingAcceleration_ = {};
            continue;
        }
        // Set before the activity check, so a switched-off body also counts as having looked and
        // PrunePairs ends its pairs.
        b->stepStamp_ = stamp_;
        if (!b->IsActiveAndEnabled()) continue;
        ProcessBody(*b, dt);
    }
    // Waits for all bodies, because either body of a pair may be the one that finds it.
    PrunePairs();
    inStep_ = false;
    Compact();
}

void PhysicsWorld::ProcessBody(Rigidbody& body, double dt) {
    const float fdt = static_cast<float>(dt);
    Transform& tr = body.GetTransform();
    hits_.clear();
    GatherColliders(body);
    bool moved = false;
    if (body.hasMovePosition_) tr.SetPosition(body.movePosition_), moved = true;
    if (body.hasMoveRotation_) tr.SetRotation(body.moveRotation_), moved = true;
    body.hasMovePosition_ = body.hasMoveRotation_ = false;
    // Sweep takes the shapes as standing at the pose "now", so they have to follow a requested
    // move first.
    if (moved) RefreshShapes(body);
    const Pose now{tr.Position(), tr.Rotation()};

    if (body.kinematic_) {
        body.pendingAcceleration_ = {};
        // Hung on another parent (stuck into what it hit, put back on its rest) is a jump.
        bool path = body.hasPrevious_ && body.previousParent_ == body.Object().Parent();
        Pose before = path ? Pose{body.previousPosition_, body.previousRotation_} : now;
        // Speed derived from the path: 0.1 covered in 0.02 gives 5. After a jump both poses are
        // the same and it is zero.
        body.stepVelocity_ = (now.position - before.position) / fdt;
        // The path ends where the body already stands. A kinematic body is never stopped, so its
        // touches are only collected for reporting.
        if (!own_.empty()) Sweep(body, now, before, now, 0);
        SortHits(0);
    } else {
        Vec3 v = body.velocity_;
        // Velocity is updated first and then used for the move. Gravity and forces come before the
        // drag, which therefore slows them too.
        if (body.useGravity_) v += gravity_ * fdt;
        v += body.pendingAcceleration_ * fdt;
        body.pendingAcceleration_ = {};
        // Dividing can slow the body but not turn it round, however large the drag: drag 5 at 0.02
        // gives 1 / 1.1, about 0.91 of the speed.
        if (body.drag_ > 0) v *= 1.0f / (1.0f + body.drag_ * fdt);
        Vec3 w = body.angularVelocity_;
        if (body.angularDrag_ > 0) w *= 1.0f / (1.0f + body.angularDrag_ * fdt);
        // Taken before any surface stops the body, so contacts report the speed it came in with.
        body.stepVelocity_ = v;

        Pose from = now;
        Pose to{now.position + v * fdt, Integrate(now.rotation, w, fdt)};
        Pose end = to;
        // Stop at the first solid surface, then slide the rest of the way along it.
        for (int pass = 0; pass < 3 && !own_.empty(); ++pass) {
            // Touches of earlier passes stay in front. Only those from here on are sorted and
            // searched.
            const size_t first = hits_.size();
            Sweep(body, now, from, to, pass);
            SortHits(first);
            size_t k = first;
            while (k < hits_.size() && !hits_[k].blocks) ++k;
            if (k == hits_.size()) {
                end = to;
                break;
            }
            hits_.resize(k + 1);  // what lies beyond the stop is never reached
            // when holds the pass number plus the fraction of its path, so 1.25 in pass 1 is a
            // quarter of the way.
            float t = hits_[k].when - static_cast<float>(pass);
            Pose at{Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t)};
            Vec3 normal = hits_[k].normal;
            float vn = Dot(v, normal);
            // Only the part going into the surface is removed: (3, -4, 0) against normal (0, 1, 0)
            // leaves (3, 0, 0). A velocity already leading away stays whole.
            if (vn < 0) v -= normal * vn;
            Vec3 rest = (to.position - from.position) * (1 - t);
            float rn = Dot(rest, normal);
            if (rn < 0) rest -= normal * rn;
            end = at;
            // Too little is left to be worth another sweep. After the third stop, whatever remains
            // is dropped in any case.
            if (rest.Length() < 1e-6f) break;
            from = at;
            // Only the leftover distance is carried on; the turn ends for this step at the angle
            // it had at the stop.
            to = {at.position + rest, at.rotation};
        }
        tr.SetPosition(end.position);
        tr.SetRotation(end.rotation);
        body.velocity_ = v;
        body.angularVelocity_ = w;
    }
    body.ResetSweep();
    // Shapes must match the new pose before the callbacks run, since those may ask about them.
    RefreshShapes(body);

    for (size_t i = 0; i < hits_.size(); ++i)
        if (!Report(body, hits_[i])) break;
}

void PhysicsWorld::Sweep(const Rigidbody& body, const Pose& current, const Pose& pose0,
                         const Pose& pose1, int pass) {
    // The cached shapes belong to the pose "current", which is not always an end of the path. Each
    // ball centre is taken into the body's frame here and then placed at both ends, so the sliding
    // passes need no rebuilt shapes.
    const Quat toLocal = current.rotation.Inverse();
    for (Collider* self : own_) {
        if (!Usable(self)) continue;
        const geom::WorldShape& s = self->shape_;
        // Every moving shape is swept as a row of balls along its axis, close enough that the
        // gaps between them are far thinner than anything they could miss.
        Vec3 axis;
        float half = 0, radius = 0;
        switch (s.kind) {
            case geom::WorldShape::Kind::Sphere:
                radius = s.radius;
                break;
            case geom::WorldShape::Kind::Capsule:
                axis = geom::AxisOf(s);
                half = s.halfLength;
                radius = s.radius;
                break;
            // The longest side becomes the axis and the larger of the other two the radius: half
            // sides (0.1, 0.2, 1) give balls of 0.2 along z, with centres reaching 0.8 each way.
            case geom::WorldShape::Kind::Box: {
                int longest = s.half.x >= s.half.y && s.half.x >= s.half.z ? 0
                              : s.half.y >= s.half.z                       ? 1
                                                                           : 2;
                float h[3] = {s.half.x, s.half.y, s.half.z};
                radius = std::max(h[(longest + 1) % 3], h[(longest + 2) % 3]);
                half = std::max(0.0f, h[longest] - radius);
                axis = s.rotation * (longest == 0   ? Vec3{1, 0, 0}
                                     : longest == 1 ? Vec3{0, 1, 0}
                                                    : Vec3{0, 0, 1});
                break;
            }
            default:
                if (!self->warned_) {
                    self->warned_ = true;
                    Log::Error("a ring sector collider on the moving body \"" + body.Name() +
                               "\" cannot be swept; it only takes part as a static collider");
                }
                continue;
        }
        int count = 1;
        // Balls sit about half a radius apart or closer: half 1 and radius 0.5 give 8 + 1 = 9
        // balls over a length of 2, one every 0.25. The cap at kMaxSamples lets very thin, long
        // shapes have wider gaps.
        if (half > 0)
            count = std::clamp(static_cast<int>(std::ceil(4 * half / std::max(radius, 1e-6f))) + 1,
                               2, kMaxSamples);
        Bounds swept{};
        for (int i = 0; i < count; ++i) {
            // Runs from -1 to 1 along the axis. A single ball sits at the middle, which also
            // avoids dividing by zero.
            float u = count == 1 ? 0 : -1 + 2 * static_cast<float>(i) / (count - 1);
            Vec3 local = toLocal * (s.position + axis * (half * u) - current.position);
            from_[i] = pose0.position + pose0.rotation * local;
            to_[i] = pose1.position + pose1.rotation * local;
            // Starts the box at the first point; an empty one at the origin would stretch it all
            // the way there.
            if (i == 0) swept = {from_[i], from_[i]};
            swept.Encapsulate(from_[i]);
            swept.Encapsulate(to_[i]);
        }
        swept = swept.Expanded(radius + kTolerance);

        // The boxes kept here belong to one swept box, and each of the body's colliders has its
        // own.
        topSwept_.clear();
        const GameObject* lastTop = nullptr;
        const Bounds* local = nullptr;
        for (Collider* other : active_) {
            if (!other || other->owner_ == &body || !Usable(other)) continue;
            if (other->useTopBox_) {
                const GameObject* top = other->links_[other->linkCount_ - 1];
                // Neighbours in the list that share a top object reuse the last answer without a
                // search.
                if (top != lastTop) local = SweptInTopFrame(top, swept), lastTop = top;
                if (local && !local->Overlaps(other->topBox_)) continue;
            } else if (!swept.Overlaps(other->bounds_)) {
                continue;
            }
            // For a collider tested by its top box, the world shape and box may be out of date.
            // They are made exact here and tested again below.
            other->Update();
            if (other->shape_.kind == geom::WorldShape::Kind::None) continue;
            if (!swept.Overlaps(other->bounds_)) continue;
            if (!LayerCollision(self->Layer(), other->Layer())) continue;
            // Beyond any fraction of the path, so the first ball that touches is taken.
            float best = 2;
            int at = -1;
            for (int i = 0; i < count; ++i) {
                Bounds b{from_[i], from_[i]};
                b.Encapsulate(to_[i]);
                if (!b.Expanded(radius + kTolerance).Overlaps(other->bounds_)) continue;
                float t;
                // The earliest ball speaks for the whole shape, which makes at most one hit per
                // pair of colliders and pass.
                if (geom::SweepSphere(other->shape_, from_[i], to_[i], radius, t) && t < best) {
                    best = t;
                    at = i;
                }
            }
            if (at < 0) continue;
            Vec3 move = to_[at] - from_[at];
            Vec3 dir = move.Normalized();
            Vec3 center = Lerp(from_[at], to_[at], best);
            Vec3 point;
            float gap = geom::ClosestPoint(other->shape_, center, point);
            Vec3 normal = geom::ContactNormal(other->shape_, center, dir);
            Vec3 off = point - center;
            // Leaves only the sideways part, how far the touch lies from the line of travel: along
            // x, (0.3, 0.4, 0) becomes 0.4. SortHits uses it to choose between touches at the same
            // moment.
            off -= dir * Dot(off, dir);
            // One trigger on either side is enough to let the body through; the touch is still
            // recorded. Among solid ones touching at the start, a ball of radius 0.1 moving
            // inwards is stopped at a gap of 0.08, but not at 0.04.
            bool trigger = self->trigger_ || other->trigger_;
            // Already touching at the start: only a move into the surface is stopped, and a
            // body found deep inside is let out.
            bool blocks =
                !trigger && (best > 0 || (Dot(dir, normal) < -1e-4f && gap > radius * 0.5f));
            hits_.push_back({self, other, static_cast<float>(pass) + best, move.Length(),
                             off.Length(), point, normal, blocks});
        }
    }
}

void PhysicsWorld::SortHits(size_t from) {
    // Insertion sort: the lists are short, and touches with equal times keep the order they were
    // found in.
    for (size_t i = from + 1; i < hits_.size(); ++i)
        for (size_t j = i; j > from && hits_[j].when < hits_[j - 1].when; --j)
            std::swap(hits_[j], hits_[j - 1]);
    // Touches closer together than the sweep can tell apart (flush faces, a tip right beside a
    // wire) count as one moment, and the face straight ahead goes first.
    auto sameMoment = [](const Hit& a, const Hit& b) {
        // Time apart times path length is distance apart: 0.01 of a path of 0.1 is 0.001.
        return (b.when - a.when) * std::max(a.length, b.length) <= 3 * kTolerance;
    };
    for (size_t i = from; i < hits_.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < hits_.size() && sameMoment(hits_[i], hits_[j]); ++j)
            if (hits_[j].offset < hits_[best].offset - 1e-7f) best = j;
        // Moves the chosen touch to the front and shifts the others back by one, keeping their
        // order. This decides which surface ProcessBody stops at.
        if (best != i)
            std::rotate(hits_.begin() + i, hits_.begin() + best, hits_.begin() + best + 1);
    }
}

// Returns false when the body itself can take no more contacts, which ends its list; a hit with an
// unusable collider is merely passed over.
bool PhysicsWorld::Report(Rigidbody& body, const Hit& h) {
    if (body.IsDestroyed() || body.sleeping_ || !body.IsActiveAndEnabled()) return false;
    if (!Usable(h.self) || !Usable(h.other)) return true;
    // Ordered by address, so the same two colliders make the same pair whichever one was moving.
    Collider* a = std::min(h.self, h.other);
    Collider* b = std::max(h.self, h.other);
    for (Pair& p : pairs_) {
        if (p.a == a && p.b == b) {
            // Already touching: the pair is kept alive and nobody is called, so a lasting contact
            // is told once, when it begins.
            p.seen = stamp_;
            return true;
        }
    }
    // Recorded before the callbacks, so that one of them destroying a collider or body also takes
    // the pair away.
    pairs_.push_back({a, b, a->owner_, b->owner_, stamp_});

    const bool trigger = h.self->trigger_ || h.other->trigger_;
    Rigidbody* otherBody = h.other->owner_;
    // The other body's speed is from this step if it was processed earlier, otherwise from its
    // last one.
    Vec3 relative = body.stepVelocity_ - (otherBody ? otherBody->stepVelocity_ : Vec3{});
    Contact mine{h.other, h.point, h.normal, relative};
    Contact theirs{h.self, h.point, -h.normal, -relative};

    GameObject& bodyObj = body.Object();
    GameObject& selfObj = h.self->Object();
    GameObject& otherObj = h.other->Object();
    // Up to four objects hear of it: the body, its collider's object, the other collider's object
    // and the other body. The comparisons keep a body that carries its own collider from being
    // called twice.
    Notify(bodyObj, mine, trigger);
    if (&selfObj != &bodyObj) Notify(selfObj, mine, trigger);
    Notify(otherObj, theirs, trigger);
    if (otherBody && &otherBody->Object() != &otherObj)
        Notify(otherBody->Object(), theirs, trigger);
    return true;
}

void PhysicsWorld::Notify(GameObject& obj, const Contact& c, bool trigger) {
    if (obj.IsDestroyed() || !obj.ActiveInHierarchy()) return;
    // Components added by the callbacks themselves are not called this time.
    const auto& comps = obj.Components();
    const size_t n = comps.size();
    // The size is read again each round because a callback may shorten the list. Components are
    // fetched by index since adding one may move the list in memory.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* k = comps[i].get();
        if (k->IsDestroyed() || !k->Enabled()) continue;
        if (trigger)
            k->OnTrigger(c);
        else
            k->OnContact(c);
    }
}

void PhysicsWorld::PrunePairs() {
    // A pair is over once an awake body of it looked and did not find it; a sleeping body's
    // pairs wait for it to wake.
    std::erase_if(pairs_, [this](const Pair& p) {
        if (p.seen == stamp_) return false;
        bool looked = (p.bodyA && p.bodyA->stepStamp_ == stamp_) ||
                      (p.bodyB && p.bodyB->stepStamp_ == stamp_);
        // A pair without a body on either side would never be looked for again, so it goes at
        // once.
        return looked || (!p.bodyA && !p.bodyB);
    });
}

// Expects a direction of length 1 and a checked distance; RaycastAll sees to both.
bool PhysicsWorld::CastOne(const Collider& c, Vec3 origin, Vec3 unit, float maxDistance,
                           RaycastHit& hit) const {
    c.Update();
    if (c.shape_.kind == geom::WorldShape::Kind::None) return false;
    if (!CastShape(c.shape_, c.bounds_, origin, unit, maxDistance, hit)) return false;
    hit.collider = const_cast<Collider*>(&c);
    return true;
}

// Runs the full cast and takes the nearest hit. On a miss, hit is left as it was.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers) {
    if (RaycastAll(origin, dir, maxDistance, rayScratch_, layerMask, hitTriggers) == 0)
        return false;
    hit = rayScratch_.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 dir, float maxDistance,
                                                 uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    RaycastAll(origin, dir, maxDistance, out, layerMask, hitTriggers);
    return out;
}

// Gives at most one hit per collider, nearest first, and clears out even when the ray is refused.
size_t PhysicsWorld::RaycastAll(Vec3 origin, Vec3 dir, float maxDistance,
                                std::vector<RaycastHit>& out, uint32_t layerMask,
                                bool hitTriggers) {
    out.clear();
    Vec3 unit;
    if (!Finite(origin)) {
        Log::Error("ray cast from an invalid origin; nothing is hit");
        return 0;
    }
    if (!CheckRay(dir, maxDistance, unit)) return 0;
    // Walks the full list, because active_ is only as fresh as the last refresh and rays may be
    // cast between steps.
    for (Collider* c : colliders_) {
        if (!Usable(c) || (c->trigger_ && !hitTriggers)) continue;
        if (!(layerMask & LayerBit(c))) continue;
        // A body with collision detection off hides its colliders from rays as well as from
        // sweeps.
        if (Rigidbody* owner = OwnerOf(c); owner && !owner->detectCollisions_) continue;
        RaycastHit hit;
        if (CastOne(*c, origin, unit, maxDistance, hit)) out.push_back(hit);
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out.size();
}

}  // namespace darts
