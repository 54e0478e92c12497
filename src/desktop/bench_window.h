#pragma once
// What --bench-frames measures: the steady frames of the scene the run was pointed at. Frames are
// counted from the 31st frame after the latest scene started (its uploads, font baking and first
// layouts are behind it by then); a scene that starts restarts the count, and a loading screen,
// which moves on by itself, is never counted. The window is full after `frames` counted frames.

#include <vector>

namespace hr {
class World;
}

namespace desktop {

class BenchWindow {
public:
    static constexpr int kSettleFrames = 30;

    explicit BenchWindow(int frames) : wanted_(frames) {}
    /// One frame that took `seconds` on the wall clock and `cpuMs` of the CPU's drawing, in the
    /// world's scene as it is after the frame. True once the window is full.
    bool add(const hr::World& world, double seconds, double cpuMs);
    int counted() const { return int(seconds_.size()); }
    double cpuMsPerFrame() const;
    double framesPerSecond() const;
    /// The frame time at quantile q (0.5 the median, 0.99 the 99th percentile), nearest rank.
    double percentileMs(double q) const;

private:
    int wanted_;
    int sceneLoads_ = -1;
    int inScene_ = 0;
    double cpuMs_ = 0;
    std::vector<double> seconds_;
};

}  // namespace desktop
