#pragma once
// The extra tasks of the tow levels, set per level in content/levels/tow.json, built into the tow
// scene after its world, vehicle and screen:
// - "cubeFinish": the end point is a finish marker (tag "CubeFinish") that the vehicle's
//   LevelComplete takes; the tow controller's own end point is not there.
// - "load": a crate (tag "droping") rides loose on the bed inside a zone on the vehicle (drop);
//   if it slides out the level is lost. The vehicle is held still at every finish of such a level
//   (the end point's completion, the lift stage), so a crate cannot slide out after a finish and
//   the player never sees both panels.
// - "lift": the last gate hands over to the lift stage (tag "CheckPoint2": the main arrow goes,
//   the lift arrow of the vehicle's ThirdScript points at the lift's "Cylinder"); the end point is
//   the lift's parking spot ("ThirdCheck"). There the joystick gives way to the LIFT and STOP
//   buttons and the lift slider (TractorUpDown); the slider raises the lift's platform with its
//   pallet, and the level is won when the pallet reaches the dock's finish marker ("CubeFinish").

#include "platform/core/math.h"

namespace hr {
class GameObject;
class World;
}  // namespace hr
class GamePlay;

namespace content {

struct TowLevel;

/// What the stages are built onto.
struct TowStageParts {
    GamePlay* game = nullptr;          ///< the tow controller, on the vehicle
    hr::GameObject* level = nullptr;   ///< the level's content ("Level_k")
    hr::GameObject* canvas = nullptr;  ///< the level's screen
    hr::Vec3 bedFloor, bedSize;        ///< the vehicle's bed, in its frame (metres)
    float roadWidth = 10;              ///< metres
};

/// Range of the lift slider: the platform is down at the low end and at the dock at zero.
inline constexpr float kLiftSliderMin = -100, kLiftSliderMax = 0;
/// How high the lift raises its platform (metres).
inline constexpr float kLiftTravel = 3.2f;

/// Builds `level`'s stages (nothing when it has none).
void buildTowStages(hr::World& world, const TowLevel& level, const TowStageParts& parts);

}  // namespace content
