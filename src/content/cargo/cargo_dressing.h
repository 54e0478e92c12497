#pragma once
// Dressing of a cargo layout in its setting: props along its roads and in its "trees" and
// "houses" groups (from the shared prop kit), the scenery that moves over it (a flock of birds or
// a helicopter), and its dark zones (a tunnel or a dense wood that darkens the scene while the
// truck is inside).

#include "content/cargo/cargo_layouts.h"
#include "content/cargo/cargo_settings.h"
#include "content/cargo/cargo_terrain.h"

namespace hr {
class GameObject;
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

/// The layout's dark zones under `level`, each fading the look's sky and sun and the scene's fog.
void buildDarkZones(hr::GameObject& level, const CargoLayout& l, const CargoGround& g, const CargoLook& look,
                    float roadWidth);

}  // namespace content
