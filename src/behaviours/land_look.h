#pragma once
// A level's land look on the scene: when the level's object turns on, its sky, fog, sun and
// ambient light become the scene's. The builder copies them from the level's land setting.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class Light;
class Material;
}  // namespace hr

class LandLook : public hr::Component {
public:
    std::shared_ptr<hr::Material> sky;  ///< this level's sky material (a dark zone fades its tint)
    hr::Ref<hr::Light> sun;             ///< the scene's sun, turned and tinted to this look
    hr::Color sunColor;
    float sunIntensity = 1.0f;
    hr::Vec3 sunEuler{50, -35, 0};  ///< degrees: the sun's direction
    hr::Color fog;
    float fogDensity = 0.0045f;  ///< 1/m
    hr::Color ambient;

    void onEnable() override;
};
