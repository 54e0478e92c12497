/*
 * Each choice goes to the stored setting first; show() then paints the widgets from what was
 * stored, not from what was asked for.
 */
#include "menu/render_scale_control.h"

#include <cmath>
#include <string>

#include "platform/render/render_scale_setting.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

// Rounds to the nearest percent: 0.756 reads "76%", where a plain cast would give 75.
std::string percent(float scale) { return std::to_string(int(std::lround(scale * 100))) + "%"; }

}  // namespace

void RenderScaleControl::set(float scale) {
    hr::render_scale::store(scale);
    show();
}

void RenderScaleControl::chooseAutomatic() {
    hr::render_scale::setAutomatic(true);
    show();
}

void RenderScaleControl::show() {
    const float scale = hr::render_scale::stored();
    const bool automatic = hr::render_scale::automatic();
    // Set without notifying, so that painting the stored value is not taken for a move by the
    // player.
    if (slider) slider->setValueWithoutNotify(scale);
    if (value) value->text = automatic ? "AUTO" : percent(scale);
    if (autoButton) autoButton->interactable = !automatic;  // the chosen one shows in full colour
}
