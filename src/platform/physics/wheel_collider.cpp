// The wheel: a ball swept down the suspension, a spring-damper, and a slip-based tyre with its own
// spin, stepped as one Bullet action per body (WheelSet).
//
// Tyre model: slip ratio / slip angle with an integrated wheel spin, on two-segment friction curves
// (WheelFrictionCurve). Per grounded wheel and sub-step of h seconds:
//   slip ratio   κ = (ω·r − vx) / max(|vx|, v0)                 v0 = kMinSlipSpeed = 1 m/s
//   slip angle   α = atan2(vy, max(|vx|, v0))                    radians
//   forces       Fx = N·μ·f(κ)·sign(κ),  Fy = −N·μ·g(α)·sign(α)  N the suspension force, μ the ground's
//                friction / 0.6, f and g the forward and sideways curves; then (Fx, Fy) is scaled back
//                into the ellipse (Fx/Fx,max)² + (Fy/Fy,max)² ≤ 1 of the curves' extremum values.
//   spin         I·dω/dt = T_motor − c·ω − r·Fx with I = ½·m·r²; the tyre term is taken implicitly with
//                the secant stiffness k = Fx/κ: Δω = h/I·(T − r·Fx) / (1 + h·r²·k/(I·max(|vx|, v0))),
//                stable for a light wheel on a stiff tyre at any sub-step.
//   brake        locks the wheel (ω = 0) when T_brake ≥ |ω|·I/h, the torque that stops it within the
//                sub-step; otherwise it takes T_brake·h/I off |ω|.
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
#include "platform/physics/wheel_set.h"

namespace hr {

using namespace detail;

namespace {
constexpr float kMinSlipSpeed = 1.0f;  // m/s
constexpr float kCancelSpeed = 1.0f;   // m/s

float signOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

/// Slope of a curve at zero slip, stiffness included.
float initialSlope(const WheelFrictionCurve& c) {
    return 2.0f * c.extremumValue / std::max(c.extremumSlip, 1e-4f) * c.stiffness;
}

struct WheelCast : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal{0, 1, 0}, point{0, 0, 0};
    int child = -1;

    explicit WheelCast(const btCollisionObject* s) : self(s) {
        m_collisionFilterGroup = kGroupQuery;
        m_collisionFilterMask = kGroupStatic | kGroupBody;  // never triggers
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self) return false;
        return ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitCollisionObject == self) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hitObject = r.m_hitCollisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : hitObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;  // world space for sweeps
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};
}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    float exS = std::max(extremumSlip, 1e-4f);
    float asS = std::max(asymptoteSlip, exS + 1e-4f);
    float v;
    if (s <= exS) {
        float t = s / exS;
        v = extremumValue * t * (2.0f - t);  // rises with zero slope at the extremum
    } else if (s < asS) {
        float t = (s - exS) / (asS - exS);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        v = asymptoteValue;
    }
    return v * stiffness;
}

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

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    hit.collider = ground_.get();
    return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    Quat q = t.rotation();
    Vec3 up = q * Vec3::up();
    position = t.position() + q * center - up * travel_;
    rotation = (q * Quat::angleAxis(steerAngle, Vec3::up()) * Quat::angleAxis(spinAngle_, Vec3::right())).normalized();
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
    w.hit_ = WheelHit{};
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
        if (std::fabs(z - zFront) < 0.05f) ++front;
        else if (std::fabs(z - zRear) < 0.05f) ++rear;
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
    btRigidBody* ground = nullptr;  // a body that takes the reaction
    float load = 0;                 // N
    float grip = 1;
    float slipRatio = 0, slipAngle = 0;
};

