/*
 * Exercises the parts of a CarController one at a time by calling their methods directly, without
 * running a frame, so each test sets by hand the fields that another part would have filled in.
 * The engine takes its speed from transmission.toEngineRpm and leaves its torque in
 * transmission.fromEngineTorque, which the transmission turns into toWheelTorque. Gears are
 * indices: 0 is reverse, 1 is neutral and 2 to 6 are the forward gears from first to fifth.
 * Lights, sound and smoke are checked by what they write to the platform components.
 */
#include <gtest/gtest.h>

#include "behaviours/car_controller.h"
#include "platform/core/world.h"
#include "platform/physics/wheel_collider.h"

using namespace hr;

// The whole thousands of rpm pick an entry, and the remainder adds that share of the next entry:
// 2500 rpm gives 60 + 0.5 × 80 = 100 kW. From 6000 rpm up the last entry serves as both, so 6500
// gives 100 + 0.5 × 100 = 150, and 9000, with no remainder, gives 100.
TEST(Engine, PowerCurveFollowsItsFormulaAndNeverReadsPastItsEnd) {
    Engine e;  // 0, 30, 60, 80, 95, 105, 100 kW
    struct {
        float rpm, kw;
    } table[] = {{0, 0},      {2500, 100}, {4200, 95 + 0.2f * 105}, {5999, 105 + 0.999f * 100}, {6000, 100},
                 {6500, 150}, {9000, 100}};
    for (auto& row : table) {
        e.currentRpm = row.rpm;
        EXPECT_NEAR(e.getPowerAtRpm(row.rpm, e.powerArray), row.kw, 0.01f) << row.rpm;
    }
    // An empty curve has no entry to pick and must yield zero power.
    EXPECT_EQ(e.getPowerAtRpm(3000, {}), 0.0f);
}

// 2000 rpm lands exactly on the 60 kW entry, so the expected torque is 60 × 9549 / 2001, about
// 286.3. The divisor is the engine speed plus one.
TEST(Engine, TorqueFollowsPowerOverSpeedAndTheTurboAddsToIt) {
    World world;
    CarController car;
    car.transmission.toEngineRpm = 2000;
    car.engine.Main(car);
    EXPECT_FLOAT_EQ(car.engine.currentRpm, 2000);
    EXPECT_NEAR(car.transmission.fromEngineTorque, 60 * 9549.0f / 2001, 0.01f);
    car.transmission.toEngineRpm = 100;  // below idle: held at minRpm
    car.engine.Main(car);
    EXPECT_FLOAT_EQ(car.engine.currentRpm, 700);

    // The same 2000 rpm again, now with a spinning turbine. Only a gain of more than 10 percent is
    // required, so the exact boost can be tuned without breaking this test.
    car.engine.hasTurbine = true;
    car.engine.turbine.rpm = 50000;
    car.transmission.toEngineRpm = 2000;
    car.engine.Main(car);
    float plain = 60 * 9549.0f / 2001;
    EXPECT_GT(car.transmission.fromEngineTorque, plain * 1.1f);
}

TEST(Transmission, ShiftAttemptDuringAShiftFailsAndEndsThatShift) {
    Transmission t;
    t.gear = 2;
    t.isShifting = true;
    EXPECT_FALSE(t.ShiftUp());
    EXPECT_FALSE(t.ShiftDown());
    // Cleared by hand so that isDisabled alone refuses the next attempt.
    t.isShifting = false;
    t.isDisabled = true;
    EXPECT_FALSE(t.ShiftUp());
    t.isDisabled = false;
    EXPECT_TRUE(t.ShiftUp());
    EXPECT_EQ(t.gear, 3);
    t.gear = 2;
    EXPECT_FALSE(t.ShiftDown());  // first gear is the lowest forward gear
    t.gear = 6;
    EXPECT_FALSE(t.ShiftUp());  // no sixth forward gear
}

namespace {
// The state before a single Transmission::Main call, and the gear and shift flag expected after
// it.
struct GearCase {
    const char* what;
    int gear;
    float direction;  // inputs
    float velocity;   // m/s forward
    float axleRpm;
    int expectedGear;
    bool shifting;
};
}  // namespace

