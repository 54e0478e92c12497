// The real cargo level scene with real physics: every layout is completed by the autopilot, and a
// level is lost by water, by the countdown and by a load that falls off.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ads/ads_config.h"
#include "content/scenes.h"
#include "level/arena_game_play.h"
#include "level/autopilot.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "shell/keys.h"

namespace {

// Each test starts from wiped settings, so progress stored by an earlier test cannot choose the
// level or its state.
struct CargoScene : ::testing::Test {
    hr::World world;
    void SetUp() override {
        hr::Settings::deleteAll();
        hr::Settings::setFloat(keys::Sound, 1);
        content::registerScenes(world);
    }
    // The level is handed over through the settings, so it is stored before scene 2 loads. One
    // frame then runs the set-up that gives ins its value, and InstExit leaves the instructions so
    // that the countdown can run.
    ArenaGamePlay& start(int level) {
        hr::Settings::setInt(keys::Level, level);
        world.loadSceneNow(2);
        world.frame(1.0 / 60);  // set-up
        EXPECT_TRUE(ArenaGamePlay::ins);
        ArenaGamePlay::ins->InstExit();
        return *ArenaGamePlay::ins;
    }
    // Returns at the first end reason or after limit seconds of game time, whichever comes first,
    // so callers must check endReason themselves. A limit of 3 allows about 180 frames.
    void runUntilEnded(ArenaGamePlay& game, double limit) {
        for (double t = 0; t < limit && game.endReason().empty(); t += 1.0 / 60) world.frame(1.0 / 60);
    }
};

TEST_F(CargoScene, DrivingIntoAPondFailsTheLevel) {
    ArenaGamePlay& game = start(0);  // layout 2 has a pond
    hr::GameObject* pond = world.find("Level_2/Water_0");
    ASSERT_NE(pond, nullptr);
    game.transform().setPosition(pond->transform().position() + hr::Vec3{0, 0.5f, 0});
    runUntilEnded(game, 3);
    EXPECT_EQ(game.endReason(), "water");
}

TEST_F(CargoScene, TheCountdownRunningOutFailsTheLevel) {
    ArenaGamePlay& game = start(4);
    // Shortened after the start, so the 4 s limit below leaves room for the 2 s to run out.
    game.LevelTime = 2;
    runUntilEnded(game, 4);
    EXPECT_EQ(game.endReason(), "time");
}

TEST_F(CargoScene, ALoadThatFallsOnTheGroundFailsTheLevel) {
    ArenaGamePlay& game = start(1);  // layout 3, a delivery level
    // A second on the bed without an end reason shows that the later "cargo" comes from the move,
    // not from the start.
    world.runFor(1.0);
    EXPECT_TRUE(game.endReason().empty()) << "the load rides on the bed";
    hr::GameObject& load = *game.Cargo[3];
    ASSERT_TRUE(load.activeInHierarchy());
    // The point is in the truck's own space, 4 to its side and 1 up, so the load clears the bed
    // whichever way the truck faces.
    load.transform().setPosition(game.transform().transformPoint({4, 1, 0}));
    runUntilEnded(game, 3);
    EXPECT_EQ(game.endReason(), "cargo");
}

TEST(CargoAutoplay, TheAutopilotCompletesEveryLevelAndEarnsItsRewards) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/haulrush-autoplay-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string cmd = std::string(HR_HAULRUSH_BIN) + " --headless --ads off --seed 7 --autoplay --all-levels --data-dir " +
                      dir + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    std::string out;
    while (fgets(buf, sizeof buf, p)) out += buf;
    // The output is read to its end first, so the game cannot stall on a full pipe. Its settings
    // are opened only after it has exited.
    int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    for (int level = 0; level < 14; ++level) {
        std::string line = "level " + std::to_string(level) + ": completed, ";
        EXPECT_NE(out.find(line), std::string::npos) << out;
        EXPECT_NE(out.find(" s left, +" + std::to_string(200 * (level + 1)) + " coins"), std::string::npos) << level;
    }
    ASSERT_TRUE(hr::Settings::open(std::string(dir) + "/settings.db"));
    // Level n pays 200 * (n + 1), from 200 up to 2800, and 1 + 2 + ... + 14 = 105, so the total is
    // 21000.
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 200 * (14 * 15 / 2));
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 14);
    hr::Settings::close();
}

}  // namespace
