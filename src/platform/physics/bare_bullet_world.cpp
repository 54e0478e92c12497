/*
 * Copies the present state of a PhysicsWorld into a second Bullet world that is then stepped on
 * its own. The constructor syncs the source, then makes new collision objects and rigid bodies
 * around the source's shapes, and adds a raycast vehicle to each body that has wheels. drive()
 * stores steering and engine force in those wheels, and step() lets Bullet turn them into motion.
 * Later movement in one world does not reach the other, since only the shapes are shared.
 */
#include "platform/physics/bare_bullet_world.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/physics_internal.h"

namespace hr {

using namespace detail;

namespace {
// Bullet's default vehicle raycaster only counts rigid bodies as ground and knows nothing of our
// filters; this one sees what our wheels see: level geometry and other bodies, never the chassis
// or a trigger.
struct FilteredRaycaster : btVehicleRaycaster {
    btDynamicsWorld* world;
    // Set once the body exists; until then no object is skipped.
    const btCollisionObject* chassis = nullptr;
    explicit FilteredRaycaster(btDynamicsWorld* w) : world(w) {}
    // Returning null tells the vehicle that the wheel hangs in the air, and result is then left
    // untouched. The fraction runs from 0 at from to 1 at to: a ray from height 2 down to 0 that
    // hits at 0.5 gives 0.75.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Cb : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* skip;
            Cb(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), skip(s) {
                m_collisionFilterGroup = kGroupQuery;
                // Bullet checks both sides, so an object is hit only if its group is in this mask
                // and its own mask accepts kGroupQuery.
                m_collisionFilterMask = kGroupStatic | kGroupBody;
            }
            bool needsCollision(btBroadphaseProxy* p) const override {
                // Without the first test a wheel's ray could take the car's own hull for ground.
                return p->m_clientObject != skip && ClosestRayResultCallback::needsCollision(p);
            }
        } cb(from, to, chassis);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
};
}  // namespace

// Members are destroyed in reverse order, so the world goes before the solver, broadphase and
// dispatcher it points to.
struct BareBulletWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<FilteredRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    // The lists die before dynamics does, and Bullet's world destructor still visits the objects
    // it holds. Everything is therefore taken out first, vehicles before the bodies they refer to.
    ~Impl() {
        for (auto& v : vehicles) dynamics.removeVehicle(v.get());
        for (auto& b : bodies) dynamics.removeRigidBody(b.get());
        for (auto& o : objects) dynamics.removeCollisionObject(o.get());
    }
};

