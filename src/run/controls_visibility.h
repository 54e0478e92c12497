#pragma once
// The on-screen driving controls are drawn over everything, so on a level's screen (either mode)
// they step aside while one of `covers` is up (and come back when it closes), and while one of
// `needs` is hidden.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class ControlsVisibility : public hr::Component {
public:
    std::vector<hr::Ref<hr::GameObject>> covers;
    std::vector<hr::Ref<hr::GameObject>> needs;
    void onUpdate() override;
    void onDestroy() override;
};
