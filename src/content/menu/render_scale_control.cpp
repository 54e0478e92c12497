/*
 * Keeps the slider, its percentage text and the stored render scale in step. A slider move calls
 * set, which stores the value and then shows what the store gives back, so a value clamped or
 * stepped by the store also corrects the slider.
 */
#include "content/menu/render_scale_control.h"

#include <cmath>
#include <string>

#include "content/menu/menu_widgets.h"
#include "platform/core/game_object.h"
#include "platform/render/render_scale_setting.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace {

// Rounded, not cut off: a product that lands just under 75 still reads "75%".
std::string percent(float scale) { return std::to_string(int(std::lround(scale * 100))) + "%"; }

}  // namespace

void RenderScaleControl::set(float scale) {
    hr::render_scale::store(scale);
    show();
}

void RenderScaleControl::show() {
    const float scale = hr::render_scale::stored();
    // Set without notifying, because the slider's listener calls set, which would store the value
    // and come back here.
    if (slider) slider->setValueWithoutNotify(scale);
    if (value) value->text = percent(scale);
}

namespace content::menu {
namespace ui = hr::ui;

RenderScaleControl& buildRenderScaleCard(hr::GameObject& panelCard) {
    constexpr hr::Vec2 kSize{700, 200};
    // The offset is the gap plus the card's own height: -30 - 200 = -230 puts the bottom edge 230
    // units below the panel card's and the top edge 30 below it.
    hr::GameObject& c = card(panelCard, "RenderScale", ui::kBottomLeft, {0, -30 - kSize.y}, kSize).gameObject();
    auto& label = ui::text(c, "Caption", "RENDER SCALE", ui::kTopLeft, {40, -16}, {440, 80}, 40, colors::kMuted);
    label.alignment = hr::TextAnchor::MiddleLeft;
    auto& value = ui::text(c, "Value", "", ui::kTopRight, {-40, -16}, {180, 80}, 40, colors::kGold);
    value.alignment = hr::TextAnchor::MiddleRight;
    auto& slider = ui::slider(c, "RenderScaleSlider", ui::kBottom, {0, 30}, {600, 66}, hr::render_scale::kMin,
                              hr::render_scale::kMax, hr::render_scale::kMax);
    auto& control = c.addComponent<RenderScaleControl>();
    control.slider = &slider;
    control.value = &value;
    hr::Ref<RenderScaleControl> ref = &control;
    slider.onValueChanged.addListener([ref](float v) {
        if (ref) ref->set(v);
    });
    return control;
}

}  // namespace content::menu
