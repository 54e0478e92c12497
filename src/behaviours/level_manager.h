#pragma once
// LevelManager: picks the vehicle the showroom camera follows. Every frame the vehicle whose
// transform the main camera's orbit camera circles gets its drive controller enabled and every
// other vehicle tagged "Vehicle" has its controller disabled, so exactly the followed one drives.
// A right click (or a tap) on a vehicle makes the camera follow it; it becomes drivable the frame
// after, when the controllers are set again. A finger an on-screen control holds is never a tap.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class Camera;
}
class CameraDefault;

class LevelManager : public hr::Component {
public:
    /// What the latest pick ray struck.
    struct Hit {
        hr::Vec3 point;
        hr::Ref<hr::GameObject> object;  ///< the struck body's object (the collider's when unbodied)
    };

    std::vector<hr::Ref<hr::GameObject>> vehicles;  ///< those tagged "Vehicle" at the latest frame
    Hit hit;
    /// Phones have no right button: when set, a tap (the left button or a finger pressed and let go
    /// within kTapSeconds, moving less than kTapPixels) picks like a right click. Off by default.
    bool pickOnTap = false;
    static constexpr float kTapSeconds = 0.35f;
    static constexpr float kTapPixels = 12;

    void onUpdate() override;
    /// The tap pick (see pickOnTap), after the on-screen controls have claimed their fingers.
    void onLateUpdate() override;

private:
    /// Casts the pick ray through `pixels` and follows a struck vehicle.
    void pick(hr::Camera& cam, CameraDefault* orbit, hr::Vec2 pixels);
    bool pressed_ = false;  // a left press that may still become a tap
    double pressedAt_ = 0;
    hr::Vec2 pressedWhere_;
};
