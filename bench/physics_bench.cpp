// One physics step of a pickup on a 257 × 257 terrain among 50 trigger volumes, against the bare
// Bullet world of the same shapes (same terrain, triggers, filters and chassis compound, with
// Bullet's raycast vehicle for the wheels) stepped in the same run. The truck drives a slow circle
// that keeps it on the terrain and takes it through some of the triggers.
//
//   physics_step/baseline  BareBulletWorld::step
//   physics_step/engine    PhysicsWorld::fixedStep: sync, our wheels, Bullet, write-back, events
//   physics_step/engine_one_substep  the same with one tyre sub-step (the controller asks twenty)
//   physics_step/frame     a whole engine frame of one fixed step (drive controller included)

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "behaviours/car_controller.h"
#include "behaviours/player_truck.h"
#include "platform/core/world.h"
#include "platform/physics/bare_bullet_world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"

namespace {

constexpr int kResolution = 257;
constexpr float kCell = 2.0f;
constexpr float kHeight = 12.0f;

struct TruckScene {
    hr::World world;
    std::shared_ptr<hr::TerrainData> terrain;
    PlayerTruck truck;
    int enters = 0;

    struct Counter : hr::Component {
        int* count = nullptr;
        void onTriggerEnter(hr::Collider&) override { ++*count; }
    };

    TruckScene() {
        const float size = kCell * float(kResolution - 1);
        terrain = std::make_shared<hr::TerrainData>(kResolution, hr::Vec3{size, kHeight, size});
        for (int z = 0; z < kResolution; ++z)
            for (int x = 0; x < kResolution; ++x)
                terrain->setHeight(x, z, 0.5f + 0.04f * std::sin(float(x) * 0.15f) * std::cos(float(z) * 0.11f));
        world.build([&](hr::World& w) {
            hr::GameObject& t = w.create("Terrain");
            t.transform().setPosition({-size * 0.5f, -kHeight * 0.5f, -size * 0.5f});
            t.addComponent<hr::TerrainCollider>(terrain);
            for (int i = 0; i < 50; ++i) {
                hr::GameObject& g = w.create("Zone" + std::to_string(i));
                float x = -27 + 6.0f * float(i % 10), z = -12 + 6.0f * float(i / 10);
                g.transform().setPosition({x, groundAt(x, z) + 1.5f, z});
                g.addComponent<hr::BoxCollider>(hr::Vec3{3, 3, 3}).setIsTrigger(true);
                g.addComponent<Counter>().count = &enters;
            }
            truck = spawnPlayerTruck(w, {}, {0, groundAt(0, 0) + 0.6f, 0});
        });
        world.input().setAxisOverride("Vertical", 0.4f);
        world.input().setAxisOverride("Horizontal", 0.6f);
        for (int i = 0; i < 100; ++i) world.frame(0.02);
    }
    float groundAt(float x, float z) const {
        const float half = kCell * float(kResolution - 1) * 0.5f;
        return terrain->interpolatedHeight(x + half, z + half) - kHeight * 0.5f;
    }
};

void BM_Bare(benchmark::State& state) {
    TruckScene scene;
    hr::BareBulletWorld bare(scene.world.system<hr::PhysicsWorld>());
    bare.drive(590, 19);  // about the speed and circle of our truck under the same inputs
    for (int i = 0; i < 100; ++i) bare.step(0.02f);
    for (auto _ : state) {
        bare.step(0.02f);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = bare.collisionObjectCount();
    state.counters["speed_mps"] = bare.firstBodySpeed();
}
BENCHMARK(BM_Bare)->Name("physics_step/baseline")->Unit(benchmark::kMicrosecond);

void BM_Engine(benchmark::State& state) {
    TruckScene scene;
    hr::PhysicsWorld& physics = scene.world.system<hr::PhysicsWorld>();
    for (auto _ : state) {
        physics.fixedStep(scene.world);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = physics.collisionObjectCount();
    state.counters["speed_mps"] = scene.truck.controller->speed;
    state.counters["enters"] = scene.enters;
}
BENCHMARK(BM_Engine)->Name("physics_step/engine")->Unit(benchmark::kMicrosecond);

// The same with one tyre sub-step instead of the drive controller's twenty: what sub-stepping costs.
void BM_EngineOneSubstep(benchmark::State& state) {
    TruckScene scene;
    scene.truck.controller->setEnabled(false);  // it would ask for twenty again
    for (hr::WheelCollider* w : scene.truck.rig.wheels) w->configureVehicleSubsteps(5, 1, 1);
    hr::PhysicsWorld& physics = scene.world.system<hr::PhysicsWorld>();
    for (auto _ : state) {
        physics.fixedStep(scene.world);
        benchmark::ClobberMemory();
    }
    state.counters["speed_mps"] = scene.truck.controller->speed;
}
BENCHMARK(BM_EngineOneSubstep)->Name("physics_step/engine_one_substep")->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    TruckScene scene;
    for (auto _ : state) {
        scene.world.frame(0.02);
        benchmark::ClobberMemory();
    }
    state.counters["speed_mps"] = scene.truck.controller->speed;
    state.counters["enters"] = scene.enters;
}
BENCHMARK(BM_Frame)->Name("physics_step/frame")->Unit(benchmark::kMicrosecond);

}  // namespace
