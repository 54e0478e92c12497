/*
 * Checks the small scenery behaviours: props that turn or circle a centre, a scrolling texture and
 * a component that replaces terrain layers. Each test builds a scene inside world.build, keeps
 * pointers to its objects, advances the world by whole frames and compares the state before and
 * after. Two turners step a fixed angle per frame, so their speed depends on the frame rate, while
 * Rotation turns by elapsed time. Angles are compared by size only, so the direction of a turn is
 * not covered.
 */
#include "behaviours/scene_props.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain.h"
#include "platform/render/texture.h"

using namespace hr;

namespace {

// Heading of `p` seen from `centre`, degrees about +Y.
float bearing(Vec3 centre, Vec3 p) { return std::atan2(p.x - centre.x, p.z - centre.z) * kRad2Deg; }

// Degrees turned (as a positive angle) between two headings.
float turned(float from, float to) { return std::fabs(mathf::deltaAngle(from, to)); }

// Runs fps frames of 1/fps seconds each, so one simulated second passes at any rate.
void runSecond(World& world, int fps) {
    for (int i = 0; i < fps; ++i) world.frame(1.0 / fps);
}

}  // namespace

struct TurnerCase {
    const char* turner;
    int fps;
    float degrees;  // in one second
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TurnerCase. Without it a failure would show the raw bytes of the case.
void PrintTo(const TurnerCase& c, std::ostream* os) { *os << c.turner << " at " << c.fps << " fps"; }

class PerFrameTurner : public testing::TestWithParam<TurnerCase> {};

TEST_P(PerFrameTurner, StepsAFixedAnglePerFrameSoItsSpeedFollowsTheFrameRate) {
    const TurnerCase& c = GetParam();
    World world;
    GameObject* o = nullptr;
    GameObject* hub = nullptr;
    world.build([&](World& w) {
        o = &w.create("Prop");
        o->transform().setPosition({10, 2, 0});
        // Converted to std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(c.turner) == "Rotate") {
            hub = &w.create("Hub");
            hub->transform().setPosition({0, 5, 0});
            o->addComponent<Rotate>().target = hub;
        } else {
            o->addComponent<RotateCar>();
        }
    });
    // One frame runs before the start values are taken, so exactly fps frames lie between the two
    // readings.
    world.frame(1.0 / c.fps);
    Vec3 startPos = o->transform().position();
    float startYaw = o->transform().eulerAngles().y;
    runSecond(world, c.fps);
    float yaw = turned(startYaw, o->transform().eulerAngles().y);
    EXPECT_NEAR(yaw, c.degrees, 1e-2f);
    if (hub) {
        EXPECT_NEAR(turned(bearing(hub->transform().position(), startPos),
                           bearing(hub->transform().position(), o->transform().position())),
                    c.degrees, 1e-2f);
        // The hub is at height 5 and the prop at 2, and the distance is measured from {0, 2, 0}:
        // the prop circles the hub's vertical axis at its own height, with radius 10.
        EXPECT_NEAR((o->transform().position() - Vec3{0, 2, 0}).length(), 10.0f, 1e-3f) << "stays on its circle";
    } else {
        EXPECT_NEAR((o->transform().position() - startPos).length(), 0.0f, 1e-4f) << "turns on the spot";
    }
}

INSTANTIATE_TEST_SUITE_P(Turners, PerFrameTurner,
                         testing::Values(TurnerCase{"Rotate", 60, 30}, TurnerCase{"Rotate", 30, 15},
                                         TurnerCase{"RotateCar", 60, 60}, TurnerCase{"RotateCar", 30, 30}),
                         [](const testing::TestParamInfo<TurnerCase>& i) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the rate is spelled into them, as in RotateAt60Fps.
                             return std::string(i.param.turner) + "At" + std::to_string(i.param.fps) + "Fps";
                         });

TEST(Rotation, CirclesAndFacesItsCentreAt25DegreesPerSecondWhateverTheFrameRate) {
    for (int fps : {20, 30, 60, 144}) {
        World world;
        GameObject *o = nullptr, *centre = nullptr;
        world.build([&](World& w) {
            centre = &w.create("Ambulance");
            centre->transform().setPosition({3, 0, 3});
            o = &w.create("Drone");
            // Twelve units behind the centre on Z, so an unrotated object looking along +Z already
            // faces it. The orbit then has to preserve that facing.
            o->transform().setPosition({3, 6, -9});
            o->addComponent<Rotation>().Ambulance = centre;
        });
        world.frame(1.0 / fps);
        float start = bearing(centre->transform().position(), o->transform().position());
        runSecond(world, fps);
        float now = bearing(centre->transform().position(), o->transform().position());
        EXPECT_NEAR(turned(start, now), 25.0f, 0.01f) << fps;
        // Turning about the centre turns its facing too: it still looks at the centre.
        Vec3 toCentre = (centre->transform().position() - o->transform().position()).normalized();
        // The drone flies 6 above the centre, so both directions are flattened to compare heading
        // without pitch.
        Vec3 flatFwd = o->transform().forward(), flatTo = toCentre;
        flatFwd.y = flatTo.y = 0;
        // Rounding can push the dot product just past 1, where acos returns NaN; the clamp
        // prevents that. One float step below 1 already reads as about 0.02 degrees, which the
        // 0.05 tolerance has to cover.
        float off = std::acos(std::clamp(dot(flatFwd.normalized(), flatTo.normalized()), -1.0f, 1.0f)) * kRad2Deg;
        EXPECT_NEAR(off, 0.0f, 0.05f) << fps;
    }
}

