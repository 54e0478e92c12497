#pragma once
// Binding the main menu's buttons to its operations. The widgets and the look both menus share
// are the kit's (content/kit/widgets.h).

#include <functional>

#include "content/kit/widgets.h"

namespace hr {
class Button;
}  // namespace hr
class ArenaMainMenu;

namespace content::menu {

/// Calls `op` on the menu when the button is clicked; a click after the menu is gone does nothing.
hr::Button& bind(hr::Button& b, ArenaMainMenu& menu, void (ArenaMainMenu::*op)());
/// As bind, with a call of its own (operations that take an argument).
hr::Button& bindCall(hr::Button& b, ArenaMainMenu& menu, std::function<void(ArenaMainMenu&)> call);

}  // namespace content::menu
