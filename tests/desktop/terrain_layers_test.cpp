// Surfaces as the window draws them: terrain layers on a field with a hollow, a plain and a crest,
// each painted with its own layer, and boxes with and without a texture. Skips when no display
// answers.

#include <gtest/gtest.h>

#include <cmath>

#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"
#include "platform/render/texture.h"
#include "support/window_shot.h"

namespace {

using hr::Color;
using test::distance255;

}  // namespace

TEST(TerrainLayers, FourLayersPaintThePlainTheSlopesTheHollowsAndTheCrests) {
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    const Color plain = Color::hex(0x30a030), slope = Color::hex(0x806040), hollow = Color::hex(0x3050c0),
                crest = Color::hex(0xe0e0a0);
    hr::World world;
    hr::Camera* camera = nullptr;
    world.build([&](hr::World& w) {
        hr::RenderSettings::setAmbientLight(Color::white());  // flat ground then shows its texture as is
        hr::RenderSettings::setFog(false);
        auto data = std::make_shared<hr::TerrainData>(31, hr::Vec3{30, 10, 30});
        for (int z = 0; z < 31; ++z)
            for (int x = 0; x < 31; ++x) data->setHeight(x, z, x < 10 ? 0.0f : (x <= 20 ? 0.5f : 1.0f));
        data->setTerrainLayers({{hr::Texture::solid(plain)},
                                {hr::Texture::solid(slope)},
                                {hr::Texture::solid(hollow)},
                                {hr::Texture::solid(crest)}});
        w.create("Terrain").addComponent<hr::Terrain>(data);
        hr::GameObject& cam = w.create("Camera");
        cam.transform().setPosition({15, 45, -5});
        cam.transform().lookAt({15, 5, 15});
        camera = &cam.addComponent<hr::Camera>();
    });
    auto shot = test::shootWindow(world, hr::files::dataPath("terrain_layers.png")).picture;
    ASSERT_TRUE(shot);
    auto at = [&](hr::Vec3 p) {
        hr::Vec3 s = camera->worldToScreenPoint(p);
        return shot->getPixel(int(s.x), int(s.y));
    };
    const std::pair<hr::Vec3, Color> cases[] = {{{4, 0, 15}, hollow}, {{15, 5, 15}, plain}, {{26, 10, 15}, crest}};
    for (auto [where, colour] : cases) {
        Color got = at(where);
        EXPECT_LT(distance255(got, colour), 6) << where.x << ": " << got.r << " " << got.g << " " << got.b;
    }
    // The wall up from the hollow faces the camera: the slope layer, darkened by its tilt.
    Color wall = at({9.5f, 2.5f, 15});
    EXPECT_GT(wall.r, wall.b) << "brown, not the hollow's blue";
}

TEST(SurfaceShading, AnUntexturedSurfaceShadesExactlyAsOneWithAPlainWhiteTexture) {
    // Surfaces without a texture get a shader without the lookup; lit and fogged, near and far,
    // they must still look as the same boxes drawn through a white texture.
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    const Color paint = Color::hex(0xc05030), fog = Color::hex(0xcfe6f5);
    auto shoot = [&](bool textured) -> std::shared_ptr<hr::Texture> {
        hr::World world;
        world.build([&](hr::World& w) {
            hr::RenderSettings::setFog(true);
            hr::RenderSettings::setFogColor(fog);
            hr::RenderSettings::setFogDensity(0.02f);
            auto mat = std::make_shared<hr::Material>(paint, textured ? hr::Texture::solid(Color::white()) : nullptr);
            for (float z : {6.0f, 25.0f, 60.0f}) {
                hr::GameObject& box = w.create("Box");
                box.addComponent<hr::MeshRenderer>(hr::Mesh::box({2, 2, 2}), mat);
                box.transform().setPosition({z * 0.12f - 3.0f, 0, z});
                box.transform().setRotation(hr::Quat::euler(20, 35, 0));
            }
            hr::GameObject& cam = w.create("Camera");
            cam.transform().setPosition({0, 1, -4});
            cam.transform().lookAt({0, 0, 20});
            cam.addComponent<hr::Camera>();
        });
        return test::shootWindow(world, hr::files::dataPath(textured ? "boxes_white.png" : "boxes_plain.png")).picture;
    };
    auto plain = shoot(false), white = shoot(true);
    ASSERT_TRUE(plain && white);
    ASSERT_EQ(plain->width(), white->width());
    int boxPixels = 0, differing = 0;
    for (int y = 0; y < plain->height(); ++y)
        for (int x = 0; x < plain->width(); ++x) {
            const Color a = plain->getPixel(x, y), b = white->getPixel(x, y);
            boxPixels += distance255(a, fog) > 8;
            differing += distance255(a, b) > 1;
        }
    EXPECT_GT(boxPixels, 2000) << "the boxes are not in the picture";
    EXPECT_EQ(differing, 0);
}

