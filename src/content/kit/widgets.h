#pragma once
// The widgets and the look the menus share (the main menu and the tow menu): modal cards, choice
// buttons, coin counters, back and close buttons, loading overlays, icons and the menus' colours.
// Layout is in canvas units of the 1920 x 1080 reference screen; the top 170 units stay clear for
// the top banner.

#include <memory>
#include <string>

#include "platform/core/math.h"

namespace hr {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace hr

namespace content::menu {

/// Height kept free for the top adaptive banner (canvas units).
inline constexpr float kBannerSpace = 170;
/// Height of the bottom-right large banner while it is up (canvas units): modal cards stay above.
inline constexpr float kLargeBannerSpace = 310;

namespace colors {
inline constexpr hr::Color kBackdrop{0.04f, 0.07f, 0.13f, 0.94f};  ///< full-screen panels over the stage
inline constexpr hr::Color kScreen{0.04f, 0.07f, 0.13f, 1};        ///< full-screen panels that hide all
inline constexpr hr::Color kCard{0.10f, 0.14f, 0.24f, 0.97f};      ///< cards and modals
inline constexpr hr::Color kCardEdge{1, 1, 1, 0.14f};
inline constexpr hr::Color kDim{0, 0, 0, 0.55f};  ///< behind modals
inline constexpr hr::Color kGold = hr::Color::hex(0xffc83d);
inline constexpr hr::Color kMuted{0.72f, 0.78f, 0.90f, 1};
}  // namespace colors

/// A rounded card of `size` at `position` from `anchor` of `parent`.
hr::Image& card(hr::GameObject& parent, std::string name, hr::Vec2 anchor, hr::Vec2 position, hr::Vec2 size);
/// A screen's backdrop `name` of `color`: drawn over the whole screen (under the banners too) on a
/// canvas that keeps to the safe area, while what is put on it lays out inside the safe area.
hr::Image& backdrop(hr::GameObject& canvas, std::string name, hr::Color color);

/// A modal panel: a dimmed full-screen backdrop that blocks what is behind, with a titled card
/// (child "Card") whose bottom stays above the bottom-right large banner. Returns the card; the
/// panel is its parent, named `name`.
hr::GameObject& modal(hr::GameObject& canvas, std::string name, const std::string& title, hr::Vec2 size);
/// A panel's heading.
hr::Text& heading(hr::GameObject& parent, std::string text, hr::Vec2 anchor, hr::Vec2 position, float width = 1200);
/// A choice button: the chosen one (not interactable) shows in full colour, the others dimmed.
hr::Button& choiceButton(hr::GameObject& parent, std::string name, std::string label, hr::Vec2 anchor,
                         hr::Vec2 position, hr::Vec2 size);
/// A coin counter (a pill with a coin) whose number text is named `textName`. Returns the text.
hr::Text& coinCounter(hr::GameObject& parent, std::string textName, hr::Vec2 anchor, hr::Vec2 position);
/// A round back button with a "<" arrow.
hr::Button& backButton(hr::GameObject& parent, std::string name, hr::Vec2 anchor, hr::Vec2 position);
/// A round red "X" in the top-right corner of a card.
hr::Button& closeButton(hr::GameObject& card, std::string name);
/// An empty full-screen group (a panel with nothing to draw of its own).
hr::GameObject& group(hr::GameObject& parent, std::string name);
/// A full-screen loading overlay, inactive: the title, `text`, a bar that fills while it is shown,
/// and a driving tip.
hr::GameObject& loadingOverlay(hr::GameObject& canvas, std::string name, const char* text, const char* tip);
/// An image showing `sprite` (no raycast target: it never takes a click meant for its button).
hr::Image& icon(hr::GameObject& parent, std::string name, std::shared_ptr<hr::Sprite> sprite, hr::Vec2 anchor,
                hr::Vec2 position, hr::Vec2 size);

}  // namespace content::menu
