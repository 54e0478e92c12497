#include "tow/tow_hook_up.h"

#include "behaviours/trailer_controller.h"
#include "platform/physics/hitch_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "tow/game_play.h"

void TowHookUp::onUpdate() {
    if (hitched_) return;
    auto* anim = gameObject().getComponent<hr::Animator>();
    if (!anim || !anim->enabled() || !anim->finished()) return;
    for (const auto& c : cars)
        if (c && c->activeInHierarchy()) {
            if (vehicle && hitchCar(*c, *vehicle, carHitch, carRearAxle, liftPitch)) car_ = c;
            break;
        }
    hitched_ = true;
    // A level already lost or won (the countdown ran out during the hook-up) keeps its vehicle
    // frozen: the end sequence holds it for the result panel.
    const bool over = GamePlay::ins && !GamePlay::ins->endReason().empty();
    if (vehicle && !over)
        if (auto* body = vehicle->getComponent<hr::Rigidbody>()) {
            body->setConstraints(hr::kFreezeNone);
            body->setIsKinematic(false);
        }
    if (cameraView) cameraView->setActive(false);
}

bool hitchCar(hr::GameObject& car, hr::GameObject& vehicle, hr::Vec3 carHitch, hr::Vec3 rearAxle, float liftPitch) {
    auto* tractor = vehicle.getComponent<hr::Rigidbody>();
    auto* body = car.getComponent<hr::Rigidbody>();
    if (!tractor || !body) return false;
    // Nose up about the rear axle, as the fork lifts the front wheels off the ground.
    hr::Transform& t = car.transform();
    // Taken before the rotation changes, so the position set below can put the axle back on the
    // same spot. With the default values the hitch point lies 3.4 m ahead of the axle and rises by
    // about 3.4 * sin(5°) = 0.3 m.
    const hr::Vec3 pivot = t.transformPoint(rearAxle);
    const hr::Quat lifted = t.rotation() * hr::Quat::euler(-liftPitch, 0, 0);
    t.setRotation(lifted);
    t.setPosition(pivot - lifted * rearAxle);
    body->setConstraints(hr::kFreezeNone);
    body->setIsKinematic(false);
    auto& joint = car.addComponent<hr::HitchJoint>(tractor, carHitch);
    if (auto* trailer = car.getComponent<TrailerController>()) {
        trailer->joint = &joint;
        trailer->tractor = &vehicle;
    }
    return true;
}
