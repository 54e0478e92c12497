#pragma once
// drop: the zone a tow level's load must stay in. When a load (tag "droping") leaves the trigger on
// this object, the warning `nextcarefull` shows at once, the level list button `alllevels` goes,
// and two seconds later the failure panel comes up with the game slowed to 0.001 (not held
// still), silent, behind an interstitial. Every load that leaves starts its own loss; the tow
// controller's countdown is left running.
//
// A load that is taken out of the scene (destroyed or hidden) has not slid out: it is not a loss.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Collider;
}

class drop : public hr::Component {
public:
    hr::Ref<hr::GameObject> alllevels;     ///< hidden when the load is lost
    hr::Ref<hr::GameObject> failpanel;     ///< the failure panel
    hr::Ref<hr::GameObject> nextcarefull;  ///< the warning shown when the load is lost

    /// Tag of a load that must stay in the zone.
    static constexpr const char* kLoadTag = "droping";
    /// Time scale under the failure panel.
    static constexpr float kLostTimeScale = 0.001f;

    void onTriggerExit(hr::Collider& other) override;

private:
    hr::Sequence<> Lost();
};
