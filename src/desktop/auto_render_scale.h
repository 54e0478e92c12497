#pragma once
// The automatic render scale: the 3D scene's share of the window moves between 0.5 and 1 to keep
// a frame within its time budget, whatever the window's size (the UI keeps every pixel). It moves in
// steps of 2.5 % of the width, at most one a third of a second, judged on the median of the frames
// since the last decision: a step that small is not seen, and one slow frame moves nothing. It
// steps down while frames run over the budget, and up only when the larger scene (its pixels grow
// with the square of the scale) is expected to fit within 90 % of it.

#include <vector>

namespace desktop {

class AutoRenderScale {
public:
    static constexpr float kMin = 0.5f, kMax = 1.0f, kStep = 0.025f;
    static constexpr int kFramesPerDecision = 20;

    /// `budgetSeconds`: a frame's time budget (1/60 s for 60 frames a second); `start`: the scale
    /// the first frames are drawn at (clamped to kMin..kMax).
    AutoRenderScale(double budgetSeconds, float start);
    float scale() const { return scale_; }
    /// One frame's working time (seconds, its waits for the display left out). Returns the scale
    /// for the next frame.
    float add(double seconds);
    /// Starts judging afresh (a new scene, a window of another size): the frames so far say
    /// nothing about the next.
    void restart() { frames_.clear(); }

private:
    double budget_;
    float scale_;
    std::vector<double> frames_;
};

}  // namespace desktop
