#include "content/cargo/cargo_trucks.h"

#include <cmath>

#include "behaviours/player_truck.h"
#include "cargo/arena_game_play.h"
#include "content/kit/truck_drive.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace content {
namespace {

using hr::Vec3;

constexpr float kCargoMass = 120;  // kg of a load on the bed

}  // namespace

hr::GameObject& buildCargoTruck(hr::World& world, const TruckEntry& sheet, const CargoLevels& levels,
                                const CargoWorld& cw, const CargoHud& hud, int layout) {
    std::string name = "Car_" + std::to_string(sheet.slot);
    // Built where the level will start, so nothing happens to it before the set-up places it.
    hr::Transform& spawn = cw.PlayerStartingPoint[size_t(layout)]->transform();
    PlayerTruck truck = spawnPlayerTruck(world, driveSettings(sheet), spawn.position(), spawn.rotation(), name);
    hr::GameObject& root = *truck.rig.root;
    markPlayerBody(root);

    hr::GameObject& arrow = world.create("Arrow", root);
    arrow.transform().setLocalPosition({0, 2.5f, 0.6f});
    buildArrow(arrow);

    auto& source = root.addComponent<hr::AudioSource>();
    source.volume = 0.8f;

    auto& game = root.addComponent<ArenaGamePlay>();
    wireToHud(game, hud);
    game.Arrow = &arrow;
    game.CpSound = hr::sounds::checkpoint();
    game.Source = &source;
    for (hr::GameObject* o : cw.Level) game.Level.push_back(o);
    for (hr::GameObject* o : cw.CargoLevel) game.CargoLevel.push_back(o);
    for (hr::GameObject* o : cw.PlayerStartingPoint) game.PlayerStartingPoint.push_back(o);
    game.SetLevelTime = cw.SetLevelTime;

    // The loads. In a pick-up level the load appears on the bed once the truck stands in the zone,
    // so it is just a look on the truck. In a delivery level it rides loose on the bed from the
    // start and may fall off, so it is a body of its own, placed on the bed at the layout's start.
    const Vec3 bed = truck.rig.bedFloorCenter;
    const hr::Vec2 footprint{truck.rig.bedSize.x - 0.2f, truck.rig.bedSize.z - 0.3f};
    hr::GameObject& loose = world.create(name + " Loads");
    for (const CargoLayout& l : levels.layouts) {
        std::string cargoName = "Cargo_" + std::to_string(l.index);
        if (l.pickup) {
            hr::GameObject& c = world.create(cargoName, root);
            c.transform().setLocalPosition(bed);
            buildCargoLook(c, l.cargo, footprint);
            c.setActive(false);
            game.Cargo.push_back(&c);
            continue;
        }
        hr::GameObject& c = world.create(cargoName, loose);
        c.setTag("droping");
        Vec3 look = buildCargoLook(c, l.cargo, footprint);
        hr::Transform& start = cw.PlayerStartingPoint[size_t(l.index)]->transform();
        // The truck settles from kCargoStartLift to its wheel radius; the load comes down with it.
        Vec3 onBed = bed + Vec3{0, 0.04f - (kCargoStartLift - sheet.wheelRadius), 0};
        c.transform().setPosition(start.transformPoint(onBed));
        c.transform().setRotation(start.rotation());
        auto& body = c.addComponent<hr::Rigidbody>();
        body.setMass(kCargoMass);
        body.setAngularDrag(0.5f);
        auto& box = c.addComponent<hr::BoxCollider>(look, Vec3{0, look.y / 2, 0});
        box.setMaterial(hr::PhysicMaterial::make("Cargo", 0.9f));
        c.setActive(false);
        game.Cargo.push_back(&c);
    }
    root.setActive(false);
    return root;
}

}  // namespace content
