#pragma once
// LiftArrowShow: the lift stage's arrow shows once the main arrow has handed over (the last gate
// hid it) and while the lift's parking spot is still to be reached.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class LiftArrowShow : public hr::Component {
public:
    hr::Ref<hr::GameObject> liftArrow, mainArrow, spot;
    void onLateUpdate() override {
        if (!liftArrow) return;
        // The spot reached is destroyed at the end of its frame: from the arrival on it counts as gone.
        const bool on =
            spot && !spot->destroying() && spot->activeInHierarchy() && mainArrow && !mainArrow->activeSelf();
        if (liftArrow->activeSelf() != on) liftArrow->setActive(on);
    }
};
