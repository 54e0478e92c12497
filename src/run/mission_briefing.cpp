/*
 * Hands the briefing to ActiveText's statics once; asked_ is never cleared, so reopening the panel
 * asks nothing.
 */
#include "run/mission_briefing.h"

#include "run/active_text.h"

void MissionBriefing::onUpdate() {
    if (asked_ || !panel || !panel->activeInHierarchy()) return;
    asked_ = true;
    ActiveText::IndexNo = message;
    ActiveText::FontNo = 1;
    ActiveText::color = "Yellow";
    ActiveText::isText = true;
}
