/*
 * Each late update keeps the content active exactly while no cover is.
 */
#include "menu/covered_panel.h"

void CoveredPanel::onLateUpdate() {
    bool covered = false;
    for (const auto& c : covers) covered = covered || (c && c->activeSelf());
    if (content && content->activeSelf() == covered) content->setActive(!covered);
}
