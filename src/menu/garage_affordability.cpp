/*
 * Each late update finds which buy button is up and sets the row, the words and the video button
 * from its price and the current coins, writing only what differs.
 */
#include "menu/garage_affordability.h"

#include <string>

#include "platform/core/settings.h"
#include "platform/ui/text.h"
#include "shell/keys.h"

std::string GarageAffordability::message(int price, int coins) {
    if (coins >= price) return "YOU CAN BUY IT";
    // Widened before subtracting, so the difference cannot overflow int; price 500 with 120 coins
    // gives "380 COINS MISSING".
    return std::to_string((long long)price - coins) + " COINS MISSING";
}

void GarageAffordability::onLateUpdate() {
    int shown = -1;
    for (size_t k = 0; k < buyButtons.size(); ++k)
        if (buyButtons[k] && buyButtons[k]->activeSelf()) shown = int(k);
    if (row && row->activeSelf() != (shown >= 0)) row->setActive(shown >= 0);
    if (shown < 0) return;
    const int price = prices[size_t(shown)], coins = hr::Settings::getInt(keys::TotalCoins);
    std::string says = message(price, coins);
    if (text && text->text != says) {
        text->text = says;
        // The colour can wait for a text change, since crossing the price always changes the
        // words.
        text->color = coins >= price ? hr::Color::hex(0x7dff8a) : hr::Color::hex(0xff8a6a);
    }
    if (watchButton && watchButton->activeSelf() != (coins < price)) watchButton->setActive(coins < price);
}
