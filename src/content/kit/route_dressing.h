#pragma once
// Dressing of a level's route in a land setting: props along its roads and in its "trees" and
// "houses" groups (from the shared prop kit), the scenery that moves over it (a flock of birds or
// a helicopter), and its dark zones (a tunnel or a dense wood that darkens the scene while the
// truck is inside).

#include <memory>

#include "content/kit/land_settings.h"
#include "content/kit/level_ground.h"
#include "content/kit/route_layouts.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class GameObject;
class Light;
class Material;
}  // namespace hr

class LandLook;

namespace content {

/// Whether `p` lies within `clearance` metres of the layout's road or of its final zone.
bool nearRoad(const RouteLayout& l, hr::Vec2 p, float clearance);

/// A layout's "houses" or "trees" group: nine models on a loose grid round its centre, kept clear
/// of the road and the water.
void buildPropGroup(hr::GameObject& level, const RouteLayout& l, const RouteProp& prop, const LevelGround& g,
                    const LandSetting& s, int& serial);

/// Roadside props, prop groups and flyers under `level`.
void dressRoute(hr::GameObject& level, const RouteLayout& l, const LevelGround& g, const LandSetting& s,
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
/// A layout's bright look, from its land's look.
BrightLook brightLookOf(const LandLook& look);

/// The layout's dark zones under `level`, each fading the sky, the sun and the scene's fog from
/// `bright` to a dark set and back.
void buildDarkZones(hr::GameObject& level, const RouteLayout& l, const LevelGround& g, const BrightLook& bright,
                    float roadWidth);

}  // namespace content
