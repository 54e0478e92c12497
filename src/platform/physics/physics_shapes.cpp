// Building Bullet shapes, standalone collision objects and bodies from the components.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/wheel_set.h"

namespace hr {

using namespace detail;

namespace {

// Drops the sign of the world scale, so a mirrored object at (-2, 1, 1) is built as (2, 1, 1) and
// no extent turns negative.
Vec3 absScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

float maxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Writes both outputs whether or not there is a material, which is why attachCollider may pass
// uninitialised floats.
void materialOf(const Collider& c, float& friction, float& restitution) {
    const PhysicMaterial* m = c.material();
    friction = m ? m->dynamicFriction : kDefaultSurfaceFriction;
    restitution = m ? m->bounciness : 0.0f;
}

}  // namespace

// Gives the part's pose in the body's axes, unscaled, because buildShape has already worked the
// scale into the shape. With an unturned body at (0, 0, 5), a part at (1, 0, 7) gets (1, 0, 2).
// The product is normalised so rounding cannot pull the rotation off unit length.
void detail::relativePose(const Transform& body, const Transform& part, Vec3& pos, Quat& rot) {
    Quat inv = body.rotation().inverse();
    pos = inv * (part.position() - body.position());
    rot = (inv * part.rotation()).normalized();
}

// Leaves s.data.shape null when there is nothing to build from, which attachCollider tests for.
// s.body must be set beforehand, since meshes and terrains are built differently on a body.
void PhysicsWorld::Impl::buildShape(ColliderState& s) {
    // A body's compound may still point at the old shape. It waits in retired until syncStructure
    // has rebuilt the bodies.
    if (s.data.shape) retired.push_back(std::move(s.data));
    s.data = ShapeData{};
    s.shapeDirty = false;
    s.excluded = false;
    s.volume = 0;
    Collider& c = *s.owner;
    const Vec3 sc = absScale(c.transform());
    const bool onBody = s.body != nullptr;
    // The offset is scaled but stays in the collider's own axes; whoever uses it must turn it by
    // the collider's rotation first.
    Vec3 offset = scale(c.center(), sc);
    // Smallest half extent or radius in metres, so a size of 0 still yields a solid with some
    // volume and inertia.
    constexpr float kMin = 1e-3f;

    switch (c.kind()) {
        case Collider::Kind::Box: {
            auto& box = static_cast<BoxCollider&>(c);
            Vec3 size = box.size();
            // Bullet takes half extents: a size of 2 at scale 3 gives 2 * 3 * 0.5 = 3.
            Vec3 half{std::max(kMin, std::fabs(size.x) * sc.x * 0.5f), std::max(kMin, std::fabs(size.y) * sc.y * 0.5f),
                      std::max(kMin, std::fabs(size.z) * sc.z * 0.5f)};
            s.data.shape = std::make_unique<btBoxShape>(toBt(half));
            s.volume = 8 * half.x * half.y * half.z;
            break;
        }
        case Collider::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            float r = std::max(kMin, std::fabs(static_cast<SphereCollider&>(c).radius()) * maxOf(sc));
            s.data.shape = std::make_unique<btSphereShape>(r);
            s.volume = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case Collider::Kind::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            // The direction indexes the scale vector below, so values outside x, y, z (0 to 2) are
            // clamped.
            int axis = std::clamp(cap.direction(), 0, 2);
            float along = sc[axis];
            // The modulo picks the two axes across the capsule: for axis 2 they are 0 and 1.
            float across = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            float r = std::max(kMin, std::fabs(cap.radius()) * across);
            // The component's height includes both caps, while Bullet wants the part between them.
            // Height 2 with radius 0.5 leaves a cylinder of 1; a height below two radii leaves 0,
            // which is a sphere.
            float total = std::max(std::fabs(cap.height()) * along, 2 * r);
            float cylinder = total - 2 * r;
            if (axis == 0)
                s.data.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                s.data.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                s.data.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            s.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& mesh = static_cast<MeshCollider&>(c).sharedMesh();
            // Recorded before the mesh is judged usable, so an empty mesh that is filled later
            // shows a new version to syncPoses and gets built.
            s.dataVersion = mesh ? mesh->version() : 0;
            if (!mesh || mesh->positions.empty() || mesh->indices.size() < 3) break;
            if (onBody) {
                // A moving triangle soup has no inside; on a body the mesh collides as its hull.
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box, which is then computed once after the
                // last point instead of for each.
                for (Vec3 p : mesh->positions) hull->addPoint(toBt(scale(p, sc)), false);
                hull->recalcLocalAabb();
                btVector3 lo, hi;
                hull->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 d = hi - lo;
                // The bounding box stands in for the hull's volume. It only weighs this collider
                // against the others on the body; alone, its share is 1 whatever the figure.
                s.volume = float(d.x() * d.y() * d.z());
                s.data.shape = std::move(hull);
                break;
            }
            // Bullet's triangle array keeps pointers to the vertices and indices instead of
            // copying them, so both vectors live in s.data and must not be resized while the shape
            // exists.
            s.data.vertices.reserve(mesh->positions.size() * 3);
            for (Vec3 p : mesh->positions) {
                Vec3 q = scale(p, sc);
                s.data.vertices.insert(s.data.vertices.end(), {q.x, q.y, q.z});
            }
            // Whole triangles only: 8 indices give 2 triangles and the last two are dropped.
            size_t triangles = mesh->indices.size() / 3;
            s.data.indices.reserve(triangles * 3);
            const int vertexCount = int(mesh->positions.size());
            for (size_t i = 0; i < triangles * 3; ++i) {
                int index = int(mesh->indices[i]);
                s.data.indices.push_back(index < vertexCount ? index : 0);  // never read past the vertices
            }
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                int(triangles), s.data.indices.data(), int(3 * sizeof(int)), vertexCount, s.data.vertices.data(),
                int(3 * sizeof(btScalar)));
            // The shape refers to the array, so the array is kept beside it in s.data. The tree is
            // built here from the present vertices; changed data needs a new shape.
            s.data.shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            s.data.mesh = std::move(array);
            break;
        }
        case Collider::Kind::Terrain: {
            const auto& data = static_cast<TerrainCollider&>(c).terrainData();
            s.dataVersion = data ? data->version() : 0;
            if (!data) break;
            if (onBody) {
                // attachCollider still records kind and body for an excluded collider, so
                // syncStructure passes over it afterwards and this is not logged on every rebuild.
                Log::error("TerrainCollider on " + c.gameObject().name() + " belongs to a moving body; left out");
                s.excluded = true;
                break;
            }
            // Two samples a side make one cell, and res - 1 is a divisor below.
            const int res = std::max(2, data->resolution());
            const Vec3 size{data->size().x * sc.x, data->size().y * sc.y, data->size().z * sc.z};
            s.data.heights.resize(size_t(res) * size_t(res));
            const auto& h = data->heights();
            // Samples are fractions of the terrain's height: 0.5 with a height of 80 m gives 40 m.
            // Samples missing from the data count as 0.
            for (size_t i = 0; i < s.data.heights.size(); ++i)
                s.data.heights[i] = (i < h.size() ? mathf::clamp01(h[i]) : 0.0f) * size.y;
            // Bullet reads the heights through this pointer for the shape's whole life. The upper
            // bound is at least kMin so that a flat terrain keeps a box with some thickness; the 1
            // makes y the up axis.
            auto field = std::make_unique<btHeightfieldTerrainShape>(res, res, s.data.heights.data(), btScalar(0),
                                                                     btScalar(std::max(size.y, kMin)), 1, false);
            // Bullet's grid points lie one unit apart: 5 samples over 100 m need a scale of 100 /
            // 4 = 25. Heights are already in metres, so y stays 1.
            field->setLocalScaling(btVector3(size.x / float(res - 1), 1, size.z / float(res - 1)));
            field->buildAccelerator();
            // Bullet centres the field on its bounding box; ours starts at the object's origin.
            offset += Vec3{size.x * 0.5f, std::max(size.y, kMin) * 0.5f, size.z * 0.5f};
            s.data.shape = std::move(field);
            break;
        }
    }
    s.shapeOffset = offset;
    if (s.data.shape) s.data.shape->setUserPointer(&s);
}

