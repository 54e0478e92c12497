// Pulling away with the car in tow on the levels' own roads: from the hook-up at each parking zone,
// the weaker tow vehicle reaches 30 km/h within 6 s of the up arrow going down, over the ground and
// grades the level really has, and the car it pulls rolls on its wheels without scraping the ground.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/hitch_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "shell/keys.h"
#include "support/game_world.h"
#include "tow/game_play.h"
#include "tow/tow_hook_up.h"

namespace {

/// Counts what the car in tow bumps into.
struct Scrapes : hr::Component {
    std::vector<std::string> hits;
    void onCollisionEnter(const hr::Collision& c) override {
        if (c.collider && !c.rigidbody) hits.push_back(c.collider->gameObject().name());
    }
};

class TowRoadPull : public ::testing::TestWithParam<int> {};

TEST_P(TowRoadPull, FromTheHookUpTheWeakerVehicleReachesThirtyWithinSixSecondsAndTheCarNeverScrapes) {
    const int level = GetParam();
    hr::World world;
    test::freshGameWorld(world);
    hr::Settings::setInt(keys::Level, level);
    ASSERT_TRUE(world.loadSceneNow("Gameplay"));
    world.frame(1.0 / 60);
    GamePlay& game = *GamePlay::ins;
    game.InstExit();
    hr::GameObject* zone = nullptr;
    for (size_t k = 0; k < game.CheckPoint.size() && !zone; ++k)
        if (game.CheckPoint[k] && game.CheckPoint[k]->compareTag("Bus_Park")) {
            zone = game.CheckPoint[k].get();
            game.i = int(k);
        }
    ASSERT_NE(zone, nullptr) << "a level with a car to tow";
    // Into the parking zone as the level leaves it, as if the gates before were passed.
    zone->setActive(true);
    game.transform().setPosition(zone->transform().position() + hr::Vec3{0, 0.6f, 0});
    game.transform().setRotation(zone->transform().rotation());
    auto* body = game.gameObject().getComponent<hr::Rigidbody>();
    for (double t = 0; t < 12 && !(game.hookedUp() && !body->isKinematic()); t += 1.0 / 60) world.frame(1.0 / 60);
    ASSERT_FALSE(body->isKinematic()) << "let go after the hook-up";
    world.runFor(1.0);  // settled on the road, at rest
    auto* hook = world.findObjectOfType<TowHookUp>();
    ASSERT_TRUE(hook && hook->car());
    Scrapes& scrapes = hook->car()->addComponent<Scrapes>();

    world.input().pressKey(hr::Key::UpArrow);
    double t = 0;
    for (; t < 10 && body->velocity().length() * 3.6f < 30; t += 1.0 / 60) world.frame(1.0 / 60);
    std::printf("tow level %d: 0-30 km/h with the car in tow in %.2f s\n", level, t);
    EXPECT_LE(t, 6.0) << "heavy, but it plays";
    EXPECT_TRUE(hook->car()->getComponent<hr::HitchJoint>()->engaged());
    EXPECT_TRUE(scrapes.hits.empty()) << "the car in tow touched " << scrapes.hits.front();
}

// The tow levels that have a car waiting at a parking zone.
INSTANTIATE_TEST_SUITE_P(LevelsWithACar, TowRoadPull, ::testing::Values(1, 3, 5, 7, 9, 11, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
