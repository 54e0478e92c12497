#pragma once
// FixedJoint: holds the body on its own object rigidly to `connectedBody` in the relative pose they
// have when the joint first takes hold. Without a connected body the joint holds its body to the
// world. The rest of the contract is Joint's (joint.h).

#include "platform/physics/joint.h"

namespace hr {

class FixedJoint : public Joint {
public:
    FixedJoint() = default;
    explicit FixedJoint(Rigidbody* connected) : Joint(connected) {}
};

}  // namespace hr
