/*
 * Assembles the tow menu scene in dependency order: the yard first, since the menu borrows its two
 * vehicle displays, then the menu component, then the canvas whose panel builders receive that
 * menu.
 */
#include "content/tow/tow_menu_panels.h"
#include "content/tow/tow_menu_stage.h"
#include "content/tow/tow_menu_scenes.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/world.h"
#include "platform/ui/ui_factory.h"
#include "tow/level_selection.h"

namespace content {

void buildTowMenuScene(hr::World& world) {
    using namespace content::tow;
    const TowMenuStage stage = buildTowMenuStage(world);

    // Wakes once the whole scene is built, with every field set.
    levelSelection& m = world.create("levelSelection").addComponent<levelSelection>();
    m.Tractor1 = stage.tractor1;
    m.Tractor2 = stage.tractor2;
    m.aud = &world.create("aud").addComponent<hr::AudioSource>();
    m.clip = hr::sounds::click();

    // The loading overlay is built last so that it lies above the other four panels.
    hr::GameObject& canvas = hr::ui::canvas(world, "Canvas");
    buildTowMainPanel(canvas, m);
    buildTowMissionPanel(canvas, m);
    buildTowLevelPanel(canvas, m);
    buildTowVehiclePanel(canvas, m);
    buildTowLoadingPanel(canvas, m);
}

}  // namespace content
