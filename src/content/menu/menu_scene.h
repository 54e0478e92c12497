#pragma once
// Scene 1, the main menu: the showroom with the show trucks, and the menu's panels over it, all
// wired to one ArenaMainMenu as an editor would. Truck names and prices come from
// content/vehicles/trucks.json.

namespace hr {
class World;
}

namespace content {
void buildMenuScene(hr::World& world);
}
