#pragma once
// Rigid bodies, colliders and the world that moves the bodies every physics step, finds their
// first contacts by sweeping (so a fast body never passes through a thin collider between two
// steps) and answers ray casts.
//
// Contacts: when a body's collider first touches another collider, OnContact (OnTrigger when
// either is a trigger) is called on every enabled component of both sides' objects, each told
// the other collider. Contact::normal points away from the other collider, and
// Contact::relativeVelocity is this side's velocity minus the other's. A pair is reported once
// while it stays touching and again after it has come apart.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/shapes.h"

namespace darts {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,          // mass-scaled, over the next step
    Acceleration,   // over the next step, ignoring mass
    Impulse,        // mass-scaled, at once
    VelocityChange  // at once, ignoring mass
};

// What a ray cast found.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// Makes its object a physics body. A dynamic body is moved by the world from its velocities
// every physics step; a kinematic one is moved by game code (its transform or MovePosition) and
// the world only finds what it touched on the way from where it was at the previous step. The
// body owns the colliders on its object and on its children that have no body of their own;
// spheres and capsules sweep exactly, a box is swept as the capsule along its longest side.
// A dynamic body that meets a solid collider stops where it touches and keeps only the part
// of its velocity along the surface (it slides, it never bounces).
class Rigidbody : public Component {
public:
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 v);
    // Radians per second about world axes.
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 w);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool g) { useGravity_ = g; }
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool k);
    float Mass() const { return mass_; }
    void SetMass(float m);  // must be positive
    // Slows the body by about this fraction of its velocity per second (0 = not at all).
    float Drag() const { return drag_; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // Off: the body still moves but its colliders take part in no contacts and no ray casts.
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool d) { detectCollisions_ = d; }

    // A sleeping body neither moves nor reports contacts, and keeps its velocities for when it
    // wakes. Only WakeUp wakes it; what it touched when it fell asleep is not reported again.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }

    // Ignored by kinematic bodies.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Moves there at the next physics step: a kinematic body sweeps its way there, a dynamic
    // one jumps before it integrates.
    void MovePosition(Vec3 world);
    void MoveRotation(Quat world);
    // The next step starts from where the object is now, so a kinematic body put back to its
    // rest place does not sweep through everything in between. Starting, waking, turning
    // kinematic and a change of parent do the same by themselves. Moving a dynamic body's
    // transform is always a jump: it sweeps along its velocity only.
    void ResetSweep();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 pendingAcceleration_;  // from Force and Acceleration, used up by the next step
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool detectCollisions_ = true;
    bool sleeping_ = false;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;

    // Where the last step left the body, the start of a kinematic sweep.
    bool hasPrevious_ = false;
    Vec3 previousPosition_;
    Quat previousRotation_;
    const GameObject* previousParent_ = nullptr;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;
    Vec3 stepVelocity_;  // how fast it actually moved during the last step
    unsigned long long stepStamp_ = 0;
    PhysicsWorld* world_ = nullptr;
};

// Where a collider's object stands in the world, as its shape needs it.
struct ColliderPose {
    Mat4 localToWorld;
    Quat rotation;
    Vec3 scale;  // lossy scale, each axis made positive
};

