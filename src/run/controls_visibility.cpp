/*
 * Works out afresh each frame whether the shared driving controls show, and shows them again on
 * destruction so a hidden state does not outlast the component.
 */
#include "run/controls_visibility.h"

#include "platform/vehicles/mobile_controls.h"

void ControlsVisibility::onUpdate() {
    bool covered = false;
    for (const auto& c : covers) covered = covered || (c && c->activeInHierarchy());
    for (const auto& n : needs) covered = covered || (n && !n->activeInHierarchy());
    hr::MobileControls::setShown(!covered);
}

void ControlsVisibility::onDestroy() { hr::MobileControls::setShown(true); }
