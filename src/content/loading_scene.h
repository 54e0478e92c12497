#pragma once
// Scene 0: the first loading screen, and the ad manager that lives on from here.

namespace hr {
class World;
}

namespace content {
void buildLoadingScene(hr::World& world);
}