TEST(Transmission, GearFollowsDirectionAndSpeed) {
    World world;
    WheelCollider wheel;  // radius 0.4
    // Reverse throttle goes from gear 3 straight to 0, while rolling back from gear 2 has only
    // reached neutral after the one call. The last row has the same 15 axle rpm as the coasting
    // row that drops to neutral, but keeps first because the throttle is on.
    const GearCase cases[] = {
        {"new and standing drops to neutral", 0, 0, 0, 0, 1, true},
        {"throttle in neutral takes first", 1, 1, 0, 0, 2, true},
        {"fast in first shifts up", 2, 1, 6, 150, 3, true},
        {"slow in third shifts down", 4, 1, 2, 50, 3, true},
        {"reverse throttle at a crawl takes reverse", 3, -1, 0.2f, 5, 0, true},
        {"rolling back with no throttle takes reverse", 2, 0, -0.5f, 0, 1, true},
        {"cruising in second stays", 3, 1, 5, 130, 3, false},
        // Coasting in first: the engine turns at axle rpm × 7 × 3.7; below 400 rpm it is let go.
        {"coasting slowly in first drops to neutral", 2, 0, 1, 15, 1, true},  // 388 rpm
        {"coasting a little faster stays in first", 2, 0, 1, 16, 2, false},   // 414 rpm
        {"throttle at a crawl keeps first", 2, 1, 1, 15, 2, false},
    };
    // A new car for each row keeps a shift or lockout from carrying over into the next.
    for (const GearCase& c : cases) {
        CarController car;
        car.axleInfos.resize(1);
        car.axleInfos[0].leftWheel.collider = &wheel;
        car.axleInfos[0].axleRpm = c.axleRpm;
        car.motorAxleCount = 1;
        car.transmission.gear = c.gear;
        car.inputs.direction = c.direction;
        car.velocity = c.velocity;
        car.speed = std::fabs(c.velocity);
        car.transmission.Main(car);
        EXPECT_EQ(car.transmission.gear, c.expectedGear) << c.what;
        EXPECT_EQ(car.transmission.isShifting, c.shifting) << c.what;
    }
}

TEST(Transmission, AShiftCutsWheelTorqueForItsDurationAndLocksOutTheNext) {
    World world;
    WheelCollider wheel;
    CarController car;
    car.motorAxleCount = 1;
    car.axleInfos.resize(1);
    car.axleInfos[0].leftWheel.collider = &wheel;
    car.axleInfos[0].axleRpm = 50;
    car.transmission.gear = 2;
    car.transmission.fromEngineTorque = 300;
    car.inputs.direction = 1;
    car.velocity = car.speed = 3;  // between the shift points of first gear: no new attempt
    car.transmission.isShifting = true;
    int cut = 0;
    // The cap of 30 calls ends the loop even if the shift never finishes. Either 20 or 21 calls
    // without torque pass, because adding up 0.02 in floating point can reach 0.4 one step late.
    for (int i = 0; i < 30 && car.transmission.isShifting; ++i) {
        car.transmission.Main(car);
        if (car.transmission.toWheelTorque == 0) ++cut;
    }
    EXPECT_GE(cut, 20);  // 0.4 s of 0.02 s steps
    EXPECT_LE(cut, 21);
    // With the shift over, the next call delivers 300 × 3.7 × 7 = 7770 again. The lockout outlasts
    // the shift: it is still set here and must be gone 20 calls later.
    car.transmission.Main(car);
    EXPECT_FLOAT_EQ(car.transmission.toWheelTorque, 300 * 3.7f * 7);
    EXPECT_TRUE(car.transmission.isDisabled);
    for (int i = 0; i < 20; ++i) car.transmission.Main(car);
    EXPECT_FALSE(car.transmission.isDisabled);
}

TEST(Lighting, RearLightsBrightenInReverseAndWhileBraking) {
    World world;
    GameObject& g = world.create("Lamps");
    Light& l = g.addComponent<Light>(LightType::Point);
    Light& r = g.addComponent<Light>(LightType::Point);
    CarController car;
    car.lights.rearLeft = &l;
    car.lights.rearRight = &r;
    struct {
        int gear;
        bool brake;
        float intensity;
    } table[] = {{2, false, 4}, {0, false, 8}, {3, true, 8}, {1, false, 4}};
    // Reverse or the brake alone is enough to double the intensity from 4 to 8; neutral, gear 1,
    // stays at 4.
    for (auto& row : table) {
        car.transmission.gear = row.gear;
        car.brake = row.brake;
        car.lights.Main(car);
        EXPECT_EQ(l.intensity, row.intensity);
        EXPECT_EQ(r.intensity, row.intensity);
    }
}

TEST(SoundAndSmoke, FollowTheEngineSpeed) {
    World world;
    GameObject& g = world.create("Truck");
    AudioSource& audio = g.addComponent<AudioSource>();
    ParticleEmitter& exhaust = g.addComponent<ParticleEmitter>();
    CarController& car = g.addComponent<CarController>();
    car.smoke.exhaust = &exhaust;
    car.engine.currentRpm = 4200;
    car.inputs.yAxis = 1;
    audio.pitch = 1;
    // The pitch starts at 1 and is checked only after 200 updates. The tolerance of 0.12 leaves
    // room for the ±0.1 band around 3.0.
    for (int i = 0; i < 200; ++i) car.sound.Main(car);
    // (4200 - 700) / 4200 × 2.4 + 1 ± 0.1
    EXPECT_NEAR(audio.pitch, 3.0f, 0.12f);
    EXPECT_NEAR(audio.volume, 0.3f + 0.1f + 3500.0f / 4200 * 0.15f, 1e-5f);
    car.smoke.Main(car);
    EXPECT_FLOAT_EQ(exhaust.startSpeed, 5);
    EXPECT_FLOAT_EQ(exhaust.emissionRate, 40);
    // Red comes to about 0.267, and alpha is its complement, about 0.733, so darker smoke is also
    // denser.
    EXPECT_NEAR(exhaust.startColor.r, 0.6f - 1.0f / 3, 1e-6f);
    EXPECT_NEAR(exhaust.startColor.a, 1 - (0.6f - 1.0f / 3), 1e-6f);
}
