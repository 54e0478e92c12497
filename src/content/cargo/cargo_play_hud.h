#pragma once
// What the cargo level's screen shows beside its countdown, counter and panels: speed and distance
// to the next target, a HUD arrow that reads from every camera, RESET with its penalty, the result
// panels' story (what was done, coins won, time left, why a level failed), the settings panel's
// auto-pause switch, and the level's keys (Escape, R, H, losing focus). Built onto the HUD that
// buildCargoHud made; the tow level's screen can use the same pieces.

#include <string>

namespace hr {
class GameObject;
class World;
}  // namespace hr

class ArenaGamePlay;
class ArenaPauseGame;

namespace content {

struct CargoHud;

/// Adds the pieces above to the level's canvas `canvas`, bound to `pause`.
void addCargoPlayHud(hr::World& world, hr::GameObject& canvas, CargoHud& hud, ArenaPauseGame& pause);

}  // namespace content
