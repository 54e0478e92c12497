// ArenaMainMenu: the garage. One truck page at a time with its stat texts and bars and its price;
// the play button is interactable only on an owned truck's page, which keeps an unowned choice out
// of a level even though "Vehicle" follows every page shown.

#include <string>

#include "menu/arena_main_menu.h"
#include "platform/core/settings.h"
#include "shell/keys.h"
#include "shell/menu_controls.h"

using namespace menu_controls;

namespace {

/// The ownership key of truck index 1-4.
const char* ownershipKey(int index) {
    switch (index) {
        case 1:
            return keys::R2_Buy;
        case 2:
            return keys::R3_Buy;
        case 3:
            return keys::R4_Buy;
        case 4:
            return keys::R5_Buy;
        default:
            return nullptr;
    }
}

}  // namespace

hr::Ref<hr::GameObject>& ArenaMainMenu::display(int index) {
    switch (index) {
        case 1:
            return Vehicle2;
        case 2:
            return Vehicle3;
        case 3:
            return Vehicle4;
        case 4:
            return Vehicle5;
        default:
            return Vehicle1;
    }
}

hr::Ref<hr::GameObject>* ArenaMainMenu::buyButton(int index) {
    switch (index) {
        case 1:
            return &Buy2;
        case 2:
            return &Buy3;
        case 3:
            return &Buy4;
        case 4:
            return &Buy5;
        default:
            return nullptr;
    }
}

int32_t ArenaMainMenu::price(int index) const {
    switch (index) {
        case 1:
            return Vehicle2_Price;
        case 2:
            return Vehicle3_Price;
        case 3:
            return Vehicle4_Price;
        case 4:
            return Vehicle5_Price;
        default:
            return 0;
    }
}

void ArenaMainMenu::showStats(int index) {
    const Stats& s = kStats[size_t(index)];
    setText(SpeedText, std::to_string(s.speed));
    setText(AccelerationText, std::to_string(s.acceleration));
    setText(PowerText, std::to_string(s.power));
    setBar(SpeedSlider, float(s.speed));
    setBar(AccelerationSlider, float(s.acceleration));
    setBar(PowerSlider, float(s.power));
}

void ArenaMainMenu::showFirstPage() {
    showStats(0);
    setText(PriceText, "0");
}

// "Per ownership": an owned truck hides its buy button and may be played; an unowned one shows
// its buy button and price and keeps the play button shut.
void ArenaMainMenu::applyOwnership(int index) {
    bool owned = hr::Settings::getInt(ownershipKey(index)) == 1;
    show(*buyButton(index), !owned);
    setInteractable(PlayButton, owned);
    setText(PriceText, owned ? "0" : std::to_string(price(index)));
}

void ArenaMainMenu::NextVehicle() {
    const bool moved = R_Num < kPages - 1;
    if (moved) {
        ++R_Num;
        Play_Sound();
    }
    // Moving forward to page k: the display and buy button of page k - 1 go, page k's come; a
    // press on the last page shows it again. Page 1 hides page 2's buy button instead, which is
    // never up there.
    const int k = R_Num;
    show(display(k - 1), false);
    show(display(k), true);
    showStats(k);
    hr::Settings::setInt(keys::Vehicle, k);
    show(*buyButton(k == 1 ? 2 : k - 1), false);
    applyOwnership(k);
    if (k >= 2) Play_Sound();  // the second click of pages 2 and up (one only when nothing moved)
}

void ArenaMainMenu::BackVehicle() {
    if (R_Num <= 0) return;
    --R_Num;
    Play_Sound();
    const int k = R_Num;
    if (k == 0) {
        show(Vehicle1, true);
        show(Vehicle2, false);
        showStats(0);
        hr::Settings::setInt(keys::Vehicle, 0);
        show(Buy2, false);
        show(Buy3, false);
        setInteractable(PlayButton, true);
        setText(PriceText, "0");
        return;
    }
    show(display(k + 1), false);
    show(display(k), true);
    showStats(k);
    hr::Settings::setInt(keys::Vehicle, k);
    show(*buyButton(k + 1), false);
    applyOwnership(k);
    Play_Sound();
}

void ArenaMainMenu::Buy_Vehicle(int a) {
    if (a >= 1 && a <= 4) {
        const char* key = ownershipKey(a);
        int coins = hr::Settings::getInt(keys::TotalCoins);
        if (coins >= price(a)) {
            {
                // The coins and the truck change hands together or not at all.
                hr::Settings::Transaction purchase;
                hr::Settings::setInt(keys::TotalCoins, coins - price(a));
                hr::Settings::setInt(key, 1);
            }
            // Read back: the truck is handed over only once the purchase is on record.
            if (hr::Settings::getInt(key) == 1) {
                show(*buyButton(a), false);
                setInteractable(PlayButton, true);
                hr::Settings::setInt(keys::Vehicle, a);
            }
            Update_CoinText();
        }
    }
    Play_Sound();
}

void ArenaMainMenu::Unlock_AllVehicle() {
    hr::Settings::Transaction unlock;
    for (int k = 1; k <= 4; ++k) {
        hr::Settings::setInt(ownershipKey(k), 1);
        show(*buyButton(k), false);
    }
    setInteractable(PlayButton, true);
}

void ArenaMainMenu::Update_CoinText() {
    const std::string coins = std::to_string(hr::Settings::getInt(keys::TotalCoins));
    for (const hr::Ref<hr::Text>& t : TotalCoin) setText(t, coins);
}

void ArenaMainMenu::UpdtaeCoinsTex(int coin) {
    keys::addCoins(coin);
    Update_CoinText();
}

void ArenaMainMenu::Watch_RewardedAD() {
    if (AdsScript* a = ads()) a->ShowRewardedVideo(0);
}

void ArenaMainMenu::showPage(int index) {
    const int k = index >= 0 && index < kPages ? index : 0;
    R_Num = k;
    for (int j = 0; j < kPages; ++j) {
        show(display(j), j == k);
        if (j > 0) show(*buyButton(j), false);
    }
    showStats(k);
    hr::Settings::setInt(keys::Vehicle, k);
    if (k == 0) {
        setInteractable(PlayButton, true);
        setText(PriceText, "0");
    } else {
        applyOwnership(k);
    }
}

// --- entrances ----------------------------------------------------------------------------------

void ArenaMainMenu::OpenGarage_4m_Main() {
    show(Main_Pannel, false);
    show(Garage_Pannel, true);
    Play_Sound();
}

void ArenaMainMenu::Open_GaragePannel() {
    show(Garage_Pannel, true);
    show(Vehicle1, true);
    show(Setting_Pannel, false);
    show(Vehicle2, false);
    show(Vehicle3, false);
    show(Vehicle4, false);
    show(Vehicle5, false);
    showFirstPage();
    Play_Sound();
}

void ArenaMainMenu::Close_GaragePannel() {
    show(Garage_Pannel, false);
    show(Vehicle1, false);
    show(Setting_Pannel, true);
    show(Vehicle2, false);
    show(Vehicle3, false);
    show(Vehicle4, false);
    show(Vehicle5, false);
    Play_Sound();
}
