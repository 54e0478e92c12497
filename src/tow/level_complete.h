#pragma once
// LevelComplete: a tow level's finish by marker. When a collider enters the trigger on its object
// it logs "in trigger check"; a finish marker (tag "CubeFinish") is taken away and the finish runs:
// silence, the tow controller's countdown stopped, the next level unlocked when this one was the
// newest (3 seconds for the news), the completion panel, then an interstitial and the game held.
//
// It works beside the tow controller and shares only its StopCo with it: it does not freeze the
// vehicle, and a load lost on the way (drop) may still show its failure panel as well.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Collider;
}

class LevelComplete : public hr::Component {
public:
    hr::Ref<hr::GameObject> CompletePanel;  ///< the completion panel
    hr::Ref<hr::GameObject> NextBtn;        ///< its Next button, hidden on the last level

    /// Tag of the finish marker.
    static constexpr const char* kFinishTag = "CubeFinish";

    void onTriggerEnter(hr::Collider& other) override;

private:
    hr::Sequence<> Finish();
};
