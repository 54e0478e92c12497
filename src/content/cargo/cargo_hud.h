#pragma once
// The cargo level's screen: countdown, checkpoint counter, unloading bar, pause and camera buttons,
// the instruction panel, the pause and settings panels, the result panels and the ad overlays,
// bound to the pause menu's operations. Objects are named as the playtest scripts find them.

namespace hr {
class GameObject;
class Slider;
class Text;
class World;
}  // namespace hr

class ArenaGamePlay;
class ArenaPauseGame;

namespace content {

struct CargoHud {
    hr::Text* TimerText = nullptr;
    hr::Text* CheckText = nullptr;
    hr::Text* InsText = nullptr;
    hr::Slider* SliderGame = nullptr;
    hr::GameObject* InstructionPanel = nullptr;
    hr::GameObject* LevelCompletePanel = nullptr;
    hr::GameObject* LevelFailPanel = nullptr;
    hr::GameObject* NextBtn = nullptr;
    hr::GameObject* AdLoad = nullptr;
};

/// Builds the level's canvas; fills `pause`'s fields and binds every button to its operations.
CargoHud buildCargoHud(hr::World& world, ArenaPauseGame& pause);

/// Sets a level controller's references to the HUD, as the editor would.
void wireToHud(ArenaGamePlay& game, const CargoHud& hud);

}  // namespace content
