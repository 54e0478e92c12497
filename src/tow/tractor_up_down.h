#pragma once
// TractorUpDown: the lift stage's slider control. The lift button (DecIncSlider) walks the slider
// back towards zero from either side, 5 units every 0.1 seconds of game time (50 per second), and
// stops at the first step that reaches or crosses zero (or where the slider's range stops it); the
// stop button (Down) ends every such walk and leaves the slider where it is. Each press starts one
// more walk, so two presses move it 10 units a step. The player may also drag the slider; what its
// value moves in the scene is the scene's business (its change report).

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class Slider;
}

class TractorUpDown : public hr::Component {
public:
    hr::Ref<hr::Slider> SliderGame;  ///< the lift slider; its range may lie on both sides of zero

    /// Units a walk moves the slider per step, and the game seconds between steps.
    static constexpr float kStep = 5.0f;
    static constexpr double kStepSeconds = 0.1;

    /// Starts `DecreseSlider` above zero, `IncreseSlider` below; nothing at exactly zero.
    void DecIncSlider();
    /// Ends every running walk of this component.
    void Down();

private:
    hr::Sequence<> DecreseSlider(hr::Ref<hr::Slider> slider, float step);
    hr::Sequence<> IncreseSlider(hr::Ref<hr::Slider> slider, float step);
};
