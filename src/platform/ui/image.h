#pragma once
// Image: a rectangle of colour or a sprite (tinted by the colour), optionally with rounded corners,
// an outline and a drop shadow, as touch buttons and panels want. A Filled image shows only the
// left fillAmount of itself: progress bars.

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace hr {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    Image() = default;
    explicit Image(Color c) { color = c; }

    std::shared_ptr<Sprite> sprite;  ///< null: plain colour
    Type type = Type::Simple;
    float fillAmount = 1;         ///< 0..1, Filled only, from the left
    bool preserveAspect = false;  ///< fit the sprite inside the rect without stretching it
    float cornerRadius = 0;       ///< canvas units
    float outlineWidth = 0;       ///< canvas units, 0 = none
    Color outlineColor = Color::black();
    Vec2 shadowOffset{0, 0};  ///< canvas units (y up), zero = no shadow
    Color shadowColor{0, 0, 0, 0.35f};
};

}  // namespace hr
