#pragma once
// The trucks of the vehicle files as the designer writes them (content/vehicles/trucks.json for the
// garage's five, tow_vehicles.json for the tow mode's two): looks, sizes, engine and chassis figures
// and price, read by the levels (to drive them) and by the menus (to show and sell them).

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/vehicles/truck_settings.h"

namespace hr {
class Json;
}

namespace hr {
class GameObject;
}

namespace content {

/// One truck of a vehicle file, in the file's own terms: its listing (slot, name, price, paint),
/// its body's size, and the chassis and engine figures a designer quotes (peak torque, rev limit,
/// the forward gears). It is not what the vehicle package drives: the one drive data sheet is
/// hr::TruckSettings, which each mode makes from an entry (driveSettings for the cargo levels and
/// the showroom, towSettingsFor for the tow levels), both starting from chassisSettings.
struct TruckEntry {
    int slot = 0;
    std::string name;
    int price = 0;  ///< coins; 0 for the truck owned from the start
    hr::Color body, cab, trim;
    float mass = 1700;                  ///< kg
    float wheelbase = 3.1f;             ///< metres between the axles
    float track = 1.65f;                ///< metres between the wheels of an axle
    float wheelRadius = 0.4f;           ///< metres
    float length = 5.0f, width = 1.9f;  ///< body, metres
    float maxTorque = 420;              ///< engine, N·m
    float maxRpm = 5600;
    std::vector<float> gears;  ///< forward ratios
    float finalDrive = 3.9f;
    bool allWheelDrive = false;
    float steerCoeff = 1;              ///< the front axle's share of the steering angle
    float speedSensitiveSteering = 7;  ///< steering taken off by speed (see TruckSettings)
};

/// Reads content/vehicles/trucks.json; logs and returns nothing when it is missing or malformed.
std::optional<std::vector<TruckEntry>> loadTrucks();
/// The garage's trucks in slot order, as the menu, the garage, the showroom and the cargo level
/// list them (read once per process; empty, logged, when the file is bad).
const std::vector<TruckEntry>& garageTrucks();
std::optional<std::vector<TruckEntry>> parseTrucks(const std::string& text);
/// One truck's entry (looks, sizes, handling; the slot defaults to `index`), as the trucks file
/// and the tow vehicles file write it.
TruckEntry readTruckEntry(const hr::Json& j, int index);
/// The package settings an entry gives as they are: its name, mass, wheelbase, track, wheel
/// radius, body colour, driven axles and steering; everything else at the package's usual values.
hr::TruckSettings chassisSettings(const TruckEntry& truck);
/// "#rrggbb" as a colour (white when malformed).
hr::Color parseHexColor(const std::string& s);

/// Marks a drivable truck built by the vehicle package (root object) as the player's: its body's
/// colliders carry the physics material "Player" (dark zones react to it) and its body casts a
/// shadow cue on the ground. Call before its loads are added under it.
void markPlayerBody(hr::GameObject& truckRoot);

}  // namespace content
