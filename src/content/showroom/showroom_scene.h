#pragma once
// The showroom: the garage's five trucks parked in a yard, the orbit camera on the main camera and
// a LevelManager that hands the wheel to the truck the camera follows. Drag to walk round a truck,
// wheel or pinch to come closer, right-click or tap another truck to follow and drive it; BACK
// returns to the garage.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Text;
class World;
}  // namespace hr

namespace content {

void buildShowroomScene(hr::World& world);

/// The showroom's screen logic: the on-screen driving controls belong to the followed truck only,
/// the name of that truck is shown, and BACK goes back to the garage.
class ShowroomFocus : public hr::Component {
public:
    hr::Ref<hr::Text> TruckName;

    void onStart() override;
    void onUpdate() override;
    /// Bound to BACK.
    void BackToGarage();
};

}  // namespace content
