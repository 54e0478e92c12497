/*
 * Finds the towing vehicle through the hitch at start, then copies its brake state to the trailer
 * wheels at every physics step. Without a hitch or a CarController the trailer rolls unbraked.
 */
#include "behaviours/trailer_controller.h"

#include "behaviours/car_controller.h"
#include "platform/physics/rigidbody.h"

void TrailerController::onStart() {
    joint = hr::Ref<hr::Joint>(gameObject().getComponent<hr::Joint>());
    hr::Rigidbody* other = joint ? joint->connectedBody() : nullptr;
    tractor = hr::Ref<hr::GameObject>(other ? &other->gameObject() : nullptr);
    axleNo = 2.0f * float(trailerAxleInfos.size());
}

void TrailerController::onFixedUpdate() {
    CarController* car = tractor ? tractor->getComponent<CarController>() : nullptr;
    const bool braking = car && car->brake;
    for (TrailerAxleInfo& axle : trailerAxleInfos) {
        for (WheelInfo* w : {&axle.leftWheel, &axle.rightWheel}) {
            CarController::UpdateWheel(*w);
            hr::WheelCollider* c = w->collider.get();
            if (!c) continue;
            if (braking) {
                // Two axles make axleNo 4, so each wheel gets 100000 / 4 = 25000 N·m. With no
                // axles the loop never reaches this division.
                c->brakeTorque = trailerBrakeTorque / axleNo;
            } else {
                c->brakeTorque = 0;
                c->motorTorque = 5;
            }
        }
    }
}
