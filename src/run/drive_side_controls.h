#pragma once
// DriveSideControls: the drive side the player chose in the menu ("DriveSide" 1: right) puts the
// on-screen wheel on that side of the screen when a level of either mode starts.

#include "platform/core/component.h"

class DriveSideControls : public hr::Component {
public:
    void onStart() override;
};
