#include "content/menu/menu_scene.h"

#include "content/kit/trucks.h"
#include "content/menu/garage_stage.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_widgets.h"
#include "menu/arena_main_menu.h"
#include "menu/covered_panel.h"
#include "menu/save_warning.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

namespace content {

void buildMenuScene(hr::World& world) {
    using namespace content::menu;
    const GarageStage stage = buildGarageStage(world, garageTrucks());

    ArenaMainMenu& m = world.create("ArenaMainMenu").addComponent<ArenaMainMenu>();
    hr::GameObject& voice = world.create("Sound_Source");
    m.Sound_Source = &voice.addComponent<hr::AudioSource>();
    m.Click_Sound = hr::sounds::click();
    // Background music, under the master volume ("Sound") like every sound.
    auto& music = world.create("Music").addComponent<hr::AudioSource>(hr::sounds::music());
    music.loop = true;
    music.volume = 0.3f;
    music.playOnAwake = true;

    for (const content::TruckEntry& t : garageTrucks()) {
        if (t.slot == 1) m.Vehicle2_Price = t.price;
        if (t.slot == 2) m.Vehicle3_Price = t.price;
        if (t.slot == 3) m.Vehicle4_Price = t.price;
        if (t.slot == 4) m.Vehicle5_Price = t.price;
    }

    // Layered bottom to top: the profile opens over the main panel, the promotion window over
    // both, the loading overlay over all.
    hr::GameObject& canvas = hr::ui::canvas(world, "Canvas");
    {
        // The panels keep room for the banners themselves; on narrow screens a banner can cover
        // more than that room, and the safe area takes the rest.
        auto* c = canvas.getComponent<hr::Canvas>();
        c->keepInSafeArea = true;
        c->reservedTop = menu::kBannerSpace;
        c->reservedBottom = menu::kLargeBannerSpace;
    }
    buildMainPanel(canvas, m);
    buildModePanel(canvas, m);
    buildLevelPanel(canvas, m);
    buildGaragePanel(canvas, m, stage);
    buildSettingPanel(canvas, m);
    buildShopPanel(canvas, m);
    buildExitPanel(canvas, m);
    buildMoreAppsPage(canvas, m);
    buildProfilePanel(canvas, m);
    buildPromoWindow(canvas, m);
    buildLoadingPanel(canvas, m);
    m.ModeSelection_Pannel->getComponent<CoveredPanel>()->covers = {m.Garage_Pannel};
    buildSaveWarning(world);
}

}  // namespace content
