// One physics step of a pickup on a 257 × 257 terrain among 50 trigger volumes, against the bare
// Bullet world of the same shapes (same terrain, triggers, filters and chassis compound, with
// Bullet's raycast vehicle for the wheels) stepped in the same run. Both trucks drive the same
// steady circle (about 10.5 m/s, 10 m radius) inside a ring of triggers.
//
//   physics_step/baseline  BareBulletWorld::step
//   physics_step/engine    one fixed step: the drive controller, then PhysicsWorld::fixedStep (sync,
//                          our wheels, Bullet, write-back, events)
//   physics_step/engine_one_substep  the same with one tyre sub-step (the controller asks twenty)
//   physics_step/engine_through_triggers  the engine with the triggers across the truck's circle
//   physics_step/frame     a whole engine frame of one fixed step (drive controller included)
//   static_props/baseline  the engine step of physics_step/engine
//   static_props/800       the same with 800 static props (boxes, no body) standing about the
//                          terrain away from the truck's circle, as roadside props stand in a level
//                          (under one object, as a level keeps them)

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "behaviours/car_controller.h"
#include "behaviours/player_truck.h"
#include "platform/core/world.h"
#include "platform/physics/bare_bullet_world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace {

constexpr int kResolution = 257;
constexpr float kCell = 2.0f;
constexpr float kTerrainHeight = 12.0f;

struct TruckScene {
    hr::World world;
    std::shared_ptr<hr::TerrainData> terrain;
    PlayerTruck truck;
    int enters = 0;

    struct Counter : hr::Component {
        int* count = nullptr;
        void onTriggerEnter(hr::Collider&) override { ++*count; }
    };

    /// Where the 50 triggers stand: on a ring of 40 m round the truck's circle (it passes none, so
    /// both worlds do the same contact work), or in a grid it drives through.
    enum class Zones { Around, Across };

    explicit TruckScene(Zones zones = Zones::Around, int props = 0) {
        const float size = kCell * float(kResolution - 1);
        terrain = std::make_shared<hr::TerrainData>(kResolution, hr::Vec3{size, kTerrainHeight, size});
        for (int z = 0; z < kResolution; ++z)
            for (int x = 0; x < kResolution; ++x)
                terrain->setHeight(x, z, 0.5f + 0.04f * std::sin(float(x) * 0.15f) * std::cos(float(z) * 0.11f));
        world.build([&](hr::World& w) {
            hr::GameObject& t = w.create("Terrain");
            t.transform().setPosition({-size * 0.5f, -kTerrainHeight * 0.5f, -size * 0.5f});
            t.addComponent<hr::TerrainCollider>(terrain);
            for (int i = 0; i < 50; ++i) {
                hr::GameObject& g = w.create("Zone" + std::to_string(i));
                float x = -27 + 6.0f * float(i % 10), z = -12 + 6.0f * float(i / 10);
                if (zones == Zones::Around) {
                    const float a = 2 * hr::kPi * float(i) / 50;
                    x = 10 + 40 * std::cos(a);
                    z = 40 * std::sin(a);
                }
                g.transform().setPosition({x, groundAt(x, z) + 1.5f, z});
                g.addComponent<hr::BoxCollider>(hr::Vec3{3, 3, 3}).setIsTrigger(true);
                g.addComponent<Counter>().count = &enters;
            }
            hr::GameObject* propsRoot =
                props ? &w.create("Props") : nullptr;  // a level keeps its props under one object
            for (int i = 0; i < props; ++i) {
                // A 40 x 20 grid over the terrain with the middle (the truck's circle) left clear.
                const float x = -230 + 11.5f * float(i % 40), z = -230 + 23.0f * float(i / 40);
                if (std::fabs(x - 10) < 30 && std::fabs(z) < 30) continue;
                hr::GameObject& g = w.create("Prop" + std::to_string(i), *propsRoot);
                g.transform().setPosition({x, groundAt(x, z) + 1.0f, z});
                g.addComponent<hr::BoxCollider>(hr::Vec3{1, 2, 1});
            }
            truck = spawnPlayerTruck(w, {}, {0, groundAt(0, 0) + 0.6f, 0});
        });
        world.input().setAxisOverride("Vertical", 0.4f);
        world.input().setAxisOverride("Horizontal", 0.6f);
        for (int i = 0; i < 600; ++i) world.frame(0.02);  // into its steady circle, fifth gear, ~10.5 m/s
    }
    float speed() const { return truck.rig.body->velocity().length(); }
    /// One fixed step as the frame runs it: the drive controller, then physics.
    void fixedStep(int substeps = 0) {
        truck.controller->onFixedUpdate();
        if (substeps > 0)
            for (hr::WheelCollider* w : truck.rig.wheels) w->configureVehicleSubsteps(5, substeps, substeps);
        world.system<hr::PhysicsWorld>().fixedStep(world);
    }
    float groundAt(float x, float z) const {
        const float half = kCell * float(kResolution - 1) * 0.5f;
        return terrain->interpolatedHeight(x + half, z + half) - kTerrainHeight * 0.5f;
    }
};

void BM_Bare(benchmark::State& state) {
    TruckScene scene;
    hr::BareBulletWorld bare(scene.world.system<hr::PhysicsWorld>());
    bare.drive(1370, 14.5f);  // about the speed (10.5 m/s) and circle of our truck
    for (int i = 0; i < 600; ++i) bare.step(0.02f);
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
    for (auto _ : state) {
        scene.fixedStep();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = scene.world.system<hr::PhysicsWorld>().collisionObjectCount();
    state.counters["speed_mps"] = scene.speed();
    state.counters["enters"] = scene.enters;
}
BENCHMARK(BM_Engine)->Name("physics_step/engine")->Unit(benchmark::kMicrosecond);

// The same with one tyre sub-step instead of the drive controller's twenty: what sub-stepping costs.
void BM_EngineOneSubstep(benchmark::State& state) {
    TruckScene scene;
    for (auto _ : state) {
        scene.fixedStep(1);
        benchmark::ClobberMemory();
    }
    state.counters["speed_mps"] = scene.speed();
}
BENCHMARK(BM_EngineOneSubstep)->Name("physics_step/engine_one_substep")->Unit(benchmark::kMicrosecond);

// Through the triggers: the contacts and the enter, stay and exit events of driving through them
// (the bare world's vehicle takes another line, so this one is not a like-for-like ratio).
void BM_EngineAcross(benchmark::State& state) {
    TruckScene scene(TruckScene::Zones::Across);
    for (auto _ : state) {
        scene.fixedStep();
        benchmark::ClobberMemory();
    }
    state.counters["speed_mps"] = scene.speed();
    state.counters["enters"] = scene.enters;
}
BENCHMARK(BM_EngineAcross)->Name("physics_step/engine_through_triggers")->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    TruckScene scene;
    for (auto _ : state) {
        scene.world.frame(0.02);
        benchmark::ClobberMemory();
    }
    state.counters["speed_mps"] = scene.speed();
    state.counters["enters"] = scene.enters;
}
BENCHMARK(BM_Frame)->Name("physics_step/frame")->Unit(benchmark::kMicrosecond);

void BM_StaticProps(benchmark::State& state) {
    TruckScene scene(TruckScene::Zones::Around, int(state.range(0)));
    for (auto _ : state) {
        scene.fixedStep();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = scene.world.system<hr::PhysicsWorld>().collisionObjectCount();
    state.counters["speed_mps"] = scene.speed();
}
BENCHMARK(BM_StaticProps)->Arg(0)->Name("static_props/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticProps)->Arg(800)->Name("static_props/800")->Unit(benchmark::kMicrosecond);

}  // namespace
