/*
 * Shows and hides objects in response to events, skipping any reference that is absent.
 */
#include "behaviours/switches.h"

void OnOff::onEnable() {
    if (tractor) tractor->setActive(true);
}

void OnOff::onDisable() {
    if (tractor) tractor->setActive(false);
}

void HandOnOf::ButtonDown() {
    if (Button1Hand) Button1Hand->setActive(true);
    if (ButtonHand) ButtonHand->setActive(false);
}
