#pragma once
// Inside platform/physics only: the wheels of one body, stepped together as one Bullet action.

#include "platform/physics/physics_internal.h"

namespace hr::detail {

class WheelSet : public btActionInterface {
public:
    WheelSet(PhysicsWorld::Impl& world, BodyState& body) : world_(world), body_(body) {}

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
};

}  // namespace hr::detail
