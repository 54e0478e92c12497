/*
 * Collects frame times and moves the render scale by at most one step per full batch, judging by
 * the batch's median.
 */
#include "desktop/auto_render_scale.h"

#include <algorithm>
#include <cmath>

namespace desktop {

AutoRenderScale::AutoRenderScale(double budgetSeconds, float start)
    : budget_(budgetSeconds), scale_(std::clamp(std::isfinite(start) ? start : kMax, kMin, kMax)) {
    frames_.reserve(kFramesPerDecision);
}

float AutoRenderScale::add(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) return scale_;
    frames_.push_back(seconds);
    if (int(frames_.size()) < kFramesPerDecision) return scale_;
    std::nth_element(frames_.begin(), frames_.begin() + long(frames_.size() / 2), frames_.end());
    const double median = frames_[frames_.size() / 2];
    frames_.clear();
    if (median > budget_) {
        scale_ = std::max(kMin, scale_ - kStep);
    } else if (scale_ < kMax) {
        // Cost is taken to grow with the scale squared: from 0.5 to 0.525, up is 1.05, so the
        // median must be below about 82 % of the budget (0.9 / 1.1025).
        const double up = (scale_ + kStep) / scale_;
        if (median * up * up < 0.9 * budget_) scale_ = std::min(kMax, scale_ + kStep);
    }
    return scale_;
}

}  // namespace desktop
