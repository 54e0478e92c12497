#pragma once
// CameraDefault: the orbit camera of the showroom. It circles `TargetLookAt` at `Distance`:
// dragging with the left mouse button (one finger on a touch screen) turns the view round the
// target, the wheel (a pinch) moves it nearer or farther, and position and distance follow with a
// critically damped spring. It runs after every other per-frame update, so it sees the target
// where this frame left it. Without a target it does nothing and the camera keeps its pose.
//
// Input: the named axes "Mouse X", "Mouse Y" (pointer motion) and "Mouse ScrollWheel" (wheel steps).

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class CameraDefault : public hr::Component {
public:
    hr::Ref<hr::GameObject> TargetLookAt;  ///< the object whose transform it circles; none: idle
    float Distance = 0;                    ///< current distance (m); clamped into the limits at start
    float DistanceMin = 3;                 ///< m
    float DistanceMax = 10;                ///< m
    float X_MouseSensitivity = 5;          ///< degrees per unit of "Mouse X"
    float Y_MouseSensitivity = 5;          ///< degrees per unit of "Mouse Y"
    float MouseWheelSensitivity = 5;       ///< metres per wheel step
    float Y_MinLimit = -40;                ///< lowest elevation (degrees)
    float Y_MaxLimit = 80;                 ///< highest elevation (degrees)
    float DistanceSmooth = 0.05f;          ///< s
    hr::Vec3 desiredPosition{0, 0, 0};
    float X_Smooth = 0.05f;      ///< s, smoothing of x and z
    float Y_Smooth = 0.1f;       ///< s, smoothing of y
    hr::Vec3 position{0, 0, 0};  ///< the smoothed camera position

    /// Back to the starting view: the start distance, behind the target, 10 degrees up.
    void Reset();

    void onStart() override;
    void onLateUpdate() override;

    // Read-outs of the working values (tests and the developer overlay).
    float orbitYaw() const { return mouseX; }
    float orbitPitch() const { return mouseY; }
    float wantedDistance() const { return desiredDistance; }

    /// `angle` brought into [-360, 360] by whole turns, then limited to [min, max].
    static float ClampAngle(float angle, float min, float max);

private:
    void CalculatePosition();

    float mouseX = 0, mouseY = 0;
    float startingDistance = 0, desiredDistance = 0;
    float velocityDistance = 0;
    float velX = 0, velY = 0, velZ = 0;
};
