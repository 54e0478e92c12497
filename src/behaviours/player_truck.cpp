/*
 * Has the vehicle package build the truck, then adds a CarController to its root and fills it from
 * the rig's parts and the same settings.
 */
#include "behaviours/player_truck.h"

#include "behaviours/car_controller.h"
#include "platform/core/game_object.h"

PlayerTruck spawnPlayerTruck(hr::World& world, const hr::TruckSettings& s, hr::Vec3 position, hr::Quat rotation,
                             const std::string& name) {
    PlayerTruck truck;
    truck.rig = hr::buildTruck(world, s, position, rotation, name);
    CarController& cc = truck.rig.root->addComponent<CarController>();
    cc.axleInfos.resize(2);
    for (int a = 0; a < 2; ++a) {
        AxleInfo& axle = cc.axleInfos[size_t(a)];
        // The rig lists wheels front axle first, left before right: axle 0 takes 0 and 1, axle 1
        // takes 2 and 3.
        axle.leftWheel.collider = truck.rig.wheels[2 * a];
        axle.leftWheel.visual = truck.rig.wheelModels[2 * a];
        axle.rightWheel.collider = truck.rig.wheels[2 * a + 1];
        axle.rightWheel.visual = truck.rig.wheelModels[2 * a + 1];
    }
    cc.axleInfos[0].steering = true;
    cc.axleInfos[0].steerCoeff = s.steerCoeff;
    // AxleInfo starts with motor true, so a rear-driven truck needs this written as false.
    cc.axleInfos[0].motor = s.frontWheelDrive;
    cc.axleInfos[1].motor = true;
    cc.engine.powerArray = s.powerCurve;
    cc.engine.maxRpm = s.maxRpm;
    cc.engine.minRpm = s.minRpm;
    // The order must match Transmission's indexing: reverse at 0, neutral at 1, then the forward
    // gears.
    cc.transmission.gearRatios = s.gearRatios;
    cc.transmission.finalGearRatio = s.finalGearRatio;
    cc.transmission.shiftUpRpm = s.shiftUpRpm;
    cc.transmission.shiftDownRpm = s.shiftDownRpm;
    cc.maxBrakeTorque = s.maxBrakeTorque;
    cc.maxSteeringAngle = s.maxSteeringAngle;
    cc.speedSensitiveSteering = s.speedSensitiveSteering;
    cc.lights.rearLeft = truck.rig.rearLights[0];
    cc.lights.rearRight = truck.rig.rearLights[1];
    cc.smoke.exhaust = truck.rig.exhaust;
    // Not owned: the pointer is good only while the component on the rig's root exists.
    truck.controller = &cc;
    return truck;
}
