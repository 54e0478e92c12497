#pragma once
// What the tow level's screen shows beside its countdown, counter and panels, as the cargo level
// does: the HUD laid out in the safe area around the banners, speed and distance with the HUD arrow,
// RESET with its penalty, the result panels' story (the tow mission done and the time left, or why
// it failed) and the level's keys (Escape, R, H, losing focus). Built onto buildTowHud's canvas.

#include <string>

namespace hr {
class World;
}

class GamePlay;
class TowLevelMenu;

namespace content {

/// Adds the pieces above to the tow level's screen, bound to `game` and `menu`.
void addTowPlayHud(hr::World& world, GamePlay& game, TowLevelMenu& menu);

}  // namespace content
