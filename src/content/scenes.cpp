#include "content/scenes.h"

#include "platform/core/world.h"
#include "platform/script/script_runner.h"

namespace content {

void registerScenes(hr::World& world) {
    // Scene 0 is where the game starts. Until the game's own scenes are built, it is an empty world.
    world.registerScene(0, "Loading", [](hr::World&) {});
}

}  // namespace content

namespace content {

void registerScriptCommands(hr::ScriptRunner& /*runner*/) {}

}  // namespace content
