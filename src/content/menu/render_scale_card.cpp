#include "content/menu/render_scale_card.h"

#include "content/menu/menu_widgets.h"
#include "menu/render_scale_control.h"
#include "platform/core/game_object.h"
#include "platform/render/render_scale_setting.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace content::menu {
namespace ui = hr::ui;

RenderScaleControl& buildRenderScaleCard(hr::GameObject& panelCard, float y) {
    // A row like the card's others: the caption at the left, the slider where their buttons stand,
    // the value after it and AUTO last.
    hr::GameObject& c =
        ui::image(panelCard, "RenderScale", ui::kTopLeft, {60, y}, {1380, 100}, hr::Color::clear()).gameObject();
    c.getComponent<hr::Image>()->raycastTarget = false;
    auto& label = ui::text(c, "Caption", "RENDER SCALE", ui::kLeft, {0, 0}, {330, 100}, 40, colors::kMuted);
    label.alignment = hr::TextAnchor::MiddleLeft;
    auto& value = ui::text(c, "Value", "", ui::kLeft, {850, 0}, {160, 100}, 44, colors::kGold);
    value.alignment = hr::TextAnchor::MiddleLeft;
    // The fixed choices on the slider, the automatic one after its value.
    auto& slider = ui::slider(c, "RenderScaleSlider", ui::kLeft, {380, 0}, {420, 66}, hr::render_scale::kMin,
                              hr::render_scale::kMax, hr::render_scale::kMax);
    auto& automatic = choiceButton(c, "RenderScaleAuto", "AUTO", ui::kLeft, {1040, 0}, {170, 74});
    auto& control = c.addComponent<RenderScaleControl>();
    control.slider = &slider;
    control.value = &value;
    control.autoButton = &automatic;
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
