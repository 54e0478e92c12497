#pragma once
// The pickup truck of the vehicle package, built from TruckSettings: a body on four suspended wheels
// with their visible models, a cab, a bed with low sides, rear lights, an exhaust and an engine
// sound. The drive controller is the game's and is added on top (see behaviours/player_truck.h).
//
// The truck's frame: origin on the centre line midway between the axles at the height of the wheel
// centres at rest, +Z ahead. Placed with its origin one wheel radius above the ground, it stands
// on its wheels.
//
// Objects (children of the root, named so content and scripts can find them): "Body", "Cab",
// "Bed", "Wheel_FL" / "_FR" / "_RL" / "_RR" (physics wheels), "WheelModel_FL" ... (visible),
// "RearLight_L" / "_R", "Exhaust".

#include <string>

#include "platform/core/math.h"
#include "platform/vehicles/truck_settings.h"

namespace hr {

class World;
class GameObject;
class Rigidbody;
class WheelCollider;
class Light;
class ParticleEmitter;
class AudioSource;
class PlayerVehicle;
class MobileControls;

/// What buildTruck made. Pointers live as long as the truck.
struct TruckRig {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};    ///< front left, front right, rear left, rear right
    GameObject* wheelModels[4] = {};  ///< in the same order
    Light* rearLights[2] = {};        ///< left, right
    ParticleEmitter* exhaust = nullptr;
    AudioSource* engineSound = nullptr;
    PlayerVehicle* player = nullptr;
    MobileControls* controls = nullptr;
    /// The bed's floor: centre of its top face and its inner size, in the truck's frame (metres).
    Vec3 bedFloorCenter, bedSize;
};

/// Builds the truck at a world pose. Call inside a scene builder or World::build.
TruckRig buildTruck(World& world, const TruckSettings& settings, Vec3 position, Quat rotation = Quat::identity(),
                    const std::string& name = "PlayerTruck");

/// Spring and damper the settings ask for (filling in the automatic ones).
float truckSpringRate(const TruckSettings& s);
float truckDamperRate(const TruckSettings& s);

}  // namespace hr
