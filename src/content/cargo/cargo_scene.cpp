/*
 * Assembles the cargo level from data that is loaded once and kept between scene loads. The order
 * follows the dependencies: the world supplies the start points, the pause menu must exist before
 * the HUD binds its buttons, and the trucks come last because they need both the world and the
 * HUD.
 */
#include "content/cargo/cargo_scene.h"

#include "cargo/arena_game_play.h"
#include "cargo/arena_pause_game.h"
#include "cargo/car_active.h"
#include "content/cargo/cargo_briefing.h"
#include "content/cargo/cargo_hud.h"
#include "content/cargo/cargo_trucks.h"
#include "content/cargo/cargo_world.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/vehicles/chase_camera.h"
#include "shell/keys.h"

namespace content {
namespace {

// The layouts, their ground and the trucks are the same on every load: read and shaped once.
struct CargoData {
    CargoLevels levels;
    LevelGround ground;
    std::vector<TruckEntry> trucks;
    // Stays false unless both the layouts and the trucks were loaded; the other fields are filled
    // only when it is true.
    bool ok = false;
};

// The first call does the loading and later calls return the same object. A failure is kept too,
// so it is not retried until the program restarts.
const CargoData& data() {
    static const CargoData d = [] {
        CargoData out;
        auto levels = loadCargoLevels();
        auto trucks = loadTrucks();
        if (!levels || !trucks) return out;
        out.levels = std::move(*levels);
        // The routes come from out.levels, since the local levels has just been moved from.
        out.ground = buildLevelGround(out.levels.terrain, out.levels.routes());
        out.trucks = std::move(*trucks);
        out.ok = true;
        return out;
    }();
    return d;
}

}  // namespace

void buildCargoScene(hr::World& world) {
    const CargoData& d = data();
    // Checked before anything is created, so a failed load adds no objects to the world.
    if (!d.ok) {
        hr::Log::error("the cargo level cannot be built without its data");
        return;
    }
    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<hr::Camera>();
    camera.farClipPlane = 900;
    cam.addComponent<hr::ChaseCamera>();

    CargoWorld cw = buildCargoWorld(world, d.levels, d.ground);
    hr::GameObject& menu = world.create("ArenaPauseGame");
    auto& pause = menu.addComponent<ArenaPauseGame>();
    CargoHud hud = buildCargoHud(world, pause);

    int layout = ArenaGamePlay::layoutForLevel(hr::Settings::getInt(keys::Level));
    // Every layout's briefing is passed, together with the index of the one being played.
    buildBriefing(hud.InstructionPanel->transform().find("Card")->gameObject(), *hud.InstructionPanel,
                  cargoBriefings(d.levels), layout);
    auto& active = world.create("CarActive").addComponent<CarActive>();
    // Every truck is built, not just the chosen one; each comes back inactive and wired to the
    // same HUD, in the order of the truck list.
    for (const TruckEntry& sheet : d.trucks)
        active.Car.push_back(&buildCargoTruck(world, sheet, d.levels, cw, hud, layout));
}

}  // namespace content
