#pragma once
// The tow level's screen, in the cargo level's look: countdown, checkpoint counter, pause, camera
// and steer/tilt buttons, the instruction panel, the pause panel and the completion and failure
// panels, bound to the tow controller and the tow level menu. Objects are named as the playtest
// scripts find them (an object a field refers to after the field, a button after its operation).

namespace hr {
class World;
}

class GamePlay;
class TowLevelMenu;

namespace content {

/// Builds the canvas and sets `game`'s and `menu`'s references to it.
void buildTowHud(hr::World& world, GamePlay& game, TowLevelMenu& menu);

}  // namespace content
