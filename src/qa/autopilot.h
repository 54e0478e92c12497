#pragma once
// The playtest driver: steers the active truck to the level controller's current target, then into
// the final zone, and holds still inside the unloading zone. It drives through the real input path
// (the "Horizontal" and "Vertical" axes), exactly as a player's keys or stick would.

#include <deque>

#include "qa/autopilot_pace.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class ArenaGamePlay;

class GamePlay;

class Autopilot : public hr::Component {
public:
    /// Top speeds (m/s): gentler with cargo on the bed, and with a car in tow.
    float cruiseSpeed = 15.0f;
    float cargoSpeed = 11.0f;
    float towSpeed = 10.0f;
    AutopilotPace pace;

    /// Turns the driver on at `pace` (creating it on a survivor object).
    static void setEnabled(hr::World& world, bool on, const AutopilotPace& pace);

    void onUpdate() override;
    void onDisable() override;

    /// Turns the driver on (creating it on a survivor object) or off.
    static void setEnabled(hr::World& world, bool on);

private:
    /// The final zone ("Bus_Park", else "comleting"), looked up again only when the level or its
    /// progress changes, the zone went away or has not appeared yet, not by a walk of the whole tree every frame.
    hr::GameObject* finalZone(const ArenaGamePlay& level);
    hr::Ref<hr::GameObject> zone_;
    const ArenaGamePlay* zoneLevel_ = nullptr;
    int zoneProgress_ = -1;
    // What the driver decided and when: the pedals and wheel follow these `pace.reaction` late.
    struct Command {
        double at;
        float steer, throttle;
    };
    void drive(float steer, float throttle);
    /// A tow level: gates, the parking zone (stop in it and wait out the hook-up), the end point.
    void driveTow(GamePlay& level);
    std::deque<Command> pending_;
    float steer_ = 0;
    /// A tow level's lift stage (autopilot_lift_stage.cpp): true while it runs the stage, pressing
    /// LIFT as a player's finger would.
    bool liftStage(GamePlay& level);
    hr::Ref<GamePlay> liftLevel_;
    int liftPresses_ = 0;
    bool liftFingerDown_ = false;
    double liftPressedAt_ = 0;
};