// Sets the interpolation pose as well, so Bullet sees no motion between the old place and the new.
// The bounding box is left to the caller.
void PhysicsWorld::Impl::placeStandalone(ColliderState& s) {
    const Transform& t = s.owner->transform();
    Quat q = t.rotation();
    btTransform pose = toBt(t.position() + q * s.shapeOffset, q);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
}

// Undoes attachCollider and also accepts a collider that was never attached. s.data stays in place
// for the caller to retire, and builtKind -1 matches neither kind, so the next structure sync
// attaches the collider again.
void PhysicsWorld::Impl::detachCollider(ColliderState& s) {
    endPairsWith(s.owner);
    if (s.object) {
        if (s.inWorld) {
            endPairsWith(s.object.get());
            dynamics.removeCollisionObject(s.object.get());
        }
        retiredObjects.push_back(std::move(s.object));
    }
    if (BodyState* b = s.builtBody) {
        // Only a solid dirties the body: sensors have no part in its compound, centre of mass or
        // inertia.
        if (std::erase(b->shapes, &s)) b->dirty = true;
        std::erase(b->sensors, &s);
    }
    s.inWorld = false;
    s.builtBody = nullptr;
    s.builtKind = -1;
}

// A solid on a body becomes a child of the body's compound; a trigger, or a collider without a
// body, gets a collision object of its own. Kind and body are noted before the early return, so a
// collider without a shape is not retried at each structure sync.
void PhysicsWorld::Impl::attachCollider(ColliderState& s) {
    Collider& c = *s.owner;
    const bool trigger = c.isTrigger();
    s.builtKind = trigger ? 1 : 0;
    s.builtBody = s.body;
    s.stamp = c.transform().worldChangeStamp();
    if (s.excluded || !s.data.shape) return;
    if (s.body) relativePose(s.body->owner->transform(), c.transform(), s.relPos, s.relRot);
    if (!trigger && s.body) {
        // No object is made here. The dirty flag has rebuildBody put the shape into a new
        // compound.
        s.body->shapes.push_back(&s);
        s.body->dirty = true;
        s.inWorld = true;
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.data.shape.get());
    s.object->setUserIndex(kTagCollider);
    s.object->setUserPointer(&s);
    float friction, restitution;
    materialOf(c, friction, restitution);
    s.object->setFriction(friction);
    s.object->setRestitution(restitution);
    int group = kGroupStatic, mask = kMaskStatic;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) {
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        group = s.body ? kGroupBodySensor : kGroupSensor;
        mask = s.body ? kMaskBodySensor : kMaskSensor;
    }
    s.object->setCollisionFlags(flags);
    if (s.body) {
        // Forced bounding box updates are off and Bullet refreshes only awake objects, so a sensor
        // that travels with a body must not fall asleep.
        s.object->forceActivationState(DISABLE_DEACTIVATION);
        s.body->sensors.push_back(&s);
        btTransform rel = toBt(s.relPos + s.relRot * s.shapeOffset, s.relRot);
        // Taken from the transform because Bullet's body may not be placed yet: syncStructure
        // attaches the colliders before it rebuilds bodies.
        Quat q = s.body->owner->transform().rotation();
        btTransform bodyPose = toBt(s.body->owner->transform().position(), q);
        s.object->setWorldTransform(bodyPose * rel);
    } else {
        placeStandalone(s);
        // Standing still, it needs no bounding box update from Bullet each step (the sync updates
        // it when it moves) and no narrow phase against others asleep.
        s.object->forceActivationState(ISLAND_SLEEPING);
    }
    dynamics.addCollisionObject(s.object.get(), group, mask);
    s.inWorld = true;
}

