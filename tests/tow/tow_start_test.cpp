// Every tow level starts on level ground: the tow vehicle left alone after the instructions are
// closed stands where it was put, with no input at all. And the gates count: the end point is the
// last link of the gate chain, so a vehicle that skips the gates finds no end point to finish at.

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "shell/keys.h"
#include "tow/game_play.h"

namespace {

struct TowStart : ::testing::TestWithParam<int> {};

TEST_P(TowStart, TheTowVehicleLeftAloneStandsStillForTenSeconds) {
    hr::Settings::deleteAll();
    hr::Settings::setFloat(keys::Sound, 1);
    hr::Settings::setInt(keys::Level, GetParam());
    hr::World world;
    content::registerScenes(world);
    ASSERT_TRUE(world.loadSceneNow("Gameplay"));
    world.frame(1.0 / 60);
    ASSERT_TRUE(GamePlay::ins);
    GamePlay& game = *GamePlay::ins;
    game.InstExit();
    world.runFor(1.0);  // settles on its springs
    hr::Vec3 settled = game.transform().position();
    world.runFor(10.0);
    hr::Vec3 moved = game.transform().position() - settled;
    moved.y = 0;
    EXPECT_LT(moved.length(), 0.25f) << "tow level " << GetParam();
    EXPECT_TRUE(game.endReason().empty()) << game.endReason();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TowStart, ::testing::Range(0, keys::kCargoLevels),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(TowGates, AVehicleThatSkipsTheGatesDoesNotFinishAtTheEndPoint) {
    hr::Settings::deleteAll();
    hr::Settings::setFloat(keys::Sound, 1);
    hr::Settings::setInt(keys::Level, 0);
    hr::World world;
    content::registerScenes(world);
    ASSERT_TRUE(world.loadSceneNow("Gameplay"));
    world.frame(1.0 / 60);
    ASSERT_TRUE(GamePlay::ins);
    GamePlay& game = *GamePlay::ins;
    game.InstExit();
    hr::GameObject* end = world.findPath("Level_0/CheckPoints/EndPoint");
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->activeSelf());
    game.transform().setPosition(end->transform().position() + hr::Vec3{0, 0.8f, 0});
    if (auto* body = game.gameObject().getComponent<hr::Rigidbody>()) body->setVelocity({});
    world.runFor(5.0);
    EXPECT_EQ(game.endReason(), "");
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 0);
}

}  // namespace
