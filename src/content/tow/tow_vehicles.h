#pragma once
// The two tow vehicles (content/vehicles/tow_vehicles.json): a pickup of the vehicle package with a
// tow body on it (a crane boom on the bed, a wheel-lift arm at the back, a beacon bar on the cab).
// buildTowVehicleModel makes the display model the tow menu shows; buildTowVehicle the one the tow
// level drives.

#include <optional>
#include <string>
#include <vector>

#include "content/kit/trucks.h"
#include "platform/vehicles/truck_builder.h"

namespace hr {
class GameObject;
class Transform;
class World;
}  // namespace hr

namespace content {

/// The vehicle a "CarNo" of the tow menu stands for.
inline constexpr int kTowVehicleCount = 2;
/// "MissionCheck" from which the second tow vehicle may be played.
inline constexpr int kSecondTowVehicleUnlock = 7;

struct TowVehicle {
    TruckEntry truck;        ///< looks, sizes and handling as a truck of the data
    hr::Color boom, beacon;  ///< colours of the tow gear and the beacon lights
    float grip = 1.0f;       ///< tyre stiffness (1 a road tyre)
};

/// The tow vehicles in "CarNo" order (read once per process; empty, logged, when the file is bad).
const std::vector<TowVehicle>& towVehicles();
std::optional<std::vector<TowVehicle>> parseTowVehicles(const std::string& text);

/// The vehicle package's numbers for a tow vehicle.
hr::TruckSettings towSettingsFor(const TowVehicle& sheet);

/// Where the tow gear sits on a vehicle, in the vehicle's frame (metres, +Z ahead).
struct TowGearFrame {
    hr::Vec3 bedFloor;    ///< centre of the bed floor
    float bedLength = 2;  ///< along Z
    float rear = -2.5f;   ///< Z of the rear bumper
    float roof = 1.6f;    ///< Y of the cab roof
    float cabZ = 0.8f;    ///< Z of the cab's centre
    float width = 1.9f;   ///< body width
};

/// The crane boom on the bed and the beacon bar ("Beacons", inactive when `beaconsOn` is false) as
/// children of `vehicle`. Returns the beacon bar.
hr::GameObject& buildTowGear(hr::GameObject& vehicle, const TowVehicle& sheet, const TowGearFrame& frame,
                             bool beaconsOn);
/// The wheel-lift arm at the back (pivoting about its hinge on the bumper) with its fork, the first
/// child, that cradles a car's front wheels. Stowed: swung up against the tailgate.
hr::GameObject& buildLiftArm(hr::GameObject& vehicle, const std::string& name, const TowVehicle& sheet,
                             const TowGearFrame& frame);
/// Pitch of the lift arm (degrees about X) stowed and let down, and its length (metres).
inline constexpr float kLiftStowedPitch = 70, kLiftDownPitch = -8, kLiftArmLength = 1.5f;

/// Display model of tow vehicle `sheet` named `name` under `parent` (a root when null): no physics,
/// wheels on the parent's origin, facing +Z, beacons lit.
hr::GameObject& buildTowVehicleModel(hr::World& world, const TowVehicle& sheet, std::string name,
                                     hr::Transform* parent = nullptr);

}  // namespace content
