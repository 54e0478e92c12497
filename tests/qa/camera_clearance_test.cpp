// The autoplay's camera check sees a point inside a box, a trunk, a ball or under the terrain, and
// nothing inside a trigger or a body that moves.

#include "qa/camera_clearance.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/terrain.h"

namespace {

TEST(CameraClearance, SeesPointsInsideSceneryAndUnderTheTerrainButNotInTriggersOrMovingBodies) {
    hr::World world;
    world.build([](hr::World& w) {
        hr::GameObject& house = w.create("House");
        house.transform().setPosition({10, 0, 0});
        house.transform().setRotation(hr::Quat::euler(0, 45, 0));
        house.addComponent<hr::BoxCollider>(hr::Vec3{4, 3, 2}, hr::Vec3{0, 1.5f, 0});
        w.create("Trunk").addComponent<hr::CapsuleCollider>(0.5f, 6.0f, 1).setCenter({0, 3, 20});
        hr::GameObject& rock = w.create("Rock");
        rock.transform().setPosition({0, 0, -20});
        rock.addComponent<hr::SphereCollider>(1.0f);
        w.create("Gate").addComponent<hr::BoxCollider>(hr::Vec3{8, 8, 8}, hr::Vec3{30, 0, 0}).setIsTrigger(true);
        hr::GameObject& crate = w.create("Crate");
        crate.transform().setPosition({-30, 0, 0});
        crate.addComponent<hr::Rigidbody>();
        w.create("Box", crate).addComponent<hr::BoxCollider>(hr::Vec3{2, 2, 2});
        auto data = std::make_shared<hr::TerrainData>(3, hr::Vec3{100, 10, 100});
        data->setHeights({0, 0, 0, 0, 1, 0, 0, 0, 0});  // a 10 m hill in the middle
        hr::GameObject& ground = w.create("Ground");
        ground.transform().setPosition({-50, -20, -50});
        ground.addComponent<hr::TerrainCollider>(data);
    });
    CameraClearance c;
    c.collect(world);
    const struct {
        hr::Vec3 at;
        bool inside;
    } cases[] = {
        {{10, 1, 0}, true},          {{10 + 1.2f, 1, 1.2f}, false},  // the turned house: its short side is 2 m
        {{10, 3.2f, 0}, false},      {{0, 5.5f, 20}, true},          // over the roof; in the trunk's top cap
        {{0.6f, 3, 20}, false},      {{0.5f, 0.5f, -20}, true},      // beside the trunk; in the rock
        {{30, 0, 0}, false},         {{-30, 0, 0}, false},           // in the gate's trigger; in the crate
        {{0, -11, 0}, true},         {{0, -9, 0}, false},            // under and over the hill top
        {{-49, -19.9f, -49}, false}, {{-49, -20.1f, -49}, true},     // at the terrain's corner
    };
    for (const auto& k : cases) EXPECT_EQ(c.inside(k.at), k.inside) << k.at.x << " " << k.at.y << " " << k.at.z;
}

}  // namespace
