#pragma once
// The five trucks of the garage as data (content/vehicles/trucks.json): looks, sizes, handling and
// price, read by the level (to drive them) and by the garage (to show and sell them).

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {
class Json;
}

namespace hr {
class GameObject;
}

namespace content {

/// A garage truck as the content data gives it: its garage entry (slot, name, price, colours) and
/// the figures its drive settings are made from (content::driveSettings gives the
/// hr::TruckSettings the vehicle package builds it with).
struct GarageTruck {
    int slot = 0;
    std::string name;
    int price = 0;                 ///< coins; 0 for the truck owned from the start
    hr::Color body, cab, trim;
    float mass = 1700;             ///< kg
    float wheelbase = 3.1f;        ///< metres between the axles
    float track = 1.65f;           ///< metres between the wheels of an axle
    float wheelRadius = 0.4f;      ///< metres
    float length = 5.0f, width = 1.9f;  ///< body, metres
    float maxTorque = 420;         ///< engine, N·m
    float maxRpm = 5600;
    std::vector<float> gears;      ///< forward ratios
    float finalDrive = 3.9f;
    bool allWheelDrive = false;
    float steerCoeff = 1;               ///< the front axle's share of the steering angle
    float speedSensitiveSteering = 7;   ///< steering taken off by speed (see TruckSettings)
};

/// Reads content/vehicles/trucks.json; logs and returns nothing when it is missing or malformed.
std::optional<std::vector<GarageTruck>> loadTrucks();
std::optional<std::vector<GarageTruck>> parseTrucks(const std::string& text);
/// One truck's entry (looks, sizes, handling; the slot defaults to `index`), as the trucks file
/// and the tow vehicles file write it.
GarageTruck readGarageTruck(const hr::Json& j, int index);
/// "#rrggbb" as a colour (white when malformed).
hr::Color parseHexColor(const std::string& s);

/// Marks a drivable truck built by the vehicle package (root object) as the player's: its body's
/// colliders carry the physics material "Player" (dark zones react to it) and its body casts a
/// shadow cue on the ground. Call before its loads are added under it.
void markPlayerBody(hr::GameObject& truckRoot);

}  // namespace content
