#pragma once
// Keeps its object alive across scene loads. It does not look for an earlier copy, so it belongs on
// objects of scene 0, which is loaded once.
//
// No scene places it today (what must survive, such as the ad manager, marks itself): a component
// the game's design names, kept as such.

#include "platform/core/component.h"

class DontDes : public hr::Component {
public:
    void onAwake() override;
};
