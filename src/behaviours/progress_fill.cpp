/*
 * Turns summed frame time into a clamped fill fraction.
 */
#include "behaviours/progress_fill.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

void ProgressFill::onEnable() {
    elapsed_ = 0;
    if (fill) fill->fillAmount = 0;
}

void ProgressFill::onUpdate() {
    elapsed_ += hr::Time::deltaTime();
    // 1.5 of 3 seconds gives 0.5; a zero or negative duration shows full at once.
    if (fill) fill->fillAmount = hr::mathf::clamp01(seconds > 0 ? elapsed_ / seconds : 1.0f);
}
