#pragma once
// Inside platform/physics only: the wheels of one body, stepped together as one Bullet action.

#include <vector>

#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_ray.h"
#include "platform/physics/tyre_lanes.h"

namespace hr::detail {

class WheelSet : public btActionInterface {
public:
    WheelSet(PhysicsWorld::Impl& world, BodyState& body);
    ~WheelSet() override;

    void updateAction(btCollisionWorld* world, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    /// Shares the body's mass among its wheels by the lever rule along the body's forward axis.
    void computeSprungMasses();
    /// A wheel that left its body: airborne, no contact.
    static void clearContact(WheelCollider& w);

private:
    struct Contact;
    PhysicsWorld::Impl& world_;
    BodyState& body_;
    // A step's working space, kept so that steps do not allocate.
    std::vector<Contact> contacts_;
    std::vector<TyreLanes> lanes_;
    std::vector<RayCast> rays_;
    std::vector<const btDbvtNode*> leaves_;
};

}  // namespace hr::detail
