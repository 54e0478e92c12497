/*
 * Ties the game's scenes and script commands to the engine. registerScenes gives the world a
 * builder for each scene under an id and a name, and registerScriptCommands gathers the commands
 * of the other modules and adds autopilot. A new scene has to be registered here before loadScene
 * can find it.
 */
#include "content/scenes.h"

#include "ads/ads_script_commands.h"
#include "content/cargo/cargo_scene.h"
#include "content/layout_script.h"
#include "content/loading_scene.h"
#include "content/menu/menu_scene.h"
#include "content/showroom/showroom_scene.h"
#include "content/tow/tow_menu_scenes.h"
#include "content/tow/tow_scene.h"
#include "platform/core/world.h"
#include "platform/net/net_script.h"
#include "platform/script/script_runner.h"
#include "platform/ui/ui_script.h"
#include "qa/autopilot.h"
#include "qa/level_script.h"
#include "shell/scene_ids.h"

namespace content {

void registerScenes(hr::World& world) {
    // Marked as a loading screen, as the tow start scene is; the other scenes take the default
    // kind.
    world.registerScene(scenes::kLoading, scenes::kLoadingName, buildLoadingScene, hr::SceneKind::LoadingScreen);
    world.registerScene(scenes::kMenu, scenes::kMenuName, buildMenuScene);
    world.registerScene(scenes::kCargo, scenes::kCargoName, buildCargoScene);
    // The tow mode's screens are loaded by name only.
    world.registerScene(scenes::kTowStart, scenes::kTowStartName, buildTowStartScene,
                        hr::SceneKind::LoadingScreen);  // two seconds, then the tow menu
    world.registerScene(scenes::kTowMenu, scenes::kTowMenuName, buildTowMenuScene);
    world.registerScene(scenes::kTowLevel, scenes::kTowLevelName, buildTowScene);
    world.registerScene(scenes::kShowroom, scenes::kShowroomName, buildShowroomScene);  // from the garage
}

void registerScriptCommands(hr::ScriptRunner& runner) {
    hr::registerUiScript(runner);
    hr::registerNetScript(runner);
    registerAdsScript(runner);
    registerLevelScript(runner);
    registerLayoutScript(runner);
    // autopilot on|off [bot|human|keys]: the pace is how it drives (the quick bot by default).
    runner.addCommand("autopilot", [](hr::ScriptCommand& cmd) {
        // One or two arguments are accepted, and the first must be exactly "on" or "off".
        if (cmd.args.empty() || cmd.args.size() > 2 || (cmd.args[0] != "on" && cmd.args[0] != "off"))
            return cmd.error("autopilot needs on|off [bot|human|keys]");
        // The pace is checked for "off" as well, so "autopilot off fast" is an error and changes
        // nothing, while "autopilot on" alone uses "bot".
        auto pace = AutopilotPace::named(cmd.args.size() == 2 ? cmd.args[1] : "bot");
        if (!pace) return cmd.error("autopilot pace must be bot, human or keys");
        Autopilot::setEnabled(cmd.world, cmd.args[0] == "on", *pace);
    });
}

}  // namespace content
