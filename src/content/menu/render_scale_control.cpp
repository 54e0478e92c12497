/*
 * Keeps the render scale row in step with the stored setting. A slider move or a click on AUTO
 * writes to hr::render_scale first and then calls show(), which reads the setting back and
 * refreshes all three widgets. The control holds no scale of its own.
 */
#include "content/menu/render_scale_control.h"

#include <cmath>
#include <string>

#include "content/menu/menu_widgets.h"
#include "platform/core/game_object.h"
#include "platform/render/render_scale_setting.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace {

// Rounds to the nearest whole percent instead of cutting off: 0.666 gives "67%".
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
    // Set without notifying, because the slider's listener calls set(), which would store the
    // scale again and come back here.
    if (slider) slider->setValueWithoutNotify(scale);
    if (value) value->text = automatic ? "AUTO" : percent(scale);
    if (autoButton) autoButton->interactable = !automatic;  // the chosen one shows in full colour
}

namespace content::menu {
namespace ui = hr::ui;

RenderScaleControl& buildRenderScaleCard(hr::GameObject& panelCard) {
    constexpr hr::Vec2 kSize{700, 200};
    // The height is part of the offset: -30 - 200 = -230 from the bottom edge, which leaves a gap
    // of 30 between the two cards. A new kSize.y keeps that gap.
    hr::GameObject& c = card(panelCard, "RenderScale", ui::kBottomLeft, {0, -30 - kSize.y}, kSize).gameObject();
    auto& label = ui::text(c, "Caption", "RENDER SCALE", ui::kTopLeft, {40, -16}, {440, 80}, 40, colors::kMuted);
    label.alignment = hr::TextAnchor::MiddleLeft;
    auto& value = ui::text(c, "Value", "", ui::kTopRight, {-40, -16}, {180, 80}, 40, colors::kGold);
    value.alignment = hr::TextAnchor::MiddleRight;
    // The fixed choices on the slider, the automatic one beside it.
    auto& slider = ui::slider(c, "RenderScaleSlider", ui::kBottomLeft, {40, 30}, {440, 66}, hr::render_scale::kMin,
                              hr::render_scale::kMax, hr::render_scale::kMax);
    auto& automatic = choiceButton(c, "RenderScaleAuto", "AUTO", ui::kBottomRight, {-40, 26}, {150, 74});
    auto& control = c.addComponent<RenderScaleControl>();
    control.slider = &slider;
    control.value = &value;
    control.autoButton = &automatic;
    // The listeners share this Ref and test it, so an event that arrives after the control is gone
    // is ignored. The value text stays empty until show() runs.
    hr::Ref<RenderScaleControl> ref = &control;
    slider.onValueChanged.addListener([ref](float v) {
        if (ref) ref->set(v);
    });
    automatic.onClick.addListener([ref] {
        if (ref) ref->chooseAutomatic();
    });
    return control;
}

}  // namespace content::menu
