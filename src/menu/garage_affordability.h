#pragma once
// The garage card's word on the price, before any press: on a page with a buy button up it says
// whether the coins cover the truck or how many are missing, and offers the rewarded video beside
// it. It only reads the store and what the menu shows; the buy itself stays the menu's (a refused
// buy still does nothing but its click).

#include <array>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Text;
}

class GarageAffordability : public hr::Component {
public:
    std::array<hr::Ref<hr::GameObject>, 4> buyButtons;  ///< Buy2 ... Buy5
    std::array<int, 4> prices{};                        ///< coins for trucks 1 ... 4
    hr::Ref<hr::GameObject> row;                        ///< the line over the buy button
    hr::Ref<hr::Text> text;
    hr::Ref<hr::GameObject> watchButton;  ///< the rewarded video, up while coins are missing

    /// "YOU CAN BUY IT" or "N COINS MISSING" for a price and a balance.
    static std::string message(int price, int coins);

    void onLateUpdate() override;
};
