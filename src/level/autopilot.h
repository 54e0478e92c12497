#pragma once
// The playtest driver: steers the active truck to the level controller's current target, then into
// the final zone, and holds still inside the unloading zone. It drives through the real input path
// (the "Horizontal" and "Vertical" axes), exactly as a player's keys or stick would.

#include "platform/core/component.h"

class Autopilot : public hr::Component {
public:
    /// Top speeds (m/s): gentler with cargo on the bed.
    float cruiseSpeed = 15.0f;
    float cargoSpeed = 11.0f;

    void onUpdate() override;
    void onDisable() override;

    /// Turns the driver on (creating it on a survivor object) or off.
    static void setEnabled(hr::World& world, bool on);
};
