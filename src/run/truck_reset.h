#pragma once
// Recovery: RESET (the HUD button or the R key) puts a truck stuck in a ditch or lying on its side
// back on its wheels at the last gate it passed (the start before the first), facing the next
// target, for a few seconds off the countdown. In a delivery level the load goes back on the bed; in
// a tow level a car in tow comes along on its hitch, and a crate on the bed goes back on it.
//
// It never opens a way round the level's rules: there is no reset before the countdown runs, while
// the truck stands frozen in the pick-up zone or for the hook-up, once the tow level's lift stage has
// begun, or once the level's end (water, time, a dropped load, the finish) has begun. The penalty never takes the
// countdown below 1, so the clock still ends the level at its own moment and never shows 0.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class Text;
}

class TruckReset : public hr::Component {
public:
    /// Seconds taken off the countdown by a reset.
    static constexpr int kPenaltySeconds = 5;
    /// How long the penalty stays on screen (seconds of game time).
    static constexpr float kPenaltyShown = 2.0f;

    /// Height above a gate's foot where the truck is put down (metres): it settles onto its wheels.
    float Lift = 0.6f;
    /// Shows "-5 s" for a moment after a reset; hidden otherwise.
    hr::Ref<hr::Text> PenaltyText;

    /// Resets the running level's truck. False (with the reason logged) when refused.
    bool ResetTruck();
    int resets() const { return resets_; }

    void onUpdate() override;

private:
    bool refused(std::string& why) const;
    void trackGates();

    int seenGate_ = -1;  // the controller's next-gate index last frame
    hr::Vec3 nextGate_;  // where that gate stood
    bool passedOne_ = false;
    hr::Vec3 lastGate_;        // the last gate passed
    bool cargoKnown_ = false;  // the load's place on the bed, taken when the countdown starts
    hr::Vec3 cargoLocal_;
    hr::Quat cargoTurn_;
    bool towKnown_ = false;  // the car in tow, where its hitch holds it behind the vehicle
    hr::Ref<hr::GameObject> towed_;
    hr::Vec3 towedLocal_;
    hr::Quat towedTurn_;
    float penaltyLeft_ = 0;
    int resets_ = 0;
};