// A shape that touches others. The world uses it where it is at each step: on a body's object
// (or a child of it) it moves with the body; on its own it is static.
class Collider : public Component {
public:
    // A trigger reports OnTrigger and never blocks motion.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool t) { trigger_ = t; }
    const std::string& Tag() const { return Object().Tag(); }
    int Layer() const { return Object().Layer(); }
    Bounds WorldBounds() const;
    Rigidbody* AttachedRigidbody() const;
    // The nearest point of the collider to a world point (the point itself when inside).
    Vec3 ClosestPoint(Vec3 world) const;
    // This collider only, with the world's rules (a ray starting inside it finds nothing).
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit& hit) const;

    // The shape where the collider is now, in world units. Kept from one call to the next
    // while neither its settings nor the poses of its object and parents change.
    const geom::WorldShape& Shape() const;
    virtual void BuildShape(const ColliderPose& pose, geom::WorldShape& out) const = 0;
    virtual const char* ShapeName() const = 0;
    // Writes the shape's settings (at most kMaxSettings numbers) and returns how many.
    static constexpr int kMaxSettings = 12;
    virtual int Settings(float* out) const = 0;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    // Logs a shape's bad setting, once per collider so a step cannot flood the log.
    void WarnOnce(const char* problem) const;

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    bool warned_ = false;
    mutable bool shapeWarned_ = false;
    Rigidbody* owner_ = nullptr;  // found by the world at the start of each step
    PhysicsWorld* world_ = nullptr;

    // The local poses of the object and its parents when the world pose was last worked out;
    // comparing them is far cheaper than working it out again.
    struct Link {
        const GameObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    static constexpr int kChainDepth = 8;
    bool PoseChanged() const;  // brings pose_ up to date
    void Update() const;
    // For the world's step: topBox_ holds the shape in the frame of the top object (the one
    // without a parent), worked out again only when the object or a parent below the top one
    // moved or a setting changed. A swaying room moves its top object alone, so the box stands.
    void RefreshBroad() const;
    mutable Link chain_[kChainDepth];
    mutable int chainLength_ = 0;
    mutable bool poseValid_ = false;
    mutable uint64_t poseCheckedAt_ = 0;  // the pose epoch of the last full check
    mutable ColliderPose pose_;
    mutable geom::WorldShape shape_;
    mutable Bounds bounds_;
    mutable bool boundsValid_ = false;
    mutable float settings_[kMaxSettings];
    mutable int settingsCount_ = -1;

    // The object and its parents up to the top one, as the world last looked them up, and
    // the body found on them; they stand while the chain and the world's set of bodies do.
    // linkCount_ is -1 for a chain deeper than kChainDepth, looked up every step.
    const GameObject* links_[kChainDepth] = {};
    int linkCount_ = -1;
    uint64_t linksBodies_ = 0;
    uint64_t linksEpoch_ = 0;  // the activity epoch they were last seen at: no parent changed
    Rigidbody* ownerFound_ = nullptr;

    // The box in the top object's frame, and when and from which settings it was worked out.
    // On the top object itself, and without one (a chain too deep, a top object squashed
    // flat), the step uses bounds_, in the world.
    mutable bool topValid_ = false;
    mutable bool useTopBox_ = false;  // for this step: sweeps test topBox_
    mutable Bounds topBox_;
    mutable uint64_t topAt_ = 0;
    mutable float topSettings_[kMaxSettings];
    mutable int topSettingsCount_ = -1;
};

// The shapes below keep their settings in plain fields, as a scene writes them. The world
// reads them at every step; a bad value is logged once and the shape takes a safe one (a
// shape that cannot be made sensible touches nothing).

// A ball; its radius grows with the largest scale axis.
class SphereCollider : public Collider {
public:
    const char* ShapeName() const override { return "SphereCollider"; }
    explicit SphereCollider(Vec3 center = {}, float radius = 0.5f);
    void BuildShape(const ColliderPose& pose, geom::WorldShape& out) const override;
    int Settings(float* out) const override;

    Vec3 center;
    float radius = 0.5f;
};

// A box turned with its object and stretched by its scale.
class BoxCollider : public Collider {
public:
    const char* ShapeName() const override { return "BoxCollider"; }
    explicit BoxCollider(Vec3 center = {}, Vec3 size = Vec3::One());
    void BuildShape(const ColliderPose& pose, geom::WorldShape& out) const override;
    int Settings(float* out) const override;

    Vec3 center;
    Vec3 size = Vec3::One();
};

// A cylinder with round ends along one local axis; height is end to end, caps included.
class CapsuleCollider : public Collider {
public:
    const char* ShapeName() const override { return "CapsuleCollider"; }
    explicit CapsuleCollider(Vec3 center = {}, float radius = 0.5f, float height = 2,
                             int direction = 1);
    void BuildShape(const ColliderPose& pose, geom::WorldShape& out) const override;
    int Settings(float* out) const override;

    Vec3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0/1/2 = local x/y/z
};

// A flat piece of a ring in the object's local xy plane (local z is its normal), with a small
// thickness along z so both faces are hit. Angles are degrees counter-clockwise from local +x
// and may wrap across 0 (350 to 10); a sector from 0 to 360 is a full ring, and with inner
// radius 0 a disc.
class RingSectorCollider : public Collider {
public:
    const char* ShapeName() const override { return "RingSectorCollider"; }
    explicit RingSectorCollider(float innerRadius = 0, float outerRadius = 1, float startAngle = 0,
                                float endAngle = 360, float thickness = 0.001f, Vec3 center = {});
    // Whether a direction in the local plane (degrees) lies within the sector's angles.
    bool CoversAngle(float degrees) const;
    void BuildShape(const ColliderPose& pose, geom::WorldShape& out) const override;
    int Settings(float* out) const override;

