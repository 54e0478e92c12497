#pragma once
// The cargo level controller. It sits on the player's truck: set-up moves the truck to the layout's
// start, the arrow points at the next checkpoint, the countdown runs once the instruction panel is
// closed, and the first end event (water, a dropped cargo, the countdown at zero, the pick-up
// arrival or a full unloading bar) decides between the completion and the failure sequence.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "run/level_controller.h"

namespace hr {
class AudioClip;
class AudioSource;
class Text;
class Slider;
}  // namespace hr

class ArenaGamePlay : public hr::Component, public LevelController {
public:
    /// The running controller (the one on the truck being driven).
    static hr::Ref<ArenaGamePlay> ins;
    /// While true the controller stops its countdown every frame.
    static bool StopCo;

    // --- set in the scene, in declaration order ----------------------------------------------------
    hr::Ref<hr::GameObject> LevelCompletePanel;
    hr::Ref<hr::GameObject> LevelFailPanel;
    hr::Ref<hr::GameObject> NextBtn;
    hr::Ref<hr::GameObject> InstructionPanel;
    hr::Ref<hr::GameObject> AdLoad;
    hr::Ref<hr::Text> TimerText;
    hr::Ref<hr::Text> CheckText;
    hr::Ref<hr::Text> InsText;
    std::vector<hr::Ref<hr::GameObject>> Level;                ///< level content, one per layout
    std::vector<hr::Ref<hr::GameObject>> Cargo;                ///< cargo on the truck, one per layout
    std::vector<hr::Ref<hr::GameObject>> CargoLevel;           ///< cargo waiting in the zone, one per layout
    int LevelTime = 0;                                         ///< seconds left on the countdown
    std::vector<int> SetLevelTime;                             ///< countdown length per layout (seconds)
    int LevelCheck = 0;                                        ///< layout index of this run
    std::vector<hr::Ref<hr::GameObject>> PlayerStartingPoint;  ///< start pose per layout
    std::vector<hr::Ref<hr::GameObject>> CheckPoint;           ///< this level's checkpoints in order
    int i = 0;                                                 ///< next checkpoint to pass
    int TotalCheckPoints = 0;
    hr::Ref<hr::GameObject> CPs;     ///< holder of the checkpoints
    int counter = 0;                 ///< passed count shown on CheckText
    int count = 0;                   ///< total shown on CheckText
    hr::Ref<hr::GameObject> target;  ///< what the arrow points at
    hr::Ref<hr::GameObject> Arrow;
    bool ArrowOn = true;
    hr::Ref<hr::Slider> SliderGame;  ///< unloading progress, maximum 10
    int CargoNum = 0;                ///< layout of the cargo loaded on arrival
    bool fail = true;                ///< true until the level has ended
    bool x = true;                   ///< true until the unloading zone completed
    std::shared_ptr<hr::AudioClip> CpSound;
    hr::Ref<hr::AudioSource> Source;

    // --- operations (buttons) -------------------------------------------------------------------
    /// Closes the instruction panel and starts the countdown.
    void InstExit();
    void OnGameOver() override;
    void OnGameComplete();
    void OnLevelComplete();

    /// How the run ended, for the autoplay report: "" while playing, "completed", "water",
    /// "time" or "cargo".
    const std::string& endReason() const override { return endReason_; }

    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onTriggerEnter(hr::Collider& other) override;
    void onTriggerStay(hr::Collider& other) override;
    void onCollisionEnter(const hr::Collision& collision) override;

    /// The layout index played for a "Level" value (any other value plays layout 0).
    static int layoutForLevel(int level);
    static const char* const kPickupText;
    static const char* const kDeliveryText;

    /// Called by the cargo drop detector (sets the end reason before OnGameOver).
    void cargoDropped();

    // --- the running level, as what runs beside it sees it (run/level_controller.h) ---------------
    hr::Component& controller() override { return *this; }
    LevelFields fields() override;
    /// The controller clears `fail` at every end.
    bool levelEnded() const override { return !fail; }
    /// The pick-up zone, else the unloading zone.
    hr::GameObject* finalTarget(hr::World& world) override;
    /// A delivery level's load on the bed.
    hr::GameObject* load(hr::World& world) override;
    const char* heldReason() const override { return "the truck is loading"; }

private:
    /// This run's countdown length (seconds); -1 when its layout has none.
    int countdown() const { return size_t(LevelCheck) < SetLevelTime.size() ? SetLevelTime[size_t(LevelCheck)] : -1; }
    hr::Sequence<> Fadded();
    hr::Sequence<> Complete();
    hr::Sequence<> Failed();
    hr::Sequence<> AdBreak();
    void updateCounterText();
    void freezeVehicle();
    void failWith(const char* reason);

    std::string endReason_;
    bool owes_ = false;  ///< the arrival saved a debt that this run's completion has not paid yet
};