BareBulletWorld::BareBulletWorld(PhysicsWorld& source) : impl_(std::make_unique<Impl>()) {
    PhysicsWorld::Impl& src = PhysicsAccess::impl(source);
    src.sync();
    Impl& m = *impl_;
    // Set before any body is added, because addRigidBody hands the world's gravity to each moving
    // body.
    m.dynamics.setGravity(src.dynamics.getGravity());
    for (auto& c : src.colliders) {
        // A collider without an object of its own is skipped here; the shapes of bodies come in
        // with their compound in the next loop.
        if (!c->object || !c->inWorld) continue;
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(c->object->getCollisionShape());
        o->setWorldTransform(c->object->getWorldTransform());
        o->setCollisionFlags(c->object->getCollisionFlags());
        o->setFriction(c->object->getFriction());
        // The filters are stored in the broadphase proxy, which exists only while the object is in
        // a world. The inWorld test above guarantees it.
        const btBroadphaseProxy* p = c->object->getBroadphaseHandle();
        m.dynamics.addCollisionObject(o.get(), p->m_collisionFilterGroup, p->m_collisionFilterMask);
        m.objects.push_back(std::move(o));
    }
    for (auto& b : src.bodies) {
        if (!b->inWorld) continue;
        const btRigidBody& from = *b->body;
        // Bullet stores the inverse, with 0 for a body that forces cannot move: 0.002 gives 500
        // kg, and 0 stays 0.
        btScalar mass = from.getInvMass() > 0 ? 1 / from.getInvMass() : 0;
        btVector3 inv = from.getInvInertiaDiagLocal();
        // Each axis is inverted alone, so one that cannot turn stays locked: (0.5, 0, 0.25) gives
        // (2, 0, 4).
        btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
        // There is no motion state, so the pose is set directly below. Velocities are not copied,
        // and each body starts at rest.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b->compound.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(from.getWorldTransform());
        body->setDamping(from.getLinearDamping(), from.getAngularDamping());
        body->setFriction(from.getFriction());
        const btBroadphaseProxy* p = from.getBroadphaseHandle();
        m.dynamics.addRigidBody(body.get(), p->m_collisionFilterGroup, p->m_collisionFilterMask);
        if (!b->wheels.empty()) {
            // Engine force does not wake a sleeping body, so a parked vehicle would ignore drive()
            // without this.
            body->setActivationState(DISABLE_DEACTIVATION);
            auto caster = std::make_unique<FilteredRaycaster>(&m.dynamics);
            caster->chassis = body.get();
            btRaycastVehicle::btVehicleTuning tuning;
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), caster.get());
            // The indices name the right, up and forward axes: x, y and z.
            vehicle->setCoordinateSystem(0, 1, 2);
            for (const WheelSlot& slot : b->wheels) {
                const WheelCollider& w = *slot.wheel;
                // A Bullet body has its origin at the centre of mass, so the mount is measured
                // from there.
                btVector3 connection = toBt(slot.mountLocal - b->com);
                // With the centre of mass at z = 0.1, a mount at 1.3 is a front wheel and one at
                // -1.2 a rear wheel. drive() steers or powers a wheel by this flag.
                bool front = slot.mountLocal.z > b->com.z;
                btWheelInfo& wi = vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                    w.suspensionDistance, w.radius, tuning, front);
                wi.m_suspensionStiffness = w.suspensionSpring.spring / float(mass);  // Bullet scales by the body mass
                wi.m_wheelsDampingRelaxation = 2.3f;
                wi.m_wheelsDampingCompression = 4.4f;
                wi.m_frictionSlip = 1.2f;
                // A body of 1200 kg allows 12000 N per wheel, about its whole weight under normal
                // gravity.
                wi.m_maxSuspensionForce = float(mass) * 10;
            }
            m.dynamics.addVehicle(vehicle.get());
            // The vehicle holds raw pointers to the caster and the body. Moving a unique_ptr does
            // not move its object, so they stay valid.
            m.raycasters.push_back(std::move(caster));
            m.vehicles.push_back(std::move(vehicle));
        }
        m.bodies.push_back(std::move(body));
    }
}

BareBulletWorld::~BareBulletWorld() = default;

// The force goes to each rear wheel in full: 2000 N on two wheels pushes with 4000 N. The values
// stay in the wheels until the next call.
void BareBulletWorld::drive(float engineForce, float steerDegrees) {
    for (auto& v : impl_->vehicles)
        for (int i = 0; i < v->getNumWheels(); ++i) {
            if (v->getWheelInfo(i).m_bIsFrontWheel)
                v->setSteeringValue(steerDegrees * kDeg2Rad, i);
            else
                v->applyEngineForce(engineForce, i);
        }
}

// The fixed step equals dt, so Bullet runs one substep of that length and has no remainder to
// carry over.
void BareBulletWorld::step(float dt) { impl_->dynamics.stepSimulation(dt, 1, dt); }

int BareBulletWorld::collisionObjectCount() const { return impl_->dynamics.getNumCollisionObjects(); }

// Reads the first body copied, with or without wheels, and gives 0 when there is none.
float BareBulletWorld::firstBodySpeed() const {
    return impl_->bodies.empty() ? 0.0f : float(impl_->bodies.front()->getLinearVelocity().length());
}

}  // namespace hr
