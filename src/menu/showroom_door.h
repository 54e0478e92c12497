#pragma once
// The garage's door to the showroom: its button loads the showroom scene, and when the player comes
// back from there the menu opens on the garage again instead of the main panel.

#include "platform/core/component.h"

class ShowroomDoor : public hr::Component {
public:
    /// Set by the showroom's way back; the next menu start opens the garage and clears it.
    static bool returning;

    /// Bound to the garage's SHOWROOM button.
    void Open_Showroom();
    void onStart() override;
    /// The garage opens in the first update, once the menu's own start has run.
    void onUpdate() override;

private:
    bool openGarage_ = false;
};
