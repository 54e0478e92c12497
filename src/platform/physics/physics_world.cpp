/*
 * Keeps a Bullet world in step with the scene's components. Adding or removing a component records
 * its state and raises structureDirty; the building waits for the next sync, which a fixed step or
 * a ray cast starts. A sync first rebuilds what changed in structure, then carries moved
 * transforms into Bullet, using change stamps to skip what stood still. A step then runs Bullet
 * once, writes awake bodies back to their transforms, takes fresh stamps so those writes are not
 * read as moves, and delivers events last.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_ray.h"
#include "platform/physics/wheel_set.h"
#include "platform/render/camera.h"

namespace hr {

using namespace detail;

namespace {

// Contacts combine as the average of the two surfaces (Bullet multiplies by default, which makes
// two ordinary surfaces far slipperier than either).
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Ice at 0.05 on an ordinary 0.6 gives 0.325, where the product would be 0.03.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
// A surface of 0.8 against one of 0 bounces with 0.4; a product would give no bounce at all.
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

void tickCallback(btDynamicsWorld* world, btScalar) {
    static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo())->collectContacts();
}

// Wheels act at the start of each Bullet step, before gravity and contacts are solved: registered
// actions would run after integration, and a body's velocity read between steps would then carry
// the next step's support impulse (a truck at rest would report 0.2 m/s upwards).
void preTickCallback(btDynamicsWorld* world, btScalar dt) {
    auto* impl = static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo());
    for (auto& b : impl->bodies)
        if (b->wheelSet && b->actionInWorld) b->wheelSet->updateAction(world, dt);
}

}  // namespace

// Undoes the shift to the centre of mass: with com (0, 1, 0) and no rotation, a Bullet body at
// height 3 belongs to an object at height 2.
btTransform BodyState::objectPose() const {
    const btTransform& t = body->getWorldTransform();
    return btTransform(t.getBasis(), t.getOrigin() - t.getBasis() * toBt(com));
}

// --- Impl ----------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(World& w)
    : world(w), dispatcher(&config), dynamics(&dispatcher, &broadphase, &solver, &config) {
    // These two hooks are globals in Bullet, shared by all worlds in the process.
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
    dynamics.setGravity(btVector3(0, btScalar(-9.81), 0));
    // Both registrations store the same user pointer, from which the callbacks recover this Impl.
    // The last argument selects before or after the step.
    dynamics.setInternalTickCallback(preTickCallback, this, true);
    dynamics.setInternalTickCallback(tickCallback, this, false);
    // Bounding boxes of objects that did not move are not recomputed every step: the sync below
    // updates the standing colliders it moves, and Bullet keeps those of awake bodies.
    dynamics.setForceUpdateAllAabbs(false);
}

// Constraints go first, since removing one touches both of its bodies. The components outlive
// their states here, so each back pointer is cleared.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints)
        if (j->constraint) dynamics.removeConstraint(j->constraint.get());
    for (auto& b : bodies) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        PhysicsAccess::state(*b->owner) = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object && c->inWorld) dynamics.removeCollisionObject(c->object.get());
        PhysicsAccess::state(*c->owner) = nullptr;
    }
    for (auto& j : joints) PhysicsAccess::state(*j->owner) = nullptr;
    for (WheelCollider* w : wheels) PhysicsAccess::registered(*w) = false;
}

// The state is held by unique_ptr, so the raw pointer given to the component stays good when the
// vector grows.
void PhysicsWorld::Impl::addCollider(Collider& c) {
    auto s = std::make_unique<ColliderState>();
    s->owner = &c;
    s->fromData = c.kind() == Collider::Kind::Mesh || c.kind() == Collider::Kind::Terrain;
    PhysicsAccess::state(c) = s.get();
    colliders.push_back(std::move(s));
    structureDirty = true;
}

// The shape data is retired rather than freed, because a body's compound can still hold the shape
// until its rebuild. Raising structureDirty also has regroupStanding refill its lists, which still
// name this state, before syncPoses reads them.
void PhysicsWorld::Impl::removeCollider(Collider& c) {
    ColliderState* s = PhysicsAccess::state(c);
    if (!s) return;
    detachCollider(*s);
    retired.push_back(std::move(s->data));
    PhysicsAccess::state(c) = nullptr;
    std::erase_if(colliders, [&](auto& p) { return p.get() == s; });
    structureDirty = true;
}

void PhysicsWorld::Impl::addBody(Rigidbody& r) {
    auto b = std::make_unique<BodyState>();
    b->owner = &r;
    // The body starts with an empty compound, as Bullet needs some shape; rebuildBody replaces it
    // with the real one.
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(btScalar(r.mass()), nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kTagBody);
    b->body->setUserPointer(b.get());
    PhysicsAccess::state(r) = b.get();
    bodies.push_back(std::move(b));
    structureDirty = true;
}

// Everything that points at the Bullet body is let go before the body itself is freed: joints
// first, then its overlaps, then its place in the world.
void PhysicsWorld::Impl::removeBody(Rigidbody& r) {
    BodyState* b = PhysicsAccess::state(r);
    if (!b) return;
    for (auto& j : joints)
        if (j->a == b || j->b == b) {
            if (j->constraint) dynamics.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->a = j->b = nullptr;
            j->dirty = true;
        }
    endPairsWith(b->body.get());
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    // Its colliders stand alone (or join another body) at the next sync.
    for (ColliderState* s : b->shapes) {
        // With builtBody null, a collider that now stands alone would look up to date; builtKind
        // -1 is what forces it to be attached again.
        s->builtBody = nullptr;
        s->inWorld = false;
        s->builtKind = -1;
    }
    for (ColliderState* s : b->sensors) {
        if (s->object && s->inWorld) {
            endPairsWith(s->object.get());
            dynamics.removeCollisionObject(s->object.get());
        }
        s->object.reset();
        s->builtBody = nullptr;
        s->inWorld = false;
        s->builtKind = -1;
    }
    for (auto& c : colliders)
        if (c->body == b) c->body = nullptr;
    PhysicsAccess::state(r) = nullptr;
    std::erase_if(bodies, [&](auto& p) { return p.get() == b; });
    structureDirty = true;
}

void PhysicsWorld::Impl::addJoint(Joint& j) {
    auto s = std::make_unique<JointState>();
    s->owner = &j;
    PhysicsAccess::state(j) = s.get();
    joints.push_back(std::move(s));
    structureDirty = true;
}

void PhysicsWorld::Impl::removeJoint(Joint& j) {
    JointState* s = PhysicsAccess::state(j);
    if (!s) return;
    if (s->constraint) dynamics.removeConstraint(s->constraint.get());
    PhysicsAccess::state(j) = nullptr;
    std::erase_if(joints, [&](auto& p) { return p.get() == s; });
}

void PhysicsWorld::Impl::addWheel(WheelCollider& w) {
    wheels.push_back(&w);
    PhysicsAccess::registered(w) = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::removeWheel(WheelCollider& w) {
    std::erase(wheels, &w);
    PhysicsAccess::registered(w) = false;
    // Slots hold a raw pointer to the wheel, so they go at once and do not wait for refreshWheels.
    for (auto& b : bodies) std::erase_if(b->wheels, [&](const WheelSlot& s) { return s.wheel == &w; });
    structureDirty = true;
}

// Walks from the component's own object towards the root and returns the nearest body known to
// this world. A Rigidbody without a state is passed over and the search goes on upwards.
BodyState* PhysicsWorld::Impl::bodyFor(const Component& c) const {
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
        for (Rigidbody* r : t->gameObject().getComponents<Rigidbody>())
            if (BodyState* b = PhysicsAccess::state(*r)) return b;
    return nullptr;
}

// --- the step ------------------------------------------------------------------------------------

void PhysicsWorld::Impl::sync() {
    if (structureDirty) syncStructure();
    syncPoses();
    if (structureDirty) syncStructure();  // a mesh or terrain changed under a collider
    // Overlaps ended by a rebuild (a trigger flag or a shape changed) are told now; while events
    // are being delivered, the delivery loop tells them when it ends.
    if (!dispatching) flushExits();
}

// The order matters: colliders mark bodies dirty, bodies are then rebuilt or added, and wheels and
// joints need the finished bodies. Retired shapes are freed last, once no compound refers to them.
void PhysicsWorld::Impl::syncStructure() {
    // Lowered first, so a change raised during the rebuild is kept for another pass.
    structureDirty = false;
    for (auto& sp : colliders) {
        ColliderState& s = *sp;
        BodyState* want = bodyFor(*s.owner);
        int kind = s.owner->isTrigger() ? 1 : 0;
        // Skips a collider whose shape, body and trigger flag all match what was last built.
        if (!s.shapeDirty && want == s.builtBody && kind == s.builtKind) continue;
        detachCollider(s);
        s.body = want;
        buildShape(s);
        attachCollider(s);
    }
    for (auto& b : bodies)
        if (b->dirty) rebuildBody(*b);
    for (auto& b : bodies)
        if (!b->inWorld) addBodyToWorld(*b);
    refreshWheels();
    refreshJoints();
    regroupStanding();
    retired.clear();
    retiredObjects.clear();
}

// Groups the colliders that have their own object and no body by the root of their hierarchy, so
// syncPoses can pass over a whole tree after comparing one stamp.
void PhysicsWorld::Impl::regroupStanding() {
    standing.clear();
    fromData.clear();
    std::unordered_map<const Transform*, size_t> byRoot;
    for (auto& sp : colliders) {
        ColliderState& s = *sp;
        // Listed before the test for an object, so a collider whose mesh or terrain is still
        // missing is watched too.
        if (s.fromData) fromData.push_back(&s);
        if (!s.object || s.builtBody) continue;
        Transform* root = &s.owner->transform();
        while (root->parent()) root = root->parent();
        auto [it, added] = byRoot.try_emplace(root, standing.size());
        if (added) standing.push_back({Ref<GameObject>(&root->gameObject()), 0, {}});
        standing[it->second].members.push_back(&s);
    }
}

namespace {
void poseOf(const Transform& t, Vec3& p, Quat& q) {
    p = t.position();
    q = t.rotation();
}
// A squared distance of 1e-12 means one thousandth of a millimetre.
bool nearlySame(Vec3 a, Vec3 b) { return (a - b).lengthSquared() < 1e-12f; }
// The absolute value is needed because q and -q are the same rotation. The limit corresponds to a
// turn of about 0.05 degrees.
bool nearlySame(Quat a, Quat b) { return std::fabs(dot(a, b)) > 1.0f - 1e-7f; }
}  // namespace

// Carries transforms changed since the last sync into Bullet. It may raise structureDirty itself,
// for new mesh or terrain data or a collider that changed trees, and sync then runs the structure
// pass again.
void PhysicsWorld::Impl::syncPoses() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& rb = *b.body;
        Transform& t = b.owner->transform();
        uint64_t stamp = t.worldChangeStamp();
        if (b.hasTarget) {
            // A kinematic move: only the world transform changes, so Bullet derives the velocity
            // from the previous pose and pushes what is in the way.
            b.hasTarget = false;
            btTransform target = toBt(b.targetPos, b.targetRot) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
            rb.setWorldTransform(target);
            if (!rb.isKinematicObject()) rb.setInterpolationWorldTransform(target);
            rb.activate(true);
            dynamics.updateSingleAabb(&rb);
            t.setPositionAndRotation(b.targetPos, b.targetRot);
            // Read again after the write above, so that the body's own move does not count as a
            // teleport next time.
            stamp = t.worldChangeStamp();
        } else if (stamp != b.stamp) {
            Vec3 p;
            Quat q;
            poseOf(t, p, q);
            // A teleport: both poses are set, so Bullet derives no speed from the jump, and the
            // velocity the body had is kept.
            btTransform moved = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
            rb.setWorldTransform(moved);
            rb.setInterpolationWorldTransform(moved);
            rb.activate(true);
            dynamics.updateSingleAabb(&rb);
        }
        b.stamp = stamp;
        for (size_t i = 0; i < b.shapes.size(); ++i) {
            ColliderState& s = *b.shapes[i];
            uint64_t cs = s.owner->transform().worldChangeStamp();
            if (cs == s.stamp) continue;
            s.stamp = cs;
            Vec3 pos;
            Quat rot;
            relativePose(t, s.owner->transform(), pos, rot);
            // A parent's motion changes the child's stamp without changing its pose on the body.
            // Small differences are measured against the last pose applied, so a slow drift adds
            // up until it passes the limit.
            if (nearlySame(pos, s.relPos) && nearlySame(rot, s.relRot)) continue;
            s.relPos = pos;
            s.relRot = rot;
            Vec3 centre = pos + rot * s.shapeOffset - b.com;
            // Index i is valid for the compound because rebuildBody adds children in the order of
            // b.shapes. Centre of mass and inertia stay as they were.
            b.compound->updateChildTransform(int(i), toBt(centre, rot), true);
        }
        for (WheelSlot& w : b.wheels) {
            uint64_t ws = w.wheel->transform().worldChangeStamp();
            if (ws == w.stamp) continue;
            w.stamp = ws;
            Vec3 pos;
            Quat rot;
            relativePose(t, w.wheel->transform(), pos, rot);
            w.relRot = rot;
            w.mountLocal = pos + rot * w.wheel->center;
        }
        if (!b.sensors.empty()) {
            // Sensors are placed on every sync, even with unchanged stamps, since the body carries
            // them along.
            btTransform bodyPose = b.objectPose();
            for (ColliderState* s : b.sensors) {
                uint64_t cs = s->owner->transform().worldChangeStamp();
                if (cs != s->stamp) {
                    s->stamp = cs;
                    relativePose(t, s->owner->transform(), s->relPos, s->relRot);
                }
                btTransform rel = toBt(s->relPos + s->relRot * s->shapeOffset, s->relRot);
                s->object->setWorldTransform(bodyPose * rel);
            }
        }
    }
    for (ColliderState* sp : fromData) {
        ColliderState& s = *sp;
        Collider& c = *s.owner;
        uint64_t version = 0;
        if (c.kind() == Collider::Kind::Mesh) {
            if (auto& mesh = static_cast<MeshCollider&>(c).sharedMesh()) version = mesh->version();
        } else if (auto& data = static_cast<TerrainCollider&>(c).terrainData()) {  // the other kind in fromData
            version = data->version();
        }
        // Only flags the rebuild; sync runs the structure pass right after this method. Without
        // data the version is 0, the value buildShape records in that case.
        if (version != s.dataVersion) {
            s.shapeDirty = true;
            structureDirty = true;
        }
    }
    for (StandingTree& tree : standing) {
        // A root that went away (its tree was destroyed or re-parented) is looked through each
        // step until the structure is rebuilt.
        GameObject* root = tree.root.get();
        const uint64_t stamp = root ? root->transform().rootChangeStamp() : ~0ull;
        if (root && stamp == tree.seen) continue;
        tree.seen = stamp;
        for (ColliderState* sp : tree.members) {
            ColliderState& s = *sp;
            if (!s.object || s.builtBody) continue;
            const Transform& t = s.owner->transform();
            uint64_t cs = t.worldChangeStamp();
            if (cs == s.stamp) continue;
            s.stamp = cs;
            const Transform* top = &t;
            while (top->parent()) top = top->parent();
            if (!root || top != &root->transform()) structureDirty = true;  // moved to another tree
            // The stamp test above means only members that really moved are placed again. They
            // sleep in Bullet, so their box has to be refreshed here.
            placeStandalone(s);
            dynamics.updateSingleAabb(s.object.get());
        }
    }
}

void PhysicsWorld::Impl::step(float dt) {
    sync();
    // Saves each velocity as it was before the solver changes it in this step.
    for (auto& b : bodies) {
        b->stepLinear = b->body->getLinearVelocity();
        b->stepAngular = b->body->getAngularVelocity();
    }
    // At most one substep, as long as the whole step: one call here is one Bullet step, with no
    // interpolation in between.
    dynamics.stepSimulation(btScalar(dt), 1, btScalar(dt));
    // Transforms are written before events go out, so callbacks see the positions after the step.
    writeBack();
    ++steps;
    dispatchEvents();
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        // Kinematic bodies are driven by their transforms, and sleeping ones have not moved.
        if (!b.inWorld || b.body->isKinematicObject() || !b.body->isActive()) continue;
        btTransform t = b.objectPose();
        b.owner->transform().setPositionAndRotation(toVec(t.getOrigin()), toQuat(t.getRotation()).normalized());
    }
    // Stamps after every write, so a child body moved by its parent's write is not taken for a
    // teleport by game code.
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        b.stamp = b.owner->transform().worldChangeStamp();
        for (ColliderState* s : b.shapes) s->stamp = s->owner->transform().worldChangeStamp();
        for (ColliderState* s : b.sensors) s->stamp = s->owner->transform().worldChangeStamp();
        for (WheelSlot& w : b.wheels) w.stamp = w.wheel->transform().worldChangeStamp();
    }
}

// --- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::current() { return World::current().system<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return toVec(impl_->dynamics.getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->dynamics.setGravity(toBt(g));
    // Bullet passes new gravity to awake bodies only. Applying the settings reaches the sleepers
    // too and wakes them; bodies outside the world get it when they are added.
    for (auto& b : impl_->bodies)
        if (b->inWorld) impl_->applyBodySettings(*b);
}

int PhysicsWorld::collisionObjectCount() const { return impl_->dynamics.getNumCollisionObjects(); }

void PhysicsWorld::fixedStep(World&) { impl_->step(Time::fixedDeltaTime()); }
void PhysicsWorld::beforeSceneUnload(World&) { impl_->unloading = true; }
void PhysicsWorld::afterSceneLoad(World&) { impl_->unloading = false; }

// --- ray casts -----------------------------------------------------------------------------------

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, uint32_t layerMask,
                           QueryTriggers triggers) {
    Vec3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is turned away as well.
    if (dir.lengthSquared() == 0.0f || !(maxDistance > 0.0f)) return false;
    // Keeps the end point finite when the caller asks for an unlimited distance.
    maxDistance = std::min(maxDistance, 1e6f);
    // Brings in transforms changed since the last step, so the ray meets objects where they are
    // now.
    impl_->sync();
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    const bool withTriggers = triggers == QueryTriggers::Collide;
    const int mask = kGroupStatic | kGroupBody | (withTriggers ? kGroupSensor | kGroupBodySensor : 0);
    Impl& impl = *impl_;
    auto accept = [&](const btCollisionObject* o, int child) {
        Collider* c = impl.colliderOf(o, child);
        // Bit n stands for layer n: an object on layer 2 needs bit value 4 in the mask.
        return c && (layerMask & (1u << c->gameObject().layer())) && (withTriggers || !c->isTrigger());
    };
    RayHit h;
    if (!castRay(impl.dynamics, from, to, kGroupQuery, mask, nullptr, accept, h)) return false;
    Collider* collider = impl.colliderOf(h.object, h.child);
    if (hit) {
        // The fraction runs from 0 at the origin to 1 at the end point: 0.25 of a 40 m ray is 10
        // m.
        hit->distance = float(h.fraction) * maxDistance;
        hit->point = origin + dir * hit->distance;
        hit->normal = toVec(h.normal);
        hit->collider = collider;
        hit->rigidbody = collider->attachedRigidbody();
        hit->transform = hit->rigidbody ? &hit->rigidbody->transform() : &collider->transform();
    }
    return true;
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit* hit, uint32_t layerMask,
                           QueryTriggers triggers) {
    return raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, triggers);
}

// The far clip distance is measured along the ray from its origin, not as depth in front of the
// camera.
bool PhysicsWorld::raycastFromScreen(const Camera& camera, Vec2 pixels, RaycastHit* hit, uint32_t layerMask) {
    Ray ray = camera.screenPointToRay(pixels);
    return raycast(ray, camera.farClipPlane, hit, layerMask);
}

}  // namespace hr
