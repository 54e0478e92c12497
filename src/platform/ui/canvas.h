#pragma once
// Canvas: the root of a screen-space UI. Its descendants with UI components are drawn over the 3D
// view in hierarchy order (later siblings on top), and take pointer clicks in the reverse order.
//
// Scaling: the layout is made for a 1920 x 1080 reference screen and scaled with the window's
// height, so one canvas unit is screenHeight / 1080 pixels whatever the width; a wider window shows
// more room at the sides. Canvases draw in order of sortingOrder (higher on top), then of creation.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hr {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;

    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// The canvas's own rectangle: the whole screen, in pixels.
    Rect screenRect() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
