/*
 * Builds pieces of a level's HUD out of the UI factory's panels, images, texts and buttons. The
 * pieces find each other by object name: a backdrop made by modal holds a child "Card", and
 * panelsCanvas and placePauseCard later look that name up through child, so renaming it detaches
 * both without an error. Lookups that find nothing are skipped, which lets a level leave out
 * parts.
 */
#include "content/kit/hud_parts.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"
#include "platform/vehicles/mobile_controls.h"
#include "run/cards_fit.h"
#include "run/drive_readout.h"
#include "run/truck_reset.h"

namespace content {
namespace ui = hr::ui;
namespace palette = hr::ui::palette;

// Returns the backdrop, not the card: hiding the result hides both, and content meant for the card
// has to be added to its "Card" child.
hr::GameObject& modal(hr::GameObject& canvas, const char* name, hr::Vec2 size, hr::Color card) {
    hr::GameObject& root = ui::panel(canvas, name, 0, {0, 0, 0, 0.45f}).gameObject();
    root.getComponent<hr::RectTransform>()->fillScreen = true;  // the dim reaches under the banners
    auto& c = ui::image(root, "Card", ui::kCenter, {0, 0}, size, card);
    c.cornerRadius = 40;
    c.outlineWidth = 6;
    c.outlineColor = {1, 1, 1, 0.15f};
    c.shadowOffset = {0, -14};
    return root;
}

// Its texts sit directly on the backdrop with no "Card" child, so panelsCanvas moves an overlay
// but hands nothing of it to CardsFit.
hr::GameObject& overlay(hr::GameObject& canvas, const char* name, const char* label) {
    hr::GameObject& root = ui::panel(canvas, name, 0, {0.02f, 0.03f, 0.06f, 0.92f}).gameObject();
    root.getComponent<hr::RectTransform>()->fillScreen = true;
    ui::text(root, "Text", label, ui::kCenter, {0, 40}, {1200, 120}, 72, palette::kYellow);
    ui::text(root, "Hint", "please wait", ui::kCenter, {0, -60}, {800, 80}, 44);
    root.setActive(false);
    return root;
}

hr::GameObject& addDriveReadout(hr::GameObject& canvas) {
    auto& pill = ui::image(canvas, "DriveReadout", ui::kBottom, {0, 30}, {440, 130}, ui::palette::kPanel);
    pill.cornerRadius = 40;
    // The pill is display only, so it must not catch touches meant for what lies around it.
    pill.raycastTarget = false;
    auto& readout = pill.gameObject().addComponent<DriveReadout>();
    // The two widths and their 20-unit offsets add up to the pill's width: 20 + 220 + 180 + 20 =
    // 440. Widening one text means narrowing the other or growing the pill.
    readout.Speed = &ui::text(pill.gameObject(), "Speed", "0 km/h", ui::kLeft, {20, 0}, {220, 90}, 54);
    readout.Distance =
        &ui::text(pill.gameObject(), "Distance", "", ui::kRight, {-20, 0}, {180, 90}, 54, ui::palette::kYellow);
    readout.Panel = &pill.gameObject();
    return pill.gameObject();
}

void addResetControls(hr::GameObject& canvas, hr::GameObject& topBar, TruckReset& reset) {
    // The listener captures this weak reference by value, because the button can outlive the reset
    // component; a click after that does nothing.
    hr::Ref<TruckReset> ref = &reset;
    ui::button(canvas, "ResetTruck", "RESET", ui::kTopRight, {-370, -20}, {210, 150}, palette::kOrange)
        .onClick.addListener([ref] {
            if (ref) ref.get()->ResetTruck();
        });
    // In the bar's right end, beside the countdown's digits.
    auto& penalty = ui::text(topBar, "Penalty", "", ui::kRight, {-14, -14}, {130, 80}, 54, palette::kRed);
    penalty.outlineColor = {0, 0, 0, 0.8f};
    // Starts hidden; `reset` is given the text below and can reach it from then on.
    penalty.gameObject().setActive(false);
    reset.PenaltyText = &penalty;
}

hr::GameObject* child(hr::GameObject& root, const char* path) {
    hr::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

hr::GameObject& panelsCanvas(hr::World& world, std::initializer_list<hr::GameObject*> panels) {
    hr::GameObject& canvas = ui::canvas(world, "Panels", 1);
    canvas.getComponent<hr::Canvas>()->keepInSafeArea = true;
    auto& fit = canvas.addComponent<CardsFit>();
    for (hr::GameObject* p : panels)
        if (p) {
            // Reparenting comes first, so each card already lies under the new canvas when it is
            // listed for fitting.
            p->transform().setParent(&canvas.transform(), false);
            if (hr::GameObject* card = child(*p, "Card")) fit.cards.push_back(card);
        }
    return canvas;
}

void placePauseCard(hr::GameObject* paused, hr::Vec2 size, std::initializer_list<PauseButtonPlace> buttons) {
    hr::GameObject* card = paused ? child(*paused, "Card") : nullptr;
    if (!card) return;
    if (auto* rt = card->getComponent<hr::RectTransform>()) {
        // Anchors and pivot all go to the top centre, so the offset below measures from the
        // parent's top edge to the card's top edge. The card then grows downwards only, and a
        // taller `size` never reaches up into the HUD row.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -kHudRow};
        rt->sizeDelta = size;
    }
    if (hr::GameObject* title = child(*card, "Title"))
        if (auto* rt = title->getComponent<hr::RectTransform>()) rt->anchoredPosition = {0, -20};
    // Only position and size change here; each button keeps its own anchors, so `at` counts from
    // wherever those are. A name the card lacks is passed over.
    for (const PauseButtonPlace& b : buttons)
        if (hr::GameObject* o = child(*card, b.name))
            if (auto* rt = o->getComponent<hr::RectTransform>()) {
                rt->anchoredPosition = b.at;
                rt->sizeDelta = b.size;
            }
}

}  // namespace content
