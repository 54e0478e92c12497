#include "menu/arena_main_menu.h"

#include "platform/core/settings.h"

hr::Ref<ArenaMainMenu> ArenaMainMenu::ins;

void ArenaMainMenu::onAwake() { ins = hr::Ref<ArenaMainMenu>(this); }

void ArenaMainMenu::UpdtaeCoinsTex(int coin) {
    hr::Settings::setInt("TotalCoins", hr::Settings::getInt("TotalCoins") + coin);
}
