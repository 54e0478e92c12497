#include "behaviours/final_zone_gate.h"

#include "platform/core/transform.h"

void FinalZoneGate::onUpdate() {
    if (!Zone || Zone->activeSelf()) return;
    // A passed gate is destroyed at the end of its frame, so the last one is gone by the next.
    if (CheckPoints && CheckPoints->transform().childCount() > 0) return;
    Zone->setActive(true);
    setEnabled(false);
}
