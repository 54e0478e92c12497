#pragma once
// The seam between a running level and what runs beside it (RESET, the readouts, the level keys,
// the autopilot). Each mode's level controller, a component on the vehicle the player drives,
// implements LevelController: it hands out the state both modes keep under the same names
// (LevelFields, pointers into the controller's own fields and statics), answers the few questions
// whose answer differs between the modes, and registers itself as the running level while it
// lives. Nothing here knows which mode runs.
//
// What both modes do alike with that state is written once, in namespace run: the countdown (the
// sequence each controller starts as "TimerCo"), the per-frame arrow and countdown stop, closing
// the mission card (InstExit) and passing a checkpoint. Each controller keeps its own fields, its
// own statics and the sequences that are its own (the completion, the failure, the hook-up).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace hr {
class AudioClip;
class AudioSource;
class Component;
class Text;
class World;
}  // namespace hr

/// Pointers into a level controller's fields that both modes keep under the same names. Valid for
/// as long as the controller lives.
struct LevelFields {
    int* LevelTime = nullptr;   ///< seconds left on the countdown
    int* LevelCheck = nullptr;  ///< the controller's level or layout index
    int* i = nullptr;           ///< next checkpoint to pass
    int* TotalCheckPoints = nullptr;
    int* counter = nullptr;                    ///< passed count shown on CheckText
    int* count = nullptr;                      ///< total shown on CheckText
    std::vector<int>* SetLevelTime = nullptr;  ///< countdown length (seconds) by LevelCheck
    bool* ArrowOn = nullptr;
    bool* StopCo = nullptr;  ///< the controller's static: while true its countdown stops every frame
    std::vector<hr::Ref<hr::GameObject>>* CheckPoint = nullptr;
    std::vector<hr::Ref<hr::GameObject>>* PlayerStartingPoint = nullptr;
    hr::Ref<hr::GameObject>* InstructionPanel = nullptr;
    hr::Ref<hr::GameObject>* target = nullptr;  ///< what the arrow points at
    hr::Ref<hr::GameObject>* Arrow = nullptr;
    hr::Ref<hr::Text>* TimerText = nullptr;
    hr::Ref<hr::Text>* CheckText = nullptr;
    hr::Ref<hr::AudioSource>* Source = nullptr;
    std::shared_ptr<hr::AudioClip>* CpSound = nullptr;
};

/// The LevelFields of a controller that keeps them under these names (both modes' do), with
/// `StopCo` its static.
template <class Controller>
LevelFields fieldsOf(Controller& c, bool& StopCo) {
    return {&c.LevelTime,
            &c.LevelCheck,
            &c.i,
            &c.TotalCheckPoints,
            &c.counter,
            &c.count,
            &c.SetLevelTime,
            &c.ArrowOn,
            &StopCo,
            &c.CheckPoint,
            &c.PlayerStartingPoint,
            &c.InstructionPanel,
            &c.target,
            &c.Arrow,
            &c.TimerText,
            &c.CheckText,
            &c.Source,
            &c.CpSound};
}

class LevelController {
public:
    virtual ~LevelController() = default;

    /// The controller as a component (it sits on the vehicle).
    virtual hr::Component& controller() = 0;
    virtual LevelFields fields() = 0;
    /// The countdown reached zero (the controller decides whether that still ends the level).
    virtual void OnGameOver() = 0;
    /// How the run ended: "" while playing, "completed", "water", "time", ...
    virtual const std::string& endReason() const = 0;
    /// Water, time, a lost load or the finish has begun: what the player does no longer counts.
    virtual bool levelEnded() const = 0;
    /// The level's last stage has begun, where the vehicle is no longer driven freely (a tow
    /// level's lift stage).
    virtual bool liftStage() const { return false; }
    /// What the vehicle drives to once its checkpoints are passed (null: nothing more).
    virtual hr::GameObject* finalTarget(hr::World& world) = 0;
    /// What rides on the vehicle and goes back on it at a RESET (null: nothing).
    virtual hr::GameObject* load(hr::World& world) = 0;
    /// A car held behind the vehicle by its hitch (null: none).
    virtual hr::GameObject* hitchedCar(hr::World&) { return nullptr; }
    /// Why a vehicle held still (kinematic) may not be reset now, as the log says it.
    virtual const char* heldReason() const = 0;

    /// The level running now, or null.
    static LevelController* current();

protected:
    /// Called by the controller when it wakes and when it is destroyed.
    void startRunning();
    void stopRunning();
};

namespace run {

/// The countdown both modes run as "TimerCo": every second of game time it shows the seconds left
/// and takes one off; at zero (or below) it calls OnGameOver and ends.
hr::Sequence<> countdown(LevelController* level);

/// The per-frame part both modes share: the arrow faces the target while it is on, and the
/// countdown stops while the controller's StopCo is set.
void aimArrowAndHoldCountdown(LevelController& level);

/// InstExit: closes the mission card and starts the countdown.
void closeMissionCard(LevelController& level);

/// Shows "passed / total" on the counter text.
void showCounter(LevelController& level);

/// Passes the next checkpoint (`gate`, tagged "CheckPoints" and not yet marked for destruction):
/// the sound, the gate and its entry in CheckPoint destroyed, the counter raised, and the next
/// checkpoint shown and aimed at (or "AllCollected" logged after the last).
void passCheckpoint(LevelController& level, hr::GameObject& gate);

}  // namespace run
