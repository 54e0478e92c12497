#pragma once
// The tow mode's screens before a level: the start screen (scene "TowStart", reached from the TOW
// card of the cargo menu's mode choice) and the tow menu (scene "main"), wired as an editor would.

namespace hr {
class World;
}

namespace content {
/// Name of the tow start screen's scene.
inline constexpr const char* kTowStartScene = "TowStart";
/// Name of the tow menu's scene.
inline constexpr const char* kTowMenuScene = "main";

void buildTowStartScene(hr::World& world);
void buildTowMenuScene(hr::World& world);
}  // namespace content