// Takes the body out of the world, works out centre of mass and inertia, swaps the compound and
// puts the body back, keeping the velocities of one that was already moving.
void PhysicsWorld::Impl::rebuildBody(BodyState& b) {
    btRigidBody& rb = *b.body;
    const btVector3 v = rb.getLinearVelocity(), w = rb.getAngularVelocity();
    const bool wasIn = b.inWorld;
    if (wasIn) removeBodyFromWorld(b);

    Rigidbody& r = *b.owner;
    const Transform& t = r.transform();
    // Centre of mass: the volume-weighted centre of the solid colliders unless the game set one.
    float total = 0;
    Vec3 weighted;
    for (ColliderState* s : b.shapes) {
        relativePose(t, s->owner->transform(), s->relPos, s->relRot);
        s->stamp = s->owner->transform().worldChangeStamp();
        Vec3 centre = s->relPos + s->relRot * s->shapeOffset;
        weighted += centre * s->volume;
        total += s->volume;
    }
    // Volumes 3 at x = 0 and 1 at x = 4 put the centre at x = 1.
    b.com = PhysicsAccess::autoCenter(r) ? (total > 0 ? weighted / total : Vec3{}) : PhysicsAccess::userCenter(r);

    auto compound = std::make_unique<btCompoundShape>(true, int(b.shapes.size()));
    // Inertia: each solid as its own shape of its share of the mass, moved to the centre of mass
    // (parallel axes); the products of inertia are left out. Kept per kilogram of body mass.
    const float mass = 1.0f;
    Vec3 inertia;
    for (ColliderState* s : b.shapes) {
        Vec3 centre = s->relPos + s->relRot * s->shapeOffset;
        // Children are added in the order of b.shapes, because syncPoses updates child i from
        // b.shapes[i].
        compound->addChildShape(toBt(centre - b.com, s->relRot), s->data.shape.get());
        float m = total > 0 ? mass * s->volume / total : mass / float(b.shapes.size());
        btVector3 unit;
        s->data.shape->calculateLocalInertia(1, unit);
        btMatrix3x3 R(toBt(s->relRot));
        for (int row = 0; row < 3; ++row) {
            float rotated = 0;
            // Sums the squared row entries times the unit inertia, the diagonal of R * I *
            // transposed R. The parallel axis term is the squared distance from that axis: for d =
            // (3, 4, 0), x gains 16 and z gains 25.
            for (int k = 0; k < 3; ++k) rotated += float(R[row][k] * R[row][k] * unit[k]);
            Vec3 d = centre - b.com;
            inertia[row] += m * (rotated + d.lengthSquared() - d[row] * d[row]);
        }
    }
    // Two fifths of the radius squared: 0.4 * 0.25 = 0.1. Zero would make Bullet treat the body as
    // unable to turn.
    if (b.shapes.empty()) inertia = Vec3{0.1f, 0.1f, 0.1f};  // a ball of 0.5 m
    b.inertia = inertia;
    // The body must point at the new compound before the next line frees the old one.
    rb.setCollisionShape(compound.get());
    b.compound = std::move(compound);

    // Bullet's body origin is its centre of mass, so the object's pose is shifted by com;
    // objectPose does the reverse.
    btTransform pose = toBt(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    b.stamp = t.worldChangeStamp();
    // Cleared before addBodyToWorld, which would otherwise call straight back into this method.
    b.dirty = false;
    addBodyToWorld(b);
    if (wasIn && !r.isKinematic()) {
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(w);
        applyBodySettings(b);  // re-apply the freezes to the restored velocities
    }
    // Joint frames are measured from the centre of mass, which may just have moved.
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) j->dirty = true;
}

