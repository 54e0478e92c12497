// The autopilot at a tow level's lift stage: the vehicle stands at the lift, held there, and the
// lift is worked from the screen. It taps LIFT as a player would (the finger down on the button,
// up a frame later), and taps again should the pallet stop short of the dock.

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/ui_query.h"
#include "qa/autopilot.h"
#include "tow/game_play.h"
#include "tow/third_script.h"

namespace {
constexpr double kRetapSeconds = 4.0;  // the lift takes 2 s from bottom to dock
constexpr int kMaxTaps = 3;
}  // namespace

bool Autopilot::liftStage(GamePlay& level) {
    auto* third = level.gameObject().getComponent<ThirdScript>();
    if (!third || third->flag) return false;  // no lift here, or not there yet
    if (liftLevel_.get() != &level) {
        liftLevel_ = &level;
        liftPresses_ = 0;
        liftFingerDown_ = false;
    }
    drive(0, 0);
    hr::Input& in = world().input();
    if (liftFingerDown_) {
        in.releaseMouse(0);
        liftFingerDown_ = false;
        return true;
    }
    hr::GameObject* lift = third->Buton1.get();
    const bool due = liftPresses_ == 0 || hr::Time::time() - liftPressedAt_ >= kRetapSeconds;
    if (lift && lift->activeInHierarchy() && due && liftPresses_ < kMaxTaps) {
        in.setPointer(hr::ui::screenCenter(*lift));
        in.pressMouse(0);
        liftFingerDown_ = true;
        liftPressedAt_ = hr::Time::time();
        ++liftPresses_;
    }
    return true;
}