TEST(SurfaceShading, EachCopyOfABatchIsLitByTheLampsThatReachItAndOnlyThose) {
    // Three copies of one box: a red lamp by the left one, a blue lamp by the right one, none by
    // the middle one. Each must look as it does when the other lamp is out, and the middle one as
    // with no lamp at all: a lamp shows on what it reaches, whichever lamps share the frame.
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    const Color paint = Color::hex(0xb0b0b0);
    auto shoot = [&](bool red, bool blue, const char* name) -> std::shared_ptr<hr::Texture> {
        hr::World world;
        world.build([&](hr::World& w) {
            hr::RenderSettings::setFog(false);
            auto mat = std::make_shared<hr::Material>(paint, nullptr);
            auto mesh = hr::Mesh::box({2, 2, 2});
            for (float x : {-5.0f, 0.0f, 5.0f}) {
                hr::GameObject& box = w.create("Box");
                box.addComponent<hr::MeshRenderer>(mesh, mat);
                box.transform().setPosition({x, 0, 10});
            }
            const std::pair<float, Color> lamps[] = {{red ? -5.0f : 0.0f, Color{1, 0.1f, 0.1f, 1}},
                                                     {blue ? 5.0f : 0.0f, Color{0.1f, 0.2f, 1, 1}}};
            for (auto [x, colour] : lamps) {
                if (x == 0) continue;  // this lamp is out
                hr::GameObject& lamp = w.create("Lamp");
                lamp.transform().setPosition({x, 0.5f, 7.5f});
                lamp.addComponent<hr::Light>(hr::LightType::Point, colour, 6.0f).range = 3;
            }
            hr::GameObject& cam = w.create("Camera");
            cam.transform().setPosition({0, 2, -4});
            cam.transform().lookAt({0, 0, 10});
            cam.addComponent<hr::Camera>();
        });
        return test::shootWindow(world, hr::files::dataPath(name)).picture;
    };
    auto both = shoot(true, true, "lamps_both.png"), redOnly = shoot(true, false, "lamps_red.png"),
         blueOnly = shoot(false, true, "lamps_blue.png"), none = shoot(false, false, "lamps_none.png");
    ASSERT_TRUE(both && redOnly && blueOnly && none);
    const int w = both->width(), h = both->height();
    // Columns of the three boxes: left, middle, right thirds of the picture.
    auto compare = [&](const hr::Texture& a, const hr::Texture& b, int x0, int x1) {
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x1; ++x) differing += distance255(a.getPixel(x, y), b.getPixel(x, y)) > 1;
        return differing;
    };
    EXPECT_EQ(compare(*both, *redOnly, 0, w * 2 / 5), 0) << "the left box";
    EXPECT_EQ(compare(*both, *none, w * 2 / 5, w * 3 / 5), 0) << "the middle box";
    EXPECT_EQ(compare(*both, *blueOnly, w * 3 / 5, w), 0) << "the right box";
    EXPECT_GT(compare(*both, *none, 0, w * 2 / 5), 200) << "the red lamp lights nothing";
    EXPECT_GT(compare(*both, *none, w * 3 / 5, w), 200) << "the blue lamp lights nothing";
}

TEST(SurfaceShading, ALampLightsTheEndOfATurnedWallItReaches) {
    // A wall 12 m long turned to run away from the camera, a short-range lamp beside its far end:
    // far from the wall's middle but within reach of its side. The lamps a draw gets are picked by
    // the wall's box in the world, which must follow the turn.
    if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
    auto shoot = [](bool lampOn, const char* name) -> std::shared_ptr<hr::Texture> {
        hr::World world;
        world.build([&](hr::World& w) {
            hr::RenderSettings::setFog(false);
            hr::GameObject& wall = w.create("Wall");
            wall.addComponent<hr::MeshRenderer>(hr::Mesh::box({12, 2, 0.4f}),
                                                std::make_shared<hr::Material>(Color::hex(0xb0b0b0), nullptr));
            wall.transform().setPosition({0, 0, 10});
            wall.transform().setEulerAngles({0, 90, 0});
            if (lampOn) {
                hr::GameObject& lamp = w.create("Lamp");
                lamp.transform().setPosition({1.5f, 0.5f, 14});
                lamp.addComponent<hr::Light>(hr::LightType::Point, Color{1, 0.1f, 0.1f, 1}, 6.0f).range = 2;
            }
            hr::GameObject& cam = w.create("Camera");
            cam.transform().setPosition({5, 2, 2});
            cam.transform().lookAt({0, 0, 11});
            cam.addComponent<hr::Camera>();
        });
        return test::shootWindow(world, hr::files::dataPath(name)).picture;
    };
    auto lit = shoot(true, "turned_wall_lamp.png"), dark = shoot(false, "turned_wall_dark.png");
    ASSERT_TRUE(lit && dark);
    int differing = 0;
    for (int y = 0; y < lit->height(); ++y)
        for (int x = 0; x < lit->width(); ++x) differing += distance255(lit->getPixel(x, y), dark->getPixel(x, y)) > 1;
    EXPECT_GT(differing, 200) << "the lamp lights nothing of the wall";
}
