#pragma once
// MissionBriefing: asks the mission typewriter (ActiveText) for the running level's briefing the
// first time the instruction panel shows, in either mode.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class MissionBriefing : public hr::Component {
public:
    hr::Ref<hr::GameObject> panel;  ///< the instruction panel
    int message = 0;                ///< the briefing to type (the running layout)
    void onUpdate() override;

private:
    bool asked_ = false;
};
