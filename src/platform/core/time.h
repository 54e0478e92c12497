#pragma once
// Game time. One clock per process, driven by the running World (see world.h for the frame).
//
// - deltaTime() = min(real frame time, maximumDeltaTime) * timeScale; inside onFixedUpdate it is the
//   fixed step.
// - Fixed steps keep their length (0.02 s of game time) and simply run less often when time is
//   scaled down; at time scale 0.0001 a fixed step comes around every 200 s of real time.
// - time() is game time at the start of this frame; unscaledTime() is real time since start.

#include <cstdint>

namespace hr {

class Time {
public:
    /// Game seconds of this frame (the fixed step inside onFixedUpdate).
    static float deltaTime();
    /// Real seconds of this frame, never scaled (not clamped either).
    static float unscaledDeltaTime();
    /// Game seconds since the world started, sampled at the start of the frame (fixed time in a fixed step).
    static double time();
    /// Real seconds since the world started.
    static double unscaledTime();
    /// Game seconds at the start of this frame, also inside a fixed step (what sequence waits use).
    static double frameTime();
    /// Game seconds at the current fixed step.
    static double fixedTime();
    /// Length of a fixed step in game seconds (usual value 0.02).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    /// Upper bound on a frame's game time before scaling (usual value 1/3 s).
    static float maximumDeltaTime();
    /// Game time per real time: 1 in play, 0.0001 under panels.
    static float timeScale();
    static void setTimeScale(float scale);
    /// Frames begun since the world started (the first frame is 1).
    static uint64_t frameCount();

    /// Driven by World only.
    struct Driver {
        static void reset();
        /// Starts a frame of `realSeconds`; returns the game time to add to the fixed-step accumulator.
        static float beginFrame(double realSeconds);
        static void beginFixedStep();
        static void endFixedStep();
    };
};

}  // namespace hr
