#pragma once
// The Bullet side of the physics components, shared by the .cpp files of platform/physics only.
// No header that game code includes may include this one.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/dynamics_world.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace hr::detail {

// --- conversions --------------------------------------------------------------------------------
// Our frame is left-handed and Bullet's maths is handedness-free: vectors and Hamilton quaternions
// carry over component by component.
inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// --- collision groups ---------------------------------------------------------------------------
// Triggers never pair with level geometry or with each other unless one rides on a body; queries
// (rays, wheel casts) carry their own group that every mask admits.
enum : int {
    kGroupStatic = 1 << 6,
    kGroupBody = 1 << 7,
    kGroupSensor = 1 << 8,      // trigger in the level
    kGroupBodySensor = 1 << 9,  // trigger riding on a body
    kGroupQuery = 1 << 10,
};
inline constexpr int kMaskStatic = kGroupBody | kGroupQuery;
inline constexpr int kMaskBody = kGroupStatic | kGroupBody | kGroupSensor | kGroupBodySensor | kGroupQuery;
inline constexpr int kMaskSensor = kGroupBody | kGroupBodySensor | kGroupQuery;
inline constexpr int kMaskBodySensor = kGroupBody | kGroupSensor | kGroupBodySensor | kGroupQuery;

/// btCollisionObject user index: what the user pointer points at.
enum : int { kTagBody = 1, kTagCollider = 2 };

struct BodyState;

/// A built shape and the data Bullet reads through it.
struct ShapeData {
    std::unique_ptr<btCollisionShape> shape;        // scale baked in
    std::unique_ptr<btStridingMeshInterface> mesh;  // triangle data behind a mesh shape
    std::vector<float> heights;                     // heightfield samples (metres)
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

/// One enabled collider.
struct ColliderState {
    Collider* owner = nullptr;
    ShapeData data;
    btCollisionShape* shape() const { return data.shape.get(); }
    std::unique_ptr<btCollisionObject> object;  // standing alone: level geometry or a trigger
    BodyState* body = nullptr;                  // the body it belongs to
    bool excluded = false;                      // refused (a heightfield on a body)
    bool inWorld = false;
    bool shapeDirty = true;
    Vec3 shapeOffset;  // shape centre from the object origin, in the object's rotated frame
    float volume = 0;  // m³, for the automatic centre of mass
    Vec3 relPos;       // pose relative to the body's object (when on a body)
    Quat relRot;
    uint64_t stamp = ~0ull;    // transform stamp the pose was taken at
    uint64_t dataVersion = 0;  // mesh or terrain version the shape was built from
    int builtKind = -1;        // trigger / solid the object was built as
    bool fromData = false;     // a mesh or terrain: its data's version is watched
    BodyState* builtBody = nullptr;

    Ref<Collider> ref() const { return Ref<Collider>(owner); }
};

/// One wheel on a body, with its mount in the body object's frame.
struct WheelSlot {
    WheelCollider* wheel = nullptr;
    Vec3 mountLocal;  // object-frame position of the mount (centre offset included)
    Quat relRot;      // wheel frame relative to the body's object
    uint64_t stamp = ~0ull;
};

class WheelSet;

/// One enabled Rigidbody.
struct BodyState {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> shapes;   // compound children, in child order
    std::vector<ColliderState*> sensors;  // triggers riding on the body
    std::vector<WheelSlot> wheels;
    std::unique_ptr<WheelSet> wheelSet;
    Vec3 com;                                             // centre of mass in the object's frame (metres)
    btVector3 stepLinear{0, 0, 0}, stepAngular{0, 0, 0};  // velocities at the start of the step
    Vec3 inertia{0.1f, 0.1f, 0.1f};                       // principal inertia per kilogram (m²)
    uint64_t stamp = ~0ull;
    bool dirty = true;
    bool inWorld = false;
    bool actionInWorld = false;  // its wheels are stepped (see the pre-tick hook)
    bool fresh = true;           // never added yet: takes the velocities set before it existed
    bool hasTarget = false;      // movePosition / moveRotation pending
    Vec3 targetPos;
    Quat targetRot;

