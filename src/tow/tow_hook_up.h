#pragma once
// What ends the hook-up scene of a pull level: the lift arm's fork (the first child of `join1`) carries
// this component. When the fork's animator has played its clip to the end, the car waiting behind the
// vehicle is lifted by its front onto the fork and hitched to the vehicle with a pivoting joint, the
// vehicle is let go (the level controller froze it for the scene; a level that has ended meanwhile
// keeps it frozen), and the hook-up camera steps aside so the player drives on with the car in tow.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

/// Lifts `car`'s nose by `liftPitch` degrees about `rearAxle` (its frame) and hitches the point
/// `carHitch` of it to `vehicle`'s rigid body with a pivoting joint; the car's body turns dynamic and
/// its trailer controller brakes with the vehicle. False when either body is missing.
bool hitchCar(hr::GameObject& car, hr::GameObject& vehicle, hr::Vec3 carHitch, hr::Vec3 rearAxle, float liftPitch);

class TowHookUp : public hr::Component {
public:
    hr::Ref<hr::GameObject> vehicle;            ///< the tow vehicle (its rigid body pulls)
    std::vector<hr::Ref<hr::GameObject>> cars;  ///< the cars to pull; the active one is hitched
    hr::Ref<hr::GameObject> cameraView;         ///< hidden once the car is in tow
    hr::Vec3 carHitch{0, 0.1f, 2.1f};           ///< hitch point on a car, in its frame (metres)
    hr::Vec3 carRearAxle{0, 0, -1.3f};          ///< where the car pivots when its front is lifted
    float liftPitch = 5;                        ///< degrees the car's nose is raised

    /// True once the car hangs on the vehicle.
    bool hitched() const { return hitched_; }
    /// The car in tow (null before).
    hr::GameObject* car() const { return car_.get(); }

    void onUpdate() override;

private:
    bool hitched_ = false;
    hr::Ref<hr::GameObject> car_;
};
