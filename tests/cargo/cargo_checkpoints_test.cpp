// The gates count: a truck that skips them finds no final zone to finish in; once every gate has
// been passed in order, the zone appears and the level completes there as usual.

#include <gtest/gtest.h>

#include "cargo/arena_game_play.h"
#include "content/scenes.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "shell/keys.h"
#include "support/game_world.h"

namespace {

struct SkippedGates : ::testing::TestWithParam<int> {
    hr::World world;
    ArenaGamePlay* game = nullptr;
    void SetUp() override {
        test::freshGameWorld(world);
        hr::Settings::setInt(keys::Level, GetParam());
        world.loadSceneNow(2);
        world.frame(1.0 / 60);
        ASSERT_TRUE(ArenaGamePlay::ins);
        game = ArenaGamePlay::ins.get();
        game->InstExit();
    }
    std::string layoutPath(const char* child) const {
        return "Level_" + std::to_string(game->LevelCheck) + "/" + child;
    }
    // Puts the truck at rest just above `where`, a delivery load still on its bed.
    void placeTruckAt(hr::Vec3 where) {
        hr::GameObject* load = game->Cargo[size_t(game->LevelCheck)].get();
        bool riding = load && load->activeInHierarchy() && load->getComponent<hr::Rigidbody>();
        hr::Vec3 onBed = riding ? game->transform().inverseTransformPoint(load->transform().position()) : hr::Vec3{};
        game->transform().setPosition(where + hr::Vec3{0, 0.6f, 0});
        for (hr::GameObject* o : {&game->gameObject(), riding ? load : nullptr}) {
            if (!o) continue;
            if (o == load) o->transform().setPosition(game->transform().transformPoint(onBed));
            auto* body = o->getComponent<hr::Rigidbody>();
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    }
};

TEST_P(SkippedGates, TheFinalZoneIsNotThereUntilEveryGateIsPassed) {
    hr::GameObject* zone = world.findPath(layoutPath("FinalPoint"));
    ASSERT_NE(zone, nullptr);
    EXPECT_FALSE(zone->activeSelf());

    // Straight to the zone, past every gate: nothing happens there.
    const hr::Vec3 zoneAt = zone->transform().position();
    placeTruckAt(zoneAt);
    world.runFor(5.0);
    EXPECT_EQ(game->endReason(), "");
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 0);
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 0);

    // Through the gates in order, then back to the zone: it is there now, and the level completes.
    // With one gate still to pass it is not.
    ASSERT_GT(game->TotalCheckPoints, 1);
    while (game->target) {
        if (game->i == game->TotalCheckPoints - 1) {
            EXPECT_FALSE(zone->activeSelf()) << "one gate left";
            placeTruckAt(zoneAt);
            world.runFor(3.0);
            EXPECT_EQ(game->endReason(), "") << "one gate left";
        }
        placeTruckAt(game->target->transform().position());
        world.runFor(0.5);
    }
    EXPECT_EQ(game->counter, game->count);
    world.runFor(0.1);
    EXPECT_TRUE(zone->activeSelf());
    placeTruckAt(zoneAt);
    for (double t = 0; t < 8 && game->endReason().empty(); t += 0.25) world.runFor(0.25);
    EXPECT_EQ(game->endReason(), "completed");
}

INSTANTIATE_TEST_SUITE_P(PickupAndDelivery, SkippedGates, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
