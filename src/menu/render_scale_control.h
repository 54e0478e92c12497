#pragma once
// The render scale control of the settings panel: a slider from 25 % to 100 %, an AUTO choice
// beside it and the value in words ("AUTO" while the front end picks the scale from the frame
// time). Moving the slider stores the scale at once and turns AUTO off; the window draws the next
// frame's 3D view at it. Each time the panel opens the slider shows what is stored (the first
// start's choice included).

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class Button;
class Slider;
class Text;
}  // namespace hr

class RenderScaleControl : public hr::Component {
public:
    hr::Ref<hr::Slider> slider;
    hr::Ref<hr::Text> value;
    hr::Ref<hr::Button> autoButton;

    void onEnable() override { show(); }
    /// Stores `scale` (clamped, in steps) and shows what was stored.
    void set(float scale);
    /// Lets the front end pick the scale from the frame time.
    void chooseAutomatic();

private:
    void show();
};