// Can be repeated on a live body, and wakes it. Needs b.inertia per kilogram, as rebuildBody
// leaves it. Mass comes before gravity because Bullet turns the acceleration into a force using
// the mass it holds at that moment.
void PhysicsWorld::Impl::applyBodySettings(BodyState& b) {
    Rigidbody& r = *b.owner;
    btRigidBody& rb = *b.body;
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.isKinematic()) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);  // setMassProps(0) marked it static
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags);
        // A mass of 0 would mean an immovable body to Bullet.
        const float mass = std::max(r.mass(), 1e-4f);
        rb.setMassProps(mass, toBt(b.inertia * mass));
        rb.updateInertiaTensor();
        rb.forceActivationState(b.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        rb.setDeactivationTime(0);
    }
    // Bullet multiplies velocity by (1 - damping) to the power of dt, so this gives a decay of
    // exp(-drag * t). Drag 1 becomes 0.632, leaving about 37% of the speed after one second.
    auto damping = [](float perSecond) {
        return btScalar(mathf::clamp(1.0f - std::exp(-std::max(0.0f, perSecond)), 0, 1));
    };
    rb.setDamping(damping(r.drag()), damping(r.angularDrag()));
    if (r.useGravity()) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(dynamics.getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    const uint32_t c = r.constraints();
    btVector3 lin((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1, (c & kFreezePositionZ) ? 0 : 1);
    btVector3 ang((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1, (c & kFreezeRotationZ) ? 0 : 1);
    rb.setLinearFactor(lin);
    rb.setAngularFactor(ang);
    // The factors act on later forces and impulses only; speed already present along a frozen axis
    // has to be removed here.
    rb.setLinearVelocity(rb.getLinearVelocity() * lin);
    rb.setAngularVelocity(rb.getAngularVelocity() * ang);
    float friction = kDefaultSurfaceFriction, restitution = 0;
    // One Bullet body has one friction and restitution, so the first collider in b.shapes with a
    // material decides for all of them.
    for (ColliderState* s : b.shapes)
        if (s->owner->material()) {
            materialOf(*s->owner, friction, restitution);
            break;
        }
    rb.setFriction(friction);
    rb.setRestitution(restitution);
}

void PhysicsWorld::Impl::addBodyToWorld(BodyState& b) {
    if (b.inWorld) return;
    if (b.dirty) {
        rebuildBody(b);  // adds it
        return;
    }
    applyBodySettings(b);
    dynamics.addRigidBody(b.body.get(), kGroupBody, kMaskBody);
    if (!b.owner->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    // Velocities set before the body existed in the world are applied once, on first entry. A
    // kinematic body discards them.
    if (b.fresh) {
        b.fresh = false;
        if (!b.owner->isKinematic()) {
            b.body->setLinearVelocity(toBt(PhysicsAccess::pendingVelocity(*b.owner)) * b.body->getLinearFactor());
            b.body->setAngularVelocity(toBt(PhysicsAccess::pendingAngularVelocity(*b.owner) * kDeg2Rad) *
                                       b.body->getAngularFactor());
        }
        PhysicsAccess::pendingVelocity(*b.owner) = {};
        PhysicsAccess::pendingAngularVelocity(*b.owner) = {};
    }
    if (b.wheelSet) b.actionInWorld = true;
}

// The action flag goes off with the body, so the pre-tick leaves its wheels alone.
void PhysicsWorld::Impl::removeBodyFromWorld(BodyState& b) {
    b.actionInWorld = false;
    if (b.inWorld) dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Refills the wheel slots of all bodies from scratch, then creates or drops wheel sets to match.
// Slots come first because the sprung masses are computed from the finished list.
void PhysicsWorld::Impl::refreshWheels() {
    for (auto& b : bodies) b->wheels.clear();
    for (WheelCollider* w : wheels) {
        BodyState* b = bodyFor(*w);
        if (!b) {
            WheelSet::clearContact(*w);
            continue;
        }
        WheelSlot slot;
        slot.wheel = w;
        Vec3 pos;
        Quat rot;
        relativePose(b->owner->transform(), w->transform(), pos, rot);
        slot.relRot = rot;
        slot.mountLocal = pos + rot * w->center;
        slot.stamp = w->transform().worldChangeStamp();
        b->wheels.push_back(slot);
    }
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.wheels.empty() && !b.wheelSet) {
            b.wheelSet = std::make_unique<WheelSet>(*this, b);
            if (b.inWorld) {
                b.actionInWorld = true;
                applyBodySettings(b);  // bodies on wheels never sleep
            }
        } else if (b.wheels.empty() && b.wheelSet) {
            b.actionInWorld = false;
            b.wheelSet.reset();
        }
        if (b.wheelSet) b.wheelSet->computeSprungMasses();
    }
}

// Keeps a constraint whose two bodies are unchanged and rebuilds the others. A joint that could
// not be built has no constraint, so it is tried again each time.
void PhysicsWorld::Impl::refreshJoints() {
    for (auto& jp : joints) {
        JointState& j = *jp;
        Rigidbody* own = j.owner->gameObject().getComponent<Rigidbody>();
        BodyState* a = own ? PhysicsAccess::state(*own) : nullptr;
        Rigidbody* other = j.owner->connectedBody();
        BodyState* b = other ? PhysicsAccess::state(*other) : nullptr;
        if (!j.dirty && a == j.a && b == j.b && j.constraint) continue;
        if (j.constraint) dynamics.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.a = a;
        j.b = b;
        j.dirty = false;
        if (!a || !a->inWorld || a == b) continue;
        if (!j.owner->holdsToWorld() && (!b || !b->inWorld)) continue;  // its body is gone or not built
        btRigidBody& ra = *a->body;
        // A joint without a second body is tied to Bullet's shared fixed body, whose frame is the
        // world's.
        btRigidBody& rbB = b ? *b->body : btTypedConstraint::getFixedBody();
        Vec3 anchor;
        if (PhysicsAccess::pivots(*j.owner, anchor)) {
            // The hitch point in each body's centre-of-mass frame, where it lies now.
            btVector3 world = a->objectPose() * toBt(anchor);
            btVector3 pivotA = ra.getWorldTransform().inverse() * world;
            btVector3 pivotB = rbB.getWorldTransform().inverse() * world;
            j.constraint = std::make_unique<btPoint2PointConstraint>(ra, rbB, pivotA, pivotB);
        } else {
            // With A's own frame as the first frame, this one is A's present pose seen from B, so
            // the bodies are locked as they stand now.
            btTransform frameB = rbB.getWorldTransform().inverse() * ra.getWorldTransform();
            j.constraint = std::make_unique<btFixedConstraint>(ra, rbB, btTransform::getIdentity(), frameB);
        }
        // The true turns off collisions between the two joined bodies.
        dynamics.addConstraint(j.constraint.get(), true);
    }
}

}  // namespace hr
