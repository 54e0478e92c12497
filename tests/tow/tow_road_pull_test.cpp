// Pulling away with the car in tow on the levels' own roads: from the hook-up at each parking zone,
// the weaker tow vehicle reaches 30 km/h within 6 s of the up arrow going down, over the ground and
// grades the level really has, and the car it pulls rolls on its wheels without scraping the ground.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tow/tow_vehicles.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/hitch_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/truck_fixture.h"
#include "shell/keys.h"
#include "support/game_world.h"
#include "tow/game_play.h"
#include "tow/tow_hook_up.h"
#include "tow/turning_circle.h"

namespace {

using test::TruckDrive;

/// Counts what the car in tow bumps into.
struct Scrapes : hr::Component {
    std::vector<std::string> hits;
    void onCollisionEnter(const hr::Collision& c) override {
        if (c.collider && !c.rigidbody) hits.push_back(c.collider->gameObject().name());
    }
};

// A tow level from the hook-up on: the vehicle has pulled into the level's parking zone (as if the
// gates before were passed), waited out the hook-up and stands at rest with the car on its lift.
struct HookedUp {
    hr::World world;
    GamePlay* game = nullptr;
    hr::Rigidbody* body = nullptr;
    TowHookUp* hook = nullptr;

    explicit HookedUp(int level) {
        test::freshGameWorld(world);
        hr::Settings::setInt(keys::Level, level);
        EXPECT_TRUE(world.loadSceneNow("Gameplay"));
        world.frame(1.0 / 60);
        game = GamePlay::ins.get();
        game->InstExit();
        hr::GameObject* zone = nullptr;
        for (size_t k = 0; k < game->CheckPoint.size() && !zone; ++k)
            if (game->CheckPoint[k] && game->CheckPoint[k]->compareTag("Bus_Park")) {
                zone = game->CheckPoint[k].get();
                game->i = int(k);
            }
        if (!zone) return;
        zone->setActive(true);
        game->transform().setPosition(zone->transform().position() + hr::Vec3{0, 0.6f, 0});
        game->transform().setRotation(zone->transform().rotation());
        body = game->gameObject().getComponent<hr::Rigidbody>();
        for (double t = 0; t < 12 && !(game->hookedUp() && !body->isKinematic()); t += 1.0 / 60) world.frame(1.0 / 60);
        world.runFor(1.0);  // settled on the road, at rest
        hook = world.findObjectOfType<TowHookUp>();
    }
    bool ready() const { return body && !body->isKinematic() && hook && hook->car(); }
    float kmh() const { return body->velocity().length() * 3.6f; }
};

class TowRoadPull : public ::testing::TestWithParam<int> {};

TEST_P(TowRoadPull, FromTheHookUpTheWeakerVehicleReachesThirtyWithinSixSecondsAndTheCarNeverScrapes) {
    const int level = GetParam();
    HookedUp h(level);
    ASSERT_TRUE(h.ready()) << "the car hangs on the lift and the vehicle is let go";
    Scrapes& scrapes = h.hook->car()->addComponent<Scrapes>();

    h.world.input().pressKey(hr::Key::UpArrow);
    double t = 0;
    for (; t < 10 && h.kmh() < 30; t += 1.0 / 60) h.world.frame(1.0 / 60);
    std::printf("tow level %d: 0-30 km/h with the car in tow in %.2f s\n", level, t);
    EXPECT_LE(t, 6.0) << "heavy, but it plays";
    EXPECT_TRUE(h.hook->car()->getComponent<hr::HitchJoint>()->engaged());
    EXPECT_TRUE(scrapes.hits.empty()) << "the car in tow touched " << scrapes.hits.front();
}

TEST_P(TowRoadPull, OnTheLevelsGroundTheTurningCircleWithTheCarIsAtMostHalfAsWideAgainAsWithout) {
    const int level = GetParam();
    // Without the car, on the rig's flat ground.
    float without = 0;
    {
        TruckDrive alone(true, content::towSettingsFor(content::towVehicles().at(0)), {0, 0.6f, 0});
        alone.run(1.0);
        alone.steer(1);
        without = test::turningCircle([&](float v) { alone.throttle(v); }, [&] { return alone.kmh(); },
                                      [&] { return alone.body().position(); }, [&](double dt) { alone.run(dt); });
    }
    // With it, from the hook-up on the level's own ground, the right arrow held.
    HookedUp h(level);
    ASSERT_TRUE(h.ready());
    h.world.input().pressKey(hr::Key::RightArrow);
    const float with = test::turningCircle([&](float v) { h.world.input().setAxisOverride("Vertical", v); },
                                           [&] { return h.kmh(); }, [&] { return h.game->transform().position(); },
                                           [&](double dt) { h.world.frame(dt); }, 1.0 / 60);
    std::printf("tow level %d: turning circle %.1f m with the car in tow (%.1f m alone on flat ground, x%.2f)\n", level,
                with, without, with / without);
    EXPECT_LE(with, 1.5f * without);
    EXPECT_TRUE(h.hook->car()->getComponent<hr::HitchJoint>()->engaged());
    EXPECT_TRUE(h.game->endReason().empty()) << h.game->endReason();
}

// The tow levels that have a car waiting at a parking zone.
INSTANTIATE_TEST_SUITE_P(LevelsWithACar, TowRoadPull, ::testing::Values(1, 3, 5, 7, 9, 11, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
