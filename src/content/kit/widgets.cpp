/*
 * Builds the menus' shared pieces by asking the UI factory for a plain image, text or button and
 * then changing the look of what comes back. Larger pieces are made from smaller ones: a modal is
 * a backdrop carrying a card and a heading, and the coin counter puts an icon in a pill. Nothing
 * is kept here between calls; what is returned is a reference into the world, through which the
 * caller sets the rest, such as the coin number.
 */
#include "content/kit/widgets.h"

#include "behaviours/progress_fill.h"
#include "content/kit/menu_pictures.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace content::menu {
namespace ui = hr::ui;

hr::Image& card(hr::GameObject& parent, std::string name, hr::Vec2 anchor, hr::Vec2 position, hr::Vec2 size) {
    auto& c = ui::image(parent, std::move(name), anchor, position, size, colors::kCard);
    c.cornerRadius = 40;
    c.outlineWidth = 5;
    c.outlineColor = colors::kCardEdge;
    c.shadowOffset = {0, -14};
    return c;
}

hr::Image& backdrop(hr::GameObject& canvas, std::string name, hr::Color color) {
    hr::Image& b = ui::panel(canvas, std::move(name), 0, color);
    b.rectTransform()->fillScreen = true;
    return b;
}

hr::GameObject& modal(hr::GameObject& canvas, std::string name, const std::string& title, hr::Vec2 size) {
    // The name goes to the backdrop, not to the returned card, so whoever shows or hides the modal
    // has to switch the card's parent; hiding only the card would leave the dim layer on the
    // screen.
    hr::GameObject& root = backdrop(canvas, std::move(name), colors::kDim).gameObject();
    // Bottom edge just above the bottom-right large banner, which most panels bring up.
    hr::GameObject& c = card(root, "Card", ui::kBottom, {0, kLargeBannerSpace}, size).gameObject();
    // Leaves 100 units free on each side of the title: a card 1000 wide gets a heading 800 wide.
    // The card must be wider than 200.
    heading(c, title, ui::kTop, {0, -30}, size.x - 200);
    return c;
}

hr::Text& heading(hr::GameObject& parent, std::string text, hr::Vec2 anchor, hr::Vec2 position, float width) {
    auto& t = ui::text(parent, "Title", std::move(text), anchor, position, {width, 110}, 80, colors::kGold);
    t.shadowOffset = {0, -6};
    return t;
}

hr::Button& choiceButton(hr::GameObject& parent, std::string name, std::string label, hr::Vec2 anchor,
                         hr::Vec2 position, hr::Vec2 size) {
    auto& b = ui::button(parent, std::move(name), std::move(label), anchor, position, size, ui::palette::kGreen);
    // The choice is told through the button's state: the caller makes the chosen button not
    // interactable and keeps the others interactable, and these two colours do the rest.
    b.colors.normalColor = {0.42f, 0.46f, 0.55f, 1};  // not chosen: muted
    b.colors.disabledColor = hr::Color::white();      // chosen: full colour
    if (auto* t = b.gameObject().transform().find("Text")) t->gameObject().getComponent<hr::Text>()->fontSize = 44;
    return b;
}

hr::Text& coinCounter(hr::GameObject& parent, std::string textName, hr::Vec2 anchor, hr::Vec2 position) {
    auto& pill = ui::image(parent, "CoinBar", anchor, position, {380, 100}, {0.03f, 0.05f, 0.10f, 0.85f});
    // Half the pill's height of 100, which makes both ends half circles; change the two together.
    pill.cornerRadius = 50;
    pill.outlineWidth = 4;
    pill.outlineColor = {1, 0.78f, 0.24f, 0.6f};
    icon(pill.gameObject(), "Coin", coinIcon(), ui::kLeft, {10, 0}, {84, 84});
    auto& t =
        ui::text(pill.gameObject(), std::move(textName), "0", ui::kRight, {-28, 0}, {260, 90}, 60, hr::Color::white());
    // The number grows leftwards, towards the coin, while its last digit stays in place.
    t.alignment = hr::TextAnchor::MiddleRight;
    return t;
}

hr::Button& backButton(hr::GameObject& parent, std::string name, hr::Vec2 anchor, hr::Vec2 position) {
    auto& b = ui::button(parent, std::move(name), "<", anchor, position, {150, 150}, ui::palette::kBlue);
    b.gameObject().getComponent<hr::Image>()->cornerRadius = 75;
    b.isCancel = true;  // Escape / a controller's B
    return b;
}

}  // namespace content::menu

namespace content::menu {

hr::Button& closeButton(hr::GameObject& cardObject, std::string name) {
    auto& b = ui::button(cardObject, std::move(name), "X", ui::kTopRight, {-26, -26}, {120, 120}, ui::palette::kRed);
    b.gameObject().getComponent<hr::Image>()->cornerRadius = 60;
    b.isCancel = true;  // Escape / a controller's B
    return b;
}

hr::GameObject& group(hr::GameObject& parent, std::string name) {
    hr::GameObject& o = parent.world().create(std::move(name), parent);
    // Fills whatever its parent covers, so the group is full-screen only under a full-screen
    // parent.
    o.addComponent<hr::RectTransform>().stretchToParent();
    return o;
}

hr::GameObject& loadingOverlay(hr::GameObject& canvas, std::string name, const char* text, const char* tip) {
    hr::GameObject& panel = backdrop(canvas, std::move(name), hr::Color::hex(0x0b1426)).gameObject();
    auto& title = ui::text(panel, "Title", "HAUL RUSH", ui::kCenter, {0, 170}, {1600, 220}, 180, ui::palette::kOrange);
    title.shadowOffset = {0, -10};
    ui::text(panel, "Text", text, ui::kCenter, {0, 10}, {1200, 100}, 64);
    auto& bar = ui::image(panel, "Bar", ui::kCenter, {0, -110}, {900, 56}, {0.03f, 0.05f, 0.10f, 1});
    bar.cornerRadius = 28;
    // Leaves a rim of the bar visible all round: (900 - 880) / 2 = 10 units at the sides and (56 -
    // 40) / 2 = 8 above and below.
    auto& fill = ui::image(bar.gameObject(), "Fill", ui::kCenter, {0, 0}, {880, 40}, ui::palette::kGreen);
    fill.type = hr::Image::Type::Filled;
    fill.fillAmount = 0;
    fill.cornerRadius = 20;
    auto& line = ui::text(panel, "Tip", tip, ui::kCenter, {0, -220}, {1400, 70}, 42, colors::kMuted);
    line.bold = false;
    panel.addComponent<ProgressFill>().fill = &fill;
    // Switched off last, once everything is on it; the caller activates the returned panel to show
    // it.
    panel.setActive(false);
    return panel;
}

hr::Image& icon(hr::GameObject& parent, std::string name, std::shared_ptr<hr::Sprite> sprite, hr::Vec2 anchor,
                hr::Vec2 position, hr::Vec2 size) {
    auto& img = ui::image(parent, std::move(name), anchor, position, size, hr::Color::white());
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

}  // namespace content::menu
