#pragma once
// The tow level scene "Gameplay": the tow country with all fourteen levels, the tow vehicle chosen
// in the tow menu ("CarNo") carrying the tow controller, its cameras and hook-up gear, and the
// level's screen. The controller shows the level "Level" asks for.

namespace hr {
class World;
}

namespace content {

/// The tow vehicle a level drives: "CarNo", except that the second vehicle, still locked below
/// "MissionCheck" 7, is never driven (the first one is); anything else drives the first.
int towVehicleToDrive();

void buildTowScene(hr::World& world);

}  // namespace content
