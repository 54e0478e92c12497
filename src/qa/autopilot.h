#pragma once
// The playtest driver: steers the active truck to the level controller's current target, then into
// the final zone, and holds still inside the unloading zone. It drives through the real input path
// (the "Horizontal" and "Vertical" axes), exactly as a player's keys or stick would.

#include <deque>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "qa/autopilot_pace.h"

class ArenaGamePlay;
namespace hr {
class Rigidbody;
}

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
    /// Steering and throttle at once, without the reaction delay: the hands-off and stop cases.
    void hold(float steer, float throttle);
    /// The keys pace: holds the arrow keys for -1/0/1 steering and throttle, releasing the others.
    void pressKeys(int steer, int throttle);
    /// Whether the turn after a gate `distanceToGate` metres away is in sight for the pace.
    bool seesTurn(float distanceToGate) const;
    /// Steering for a heading error (degrees, positive to the right), with the pace's anticipation.
    float steerFor(float heading, const hr::Rigidbody* body) const;
    int steerKey_ = 0, throttleKey_ = 0;
    // The keys pace backing off whatever holds the truck up: speed last seen, since when the gas
    // has been down without moving (-1: it moves), and the back-off under way.
    float lastSpeed_ = 0;
    double stuckSince_ = -1, backOffUntil_ = -1;
    int backOffSteer_ = 0;
    double tapFrom_ = -1, tapRestUntil_ = -1;  // a steering tap under way, and the look after it
    double dabFrom_ = -1, dabRestUntil_ = -1;  // a dab of the brake, and the look after it
    bool brakeHeld_ = false;
    /// Where to steer for on the way to `goal`: the goal itself, or for a pace that keeps to the road
    /// the point `pace.roadAhead` metres on along the line from the gate before (the truck's own
    /// start on the first leg) to the goal, from the truck's place on that line.
    hr::Vec3 aimFor(hr::GameObject& goal, hr::Vec3 truck);
    hr::Ref<hr::GameObject> legGoal_;
    hr::Vec3 legGoalAt_, legFrom_;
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
