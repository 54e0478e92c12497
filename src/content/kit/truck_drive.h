#pragma once
// A garage truck's drive numbers for the vehicle package and its drive model: the engine's power
// curve from the truck's peak torque and rev limit, its own gearbox and final drive, and shift
// points that sit at the same share of every engine's rev range. Each truck thus accelerates and
// tops out on its own data.

#include "content/kit/trucks.h"
#include "platform/vehicles/truck_settings.h"

namespace content {

/// The package settings of `truck`.
hr::TruckSettings driveSettings(const TruckEntry& truck);

/// The engine's rated power (kW): the peak of the curve its power entries start from (the drive
/// model's saw tooth reads up to about twice that within a thousand rpm).
float ratedPowerKw(const TruckEntry& truck);

}  // namespace content
