#pragma once
// The level being played, seen the same way in both modes: a snapshot of the running level
// controller's shared state (see run/level_controller.h). What sits beside the level (RESET, the
// speed and distance readout, the HUD arrow, the level script) reads it through this view rather
// than knowing which mode runs.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class World;
}
class LevelController;

struct RunningLevel {
    LevelController* controller = nullptr;
    hr::GameObject* vehicle = nullptr;  ///< what the player drives (the controller sits on it)
    int* levelTime = nullptr;           ///< the countdown's seconds left
    int levelCheck = 0;                 ///< the controller's level or layout index
    int gate = 0;                       ///< the next gate to pass
    const std::vector<hr::Ref<hr::GameObject>>* gates = nullptr;
    const std::vector<hr::Ref<hr::GameObject>>* starts = nullptr;  ///< start pose per level
    hr::GameObject* instructions = nullptr;                        ///< the mission card (up: no countdown yet)
    bool arrowOn = true;
    /// Water, time, a lost load or the finish has begun: what the player does no longer counts.
    bool ended = false;
    /// The tow level's lift stage has begun (the vehicle parks at the lift; the slider works it).
    bool liftStage = false;
    std::string endReason;

    /// The level running now, if any (only one runs at a time).
    static bool current(RunningLevel& out);
    /// What the vehicle drives to now: the next gate, else the level's final zone or end point.
    hr::GameObject* nextTarget(hr::World& world) const;
    /// True while the countdown runs (the mission card has closed).
    bool driving() const { return !instructions || !instructions->activeSelf(); }
};
