/*
 * Orbits a target from yaw, elevation and distance. Each late update turns input into angles and a
 * wanted distance, CalculatePosition() derives the ideal point from them, and the smoothed
 * position then chases that point.
 */
#include "behaviours/camera_default.h"

#include <cmath>
#include <limits>

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
}

float CameraDefault::ClampAngle(float angle, float min, float max) {
    while (angle < -360.0f) angle += 360.0f;
    while (angle > 360.0f) angle -= 360.0f;
    // Only whole turns beyond 360 are removed: 370 becomes 10, but 350 stays and is limited to 80
    // by the default maximum.
    return hr::mathf::clamp(angle, min, max);
}

void CameraDefault::onStart() {
    Distance = hr::mathf::clamp(Distance, DistanceMin, DistanceMax);
    startingDistance = Distance;
    Reset();
}

// Leaves position and the spring velocities alone, so the camera glides back to the starting view.
void CameraDefault::Reset() {
    Distance = startingDistance;
    mouseX = 0;
    mouseY = 10;
    desiredDistance = startingDistance;
}

void CameraDefault::onLateUpdate() {
    if (!TargetLookAt) return;

    if (hr::Input::getMouseButton(0)) {
        mouseX += hr::Input::getAxis("Mouse X") * X_MouseSensitivity;
        mouseY -= hr::Input::getAxis("Mouse Y") * Y_MouseSensitivity;
    }
    mouseY = ClampAngle(mouseY, Y_MinLimit, Y_MaxLimit);
    float wheel = hr::Input::getAxis("Mouse ScrollWheel");
    // Steps from the current Distance, not the wanted one: at 6 m, a wheel value of 0.2 asks for 5
    // m.
    if (wheel < -0.01f || wheel > 0.01f)
        desiredDistance = hr::mathf::clamp(Distance - wheel * MouseWheelSensitivity, DistanceMin, DistanceMax);

    CalculatePosition();

    float dt = hr::Time::deltaTime();
    position.x = hr::mathf::smoothDamp(position.x, desiredPosition.x, velX, X_Smooth, kUnlimited, dt);
    position.y = hr::mathf::smoothDamp(position.y, desiredPosition.y, velY, Y_Smooth, kUnlimited, dt);
    position.z = hr::mathf::smoothDamp(position.z, desiredPosition.z, velZ, X_Smooth, kUnlimited, dt);
    transform().setPosition(position);
    // Aims at the target's actual position, so it stays centred while the camera lags.
    transform().lookAt(TargetLookAt->transform().position(), hr::Vec3::up());
}

void CameraDefault::CalculatePosition() {
    Distance = hr::mathf::smoothDamp(Distance, desiredDistance, velocityDistance, DistanceSmooth, kUnlimited,
                                     hr::Time::deltaTime());
    hr::Quat r = hr::Quat::euler(mouseY, mouseX, 0);
    desiredPosition = TargetLookAt->transform().position() + r * hr::Vec3{0, 0, -Distance};
}
