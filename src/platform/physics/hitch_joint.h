#pragma once
// HitchJoint: a tow hitch. Holds the point `anchor` of its own object (local metres) to the point of
// `connectedBody` that lies there when the joint takes hold, and leaves every rotation about it
// free, so a towed body swings behind its tractor through the turns. The rest of the contract is
// Joint's (joint.h).

#include "platform/physics/joint.h"

namespace hr {

class HitchJoint : public Joint {
public:
    HitchJoint() = default;
    HitchJoint(Rigidbody* connected, Vec3 localAnchor) : Joint(connected), anchor(localAnchor) {}

    /// The hitch point in the own object's frame (metres). Set before the joint takes hold.
    Vec3 anchor;

protected:
    bool pivots(Vec3& at) const override {
        at = anchor;
        return true;
    }
};

}  // namespace hr
