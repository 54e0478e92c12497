/*
 * Connects button clicks to the main menu. Each listener keeps an hr::Ref and tests it at click
 * time, since a plain reference would dangle once the menu is destroyed.
 */
#include "content/menu/menu_widgets.h"

#include "menu/arena_main_menu.h"
#include "platform/ui/selectable.h"

namespace content::menu {

hr::Button& bind(hr::Button& b, ArenaMainMenu& menu, void (ArenaMainMenu::*op)()) {
    hr::Ref<ArenaMainMenu> ref = &menu;
    b.onClick.addListener([ref, op] {
        if (ref) (ref.get()->*op)();
    });
    return b;
}

hr::Button& bindCall(hr::Button& b, ArenaMainMenu& menu, std::function<void(ArenaMainMenu&)> call) {
    hr::Ref<ArenaMainMenu> ref = &menu;
    // The callable moves into the listener, so whatever it captures by reference must live as long
    // as the button.
    b.onClick.addListener([ref, call = std::move(call)] {
        if (ref) call(*ref.get());
    });
    return b;
}

}  // namespace content::menu
