/*
 * Keeps standIn's active state the opposite of whether any display is active.
 */
#include "tow/stand_in.h"

void StandIn::onLateUpdate() {
    bool anyShown = false;
    for (const auto& d : displays) anyShown = anyShown || (d && d->activeSelf());
    if (standIn && standIn->activeSelf() == anyShown) standIn->setActive(!anyShown);
}
