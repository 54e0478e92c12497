#pragma once
// The playtest driver: steers the active truck to the level controller's current target, then into
// the final zone, and holds still inside the unloading zone. It drives through the real input path
// (the "Horizontal" and "Vertical" axes), exactly as a player's keys or stick would.

#include "platform/core/component.h"
#include "platform/core/ref.h"

class ArenaGamePlay;

class Autopilot : public hr::Component {
public:
    /// Top speeds (m/s): gentler with cargo on the bed.
    float cruiseSpeed = 15.0f;
    float cargoSpeed = 11.0f;

    void onUpdate() override;
    void onDisable() override;

    /// Turns the driver on (creating it on a survivor object) or off.
    static void setEnabled(hr::World& world, bool on);

private:
    /// The final zone ("Bus_Park", else "comleting"), looked up again only when the level or its
    /// progress changes or the zone went away, not by a walk of the whole tree every frame.
    hr::GameObject* finalZone(const ArenaGamePlay& level);
    hr::Ref<hr::GameObject> zone_;
    const ArenaGamePlay* zoneLevel_ = nullptr;
    int zoneProgress_ = -1;
};
