#pragma once
// Camera: looks along its object's +Z with +Y up. Of the enabled cameras on active objects the one of
// highest depth draws the frame (the first enabled wins a tie), over the whole window.
//
// Screen points are pixels with the origin at the bottom left, as Input reports the pointer; the
// z of a screen point is the distance in metres in front of the camera along its forward axis.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hr {

/// A half-line: `origin` plus t * `direction` (unit) for t >= 0.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 point(float t) const { return origin + direction * t; }
};

enum class CameraClearFlags {
    Skybox,      ///< the sky gradient of RenderSettings
    SolidColor,  ///< backgroundColor
};

class Camera : public Component {
public:
    float fieldOfView = 60;      ///< vertical, degrees
    float nearClipPlane = 0.3f;  ///< metres
    float farClipPlane = 1000;   ///< metres
    float depth = 0;             ///< the enabled camera of highest depth draws
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The camera game code means by "the main camera": the first enabled one on an active object
    /// tagged "MainCamera", else the one that draws; null when there is none.
    static Camera* main();
    /// The camera that draws this frame: enabled, active, highest depth; null when none.
    static Camera* drawing();

    /// Width over height of the screen it draws to.
    float aspect() const;
    /// World to view space (metres, +Z ahead; the camera's scale is ignored).
    Mat4 viewMatrix() const;
    /// View space to OpenGL clip space.
    Mat4 projectionMatrix() const;

    /// Pixels (bottom-left origin) and distance ahead in metres; points behind have negative z.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// The ray from the near plane through a screen point (pixels, bottom-left origin).
    Ray screenPointToRay(Vec2 pixels) const;
    /// The world point at screen pixels (x, y) and `screen.z` metres ahead.
    Vec3 screenToWorldPoint(Vec3 screen) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
