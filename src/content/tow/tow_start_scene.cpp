/*
 * Puts up the "TOW MISSIONS" loading screen and, in the same world, an object carrying the Loading
 * component that runs beside it.
 */
#include "content/loading_scene.h"
#include "content/tow/tow_menu_scenes.h"
#include "platform/core/world.h"
#include "tow/loading.h"

namespace content {

void buildTowStartScene(hr::World& world) {
    buildLoadingScreen(world,
                       {hr::Color::hex(0x2a1f3d), hr::Color::hex(0xe0884a), hr::Color::hex(0x231a33), "TOW MISSIONS"},
                       2.0f);  // the screen stays up two seconds
    world.create("Loading").addComponent<Loading>();
}

}  // namespace content
