#include "behaviours/wheel_visuals.h"

#include "platform/core/process_statics.h"
#include "platform/core/time.h"

bool WheelRotation::Flag = true;
HR_PROCESS_STATIC(WheelRotation::Flag, true);

void SteeringWheelRotation::onUpdate() {
    hr::Vec3 own = transform().eulerAngles();
    transform().setEulerAngles({own.x, own.y, -steeringWheelRotationAmount});
    const float yaw = wheelRotationDampening * steeringWheelRotationAmount;
    for (hr::GameObject* wheel : {frontLeftWheel.get(), frontRightWheel.get()}) {
        if (!wheel) continue;
        hr::Vec3 e = wheel->transform().eulerAngles();
        wheel->transform().setEulerAngles({e.x, yaw, e.z});  // world yaw, not relative to the vehicle
    }
}

void WheelRotation::onUpdate() {
    if (Flag) transform().rotate(hr::Vec3{rotspeed * hr::Time::deltaTime(), 0, 0}, hr::Space::Self);
}

void CarMovenment::onUpdate() {
    if (!mainSlider) return;
    const float s = mainSlider->value();
    if (FL) FL->steerAngle = s;
    if (FR) FR->steerAngle = s;
    for (hr::GameObject* wheel : {WheelFL.get(), WheelFR.get()}) {
        if (!wheel) continue;
        // The quaternion's components stand in for angles, as the content's script did: the x and z
        // terms stay within a degree, so the local yaw lands close to s.
        hr::Quat q = wheel->transform().rotation();
        wheel->transform().setLocalRotation(hr::Quat::euler(q.x, q.y + s, q.z));
    }
}

void CheckWheel::onFixedUpdate() {
    isGroundedLF = WheelLF && WheelLF->isGrounded();
    isGroundedRF = WheelRf && WheelRf->isGrounded();
    if (!isGroundedLF && !isGroundedRF && transform().position().y > pos) {
        if (Camera) Camera->setActive(true);
        return;
    }
    if (isGroundedLF && isGroundedRF && Camera) Camera->setActive(false);
}