TEST(Rotation, WithoutItsCentreNothingMovesAndADestroyedCentreStopsIt) {
    World world;
    GameObject *o = nullptr, *centre = nullptr;
    world.build([&](World& w) {
        o = &w.create("Drone");
        o->transform().setPosition({1, 2, 3});
        o->transform().setEulerAngles({0, 40, 0});
        o->addComponent<Rotation>();
        centre = &w.create("Ambulance");
    });
    runSecond(world, 30);
    EXPECT_EQ(o->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(o->transform().eulerAngles().y, 40.0f, 1e-3f);

    o->getComponent<Rotation>()->Ambulance = centre;
    world.frame(1.0 / 30);
    centre->destroy();
    world.frame(1.0 / 30);  // still turns in this frame; removed at its end
    // Read only after the frame that removes the centre, since that frame still moves the drone.
    // The exact comparison below then allows no drift at all.
    Vec3 at = o->transform().position();
    runSecond(world, 30);
    EXPECT_EQ(o->transform().position(), at);
}

TEST(Animationtexture, ScrollsTheMainTextureAndCatchesUpWhenItsRendererIsBack) {
    World world;
    MeshRenderer* r = nullptr;
    Animationtexture* a = nullptr;
    world.build([&](World& w) {
        GameObject& water = w.create("Water");
        r = &water.addComponent<MeshRenderer>(Mesh::plane(), Material::create());
        a = &water.addComponent<Animationtexture>();
    });
    // 64 frames of 1/64 make one second, and the offset falls by 0.5 a second along x only.
    for (int i = 0; i < 64; ++i) world.frame(1.0 / 64);
    EXPECT_NEAR(r->material()->getTextureOffset("_MainTex").x, -0.5f, 1e-5f);
    EXPECT_EQ(r->material()->getTextureOffset("_MainTex").y, 0.0f);

    r->setEnabled(false);
    for (int i = 0; i < 64; ++i) world.frame(1.0 / 64);
    EXPECT_NEAR(a->uvOffset.x, -1.0f, 1e-5f) << "the offset keeps advancing";
    EXPECT_NEAR(r->material()->getTextureOffset("_MainTex").x, -0.5f, 1e-5f) << "but is not applied";
    r->setEnabled(true);
    // A single frame brings the texture from -0.5 to the full running offset, -1 - 0.5/64 =
    // -1.0078, so the second spent disabled is applied in one jump.
    world.frame(1.0 / 64);
    EXPECT_NEAR(r->material()->getTextureOffset("_MainTex").x, -1.0f - 0.5f / 64, 1e-5f) << "never wrapped";
}

TEST(check, ReplacesTheTerrainLayersInOrderAndAnEmptyListLeavesItBare) {
    auto grass = Texture::solid(Color::hex(0x00ff00)), rock = Texture::solid(Color::hex(0x808080));
    for (bool empty : {false, true}) {
        World world;
        auto data = std::make_shared<TerrainData>(9);
        // The old layer has a tile size and offset of its own, so any setting carried over into
        // the new layers would show in the comparisons with a default TerrainLayer.
        data->setTerrainLayers({{Texture::solid(Color::black()), {3, 3}, {1, 1}}});
        world.build([&](World& w) {
            GameObject& t = w.create("Terrain");
            Terrain& terrain = t.addComponent<Terrain>(data);
            auto& c = w.create("Look").addComponent<check>();
            c.Terrainn = &terrain;
            if (!empty) c.tex2 = {grass, rock};
        });
        world.frame(1.0 / 60);
        const auto& layers = data->terrainLayers();
        // An empty tex2 still clears the old layer instead of leaving the terrain as it was.
        if (empty) {
            EXPECT_TRUE(layers.empty());
            continue;
        }
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0].diffuseTexture, grass);
        EXPECT_EQ(layers[1].diffuseTexture, rock);
        EXPECT_EQ(layers[0].tileSize, TerrainLayer{}.tileSize) << "the default layer settings";
        EXPECT_EQ(layers[0].tileOffset, TerrainLayer{}.tileOffset);
    }
}
