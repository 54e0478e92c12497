#pragma once
// TruckSettings: the numbers a drivable pickup is built from. Usual values are a 1.6 t pickup;
// the cargo level loads each garage truck's numbers from its content data.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {

struct TruckSettings {
    std::string name = "Pickup";
    float mass = 1600;               ///< kg (usual 1400-2500)
    float wheelbase = 3.0f;          ///< m between the axles (2.8-3.6)
    float track = 1.6f;              ///< m between left and right wheel centres (1.5-1.8)
    float wheelRadius = 0.38f;       ///< m (0.35-0.45)
    float wheelWidth = 0.28f;        ///< m, of the visible tyre
    float wheelMass = 25;            ///< kg per wheel; sets the spin inertia
    float suspensionTravel = 0.25f;  ///< m
    float springRate = 0;            ///< N/m per wheel; 0 picks a 1.4 Hz ride for the mass
    float damperRate = 0;            ///< N·s/m per wheel; 0 picks 0.35 of critical damping
    float tyreGrip = 1.0f;           ///< stiffness of the tyre curves (1 a road tyre, 0.8 worn)
    /// The rear tyres' sideways grip over the front's (usual 1.44): above 1 the tail stays behind
    /// the nose when the gas is held through a turn, so a slide dies out instead of becoming a spin.
    float rearSideGrip = 1.44f;
    /// Engine power in kW at 0, 1000, 2000, ... rpm; the engine revs up to (entries - 2) × 1000.
    std::vector<float> powerCurve{0, 30, 60, 80, 95, 105, 100};
    float maxRpm = 4200;
    float minRpm = 700;
    /// Reverse, neutral, then the forward gears.
    std::vector<float> gearRatios{-6, 0, 7, 5, 3.7f, 3, 2.6f};
    float finalGearRatio = 3.7f;
    /// Gearbox shift points (engine rpm before the load factor; usual 2700 and 1400).
    int shiftUpRpm = 2700;
    int shiftDownRpm = 1400;
    float maxBrakeTorque = 30000;  ///< N·m, a quarter of it at each wheel
    /// Air and rolling resistance as linear drag (1/s): the drive model keeps its full torque
    /// above the top revs, so this is what sets the top speed (about 150 km/h at 0.1).
    float drag = 0.1f;
    float maxSteeringAngle = 42;  ///< degrees at a standstill
    /// How much speed takes off the steering angle: full lock at a standstill over
    /// (speed / 100 m/s × this + 1) (usual 7; higher is calmer at speed).
    float speedSensitiveSteering = 7;
    /// The front axle's share of that angle (usual 1).
    float steerCoeff = 1;
    bool frontWheelDrive = true;  ///< the front axle is driven too (four-wheel drive)
    Color bodyColor = Color::hex(0xd23c2a);
};

}  // namespace hr
