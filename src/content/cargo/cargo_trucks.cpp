#include "content/cargo/cargo_trucks.h"

#include <cmath>

#include "behaviours/player_truck.h"
#include "content/kit/truck_drive.h"
#include "cargo/arena_game_play.h"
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

constexpr float kCargoMass = 120;    // kg of a load on the bed

}  // namespace

hr::TruckSettings truckSettingsFor(const GarageTruck& sheet) { return driveSettings(sheet); }

namespace {

// A 3D arrow floating over the cab, pointing along +Z: an arrow outline (a head on a long shaft,
// so the tip is the one far corner) extruded into a thick plate. `face` is the top alone; without it
// the rim and the bottom, so the two can take different colours.
std::shared_ptr<hr::Mesh> arrowMesh(bool face, float half) {
    const hr::Vec2 outline[] = {{0, 1.25f}, {0.72f, 0.25f}, {0.24f, 0.25f}, {0.24f, -0.95f},
                                {-0.24f, -0.95f}, {-0.24f, 0.25f}, {-0.72f, 0.25f}};
    const int n = 7;
    auto m = std::make_shared<hr::Mesh>();
    auto vert = [&](hr::Vec2 p, float y, Vec3 normal) {
        m->positions.push_back({p.x, y, p.y});
        m->normals.push_back(normal);
        m->uvs.push_back({p.x, p.y});
        return uint32_t(m->positions.size() - 1);
    };
    // Top and bottom faces as fans around the tip-side centre (the outline is star-shaped from it).
    const hr::Vec2 centre{0, 0.15f};
    for (int f = 0; f < 2; ++f) {
        if ((f == 0) != face) continue;
        float y = f == 0 ? half : -half;
        Vec3 normal = f == 0 ? Vec3::up() : Vec3::down();
        uint32_t c = vert(centre, y, normal);
        uint32_t first = uint32_t(m->positions.size());
        for (int k = 0; k < n; ++k) vert(outline[k], y, normal);
        for (int k = 0; k < n; ++k) {
            uint32_t a = first + uint32_t(k), b = first + uint32_t((k + 1) % n);
            // The outline runs clockwise seen from above: that order faces up.
            if (f == 0) m->indices.insert(m->indices.end(), {c, a, b});
            else m->indices.insert(m->indices.end(), {c, b, a});
        }
    }
    if (face) return m;
    // The rim.
    for (int k = 0; k < n; ++k) {
        hr::Vec2 p = outline[k], q = outline[(k + 1) % n], e = q - p;
        Vec3 normal = Vec3{-e.y, 0, e.x}.normalized();  // outwards for a clockwise outline
        uint32_t a = vert(p, half, normal), b = vert(q, half, normal), c = vert(q, -half, normal), d = vert(p, -half, normal);
        m->indices.insert(m->indices.end(), {a, c, b, a, d, c});
    }
    return m;
}

}  // namespace

void buildArrow(hr::GameObject& arrow) {
    // A bright face on a dark, lit plate with a black outline behind it: depth from the shading of
    // the rim, contrast on grass, sand and snow and in the dusk.
    auto face = hr::Material::create(hr::Color::hex(0x3cff5a));
    face->unlit = true;
    auto rim = hr::Material::create(hr::Color::hex(0x22b845));
    auto outline = hr::Material::create(hr::Color::hex(0x06140a));
    outline->unlit = true;
    hr::GameObject& o = arrow.world().create("Shape", arrow);
    // Nose up towards the chase camera behind, so it never shows edge-on.
    o.transform().setLocalRotation(hr::Quat::euler(-50, 0, 0));
    o.transform().setLocalScale({1.3f, 1.3f, 1.3f});
    o.addComponent<hr::MeshRenderer>(arrowMesh(false, 0.2f), rim);
    hr::GameObject& top = arrow.world().create("Face", o);
    top.addComponent<hr::MeshRenderer>(arrowMesh(true, 0.201f), face);
    hr::GameObject& edge = arrow.world().create("Outline", o);
    edge.transform().setLocalPosition({0, -0.02f, -0.05f});
    edge.transform().setLocalScale({1.16f, 1.0f, 1.1f});
    edge.addComponent<hr::MeshRenderer>(arrowMesh(false, 0.17f), outline);
}

hr::GameObject& buildCargoTruck(hr::World& world, const GarageTruck& sheet, const CargoLevels& levels,
                                const CargoWorld& cw, const CargoHud& hud, int layout) {
    std::string name = "Car_" + std::to_string(sheet.slot);
    // Built where the level will start, so nothing happens to it before the set-up places it.
    hr::Transform& spawn = cw.PlayerStartingPoint[size_t(layout)]->transform();
    PlayerTruck truck = spawnPlayerTruck(world, truckSettingsFor(sheet), spawn.position(), spawn.rotation(), name);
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
