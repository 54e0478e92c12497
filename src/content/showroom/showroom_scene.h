#pragma once
// The showroom: the garage's five trucks parked in a yard, the orbit camera on the main camera and
// a LevelManager that hands the wheel to the truck the camera follows. Drag to walk round a truck,
// wheel or pinch to come closer, right-click or tap another truck to follow and drive it; BACK
// returns to the garage.

namespace hr {
class World;
}  // namespace hr

namespace content {

void buildShowroomScene(hr::World& world);

}  // namespace content
