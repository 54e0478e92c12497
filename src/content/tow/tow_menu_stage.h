#pragma once
// The 3D backdrop of the tow menu: a tow yard at dusk with a turning platform right of centre.
// The platform carries the two tow vehicles' displays the vehicle panel shows ("Tractor1" and
// "Tractor2", the vehicles of "CarNo" 0 and 1; both start hidden) and, while neither is shown, the
// first vehicle with a car behind it as the yard's centre piece.

namespace hr {
class GameObject;
class World;
}  // namespace hr

namespace content::tow {

struct TowMenuStage {
    hr::GameObject* tractor1 = nullptr;
    hr::GameObject* tractor2 = nullptr;
};

/// Builds the camera, lights, yard, platform and displays.
TowMenuStage buildTowMenuStage(hr::World& world);

}  // namespace content::tow
