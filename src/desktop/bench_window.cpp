/*
 * Collects the wall times and CPU cost of a scene's frames once it has settled, then summarises
 * them. add() starts over whenever the world's scene load count changes; the figures cover the
 * frames kept since then, and are 0 while there are none.
 */
#include "desktop/bench_window.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/world.h"

namespace desktop {

bool BenchWindow::add(const hr::World& world, double seconds, double cpuMs) {
    if (world.sceneLoads() != sceneLoads_) {
        sceneLoads_ = world.sceneLoads();
        inScene_ = 0;
        cpuMs_ = 0;
        seconds_.clear();
    }
    if (++inScene_ <= kSettleFrames || world.onLoadingScreen()) return false;
    seconds_.push_back(seconds);
    cpuMs_ += cpuMs;
    return counted() >= wanted_;
}

double BenchWindow::cpuMsPerFrame() const { return seconds_.empty() ? 0 : cpuMs_ / double(seconds_.size()); }

double BenchWindow::framesPerSecond() const {
    double total = std::accumulate(seconds_.begin(), seconds_.end(), 0.0);
    return total > 0 ? double(seconds_.size()) / total : 0;
}

double BenchWindow::percentileMs(double q) const {
    if (seconds_.empty()) return 0;
    std::vector<double> v = seconds_;
    // With 21 frames, q = 0.5 gives rank 11, index 10; the clamp keeps q = 0 on the shortest
    // frame.
    size_t rank = size_t(std::ceil(q * double(v.size())));
    size_t i = std::clamp<size_t>(rank, 1, v.size()) - 1;
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return v[i] * 1000.0;
}

}  // namespace desktop
