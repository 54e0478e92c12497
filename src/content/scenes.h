#pragma once
// Registers every scene of the game with the world, under its build index and name.

namespace hr {
class World;
class ScriptRunner;
}  // namespace hr

namespace content {
/// Every scene of the build, by build index and name.
void registerScenes(hr::World& world);
/// The playtest commands and queries of every subsystem (UI, vehicles, ads, network ...).
void registerScriptCommands(hr::ScriptRunner& runner);
}  // namespace content
