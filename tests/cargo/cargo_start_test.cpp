// Every level starts on level ground: a truck left alone after the instructions are closed stands
// where it was put, with no input at all (the drive model applies no brake then).

#include <gtest/gtest.h>

#include "cargo/arena_game_play.h"
#include "content/scenes.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "shell/keys.h"

namespace {

struct CargoStart : ::testing::TestWithParam<int> {};

TEST_P(CargoStart, ATruckLeftAloneStandsStillForTenSeconds) {
    hr::Settings::deleteAll();
    hr::Settings::setFloat(keys::Sound, 1);
    hr::Settings::setInt(keys::Level, GetParam());
    hr::World world;
    content::registerScenes(world);
    world.loadSceneNow(2);
    world.frame(1.0 / 60);
    ASSERT_TRUE(ArenaGamePlay::ins);
    ArenaGamePlay& game = *ArenaGamePlay::ins;
    game.InstExit();
    world.runFor(1.0);  // the truck settles on its springs
    hr::Vec3 settled = game.transform().position();
    world.runFor(10.0);
    hr::Vec3 moved = game.transform().position() - settled;
    moved.y = 0;
    EXPECT_LT(moved.length(), 0.25f) << "level " << GetParam();
    EXPECT_TRUE(game.endReason().empty()) << game.endReason();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CargoStart, ::testing::Range(0, keys::kCargoLevels),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
