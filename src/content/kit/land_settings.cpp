/*
 * Holds the table of land looks and finds one by name. The table is built whole on the first
 * lookup and kept for the rest of the program, so returned references stay valid and callers share
 * the same settings and ground textures. That first call therefore also requests the textures of
 * all the looks, not just the one asked for.
 */
#include "content/kit/land_settings.h"

#include "content/kit/textures.h"

namespace content {
namespace {

using hr::Color;
using P = PropModel;

// Each block sets only what differs from the defaults in LandSetting. Farmland, for example, keeps
// the default sun direction {50, -35, 0}, 22 m prop spacing and no tree rows, so changing a
// default changes it too.
std::vector<LandSetting> makeSettings() {
    namespace tx = textures;
    std::vector<LandSetting> all;

    // Must stay the first entry: landSetting falls back to the front of the list.
    LandSetting farm;
    farm.name = "farmland";
    farm.skyTop = Color::hex(0x4a8fd8), farm.skyHorizon = Color::hex(0xcfe4f2);
    farm.fog = Color::hex(0xc4d8e6), farm.fogDensity = 0.0045f;
    farm.sun = Color(1.0f, 0.96f, 0.88f), farm.sunIntensity = 1.05f;
    farm.ambient = Color(0.42f, 0.45f, 0.50f);
    farm.ground = {tx::grass(), tx::dirt(), tx::wetGrass(), tx::wheat()};
    // Repeats are weights: 3 of the 8 entries are fences, so a fence is meant to come up 3 times
    // in 8.
    farm.roadside = {P::Fence, P::Fence, P::Fence, P::Tree, P::Tree, P::HayBale, P::Barn, P::Sign};
    farm.treeModel = P::Tree, farm.houseModel = P::House;
    farm.flyer = Flyer::Birds;
    all.push_back(farm);

    LandSetting quarry;
    quarry.name = "quarry";
    quarry.skyTop = Color::hex(0x7fa6c8), quarry.skyHorizon = Color::hex(0xe8dcc4);
    quarry.fog = Color::hex(0xd8ccb4), quarry.fogDensity = 0.006f;
    quarry.sun = Color(1.0f, 0.94f, 0.84f), quarry.sunIntensity = 1.1f;
    quarry.sunEuler = {58, 20, 0};
    quarry.ambient = Color(0.48f, 0.46f, 0.44f);
    // Rock fills two slots, the steep slopes and the crests, since the array needs all four
    // layers.
    quarry.ground = {tx::gravel(), tx::rock(), tx::sand(), tx::rock()};
    quarry.roadside = {P::Rock, P::Rock, P::Boulders, P::Boulders, P::Shed, P::Sign, P::Pine};
    quarry.treeModel = P::Pine, quarry.houseModel = P::Shed;
    quarry.flyer = Flyer::Helicopter;
    quarry.propSpacing = 26;
    all.push_back(quarry);

    LandSetting forest;
    forest.name = "forest";
    forest.skyTop = Color::hex(0x3f7fb8), forest.skyHorizon = Color::hex(0xb4cfc0);
    forest.fog = Color::hex(0x9fb8a6), forest.fogDensity = 0.0075f;
    forest.sun = Color(1.0f, 0.97f, 0.9f), forest.sunIntensity = 0.95f;
    forest.sunEuler = {44, -70, 0};
    forest.ambient = Color(0.36f, 0.42f, 0.38f);
    forest.ground = {tx::moss(), tx::dirt(), tx::mud(), tx::needles()};
    forest.roadside = {P::Pine, P::Pine, P::Pine, P::Tree, P::Pine, P::Rock, P::Sign};
    forest.treeModel = P::Pine, forest.houseModel = P::Shed;
    forest.flyer = Flyer::Birds;
    // Props every 14 m instead of 22, plus two rows of pines behind them, make this the most
    // densely planted look.
    forest.propSpacing = 14;
    forest.treeRows = 2;
    all.push_back(forest);

    LandSetting dusk;
    dusk.name = "dusk";
    dusk.skyTop = Color::hex(0x2c3b70), dusk.skyHorizon = Color::hex(0xf09a5c);
    dusk.fog = Color::hex(0xc98f72), dusk.fogDensity = 0.005f;
    dusk.sun = Color(1.0f, 0.68f, 0.42f), dusk.sunIntensity = 0.85f;
    // A pitch of 14 degrees against farmland's 50 puts the sun low over the land.
    dusk.sunEuler = {14, 60, 0};
    dusk.ambient = Color(0.38f, 0.32f, 0.36f);
    dusk.ground = {tx::dryGrass(), tx::dirt(), tx::mud(), tx::wheat()};
    dusk.roadside = {P::Lamp, P::AutumnTree, P::AutumnTree, P::Fence, P::House, P::Sign};
    dusk.treeModel = P::AutumnTree, dusk.houseModel = P::House;
    dusk.flyer = Flyer::Helicopter;
    all.push_back(dusk);
    return all;
}

}  // namespace

const LandSetting& landSetting(std::string_view name) {
    static const std::vector<LandSetting> all = makeSettings();
    for (const LandSetting& s : all)
        if (s.name == name) return s;
    // An unknown or empty name ends here rather than failing, so a misspelt setting shows up as
    // farmland.
    return all.front();
}

}  // namespace content
