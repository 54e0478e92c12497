#pragma once
// Keeps a level's final zone away until the route has been driven: the zone object starts inactive
// and this prop, on the level's content, shows it once the level's checkpoint holder has no
// checkpoints left (the level controller destroys each one as it is passed). So a truck that cuts
// across the fields past the gates finds no zone to finish in. The level controller's own rules
// (and the zone's timings once it is there) are untouched.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class FinalZoneGate : public hr::Component {
public:
    hr::Ref<hr::GameObject> CheckPoints;  ///< the holder whose children are the gates
    hr::Ref<hr::GameObject> Zone;         ///< the final zone, inactive until every gate is passed

    void onUpdate() override;
};
