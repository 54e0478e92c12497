#pragma once
// WheelCollider: a suspended, driven tyre on a Rigidbody (the nearest enabled one on its object or an
// ancestor). The object's position is the top of the suspension travel; the wheel centre hangs
// below it, along the body's down axis, by up to `suspensionDistance`, and the tyre touches the
// ground `radius` below the centre. The wheel turns about the object's local X axis, steered about
// the body's up axis by `steerAngle`.
//
// Each physics step the wheel casts a ray down the suspension (level geometry and other bodies;
// never its own body or trigger colliders), pushes the body up with the spring and damper, and turns motor and brake
// torque into tyre forces through a slip model with an integrated wheel spin (see wheel_collider.cpp). A driven wheel
// on a slippery surface spins up; a brake that can stop the wheel within a sub-step locks it.
//
// Usual values are those of a 1.5 t pickup; trucks set their own from TruckSettings.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {

class Collider;
class Rigidbody;
namespace detail {
struct PhysicsAccess;
class WheelSet;
}  // namespace detail

/// The suspension spring.
struct JointSpring {
    float spring = 35000;         ///< N/m
    float damper = 4500;          ///< N·s/m
    float targetPosition = 0.5f;  ///< rest point along the travel: 0 fully extended, 1 fully compressed
};

/// A tyre friction curve: force coefficient over slip. It rises from 0 to `extremumValue` at
/// `extremumSlip`, falls to `asymptoteValue` at `asymptoteSlip` and stays there; `stiffness` scales
/// the whole curve (the tyre's grip). Forward slip is the slip ratio (dimensionless), sideways slip
/// the tangent of the slip angle.
struct WheelFrictionCurve {
    float extremumSlip = 0.2f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.6f;
    float stiffness = 1.0f;

    /// Coefficient at |slip|, stiffness included.
    float evaluate(float slip) const {
        const float s = slip < 0 ? -slip : slip;
        const float exS = extremumSlip > 1e-4f ? extremumSlip : 1e-4f;
        const float asS = asymptoteSlip > exS + 1e-4f ? asymptoteSlip : exS + 1e-4f;
        float v;
        if (s <= exS) {
            const float t = s / exS;
            v = extremumValue * t * (2.0f - t);  // rises with zero slope at the extremum
        } else if (s < asS) {
            const float t = (s - exS) / (asS - exS);
            v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
        } else {
            v = asymptoteValue;
        }
        return v * stiffness;
    }
};

class WheelCollider : public Component {
public:
    float radius = 0.4f;              ///< metres
    float mass = 20;                  ///< kg; with the radius gives the spin inertia 0.5·m·r²
    float wheelDampingRate = 0.25f;   ///< N·m·s: spin damping torque per rad/s
    float suspensionDistance = 0.3f;  ///< metres of travel
    /// Height above the contact point at which tyre forces act (metres, usual 0); raising it
    /// towards the centre of mass lessens body roll.
    float forceAppPointDistance = 0;
    Vec3 center;  ///< offset of the mount in the object's local space
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.2f, 1.0f, 0.8f, 0.6f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    float motorTorque = 0;  ///< N·m, positive drives forward
    float brakeTorque = 0;  ///< N·m, at least 0
    float steerAngle = 0;   ///< degrees about the body's up axis, positive turns right

    /// Revolutions per minute of the integrated spin (positive rolling forward).
    float rpm() const { return omega_ * 9.5492966f; }
    /// Radians per second.
    float angularVelocity() const { return omega_; }
    /// Touched the ground at the last physics step.
    bool isGrounded() const { return grounded_; }
    /// Body mass carried by this wheel (kg), from the wheel layout about the centre of mass.
    float sprungMass() const { return sprungMass_; }
    /// Suspension compression at the last step, 0 (extended) to 1 (compressed).
    float compression() const { return compression_; }
    /// World position of the wheel centre and rotation of the visible wheel (steer and spin).
    void getWorldPose(Vec3& position, Quat& rotation) const;
    /// Puts a visible wheel model at that pose. A model beside the wheel (the same unscaled parent)
    /// is placed in their parent's frame, with no world matrix built or inverted.
    void placeModel(Transform& model) const;
    /// The body the wheel pushes, or null.
    Rigidbody* attachedRigidbody() const;

    /// Sub-steps of the tyre model per physics step: `stepsBelowThreshold` while the body is slower
    /// than `speedThreshold` (m/s), else `stepsAboveThreshold` (each at least 1). The body uses the
    /// largest numbers among its wheels. Usual 5 m/s, 10 and 5.
    void configureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
    float substepThreshold() const { return substepThreshold_; }
    int stepsBelowThreshold() const { return stepsBelow_; }
    int stepsAboveThreshold() const { return stepsAbove_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::PhysicsAccess;
    friend class detail::WheelSet;

    // Written by the physics step.
    float omega_ = 0;      // rad/s
    float spinAngle_ = 0;  // degrees
    float travel_ = 0;     // metres from the mount down to the wheel centre
    float compression_ = 0;
    float sprungMass_ = 0;
    bool grounded_ = false;
    Ref<Collider> ground_;
    bool registered_ = false;

    float substepThreshold_ = 5.0f;
    int stepsBelow_ = 10;
    int stepsAbove_ = 5;
};

}  // namespace hr
