#pragma once
// The tow mode's screens before a level: the start screen (scene "TowStart", reached from the TOW
// card of the cargo menu's mode choice) and the tow menu (scene "main"), wired as an editor would.

namespace hr {
class World;
}

namespace content {
void buildTowStartScene(hr::World& world);
void buildTowMenuScene(hr::World& world);
}  // namespace content
