#pragma once
// Builders for the usual UI pieces, in the game's look: rounded, shadowed touch buttons with bold
// outlined labels, dark translucent panels, chunky sliders. Scene builders call them as an editor's
// prefabs; every piece is ordinary objects and components afterwards and can be changed freely.
//
// Positions are canvas units (1920 x 1080 reference) relative to `anchor` of the parent (0,0 lower
// left .. 1,1 upper right), which is also the element's pivot.

#include <string>

#include "platform/core/math.h"

namespace hr {
class Button;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
class World;
}  // namespace hr

namespace hr::ui {

/// Commonly used anchors.
inline constexpr Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f},
    kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

/// The game's palette for UI.
namespace palette {
inline constexpr Color kOrange{0.98f, 0.55f, 0.10f, 1}, kGreen{0.30f, 0.75f, 0.25f, 1}, kBlue{0.16f, 0.50f, 0.90f, 1},
    kRed{0.88f, 0.22f, 0.20f, 1}, kYellow{1.0f, 0.80f, 0.10f, 1}, kPanel{0.08f, 0.10f, 0.16f, 0.82f}, kText{1, 1, 1, 1},
    kOutline{0.10f, 0.08f, 0.06f, 0.9f};
}

/// A root object with a Canvas.
GameObject& canvas(World& world, std::string name, int sortingOrder = 0);
/// A rounded dark panel filling the parent minus `inset` units on each side; it blocks clicks to
/// whatever is behind it.
Image& panel(GameObject& parent, std::string name, float inset = 0, Color color = palette::kPanel);
/// A plain image of a fixed size.
Image& image(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color);
/// A text element of a fixed size.
Text& text(GameObject& parent, std::string name, std::string s, Vec2 anchor, Vec2 position, Vec2 size,
           int fontSize = 48, Color color = palette::kText);
/// A touch button with a child label object "Text".
Button& button(GameObject& parent, std::string name, std::string label, Vec2 anchor, Vec2 position,
               Vec2 size = {360, 140}, Color color = palette::kOrange);
/// A horizontal slider with children "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
Slider& slider(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, float minValue,
               float maxValue, float value, bool wholeNumbers = false);
/// A one-line input field with children "Text" and "Placeholder".
InputField& inputField(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string placeholder, int characterLimit = 0);

}  // namespace hr::ui
