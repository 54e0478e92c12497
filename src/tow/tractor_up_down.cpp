/*
 * Walks the slider towards zero in timed sequences, one started per press and picked by the sign
 * of the value, until Down stops them by name.
 */
#include "tow/tractor_up_down.h"

#include "platform/ui/slider.h"

void TractorUpDown::DecIncSlider() {
    if (!SliderGame) return;
    const float v = SliderGame->value();
    if (v > 0)
        startSequence("DecreseSlider", DecreseSlider(SliderGame, kStep));
    else if (v < 0)
        startSequence("IncreseSlider", IncreseSlider(SliderGame, -kStep));
}

void TractorUpDown::Down() {
    stopSequence("DecreseSlider");
    stopSequence("IncreseSlider");
}

// Each step moves first and waits after, so the first step lands at the press.
hr::Sequence<> TractorUpDown::DecreseSlider(hr::Ref<hr::Slider> slider, float step) {
    if (!slider) co_return;
    while (slider && slider->value() >= 0) {
        slider->setValue(slider->value() - step);
        co_await hr::wait(kStepSeconds);
        // Checked again after the wait, as the slider may have gone meanwhile. Ending at zero
        // matters because the loop condition still accepts it: 5 steps to 0, and another pass
        // would reach -5.
        if (!slider || slider->value() <= 0) co_return;
    }
}

hr::Sequence<> TractorUpDown::IncreseSlider(hr::Ref<hr::Slider> slider, float step) {
    if (!slider) co_return;
    while (slider && slider->value() <= 0) {
        // The step arrives negative here, so subtracting it raises the value: -7 goes to -2, then
        // to 3, and the walk ends.
        slider->setValue(slider->value() - step);
        co_await hr::wait(kStepSeconds);
        if (!slider || slider->value() >= 0) co_return;
    }
}
