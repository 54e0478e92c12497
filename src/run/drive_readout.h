#pragma once
// Speed and distance to the next target in a pill at the bottom of a level's screen, between the
// driving controls, and a flat arrow just above it that turns with the view: the vehicle's own 3D
// arrow is hidden by the cab from the bonnet camera and thin seen from the side. Reads whichever
// level runs (RunningLevel), so both modes show the same readout. While the level holds the
// vehicle still the driving controls step aside and the arrow is not drawn.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Gui;
class Text;
}  // namespace hr

class DriveReadout : public hr::Component {
public:
    hr::Ref<hr::Text> Speed, Distance;
    hr::Ref<hr::GameObject> Panel;  ///< the pill the arrow stands above

    void onUpdate() override;
    void onGui(hr::Gui& gui) override;

private:
    float bearing_ = 0;
    bool hasBearing_ = false;
    bool held_ = false;  // the vehicle is held still by the level
};
