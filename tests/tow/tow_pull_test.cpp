// Pulling a car is felt but plays: the tow vehicle with a car on its lift reaches 30 km/h clearly
// later than without it, yet within 6 s, and turns a wider circle, yet at most half as wide again;
// the car follows it on its own wheels.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/tow/tow_car.h"
#include "content/tow/tow_vehicles.h"
#include "platform/physics/hitch_joint.h"
#include "platform/vehicles/truck_fixture.h"
#include "tow/tow_hook_up.h"
#include "tow/turning_circle.h"

namespace {

struct TowDrive : test::TruckDrive {
    hr::GameObject* car = nullptr;
    TowDrive(int vehicle, bool withCar)
        : test::TruckDrive(true, content::towSettingsFor(content::towVehicles().at(size_t(vehicle))), {0, 0.6f, 0}) {
        if (!withCar) return;
        const content::TowCarShape shape;
        const float rear = -(content::towVehicles()[size_t(vehicle)].truck.wheelbase * 0.5f + 0.85f);
        const float carZ = rear - content::kLiftArmLength - shape.front();
        s.world.build([&](hr::World& w) {
            car = &content::buildTowCar(w, "Car", hr::Color::white(), {0, shape.wheelRadius + 0.02f, carZ}, {}, shape);
        });
        run(1.0);  // both settle on their wheels
        hitchCar(*car, *truck.rig.root, {0, 0.1f, shape.front()}, {0, 0, shape.rearAxle()}, 5);
    }
    /// Seconds of full throttle from rest to `kmh`.
    double timeTo(float kmh) {
        throttle(1);
        double t = 0;
        while (this->kmh() < kmh && t < 60) {
            run(0.02);
            t += 0.02;
        }
        return t;
    }
    /// Diameter (m) of the circle driven at full right lock, holding about 15 km/h.
    float turningCircle() {
        steer(1);
        return test::turningCircle([this](float v) { throttle(v); }, [this] { return kmh(); },
                                   [this] { return body().position(); }, [this](double dt) { run(dt); });
    }
};

class TowPull : public ::testing::TestWithParam<int> {};

TEST_P(TowPull, TheCarInTowSlowsTheVehicleFromRestToThirtyByAFifthOrMore) {
    const int vehicle = GetParam();
    // One at a time: the on-screen controls drive the most recently built vehicle.
    double without = 0;
    {
        TowDrive alone(vehicle, false);
        alone.run(1.0);
        without = alone.timeTo(30);
    }
    TowDrive towing(vehicle, true);
    const double with = towing.timeTo(30);
    std::printf("%s 0-30 km/h: %.2f s alone, %.2f s with the car in tow (x%.2f)\n",
                content::towVehicles()[size_t(vehicle)].truck.name.c_str(), without, with, with / without);
    EXPECT_LT(without, 20);
    EXPECT_GE(with, 1.2 * without);
    EXPECT_LE(with, 6.0) << "heavy, but it plays";
    ASSERT_NE(towing.car->getComponent<hr::HitchJoint>(), nullptr);
    EXPECT_TRUE(towing.car->getComponent<hr::HitchJoint>()->engaged());
    // The car rolls behind on its rear wheels, its nose on the lift: neither dragged nor left behind.
    const hr::Vec3 gap = towing.body().position() - towing.car->transform().position();
    const float hitched = content::towVehicles()[size_t(vehicle)].truck.wheelbase * 0.5f + 0.85f +
                          content::kLiftArmLength + content::TowCarShape{}.front();
    EXPECT_NEAR(gap.length(), hitched, 0.5f);
}

TEST_P(TowPull, WithTheCarInTowTheTurningCircleIsAtMostHalfAsWideAgain) {
    const int vehicle = GetParam();
    float without = 0;
    {
        TowDrive alone(vehicle, false);
        alone.run(1.0);
        without = alone.turningCircle();
    }
    TowDrive towing(vehicle, true);
    const float with = towing.turningCircle();
    std::printf("%s turning circle at 15 km/h: %.1f m alone, %.1f m with the car in tow (x%.2f)\n",
                content::towVehicles()[size_t(vehicle)].truck.name.c_str(), without, with, with / without);
    EXPECT_GT(without, 5.0f);
    EXPECT_LE(with, 1.5f * without);
    EXPECT_TRUE(towing.car->getComponent<hr::HitchJoint>()->engaged());
}

INSTANTIATE_TEST_SUITE_P(BothTowVehicles, TowPull, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? "First" : "Second";
                         });

}  // namespace
