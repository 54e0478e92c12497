/*
 * Checks how Inputs::Main turns axes, device tilt and held keys into steering, throttle and brake
 * state. Each test puts raw values into the world's input, calls Main with a car, and reads the
 * results from car.inputs or from the car's own awd, abs, brake and brakeTorque. Key changes are
 * followed by a world frame before Main is called, while axis overrides and acceleration are set
 * without one.
 */
#include "behaviours/inputs.h"

#include <gtest/gtest.h>

#include "behaviours/car_controller.h"
#include "platform/core/world.h"

using namespace hr;

namespace {
struct InputsCase {
    float horizontal, vertical;
    float xAxis, yAxis, direction;
};
}  // namespace

TEST(Inputs, AxesAreClampedAndDirectionIsTheSignOfTheThrottle) {
    World world;
    CarController car;
    // Direction has no dead zone: a throttle of -0.001 already gives -1, and only an exact 0 gives
    // 0.
    const InputsCase cases[] = {
        {1.7f, 0, 1, 0, 0},      {-0.3f, 0.2f, -0.3f, 0.2f, 1}, {0, -0.001f, 0, -0.001f, -1},
        {-4, -1.5f, -1, -1, -1}, {0.5f, 1.0f, 0.5f, 1, 1},
    };
    for (const InputsCase& c : cases) {
        world.input().setAxisOverride("Horizontal", c.horizontal);
        world.input().setAxisOverride("Vertical", c.vertical);
        car.inputs.Main(car);
        EXPECT_FLOAT_EQ(car.inputs.xAxis, c.xAxis) << c.horizontal;
        EXPECT_FLOAT_EQ(car.inputs.yAxis, c.yAxis) << c.vertical;
        EXPECT_FLOAT_EQ(car.inputs.direction, c.direction) << c.vertical;
    }
}

TEST(Inputs, OnAPhoneTheTiltOfTheDeviceSteersAndDrives) {
    World world;
    CarController car;
    Inputs::readsAccelerometer = true;
    world.input().setAcceleration({-3, 0.4f, -0.8f});
    car.inputs.Main(car);
    // The flag is static, so it would outlive this car and make later tests read tilt instead of
    // the axes.
    Inputs::readsAccelerometer = false;
    EXPECT_FLOAT_EQ(car.inputs.xAxis, -1);
    EXPECT_FLOAT_EQ(car.inputs.yAxis, 0.4f);
    EXPECT_FLOAT_EQ(car.inputs.direction, 1);
}

TEST(Inputs, TiltBeyondOneGIsFullSteeringAndFullThrottle) {
    World world;
    CarController car;
    Inputs::readsAccelerometer = true;
    world.input().setAcceleration({2.5f, 1.8f, 0});
    car.inputs.Main(car);
    Inputs::readsAccelerometer = false;
    EXPECT_FLOAT_EQ(car.inputs.xAxis, 1);
    EXPECT_FLOAT_EQ(car.inputs.yAxis, 1);
    EXPECT_FLOAT_EQ(car.inputs.direction, 1);
}

// No frame runs between the calls, so the keys stay held and every Main call flips both flags.
// They start true: three calls leave them false, four bring them back to true.
TEST(Inputs, HeldKeysFlipAwdAndAbsAtEveryStep) {
    for (int steps : {3, 4}) {
        World world;
        CarController car;
        world.input().pressKey(Key::Q);
        world.input().pressKey(Key::E);
        world.frame(1.0 / 64);
        for (int i = 0; i < steps; ++i) car.inputs.Main(car);
        EXPECT_EQ(car.awd, steps % 2 == 0) << steps;
        EXPECT_EQ(car.abs, steps % 2 == 0) << steps;
    }
}

TEST(Inputs, BrakeIsOnExactlyWhileSpaceIsHeld) {
    World world;
    CarController car;
    world.input().pressKey(Key::Space);
    world.frame(1.0 / 64);
    car.inputs.Main(car);
    EXPECT_TRUE(car.brake);
    EXPECT_EQ(car.brakeTorque, car.maxBrakeTorque);
    world.input().releaseKey(Key::Space);
    world.frame(1.0 / 64);
    // A nonzero torque beforehand proves that Main writes the zero itself when the brake is off.
    car.brakeTorque = 1234;  // whatever the controller had put there
    car.inputs.Main(car);
    EXPECT_FALSE(car.brake);
    EXPECT_EQ(car.brakeTorque, 0);
}