    Vec3 center;
    float innerRadius = 0;
    float outerRadius = 1;
    float startAngle = 0;
    float endAngle = 360;
    float thickness = 0.001f;

private:
    mutable float dirsFor_[2] = {NAN, NAN};  // the angles the two edge directions are for
    mutable Vec2 dirs_[2];
};

// The physics of a scene: moves the bodies every fixed step, sweeps their colliders along
// the step's motion against every other collider, reports first contacts in the order they
// happen, and answers ray casts. Created on first use with engine.GetSystem<PhysicsWorld>().
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    int Order() const override { return -100; }
    void FixedStep(Engine& engine, double dt) override;

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 g) { gravity_ = g; }
    // Whether bodies on layer a touch colliders on layer b (both ways); all do at first.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayerCollision(int a, int b) const;

    // The nearest collider along the ray within maxDistance (infinity for no limit) whose
    // layer is in the mask. Colliders the ray starts inside are not found.
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = ~0u, bool hitTriggers = false);
    // Every such collider, nearest first. The second form reuses the caller's vector.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 dir, float maxDistance,
                                       uint32_t layerMask = ~0u, bool hitTriggers = false);
    size_t RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, std::vector<RaycastHit>& out,
                      uint32_t layerMask = ~0u, bool hitTriggers = false);

    // Done by the components themselves when created and destroyed.
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    size_t BodyCount() const;
    size_t ColliderCount() const;

private:
    struct Hit {
        Collider* self;
        Collider* other;
        float when;    // slide pass + fraction of it, for ordering
        float length;  // how far the touching part moves in the pass
        float offset;  // how far off the line of motion; breaks ties between flush faces
        Vec3 point;
        Vec3 normal;  // away from other
        bool blocks;
    };
    struct Pair {
        Collider* a;
        Collider* b;
        Rigidbody* bodyA;
        Rigidbody* bodyB;
        unsigned long long seen;
    };
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    void Compact();
    void Refresh();
    Rigidbody* OwnerOf(const Collider* c) const;
    Rigidbody* CachedOwnerOf(Collider* c) const;
    // A sweep's box in a top object's frame, worked out once per top object and sweep; null
    // when the top object's frame cannot be inverted.
    const Bounds* SweptInTopFrame(const GameObject* top, const Bounds& swept);
    bool Usable(const Collider* c) const;
    uint32_t LayerBit(const Collider* c) const;  // its layer's bit in a mask
    void ProcessBody(Rigidbody& body, double dt);
    void GatherColliders(const Rigidbody& body);
    // Sweeps the gathered colliders from pose0 to pose1 (the colliders' shapes are at
    // `current`) and appends what they touch, pass number added to each fraction.
    void Sweep(const Rigidbody& body, const Pose& current, const Pose& pose0, const Pose& pose1,
               int pass);
    void SortHits(size_t from);
    void RefreshShapes(const Rigidbody& body);
    bool Report(Rigidbody& body, const Hit& h);
    void Notify(GameObject& obj, const Contact& c, bool trigger);
    void PrunePairs();
    bool CastOne(const Collider& c, Vec3 origin, Vec3 dir, float maxDistance,
                 RaycastHit& hit) const;

    Vec3 gravity_{0, -9.81f, 0};
    uint32_t layerMatrix_[kLayerCount];
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    bool dirty_ = false;
    bool inStep_ = false;
    unsigned long long stamp_ = 0;

    // Reused every step so a steady step allocates nothing.
    std::vector<Collider*> active_;
    std::vector<Collider*> own_;
    std::vector<Hit> hits_;
    std::vector<Pair> pairs_;
    std::vector<RaycastHit> rayScratch_;
    struct TopSwept {
        const GameObject* top;
        Bounds box;
        bool valid;
    };
    std::vector<TopSwept> topSwept_;
    uint64_t bodiesChanged_ = 1;  // bumped when a body comes or goes
    static constexpr int kMaxSamples = 32;
    Vec3 from_[kMaxSamples];
    Vec3 to_[kMaxSamples];
};

}  // namespace darts
