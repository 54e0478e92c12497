#pragma once
// A default pickup with its drive controller on a test ground, driven through the input axes as the
// player (or the autopilot) would.

#include <optional>

#include "behaviours/car_controller.h"
#include "behaviours/player_truck.h"
#include "platform/physics/physics_fixture.h"

namespace test {

struct TruckDrive {
    PhysicsScene s;
    PlayerTruck truck;

    explicit TruckDrive(bool flatGround = true, hr::TruckSettings settings = {}, hr::Vec3 at = {0, 0.4f, 0},
                        hr::Quat facing = hr::Quat::identity()) {
        if (flatGround) s.ground(0, 2000);
        s.world.build([&](hr::World& w) { truck = spawnPlayerTruck(w, settings, at, facing); });
    }
    CarController& car() { return *truck.controller; }
    hr::Transform& body() { return truck.rig.root->transform(); }
    float kmh() const { return truck.controller->speed * 3.6f; }
    void throttle(float v) { s.world.input().setAxisOverride("Vertical", v); }
    void steer(float v) { s.world.input().setAxisOverride("Horizontal", v); }
    void brake(bool on) {
        if (on)
            s.world.input().pressKey(hr::Key::Space);
        else
            s.world.input().releaseKey(hr::Key::Space);
    }
    void run(double seconds) { s.run(seconds); }
};

}  // namespace test
