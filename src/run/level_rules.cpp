/*
 * Gives the level controllers of both modes the same counter text, vehicle freeze, placement and
 * checkpoint list. A vehicle without a rigid body is still placed, while freezing it does nothing.
 */
#include "run/level_rules.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace level_rules {

std::string counterText(int counter, int count) { return std::to_string(counter) + " / " + std::to_string(count); }

void freezeVehicle(hr::GameObject& vehicle) {
    if (auto* body = vehicle.getComponent<hr::Rigidbody>()) {
        body->setIsKinematic(true);
        body->setConstraints(hr::kFreezeAll);
    }
}

void placeVehicle(hr::GameObject& vehicle, const hr::GameObject* pose) {
    if (!pose) return;
    vehicle.transform().setPosition(pose->transform().position());
    vehicle.transform().setRotation(pose->transform().rotation());
    if (auto* body = vehicle.getComponent<hr::Rigidbody>()) {
        // Moving the transform does not cancel the body's motion, so without clearing both
        // velocities the vehicle would carry its old speed and spin into the new pose.
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

Checkpoints collectCheckpoints(hr::World& world) {
    Checkpoints out;
    hr::GameObject* holder = world.find("CheckPoints");
    out.holder = holder;
    // With no holder in the world the list stays empty and the log reports 0.
    if (holder)
        for (hr::Transform* c : holder->transform().children()) out.children.push_back(&c->gameObject());
    hr::Log::info("chechpointCount " + std::to_string(out.children.size()));
    return out;
}

}  // namespace level_rules
