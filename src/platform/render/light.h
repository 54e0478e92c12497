#pragma once
// Light: a directional sun (shines along its object's +Z) or a point lamp (rear lights, street
// lamps) at its object's position. The front end lights per pixel with the brightest enabled
// directional light and the point lights nearest the camera.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hr {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;  ///< multiplier of color (a sun is usually 0.8-1.2; rear lights 4 to 8)
    float range = 10;     ///< point lights: metres at which the light has faded to nothing

    Light() = default;
    explicit Light(LightType t, Color c = Color::white(), float i = 1) : type(t), color(c), intensity(i) {}

    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
