#pragma once
// The tow level controller. It sits on the tow vehicle, beside its rigid body and colliders. Like the
// cargo level it shows checkpoints one at a time behind an arrow and runs a countdown once the
// instruction panel is closed; it differs in what ends a level: the end point starts the completion
// (and unlocks), water starts the failure, and only the water path looks at `fail`, so two end
// events may both run their sequences. Odd levels have a car to pull: the parking zone places the
// vehicle at its hook-up spot, freezes it and plays the hook-up scene (PlayerWait). What lets the
// vehicle drive on afterwards is the scene's business (see tow/tow_hook_up.h).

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
}  // namespace hr

class GamePlay : public hr::Component, public LevelController {
public:
    /// The running tow controller; the finish triggers of the tow scene set its StopCo.
    static hr::Ref<GamePlay> ins;
    /// While true the controller stops its countdown every frame.
    static bool StopCo;

    // --- set in the scene, in declaration order ----------------------------------------------------
    hr::Ref<hr::GameObject> LevelCompletePanel;
    hr::Ref<hr::GameObject> GameOverPanel;
    hr::Ref<hr::GameObject> NextBtn;
    hr::Ref<hr::GameObject> InstructionPanel;
    hr::Ref<hr::Text> TimerText;
    hr::Ref<hr::Text> CheckText;
    hr::Ref<hr::Text> InsText;
    std::vector<hr::Ref<hr::GameObject>> JoinCars;             ///< the car to pull; entry k is level 2k + 1
    std::vector<hr::Ref<hr::GameObject>> Level;                ///< level content, one per level number
    int LevelTime = 0;                                         ///< seconds left on the countdown
    std::vector<int> SetLevelTime;                             ///< countdown length per level (seconds)
    int LevelCheck = 0;                                        ///< the level number ("Level" as stored)
    std::vector<hr::Ref<hr::GameObject>> PlayerStartingPoint;  ///< start pose per level
    std::vector<hr::Ref<hr::GameObject>> CheckPoint;           ///< this level's checkpoints in order
    int i = 0;                                                 ///< next checkpoint to pass
    int TotalCheckPoints = 0;
    hr::Ref<hr::GameObject> CPs;     ///< holder of the checkpoints
    int counter = 0;                 ///< passed count shown on CheckText
    int count = 0;                   ///< total shown on CheckText
    hr::Ref<hr::GameObject> target;  ///< what the arrow points at
    hr::Ref<hr::GameObject> Arrow;
    hr::Ref<hr::GameObject> ster;         ///< steering button
    hr::Ref<hr::GameObject> tillt;        ///< tilt button
    hr::Ref<hr::GameObject> TorvoCamera;  ///< the chase camera
    hr::Ref<hr::GameObject> Camera1;
    hr::Ref<hr::GameObject> Camera2;
    int cam = 0;                                       ///< position in the camera cycle
    float time = 0;                                    ///< seconds spent in the parking zone, never reset
    std::vector<hr::Ref<hr::GameObject>> TruckSetPos;  ///< hook-up pose per level
    hr::Ref<hr::GameObject> join1;                     ///< hook-up assembly; its first child animates after it
    hr::Ref<hr::GameObject> join2;                     ///< shown at the start of odd levels
    hr::Ref<hr::GameObject> CameraView;                ///< camera of the hook-up scene and the completion
    std::shared_ptr<hr::AudioClip> CpSound;
    hr::Ref<hr::AudioSource> Source;
    bool ArrowOn = true;
    bool fail = true;  ///< true until water has been touched

    static const char* const kEvenText;
    static const char* const kOddText;

    // --- operations (buttons) -------------------------------------------------------------------
    void InstExit();
    void CameraChange();
    void Steer();
    void Tilt();
    void OnLevelComplete();
    void OnGameOver() override;

    /// How the run ended, for the autoplay report: "" while playing, else the first of
    /// "completed", "water" or "time".
    const std::string& endReason() const override { return endReason_; }
    /// Records how the run ended unless it already has (the finish marker and the load zone of the
    /// tow scene report theirs here too: "completed", "load").
    void ended(const char* reason);
    /// True once the parking zone has fired (the hook-up scene has begun).
    bool hookedUp() const { return hookedUp_; }
    /// Saves a won level's result at the moment the level ends: the unlock of the next level
    /// (when `level` is the highest unlocked) together with the stars and best time kept at
    /// ended("completed"), in one transaction. True when the next level was unlocked.
    bool saveResult(int level);

    // --- the running level, as what runs beside it sees it (run/level_controller.h) ---------------
    hr::Component& controller() override { return *this; }
    LevelFields fields() override;
    /// Only the water path clears `fail`; the finish, the clock and a lost load show in the end
    /// reason, and a finish marker stops the countdown before anything else.
    bool levelEnded() const override { return !fail || !endReason_.empty() || StopCo; }
    /// The lift gate turns the main arrow off for good: from there the lift stage runs.
    bool liftStage() const override { return !ArrowOn; }
    /// The parking zone, the end point, the finish marker or the lift spot, whichever is up.
    hr::GameObject* finalTarget(hr::World& world) override;
    /// The crate on the bed.
    hr::GameObject* load(hr::World& world) override;
    /// The car in tow once the hitch holds it.
    hr::GameObject* hitchedCar(hr::World& world) override;
    const char* heldReason() const override { return "the vehicle is held for the hook-up"; }

    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onTriggerEnter(hr::Collider& other) override;
    void onTriggerStay(hr::Collider& other) override;
    void onCollisionEnter(const hr::Collision& collision) override;

private:
    hr::Sequence<> PlayerWait();
    hr::Sequence<> Complete();
    hr::Sequence<> Failed();
    void updateCounterText();
    void water();

    std::string endReason_;
    bool hookedUp_ = false;
    int recordTimeLeft_ = -1;  ///< countdown left when the level was won, until saveResult(); -1 none
};
