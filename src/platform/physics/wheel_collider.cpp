// The wheel: a ray down the suspension, a spring-damper, and a slip-based tyre with its own spin.
// The wheels of a body are stepped together by one WheelSet (a btActionInterface that the physics
// world runs from Bullet's pre-tick hook, see physics_world.cpp). A ray rather than a swept ball: on a heightfield
// the ball sweep costs a conservative-advancement cast per triangle it passes (about 10 µs per
// wheel and step here), four times what the whole truck costs otherwise. The ray is exact on boxes
// (physics_ray.h), which Bullet's own convex ray cast is not.
//
// Tyre model: slip ratio / slip angle with an integrated wheel spin, on two-segment friction curves
// (WheelFrictionCurve). Per grounded wheel and sub-step of h seconds:
//   slip ratio   κ = (ω·r − vx) / max(|vx|, v0)                 v0 = kMinSlipSpeed = 1 m/s
//   slip angle   α = vy / max(|vx|, v0)    its tangent (the curves' extremum sits near 11°, where
//                                          tangent and radians differ by 1 %)
//   forces       Fx = N·μ·f(κ)·sign(κ),  Fy = −N·μ·g(α)·sign(α)  N the suspension force, μ the ground's
//                friction / 0.6, f and g the forward and sideways curves; then (Fx, Fy) is scaled back
//                into the ellipse (Fx/Fx,max)² + (Fy/Fy,max)² ≤ 1 of the curves' extremum values.
//   spin         I·dω/dt = T_motor − c·ω − r·Fx with I = ½·m·r²; the tyre term is taken implicitly with
//                the secant stiffness k = Fx/κ: Δω = h/I·(T − r·Fx) / (1 + h·r²·k/(I·max(|vx|, v0))),
//                stable for a light wheel on a stiff tyre at any sub-step.
//   brake        locks the wheel (ω = 0) when T_brake ≥ |ω|·I/h, the torque that stops it within the
//                sub-step; otherwise it takes T_brake·h/I off |ω|.
//   sub-steps    the tyre work is repeated n times per step (configureVehicleSubsteps); within a
//                sub-step every wheel sees the same body velocity and all push together, four wheels
//                at a time side by side (tyre_lanes.h, where the sub-step itself is written).
//   low speed    below kCancelSpeed = 1 m/s the tyre force blends (linearly in speed) into one that
//                brings the contact's velocity within the sub-step, shared among the grounded wheels,
//                to the value that gravity (solved after the wheels) turns into rest: sideways always,
//                along the tyre when the wheel is locked. Bounded by the grip like any tyre force, it
//                holds a braked vehicle on a slope and keeps a standing one from shaking.
// Suspension, once per step: F = m_s·|g| + k_s·(x − x_target) + c_s·ẋ ≥ 0, x the compression along the
// wheel's up axis in metres and m_s the sprung mass, so a loaded wheel rests at its target position;
// it acts along the ground normal at the contact.

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_ray.h"
#include "platform/physics/tyre_lanes.h"
#include "platform/physics/wheel_set.h"

