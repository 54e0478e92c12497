#pragma once
// Fills a bar image from empty to full over a fixed time each time its object is shown: the
// loading overlays' bar while the next scene is on its way.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class Image;
}

class ProgressFill : public hr::Component {
public:
    hr::Ref<hr::Image> fill;  ///< a Filled image
    float seconds = 3.0f;     ///< game seconds from empty to full

    void onEnable() override;
    void onUpdate() override;

private:
    float elapsed_ = 0;
};
