#pragma once
// Questions and actions about UI elements for playtest scripts and tests, in a player's terms:
// where an element is on screen, what lies on top there, what a text says, and typing into a field
// or moving a slider as a player would.

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace hr {
class GameObject;
class Graphic;
class InputField;
class Slider;
class World;
}  // namespace hr

namespace hr::ui {

/// The element's screen rectangle (pixels, bottom-left origin): its own RectTransform's, else that
/// of the nearest ancestor with one, else the whole screen.
Rect screenRectOf(const GameObject& o);
/// The centre of screenRectOf (pixels, bottom-left origin, as Input's pointer).
Vec2 screenCenter(const GameObject& o);
/// The topmost raycast target at a screen point, or null.
Graphic* topmostAt(World& world, Vec2 pixels);
/// The object names from a root down to `o`, joined with '/'.
std::string pathOf(const GameObject& o);

/// A Text's string on `o`, else an InputField's text; nothing when it has neither.
std::optional<std::string> textOf(const GameObject& o);
/// Whether the control (Button, Slider, InputField) on `o` is interactable; nothing without one.
std::optional<bool> interactableOf(const GameObject& o);
std::optional<float> sliderValueOf(const GameObject& o);

/// Why a player could not click the button on `o` now ("not active", "covered by Panel/Blocker",
/// ...), or empty when a click at its centre would reach it.
std::string clickBlocker(World& world, const GameObject& o);
/// Focuses the field, replaces its text with `text` as typing would (control characters dropped,
/// cut to the character limit) and ends the edit (onEndEdit runs).
void typeInto(InputField& field, const std::string& text);
/// Moves the slider to `value` as a drag would: clamped, rounded for whole numbers, and
/// onValueChanged runs when the value changes.
void slideTo(Slider& slider, float value);

}  // namespace hr::ui