namespace hr {

using namespace detail;

namespace {
constexpr float kMinSlipSpeed = 1.0f;  // m/s
constexpr float kCancelSpeed = 1.0f;   // m/s

/// A friction curve with its divisions done once per step, for the lanes (tyre_lanes.h evaluates it
/// as WheelFrictionCurve::evaluate does).
struct Curve {
    float exS = 1, invExS = 1, asS = 2, invSpan = 1, exV = 0, dV = 0, asV = 0, slope0 = 0;
    Curve() = default;
    explicit Curve(const WheelFrictionCurve& c) {
        exS = std::max(c.extremumSlip, 1e-4f);
        asS = std::max(c.asymptoteSlip, exS + 1e-4f);
        invExS = 1.0f / exS;
        invSpan = 1.0f / (asS - exS);
        exV = c.extremumValue * c.stiffness;
        asV = c.asymptoteValue * c.stiffness;
        dV = asV - exV;
        slope0 = 2.0f * exV * invExS;
    }
};

}  // namespace

// --- WheelCollider -------------------------------------------------------------------------------

void WheelCollider::onEnable() {
    travel_ = std::max(0.0f, suspensionDistance);
    PhysicsAccess::impl(world().system<PhysicsWorld>()).addWheel(*this);
}

void WheelCollider::onDisable() {
    if (registered_)
        if (auto* pw = world().findSystem<PhysicsWorld>()) PhysicsAccess::impl(*pw).removeWheel(*this);
    WheelSet::clearContact(*this);
}

void WheelCollider::configureVehicleSubsteps(float speedThreshold, int below, int above) {
    substepThreshold_ = std::max(0.0f, speedThreshold);
    stepsBelow_ = std::clamp(below, 1, 100);
    stepsAbove_ = std::clamp(above, 1, 100);
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    Quat q = t.rotation();
    Vec3 up = q * Vec3::up();
    position = t.position() + q * center - up * travel_;
    rotation = (q * Quat::angleAxis(steerAngle, Vec3::up()) * Quat::angleAxis(spinAngle_, Vec3::right())).normalized();
}

void WheelCollider::placeModel(Transform& model) const {
    const Transform& t = transform();
    const Transform* parent = t.parent();
    if (parent && model.parent() == parent && parent->lossyScale() == Vec3::one()) {
        // The pose of getWorldPose, taken in the parent's frame: the same sums without the parent's
        // pose going in and out.
        Quat q = t.localRotation();
        Vec3 up = q * Vec3::up();
        model.setLocalPosition(t.localPosition() + q * center - up * travel_);
        model.setLocalRotation(q * Quat::angleAxis(steerAngle, Vec3::up()) *
                               Quat::angleAxis(spinAngle_, Vec3::right()));
        return;
    }
    Vec3 p;
    Quat q;
    getWorldPose(p, q);
    model.setPositionAndRotation(p, q);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* r : t->gameObject().getComponents<Rigidbody>())
            if (r->isActiveAndEnabled()) return r;
    return nullptr;
}

// --- WheelSet ------------------------------------------------------------------------------------

void WheelSet::clearContact(WheelCollider& w) {
    w.grounded_ = false;
    w.compression_ = 0;
    w.travel_ = std::max(0.0f, w.suspensionDistance);
    w.ground_ = nullptr;
}

void WheelSet::computeSprungMasses() {
    const float mass = body_.owner->mass();
    auto& slots = body_.wheels;
    if (slots.empty()) return;
    for (WheelSlot& s : slots) s.wheel->sprungMass_ = mass / float(slots.size());
    // Two rows of wheels along the body: the lever rule about the centre of mass.
    float zFront = -1e30f, zRear = 1e30f;
    for (WheelSlot& s : slots) {
        float z = s.mountLocal.z - body_.com.z;
        zFront = std::max(zFront, z);
        zRear = std::min(zRear, z);
    }
    if (zFront - zRear < 0.1f) return;
    int front = 0, rear = 0;
    for (WheelSlot& s : slots) {
        float z = s.mountLocal.z - body_.com.z;
        if (std::fabs(z - zFront) < 0.05f)
            ++front;
        else if (std::fabs(z - zRear) < 0.05f)
            ++rear;
    }
    if (front + rear != int(slots.size())) return;  // more than two rows: equal shares
    float frontShare = mathf::clamp01(-zRear / (zFront - zRear));
    for (WheelSlot& s : slots) {
        float z = s.mountLocal.z - body_.com.z;
        bool isFront = std::fabs(z - zFront) < 0.05f;
        s.wheel->sprungMass_ = isFront ? mass * frontShare / float(front) : mass * (1 - frontShare) / float(rear);
    }
}

struct WheelSet::Contact {
    bool grounded = false;
    btVector3 up, point, app, normal, heading;
    btVector3 forward, side, lever;
    // The contact's tyre-axis velocities are linear in the body's: vx = forward·lin + armX·ang,
    // and a tyre force moves the body by linX, angX (per newton-second); all fixed within a step.
    btVector3 armX, armY, linX, linY, angX, angY;
    float groundX = 0, groundY = 0;  // the ground's own velocity along the tyre axes
    float sumX = 0, sumY = 0;        // the whole step's impulse along them (N·s)
    btRigidBody* ground = nullptr;   // a body that takes the reaction
    float load = 0;                  // N
    float grip = 1;
    float radius = 0, inertia = 0;
    float meffX = 0, meffY = 0;  // effective masses along the tyre axes (kg)
    Curve forwardCurve, sideCurve;
    float mu = 0;                      // N of grip at a curve value of 1
    float invFxMax = 0, invFyMax = 0;  // inverse of the friction ellipse's half axes (1/N)
    float hOverI = 0;                  // sub-step over spin inertia
    float motor = 0, damping = 0, brakeStep = 0;
    float gravityX = 0, gravityY = 0;  // the velocity gravity adds along them in one step
    float slipRatio = 0, slipAngle = 0;
    float omega = 0;  // the wheel's spin through the sub-steps (rad/s)
};

