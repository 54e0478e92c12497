#pragma once
// The four looks of the land. Every cargo layout names one ("setting" in levels/cargo.json; the tow
// levels' props are the farmland's); the look decides the ground's texture layers, the sky, fog,
// sun and ambient light (a LandLook puts them on the scene), and which roadside props and moving
// scenery dress its roads.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hr {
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

}  // namespace content
