/*
 * Supplies shared HUD pieces: a dimmed panel with a card, a waiting screen, and a component that
 * decides each update whether the touch controls are shown.
 */
#include "content/hud_parts.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicles/mobile_controls.h"

namespace content {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

// Returns the dimming root, not the card, which is its child "Card". Unlike the waiting screen, it
// is left active.
hr::GameObject& modal(hr::GameObject& canvas, const char* name, hr::Vec2 size, hr::Color card) {
    hr::GameObject& root = ui::panel(canvas, name, 0, {0, 0, 0, 0.45f}).gameObject();
    auto& c = ui::image(root, "Card", ui::kCenter, {0, 0}, size, card);
    c.cornerRadius = 40;
    c.outlineWidth = 6;
    c.outlineColor = {1, 1, 1, 0.15f};
    c.shadowOffset = {0, -14};
    return root;
}

hr::GameObject& overlay(hr::GameObject& canvas, const char* name, const char* label) {
    hr::GameObject& root = ui::panel(canvas, name, 0, {0.02f, 0.03f, 0.06f, 0.92f}).gameObject();
    ui::text(root, "Text", label, ui::kCenter, {0, 40}, {1200, 120}, 72, palette::kYellow);
    ui::text(root, "Hint", "please wait", ui::kCenter, {0, -60}, {800, 80}, 44);
    root.setActive(false);
    return root;
}

// One active cover or one inactive need hides the controls. Null entries are ignored.
void ControlsVisibility::onUpdate() {
    bool covered = false;
    for (const auto& c : covers) covered = covered || (c && c->activeInHierarchy());
    for (const auto& n : needs) covered = covered || (n && !n->activeInHierarchy());
    hr::MobileControls::setShown(!covered);
}

// The shown flag is global and outlives this component, so it is restored here.
void ControlsVisibility::onDestroy() { hr::MobileControls::setShown(true); }

}  // namespace content