    btTransform objectPose() const;  // the object's origin from the body's centre-of-mass frame
};

struct JointState {
    Joint* owner = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    bool dirty = true;
};

/// The private door into the components.
struct PhysicsAccess {
    static ColliderState*& state(Collider& c) { return c.state_; }
    static BodyState*& state(Rigidbody& r) { return r.state_; }
    static JointState*& state(Joint& j) { return j.state_; }
    static PhysicsWorld::Impl& impl(PhysicsWorld& w) { return *w.impl_; }
    static bool pivots(const Joint& j, Vec3& anchor) { return j.pivots(anchor); }
    static Vec3& pendingVelocity(Rigidbody& r) { return r.pendingVelocity_; }
    static Vec3& pendingAngularVelocity(Rigidbody& r) { return r.pendingAngularVelocity_; }
    static bool autoCenter(const Rigidbody& r) { return r.autoCenterOfMass_; }
    static Vec3 userCenter(const Rigidbody& r) { return r.centerOfMass_; }
    static bool& registered(WheelCollider& w) { return w.registered_; }
};

/// The physics world of one engine World.
struct ContactPair {
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
    Ref<Collider> ca, cb;  // the colliders speaking for each side
    uint64_t id = 0;       // serial, for events
    uint32_t seen = 0;     // tick of the last contact
    bool trigger = false;
    bool entered = false;  // enter delivered (an exit is owed)
    bool fresh = true;     // began in the current tick
};

struct PairKey {
    const void* a = nullptr;
    const void* b = nullptr;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        size_t x = std::hash<const void*>()(k.a), y = std::hash<const void*>()(k.b);
        return x ^ (y + 0x9e3779b97f4a7c15ull + (x << 6) + (x >> 2));
    }
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct PhysicsEvent {
    EventKind kind;
    uint64_t pair = 0;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;  // collision enter: normals point from b to a
    Vec3 velocityA, velocityB;           // body velocities at the first point
};

/// A part's position and rotation in its body's frame.
void relativePose(const Transform& body, const Transform& part, Vec3& pos, Quat& rot);

}  // namespace hr::detail

namespace hr {

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    /// Bullet's contact and pair pools, sized for a level: it reserves and touches 4096 of each
    /// (4 MiB) by default, where the busiest level of either mode holds some 20 contact manifolds
    /// and 30 pair algorithms at once. Past a pool's end Bullet allocates from the heap, so a
    /// busier scene only costs a little speed.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    World& world;
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::DynamicsWorld dynamics;

    std::vector<std::unique_ptr<detail::ColliderState>> colliders;
    std::vector<std::unique_ptr<detail::BodyState>> bodies;
    std::vector<std::unique_ptr<detail::JointState>> joints;
    std::vector<WheelCollider*> wheels;
    // Shapes replaced or removed while a body's compound may still point at them; freed once the
    // compounds are rebuilt.
    std::vector<detail::ShapeData> retired;
    std::vector<std::unique_ptr<btCollisionObject>> retiredObjects;
    // Standing-alone colliders (level geometry, triggers) by the root of their tree: a tree in
    // which nothing moved since the last step is skipped with one look, so props that stand still
    // cost the pose sync nothing. Rebuilt with the structure.
    struct StandingTree {
        Ref<GameObject> root;
        uint64_t seen = 0;  // the root's change stamp at the last look
        std::vector<detail::ColliderState*> members;
    };
    std::vector<StandingTree> standing;
    std::vector<detail::ColliderState*> fromData;  // meshes and terrains, whose data is watched
    void regroupStanding();

    bool structureDirty = true;
    bool unloading = false;
    bool dispatching = false;
    uint64_t steps = 0;

    // contacts
    std::vector<detail::ContactPair> pairs;
    std::unordered_map<detail::PairKey, size_t, detail::PairKeyHash> pairIndex;  // lookup only; order is `pairs`
    std::vector<detail::PhysicsEvent> events;
    std::vector<detail::PhysicsEvent> pendingExits;  // overlaps ended by a removal
    uint32_t tick = 0;
    uint64_t nextPairId = 1;

    // registration (components call these from onEnable / onDisable)
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& r);
    void removeBody(Rigidbody& r);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);

    // the step
    void sync();
    void syncStructure();
    void syncPoses();
    void step(float dt);
    void writeBack();

    // structure (physics_shapes.cpp)
    void buildShape(detail::ColliderState& s);
    void placeStandalone(detail::ColliderState& s);
    void detachCollider(detail::ColliderState& s);
    void attachCollider(detail::ColliderState& s);
    void rebuildBody(detail::BodyState& b);
    void addBodyToWorld(detail::BodyState& b);
    void removeBodyFromWorld(detail::BodyState& b);
    void applyBodySettings(detail::BodyState& b);
    void refreshWheels();
    void refreshJoints();
    detail::BodyState* bodyFor(const Component& c) const;

    // contacts (physics_contacts.cpp)
    void collectContacts();
    void dispatchEvents();
    void endPairsWith(const btCollisionObject* object);
    void endPairsWith(const Collider* collider);
    void flushExits();
    void deliverEvent(const detail::PhysicsEvent& e);
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    void deliver(detail::EventKind kind, Collider& receiver, Collider& other, const Collision* collision);
};

/// The physics of the world `c` belongs to, or null when that world runs none.
inline PhysicsWorld::Impl* physicsOf(const Component& c) {
    auto* pw = c.world().findSystem<PhysicsWorld>();
    return pw ? &detail::PhysicsAccess::impl(*pw) : nullptr;
}

}  // namespace hr
