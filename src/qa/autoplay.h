#pragma once
// `haulrush --autoplay [--mode tow]`: plays cargo (or tow) levels with the autopilot from the normal start (the loading
// screen, then straight into the level with "Level" set) and prints one line per level as it ends:
//   level N: completed, T s left, +C coins, D s driven
//   level N: failed (water|time|cargo), D s driven
// D is the game time from closing the instructions to the end event. After the last level:
//   camera: inside the scenery in F frames
// F counts the frames of driving in which the camera drawing the level stood inside a tree, a post,
// a building or the terrain (CameraClearance). Then:
//   props: stopped against a roadside prop N times
// N counts the times the vehicle came to a stop against a tree, rock or building of the roadside
// (PropStops).

#include <cstdint>
#include <ostream>
#include <vector>

#include "qa/autopilot_pace.h"
#include "qa/camera_clearance.h"
#include "qa/prop_stops.h"

namespace hr {
class World;
}

/// Which levels the autoplay plays: the cargo mode's (scene 2) or the tow mode's ("Gameplay").
enum class AutoplayMode { Cargo, Tow };

class AutoplayRunner {
public:
    /// Plays `levels` in order, writing results to `out` and progress to `progress`.
    AutoplayRunner(std::vector<int> levels, std::ostream& out, std::ostream& progress,
                   AutopilotPace pace = AutopilotPace::bot(), AutoplayMode mode = AutoplayMode::Cargo);

    /// Called before every frame; false once every level has been played.
    bool beforeFrame(hr::World& world);
    /// 0 when every level played was completed, 1 otherwise.
    int exitStatus() const { return allCompleted_ ? 0 : 1; }
    /// Game seconds and frames played, for the speed report.
    double gameSeconds() const { return gameSeconds_; }
    /// A hash of where every truck stood when its level ended: the same seed and build give the
    /// same hash (the determinism check).
    uint64_t stateHash() const { return hash_; }

private:
    enum class Phase { WaitMenu, WaitLevel, Driving, Ending, Done };
    void startLevel(hr::World& world);
    void answerAds(hr::World& world);

    std::vector<int> levels_;
    AutopilotPace pace_;
    AutoplayMode mode_ = AutoplayMode::Cargo;
    double drivingSince_ = 0;
    double driven_ = -1;
    size_t next_ = 0;
    std::ostream& out_;
    std::ostream& progress_;
    Phase phase_ = Phase::WaitMenu;
    int coinsBefore_ = 0;
    int framesInPhase_ = 0;
    double lastProgress_ = 0;
    double gameSeconds_ = 0;
    bool allCompleted_ = true;
    uint64_t hash_ = 1469598103934665603ull;  // FNV-1a offset basis
    CameraClearance clearance_;
    int cameraInside_ = 0;
    PropStops propStops_;
};
