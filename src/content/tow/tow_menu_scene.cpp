#include "content/kit/widgets.h"
#include "content/tow/tow_menu_panels.h"
#include "content/tow/tow_menu_scenes.h"
#include "content/tow/tow_menu_stage.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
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

    // The panels keep room for the corner banners at the top and for the large one in the
    // bottom-right corner (the level list and the vehicle panel bring it up); where a banner covers
    // more than that room (narrow screens), the safe area takes the rest.
    hr::GameObject& canvas = hr::ui::canvas(world, "Canvas");
    {
        auto* c = canvas.getComponent<hr::Canvas>();
        c->keepInSafeArea = true;
        c->reservedTop = menu::kBannerSpace;
        c->reservedBottom = menu::kLargeBannerSpace;
    }
    buildTowMainPanel(canvas, m);
    buildTowMissionPanel(canvas, m);
    buildTowLevelPanel(canvas, m);
    buildTowVehiclePanel(canvas, m);
    buildTowLoadingPanel(canvas, m);
}

}  // namespace content