void WheelSet::updateAction(btCollisionWorld* cw, btScalar dtScalar) {
    const float dt = float(dtScalar);
    btRigidBody& rb = *body_.body;
    auto& slots = body_.wheels;
    if (slots.empty() || dt <= 0) return;
    const bool pushes = !rb.isKinematicObject() && rb.getInvMass() > 0;
    const btTransform obj = body_.objectPose();
    const btQuaternion objRot = obj.getRotation();
    const btVector3 gravity = world_.dynamics.getGravity();
    const float g = float(gravity.length());

    Contact contacts[16];
    const size_t n = std::min<size_t>(slots.size(), 16);
    int groundedCount = 0;

    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *slots[i].wheel;
        Contact& c = contacts[i];
        const btQuaternion wr = objRot * toBt(slots[i].relRot);
        c.up = quatRotate(wr, btVector3(0, 1, 0));
        const btVector3 mount = obj * toBt(slots[i].mountLocal);
        const float r = std::max(w.radius, 0.01f);
        const float d = std::max(w.suspensionDistance, 0.0f);
        // The ball starts one radius above the mount so ground at full compression is still found.
        btSphereShape ball(r);
        btTransform from(btQuaternion::getIdentity(), mount + c.up * r);
        btTransform to(btQuaternion::getIdentity(), mount - c.up * d);
        WheelCast cast(&rb);
        cw->convexSweepTest(&ball, from, to, cast);
        c.heading = quatRotate(wr * btQuaternion(btVector3(0, 1, 0), w.steerAngle * kDeg2Rad), btVector3(0, 0, 1));
        if (!cast.hitObject) {
            w.grounded_ = false;
            w.travel_ = d;
            w.compression_ = 0;
            w.ground_ = nullptr;
            continue;
        }
        float travel = std::clamp(float(cast.m_closestHitFraction) * (d + r) - r, 0.0f, d);
        btVector3 normal = cast.normal.fuzzyZero() ? c.up : cast.normal.normalized();
        if (normal.dot(c.up) < 0) normal = -normal;
        c.grounded = true;
        c.normal = normal;
        c.point = cast.point;
        c.app = c.point + c.up * w.forceAppPointDistance;
        Collider* groundCollider = world_.colliderOf(cast.hitObject, cast.child);
        const PhysicMaterial* mat = groundCollider ? groundCollider->material() : nullptr;
        c.grip = mat ? std::max(0.0f, mat->dynamicFriction) / kDefaultSurfaceFriction : 1.0f;
        btRigidBody* other = const_cast<btRigidBody*>(btRigidBody::upcast(cast.hitObject));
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
        w.hit_.point = toVec(c.point);
        w.hit_.normal = toVec(normal);
        w.hit_.force = c.load;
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

    for (int step = 0; step < subs; ++step) {
        for (size_t i = 0; i < n; ++i) {
            WheelCollider& w = *slots[i].wheel;
            Contact& c = contacts[i];
            const float r = std::max(w.radius, 0.01f);
            const float inertia = std::max(0.5f * std::max(w.mass, 0.1f) * r * r, 1e-3f);
            const float motor = w.motorTorque;
            const float brake = std::max(0.0f, w.brakeTorque);
            float omega = w.omega_;
            if (!c.grounded) {
                omega += (motor - w.wheelDampingRate * omega) * h / inertia;
                if (brake * h / inertia >= std::fabs(omega)) omega = 0;
                else omega -= signOf(omega) * brake * h / inertia;
                w.omega_ = omega;
                continue;
            }
            btVector3 f = c.heading - c.normal * c.heading.dot(c.normal);
            if (f.fuzzyZero()) continue;
            f.normalize();
            const btVector3 s = c.normal.cross(f);
            const btVector3 relPos = c.app - rb.getCenterOfMassPosition();
            btVector3 v = rb.getVelocityInLocalPoint(relPos);
            if (c.ground) v -= c.ground->getVelocityInLocalPoint(c.app - c.ground->getCenterOfMassPosition());
            const float vx = float(v.dot(f)), vy = float(v.dot(s));
            const float vd = std::max(std::fabs(vx), kMinSlipSpeed);
            const float mu = c.load * c.grip;

            // Spin, with the tyre's reaction taken implicitly, then the brake.
            float kappa0 = (omega * r - vx) / vd;
            float fx0 = mu * w.forwardFriction.evaluate(kappa0) * signOf(kappa0);
            float k = std::fabs(kappa0) > 1e-4f ? fx0 / kappa0 : mu * initialSlope(w.forwardFriction);
            float torque = motor - w.wheelDampingRate * omega - r * fx0;
            omega += torque * h / inertia / (1.0f + h * r * r * std::max(k, 0.0f) / (inertia * vd));
            const bool locked = brake > 0 && brake * h / inertia >= std::fabs(omega);
            if (locked) omega = 0;
            else omega -= signOf(omega) * brake * h / inertia;
            w.omega_ = omega;

            const float kappa = (omega * r - vx) / vd;
            const float alpha = std::atan2(vy, vd);
            float fx = mu * w.forwardFriction.evaluate(kappa) * signOf(kappa);
            float fy = -mu * w.sidewaysFriction.evaluate(alpha) * signOf(alpha);

            const float planeSpeed = std::sqrt(vx * vx + vy * vy);
            if (planeSpeed < kCancelSpeed) {
                // Aim at the velocity that gravity, solved after the wheels, will bring to rest.
                const float meffY = 1.0f / float(rb.computeImpulseDenominator(c.app, s));
                float cancelY = -(vy + float(gravity.dot(s)) * dt) * meffY * share / h;
                fy = mathf::lerp(cancelY, fy, planeSpeed / kCancelSpeed);
                if (locked) {
                    const float meffX = 1.0f / float(rb.computeImpulseDenominator(c.app, f));
                    float cancelX = -(vx + float(gravity.dot(f)) * dt) * meffX * share / h;
                    fx = mathf::lerp(cancelX, fx, std::fabs(vx) / kCancelSpeed);
                }
            }
            // The friction ellipse.
            const float fxMax = mu * w.forwardFriction.extremumValue * w.forwardFriction.stiffness;
            const float fyMax = mu * w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness;
            if (fxMax > 0 && fyMax > 0) {
                float e = (fx / fxMax) * (fx / fxMax) + (fy / fyMax) * (fy / fyMax);
                if (e > 1) {
                    float scale = 1.0f / std::sqrt(e);
                    fx *= scale;
                    fy *= scale;
                }
            } else {
                fx = fy = 0;
            }
            if (pushes) {
                btVector3 j = (f * fx + s * fy) * h;
                rb.applyImpulse(j, relPos);
                if (c.ground) c.ground->applyImpulse(-j, c.app - c.ground->getCenterOfMassPosition());
            }
            c.slipRatio = kappa;
            c.slipAngle = alpha;
            w.hit_.forwardDir = toVec(f);
            w.hit_.sidewaysDir = toVec(s);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *slots[i].wheel;
        w.spinAngle_ = mathf::repeat(w.spinAngle_ + w.omega_ * dt * kRad2Deg, 360.0f);
        w.hit_.forwardSlip = contacts[i].slipRatio;
        w.hit_.sidewaysSlip = contacts[i].slipAngle;
    }
}

}  // namespace hr
