#pragma once
// Dressing of a cargo layout in its setting: props along its roads and in its "trees" and
// "houses" groups (from the shared prop kit), the scenery that moves over it (a flock of birds or
// a helicopter), and its dark zones (a tunnel or a dense wood that darkens the scene while the
// truck is inside).

#include "content/kit/cargo_layouts.h"
#include "content/kit/cargo_settings.h"
#include "content/kit/cargo_terrain.h"

#include <memory>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class GameObject;
class Light;
class Material;
}

namespace content {

class CargoLook;

/// Whether `p` lies within `clearance` metres of the layout's road or of its final zone.
bool nearCargoRoad(const CargoLayout& l, hr::Vec2 p, float clearance);

/// A layout's "houses" or "trees" group: nine models on a loose grid round its centre, kept clear
/// of the road and the water.
void buildPropGroup(hr::GameObject& level, const CargoLayout& l, const CargoProp& prop, const CargoGround& g,
                    const CargoSetting& s, int& serial);

/// Roadside props, prop groups and flyers under `level`.
void dressCargoLayout(hr::GameObject& level, const CargoLayout& l, const CargoGround& g, const CargoSetting& s,
                      float roadWidth);

/// The bright state a dark zone fades back to: the level's own sky, sun and fog.
struct BrightLook {
    std::shared_ptr<hr::Material> sky;
    hr::Ref<hr::Light> sun;
    hr::Color sunColor;
    float sunIntensity = 1;
    hr::Color fog;
    float fogDensity = 0.005f;
};
/// A cargo layout's bright look, from its setting.
BrightLook brightLookOf(const CargoLook& look);

/// The layout's dark zones under `level`, each fading the sky, the sun and the scene's fog from
/// `bright` to a dark set and back.
void buildDarkZones(hr::GameObject& level, const CargoLayout& l, const CargoGround& g, const BrightLook& bright,
                    float roadWidth);

}  // namespace content
