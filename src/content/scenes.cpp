#include "content/scenes.h"

#include "platform/core/world.h"

namespace content {

void registerScenes(hr::World& world) {
    // Scene 0 is where the game starts. Until the game's own scenes are built, it is an empty world.
    world.registerScene(0, "Loading", [](hr::World&) {});
}

}  // namespace content
