/*
 * Each late update shows the name of the first active truck display, and the badge while no buy
 * button is active.
 */
#include "menu/garage_showcase.h"

#include "platform/ui/text.h"

void GarageShowcase::onLateUpdate() {
    // With no display active the last name stays.
    for (size_t k = 0; k < vehicles.size(); ++k)
        if (vehicles[k] && vehicles[k]->activeSelf()) {
            if (nameText && nameText->text != names[k]) nameText->text = names[k];
            break;
        }
    bool buying = false;
    for (const auto& b : buyButtons) buying = buying || (b && b->activeSelf());
    if (ownedBadge && ownedBadge->activeSelf() == buying) ownedBadge->setActive(!buying);
}
