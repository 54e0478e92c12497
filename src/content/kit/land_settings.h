#pragma once
// The four looks of the land. Every cargo layout names one ("setting" in levels/cargo.json; the tow
// levels' props are the farmland's); the look decides the ground's texture layers, the sky, fog, sun and ambient light, and which
// roadside props and moving scenery dress its roads.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class Light;
class Material;
class Texture;
}  // namespace hr

namespace content {

/// A roadside model of the prop kit.
enum class PropModel { Tree, Pine, AutumnTree, Rock, Boulders, Fence, House, Barn, Shed, Sign, Lamp, HayBale };

/// What moves over the land.
enum class Flyer { Birds, Helicopter };

struct LandSetting {
    std::string name;
    hr::Color skyTop, skyHorizon;
    hr::Color fog;
    float fogDensity = 0.0045f;  ///< 1/m
    hr::Color sun;
    float sunIntensity = 1.0f;
    hr::Vec3 sunEuler{50, -35, 0};  ///< degrees: the sun's direction
    hr::Color ambient;
    /// Ground layers in terrain order: the plain, steep slopes, hollows, crests.
    std::array<std::shared_ptr<hr::Texture>, 4> ground;
    /// Roadside models, each as often as it is listed.
    std::vector<PropModel> roadside;
    /// What a layout's "trees" and "houses" groups are built from.
    PropModel treeModel = PropModel::Tree, houseModel = PropModel::House;
    Flyer flyer = Flyer::Birds;
    float propSpacing = 22;  ///< metres between roadside props along a side of the road
    int treeRows = 0;        ///< rows of the tree model behind the roadside props (a wood's depth)
};

/// The setting named `name` ("farmland", "quarry", "forest", "dusk"); farmland for any other.
const LandSetting& landSetting(std::string_view name);

/// Puts a layout's sky, fog, sun and ambient light on the scene when its level object turns on.
class LandLook : public hr::Component {
public:
    const LandSetting* setting = nullptr;
    std::shared_ptr<hr::Material> sky;  ///< this layout's sky material (a dark zone fades its tint)
    hr::Ref<hr::Light> sun;

    void onEnable() override;
};

}  // namespace content
