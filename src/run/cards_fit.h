#pragma once
// A level screen's panel cards (either mode) shrink to fit what the banners leave of the screen; a
// card anchored at the top (a pause card below the HUD's top row) fits what lies under its top
// edge. On a canvas that keeps to the safe area.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class CardsFit : public hr::Component {
public:
    std::vector<hr::Ref<hr::GameObject>> cards;
    void onLateUpdate() override;
};
