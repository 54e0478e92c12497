#pragma once
// The garage card's dressing: the name of the truck on show and an "OWNED" badge over the price
// while no buy button is up. It only reads what the menu shows (which truck display and which buy
// button are active), so the menu's operations stay the one source of truth.

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Text;
}

class GarageShowcase : public hr::Component {
public:
    std::array<hr::Ref<hr::GameObject>, 5> vehicles;  ///< the truck displays by slot
    std::array<std::string, 5> names;                 ///< their names
    std::array<hr::Ref<hr::GameObject>, 4> buyButtons;
    hr::Ref<hr::Text> nameText;
    hr::Ref<hr::GameObject> ownedBadge;

    void onLateUpdate() override;
};
