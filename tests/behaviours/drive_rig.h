#pragma once
// A two-axle vehicle for drive-model tests: a 1200 kg box on four physics wheels with a
// CarController (front axle steers, both driven). `airborne` floats it without gravity high above
// the ground, so tests can set its velocity and wheel spin freely.

#include <string>

#include "behaviours/car_controller.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/wheel_collider.h"

namespace test {

struct DriveRig {
    PhysicsScene s;
    hr::GameObject* car = nullptr;
    CarController* cc = nullptr;
    hr::Rigidbody* rb = nullptr;
    hr::WheelCollider* wheels[4] = {};  // FL, FR, RL, RR

    explicit DriveRig(bool airborne) {
        s.ground();
        s.world.build([&](hr::World& w) {
            car = &w.create("Car");
            car->transform().setPosition({0, airborne ? 50.0f : 0.8f, 0});
            rb = &car->addComponent<hr::Rigidbody>();
            rb->setMass(1200);
            rb->setCenterOfMass({0, -0.2f, 0});
            rb->setUseGravity(!airborne);
            w.create("Hull", *car).addComponent<hr::BoxCollider>(hr::Vec3{1.6f, 0.5f, 3.6f});
            const hr::Vec3 mounts[4] = {
                {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
            for (int i = 0; i < 4; ++i) {
                hr::GameObject& g = w.create("Wheel" + std::to_string(i), *car);
                g.transform().setLocalPosition(mounts[i]);
                wheels[i] = &g.addComponent<hr::WheelCollider>();
                wheels[i]->radius = 0.35f;
            }
            cc = &car->addComponent<CarController>();
            cc->axleInfos.resize(2);
            for (int a = 0; a < 2; ++a) {
                cc->axleInfos[size_t(a)].leftWheel.collider = wheels[2 * a];
                cc->axleInfos[size_t(a)].rightWheel.collider = wheels[2 * a + 1];
            }
            cc->axleInfos[0].steering = true;
            cc->axleInfos[0].steerCoeff = 1;
        });
    }
    hr::Input& input() { return s.world.input(); }
    /// One frame of exactly one fixed step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) s.world.frame(0.02);
    }
};

}  // namespace test
