#pragma once
// The tow menu yard's centre piece: shows `standIn` while none of `displays` (the vehicle panel's
// tow vehicles) is active, and hides it while one is.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class StandIn : public hr::Component {
public:
    hr::Ref<hr::GameObject> standIn;
    std::vector<hr::Ref<hr::GameObject>> displays;
    void onLateUpdate() override;
};
