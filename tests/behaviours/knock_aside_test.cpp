// Small roadside things are knocked out of a truck's way: the truck drives on at its speed, the
// sign flies off and is gone a while later; a light body (a crate) passes through it.

#include "behaviours/knock_aside.h"

#include <gtest/gtest.h>

#include "content/kit/prop_kit.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/truck_fixture.h"

namespace {

TEST(KnockAside, ATruckDrivesThroughASignAtSpeedAndTheSignFliesOffAndGoes) {
    test::TruckDrive d;
    hr::GameObject* sign = nullptr;
    hr::GameObject* crate = nullptr;
    d.s.world.build([&](hr::World& w) {
        hr::GameObject& roadside = w.create("Roadside");
        sign = &content::placeProp(roadside, content::PropModel::Sign, "Sign", {0, 0, 40}, 0);
        crate = &w.create("Crate");
        crate->transform().setPosition({0, 1.2f, 40});
        crate->addComponent<hr::Rigidbody>().setMass(120);
        crate->addComponent<hr::BoxCollider>(hr::Vec3{0.6f, 0.6f, 0.6f});
    });
    KnockAside* knock = sign->getComponent<KnockAside>();
    ASSERT_NE(knock, nullptr);
    d.run(1.0);
    EXPECT_FALSE(knock->knocked()) << "a crate falling on it is no truck";
    hr::destroy(*crate);
    d.throttle(1);
    float before = 0;
    for (int f = 0; f < 64 * 30 && d.body().position().z < 36; ++f) {
        d.run(1.0 / 64);
        before = d.kmh();
    }
    d.run(1.0);
    EXPECT_TRUE(knock->knocked());
    EXPECT_GT(d.kmh(), before * 0.95f) << "the truck was not held up";
    EXPECT_GT(sign->transform().position().z, 45) << "thrown ahead";
    d.run(8);
    EXPECT_FALSE(sign->activeSelf()) << "gone once it has lain a while";
}

}  // namespace