WheelSet::WheelSet(PhysicsWorld::Impl& world, BodyState& body) : world_(world), body_(body) {}
WheelSet::~WheelSet() = default;

void WheelSet::updateAction(btCollisionWorld*, btScalar dtScalar) {
    const float dt = float(dtScalar);
    btRigidBody& rb = *body_.body;
    auto& slots = body_.wheels;
    if (slots.empty() || dt <= 0) return;
    const bool pushes = !rb.isKinematicObject() && rb.getInvMass() > 0;
    const btTransform obj = body_.objectPose();
    const btVector3 gravity = world_.dynamics.getGravity();
    const float g = float(gravity.length());

    const size_t n = std::min<size_t>(slots.size(), 16);
    contacts_.assign(n, Contact{});
    Contact* contacts = contacts_.data();
    int groundedCount = 0;

    // A ray down each suspension from one radius above the mount, so ground that has risen past
    // full compression is still found (the wheel then sits fully compressed): the contact is where
    // it hits, the wheel centre a radius above it. The rays are cast together, before any wheel
    // pushes (pushes change velocities, not poses).
    rays_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const WheelCollider& w = *slots[i].wheel;
        Contact& c = contacts[i];
        const btMatrix3x3 wheelBasis = obj.getBasis() * btMatrix3x3(toBt(slots[i].relRot));
        c.up = wheelBasis.getColumn(1);
        const btVector3 mount = obj * toBt(slots[i].mountLocal);
        const float r = std::max(w.radius, 0.01f);
        const float d = std::max(w.suspensionDistance, 0.0f);
        rays_[i].from = mount + c.up * r;
        rays_[i].to = mount - c.up * (d + r);
        const float steer = w.steerAngle * kDeg2Rad;
        c.heading = wheelBasis * btVector3(std::sin(steer), 0, std::cos(steer));  // about the wheel's up axis
    }
    castRays(world_.broadphase, rays_.data(), int(n), kGroupQuery, kGroupStatic | kGroupBody, &rb, leaves_);

    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *slots[i].wheel;
        Contact& c = contacts[i];
        const float r = std::max(w.radius, 0.01f);
        const float d = std::max(w.suspensionDistance, 0.0f);
        const btVector3& from = rays_[i].from;
        const btVector3& to = rays_[i].to;
        const RayHit& ray = rays_[i].result;
        if (!rays_[i].hit) {
            w.grounded_ = false;
            w.travel_ = d;
            w.compression_ = 0;
            w.ground_ = nullptr;
            continue;
        }
        float travel = std::clamp(float(ray.fraction) * (d + 2 * r) - 2 * r, 0.0f, d);
        btVector3 normal = ray.normal.fuzzyZero() ? c.up : ray.normal.normalized();
        if (normal.dot(c.up) < 0) normal = -normal;
        c.grounded = true;
        c.normal = normal;
        c.point = from.lerp(to, ray.fraction);
        c.app = c.point + c.up * w.forceAppPointDistance;
        Collider* groundCollider = world_.colliderOf(ray.object, ray.child);
        const PhysicMaterial* mat = groundCollider ? groundCollider->material() : nullptr;
        c.grip = mat ? std::max(0.0f, mat->dynamicFriction) / kDefaultSurfaceFriction : 1.0f;
        btRigidBody* other = const_cast<btRigidBody*>(btRigidBody::upcast(ray.object));
        c.ground = (other && other->getInvMass() > 0) ? other : nullptr;

        // Spring and damper.
        const float x = d - travel;
        btVector3 rel = rb.getVelocityInLocalPoint(c.point - rb.getCenterOfMassPosition());
        if (other) rel -= other->getVelocityInLocalPoint(c.point - other->getCenterOfMassPosition());
        const float xDot = -float(rel.dot(c.up));
        const JointSpring& sp = w.suspensionSpring;
        float force = w.sprungMass_ * g + sp.spring * (x - mathf::clamp01(sp.targetPosition) * d) + sp.damper * xDot;
        c.load = std::max(0.0f, force);
        if (pushes) {
            // The ground pushes back along its normal: a tilted strut gives no sideways shove.
            btVector3 j = normal * (c.load * dt);
            rb.applyImpulse(j, c.point - rb.getCenterOfMassPosition());
            if (c.ground) c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());
        }
        w.grounded_ = true;
        w.travel_ = travel;
        w.compression_ = d > 0 ? x / d : 1.0f;
        w.ground_ = Ref<Collider>(groundCollider);
        ++groundedCount;
    }

    // Sub-steps: the largest numbers any wheel asked for.
    float threshold = 0;
    int below = 1, above = 1;
    for (size_t i = 0; i < n; ++i) {
        threshold = std::max(threshold, slots[i].wheel->substepThreshold_);
        below = std::max(below, slots[i].wheel->stepsBelow_);
        above = std::max(above, slots[i].wheel->stepsAbove_);
    }
    const int subs = float(rb.getLinearVelocity().length()) < threshold ? below : above;
    const float h = dt / float(subs);
    const float share = 1.0f / float(std::max(1, groundedCount));

    // What stays fixed through the sub-steps: the tyre frames, the lever arms, the effective masses
    // and the ground's velocity. The body's velocity is stepped here and handed back at the end.
    const btVector3 com = rb.getCenterOfMassPosition();
    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *slots[i].wheel;
        Contact& c = contacts[i];
        c.radius = std::max(w.radius, 0.01f);
        c.inertia = std::max(0.5f * std::max(w.mass, 0.1f) * c.radius * c.radius, 1e-3f);
        c.hOverI = h / c.inertia;
        c.omega = w.omega_;
        c.motor = w.motorTorque;
        c.damping = w.wheelDampingRate;
        c.brakeStep = std::max(0.0f, w.brakeTorque) * c.hOverI;  // rad/s the brake can take per sub-step
        if (!c.grounded) continue;
        c.forwardCurve = Curve(w.forwardFriction);
        c.sideCurve = Curve(w.sidewaysFriction);
        c.mu = c.load * c.grip;
        const float fxMax = c.mu * c.forwardCurve.exV, fyMax = c.mu * c.sideCurve.exV;
        c.invFxMax = fxMax > 0 ? 1.0f / fxMax : 0.0f;
        c.invFyMax = fyMax > 0 ? 1.0f / fyMax : 0.0f;
        btVector3 f = c.heading - c.normal * c.heading.dot(c.normal);
        if (f.fuzzyZero()) {
            c.grounded = false;  // standing on a wall: no tyre force this step
            continue;
        }
        c.forward = f.normalized();
        c.side = c.normal.cross(c.forward);
        c.lever = c.app - com;
        const btVector3 groundVelocity =
            c.ground ? c.ground->getVelocityInLocalPoint(c.app - c.ground->getCenterOfMassPosition())
                     : btVector3(0, 0, 0);
        c.groundX = float(groundVelocity.dot(c.forward));
        c.groundY = float(groundVelocity.dot(c.side));
        c.armX = c.lever.cross(c.forward);
        c.armY = c.lever.cross(c.side);
        c.meffX = pushes ? 1.0f / float(rb.computeImpulseDenominator(c.app, c.forward)) : 0.0f;
        c.meffY = pushes ? 1.0f / float(rb.computeImpulseDenominator(c.app, c.side)) : 0.0f;
        c.gravityX = float(gravity.dot(c.forward)) * dt;
        c.gravityY = float(gravity.dot(c.side)) * dt;
    }
    const btVector3 linFactor = rb.getLinearFactor() * rb.getInvMass(), angFactor = rb.getAngularFactor();
    const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
    for (size_t i = 0; i < n; ++i) {
        Contact& c = contacts[i];
        if (!c.grounded) continue;
        c.linX = c.forward * linFactor;
        c.linY = c.side * linFactor;
        c.angX = invInertia * c.armX * angFactor;
        c.angY = invInertia * c.armY * angFactor;
    }

    // Pack the wheels four to a block, lane by lane (tyre_lanes.h).
    const float cancelGain = share / h;
    const size_t blocks = (n + kTyreLanes - 1) / kTyreLanes;
    lanes_.assign(blocks, TyreLanes{});
    for (size_t i = 0; i < n; ++i) {
        const Contact& c = contacts[i];
        TyreLanes& L = lanes_[i / kTyreLanes];
        const size_t k = i % kTyreLanes;
        L.radius[k] = c.radius;
        L.hOverI[k] = c.hOverI;
        L.motor[k] = c.motor;
        L.damping[k] = c.damping;
        L.brakeStep[k] = c.brakeStep;
        L.omega[k] = c.omega;
        if (!c.grounded) continue;
        L.grounded[k] = 1;
        L.fwdX[k] = float(c.forward.x()), L.fwdY[k] = float(c.forward.y()), L.fwdZ[k] = float(c.forward.z());
        L.sideX[k] = float(c.side.x()), L.sideY[k] = float(c.side.y()), L.sideZ[k] = float(c.side.z());
        L.armXx[k] = float(c.armX.x()), L.armXy[k] = float(c.armX.y()), L.armXz[k] = float(c.armX.z());
        L.armYx[k] = float(c.armY.x()), L.armYy[k] = float(c.armY.y()), L.armYz[k] = float(c.armY.z());
        L.groundX[k] = c.groundX;
        L.groundY[k] = c.groundY;
        L.mu[k] = c.mu;
        L.fExS[k] = c.forwardCurve.exS, L.fInvExS[k] = c.forwardCurve.invExS, L.fInvSpan[k] = c.forwardCurve.invSpan;
        L.fExV[k] = c.forwardCurve.exV, L.fDV[k] = c.forwardCurve.dV, L.fSlope0[k] = c.forwardCurve.slope0;
        L.sExS[k] = c.sideCurve.exS, L.sInvExS[k] = c.sideCurve.invExS, L.sInvSpan[k] = c.sideCurve.invSpan;
        L.sExV[k] = c.sideCurve.exV, L.sDV[k] = c.sideCurve.dV;
        L.invFxMax[k] = c.invFxMax;
        L.invFyMax[k] = c.invFyMax;
        L.meffX[k] = c.meffX;
        L.meffY[k] = c.meffY;
        L.gravityX[k] = c.gravityX;
        L.gravityY[k] = c.gravityY;
        L.linXx[k] = float(c.linX.x()), L.linXy[k] = float(c.linX.y()), L.linXz[k] = float(c.linX.z());
        L.linYx[k] = float(c.linY.x()), L.linYy[k] = float(c.linY.y()), L.linYz[k] = float(c.linY.z());
        L.angXx[k] = float(c.angX.x()), L.angXy[k] = float(c.angX.y()), L.angXz[k] = float(c.angX.z());
        L.angYx[k] = float(c.angY.x()), L.angYy[k] = float(c.angY.y()), L.angYz[k] = float(c.angY.z());
    }
    // All wheels of a sub-step see the same body velocity and push together: the wheels' work is
    // independent within a sub-step (and the low-speed share of 1/n assumes just that).
    const btVector3 lin0 = rb.getLinearVelocity(), ang0 = rb.getAngularVelocity();
    BodyVelocity v;
    for (int a = 0; a < 3; ++a) {
        v.lin[a] = float(lin0[a]);
        v.ang[a] = float(ang0[a]);
    }
    tyreSubsteps(lanes_.data(), blocks, subs, h, cancelGain, pushes, v);
    const btVector3 lin(v.lin[0], v.lin[1], v.lin[2]), ang(v.ang[0], v.ang[1], v.ang[2]);
    for (size_t i = 0; i < n; ++i) {
        Contact& c = contacts[i];
        const TyreLanes& L = lanes_[i / kTyreLanes];
        const size_t k = i % kTyreLanes;
        c.omega = L.omega[k];
        c.slipRatio = L.slipRatio[k];
        c.slipAngle = L.slipAngle[k];
        c.sumX = L.sumX[k];
        c.sumY = L.sumY[k];
    }
    if (pushes) {
        rb.setLinearVelocity(lin);
        rb.setAngularVelocity(ang);
    }
    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *slots[i].wheel;
        Contact& c = contacts[i];
        w.omega_ = c.omega;
        if (c.grounded && c.ground && pushes)
            c.ground->applyImpulse(-(c.forward * c.sumX + c.side * c.sumY),
                                   c.app - c.ground->getCenterOfMassPosition());
        w.spinAngle_ = mathf::repeat(w.spinAngle_ + w.omega_ * dt * kRad2Deg, 360.0f);
    }
}

}  // namespace hr
