// The real cargo level scene with real physics: every layout is completed by the autopilot, and a
// level is lost by water, by the countdown and by a load that falls off.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ads/ads_config.h"
#include "cargo/arena_game_play.h"
#include "content/cargo/cargo_briefing.h"
#include "content/kit/land_settings.h"
#include "content/scenes.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "qa/autopilot.h"
#include "shell/keys.h"
#include "support/game_world.h"
#include "support/playtest_run.h"

namespace {

// Runs the real level scene, so triggers and collisions come from physics and not from direct
// calls. Tests move the truck or its load into place and let frames pass until the level reacts.
struct CargoScene : ::testing::Test {
    hr::World world;
    void SetUp() override { test::freshGameWorld(world); }
    // The level number must be stored before the scene loads, and one frame must pass before the
    // instructions are closed, since the controller sets itself up in that frame. The returned
    // reference belongs to the loaded scene and must not be kept past another load.
    ArenaGamePlay& start(int level) {
        hr::Settings::setInt(keys::Level, level);
        world.loadSceneNow(2);
        world.frame(1.0 / 60);  // set-up
        EXPECT_TRUE(ArenaGamePlay::ins);
        ArenaGamePlay::ins->InstExit();
        return *ArenaGamePlay::ins;
    }
    // Returns at the first end reason or at the time limit, without telling which. Callers
    // therefore check endReason(), which is still empty after a timeout.
    void runUntilEnded(ArenaGamePlay& game, double limit) {
        for (double t = 0; t < limit && game.endReason().empty(); t += 1.0 / 60) world.frame(1.0 / 60);
    }
};

TEST_F(CargoScene, DrivingIntoAPondFailsTheLevel) {
    ArenaGamePlay& game = start(0);  // layout 2 has a pond
    hr::GameObject* pond = world.find("Level_2/Water_0");
    ASSERT_NE(pond, nullptr);
    // Placed half a unit above the pond, the truck meets the water by itself within the limit.
    game.transform().setPosition(pond->transform().position() + hr::Vec3{0, 0.5f, 0});
    runUntilEnded(game, 3);
    EXPECT_EQ(game.endReason(), "water");
}

TEST_F(CargoScene, TheCountdownRunningOutFailsTheLevel) {
    ArenaGamePlay& game = start(4);
    // The countdown is already running when its value is cut to 2, which spares the test the full
    // level time. The limit of 4 s leaves room for both ticks.
    game.LevelTime = 2;
    runUntilEnded(game, 4);
    EXPECT_EQ(game.endReason(), "time");
}

TEST_F(CargoScene, ALoadThatFallsOnTheGroundFailsTheLevel) {
    ArenaGamePlay& game = start(1);  // layout 3, a delivery level
    world.runFor(1.0);
    EXPECT_TRUE(game.endReason().empty()) << "the load rides on the bed";
    // The cargo list is indexed by layout, so level 1 uses entry 3.
    hr::GameObject& load = *game.Cargo[3];
    ASSERT_TRUE(load.activeInHierarchy());
    // The offset is in the truck's own axes, 4 units to its side and 1 up, so the load lands clear
    // of the bed whichever way the truck faces.
    load.transform().setPosition(game.transform().transformPoint({4, 1, 0}));
    runUntilEnded(game, 3);
    EXPECT_EQ(game.endReason(), "cargo");
}

TEST_F(CargoScene, ALevelWearsItsSettingAndItsTunnelDarkensTheSceneWhileTheTruckIsInside) {
    ArenaGamePlay& game = start(5);  // layout 1: the quarry, with a tunnel
    world.runFor(0.5);
    const content::LandSetting& quarry = content::landSetting("quarry");
    auto* terrain = world.find("Terrain")->getComponent<hr::Terrain>();
    // The size is asserted first because the loop below indexes four layers.
    ASSERT_EQ(terrain->terrainData->terrainLayers().size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(terrain->terrainData->terrainLayers()[k].diffuseTexture, quarry.ground[k]);
    EXPECT_EQ(hr::RenderSettings::fogColor(), quarry.fog);
    auto* sun = world.find("Sun")->getComponent<hr::Light>();
    EXPECT_FLOAT_EQ(sun->intensity, quarry.sunIntensity);

    hr::GameObject* tunnel = world.find("Level_1/DarkZone_0");
    ASSERT_NE(tunnel, nullptr);
    // Kept so the truck can go back to open ground; the second half of the test needs it outside
    // the tunnel.
    const hr::Vec3 outside = game.transform().position();
    game.transform().setPosition(tunnel->transform().position() + hr::Vec3{0, 1.5f, 0});
    world.runFor(3);
    // The bounds are loose on purpose: light below half and fog above double show a clear
    // darkening without fixing the tunnel's exact values.
    EXPECT_LT(sun->intensity, quarry.sunIntensity * 0.5f);
    EXPECT_GT(hr::RenderSettings::fogDensity(), quarry.fogDensity * 2);
    game.transform().setPosition(outside);
    world.runFor(20);
    EXPECT_NEAR(sun->intensity, quarry.sunIntensity, 0.02f) << "the layout's own light comes back";
    EXPECT_NEAR(hr::RenderSettings::fogDensity(), quarry.fogDensity, 0.0005f);
    // The colour is compared as a distance between two points, so one tolerance covers all three
    // channels together.
    EXPECT_LT(hr::distance(hr::Vec3{hr::RenderSettings::fogColor().r, hr::RenderSettings::fogColor().g,
                                    hr::RenderSettings::fogColor().b},
                           hr::Vec3{quarry.fog.r, quarry.fog.g, quarry.fog.b}),
              0.02f);
}

// Loads the scene directly because start() would close the instructions, and the briefing has to
// be seen while its panel is open.
TEST_F(CargoScene, TheBriefingTypesOutBesideTheInstructionsAndStartWorksWhileItTypes) {
    hr::Settings::setInt(keys::Level, 5);  // layout 1
    world.loadSceneNow(2);
    world.runFor(0.5);
    hr::GameObject* briefing = world.find("Panels/InstructionPanel/Card/BriefingText");
    ASSERT_NE(briefing, nullptr);
    // Briefings are indexed by layout, so level 5 reads entry 1.
    const std::string full = content::cargoBriefings(*content::loadCargoLevels())[1];
    // This is a reference to the live label and not a copy, so the checks on it are made before
    // more frames run.
    const std::string& typed = briefing->getComponent<hr::Text>()->text;
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), full.size()) << "still typing";
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the typed text is a prefix of the full briefing.
    EXPECT_EQ(full.rfind(typed, 0), 0u) << typed;
    EXPECT_EQ(world.find("Panels/InstructionPanel/Card/InsText")->getComponent<hr::Text>()->text,
              "FOLLOW CHECKPOINT\nGO TO FINAL POINT\nDONOT DROP THE CARGO");

    world.find("Panels/InstructionPanel/Card/InstructionExit")->getComponent<hr::Button>()->onClick.invoke();
    world.runFor(0.2);
    EXPECT_EQ(world.find("Panels/InstructionPanel"), nullptr) << "START closed the panel";
    // An empty reason shows that closing the panel early left the level in play.
    EXPECT_EQ(ArenaGamePlay::ins->endReason(), "");
}

// The offset is copied before the wait, so the later comparison is between two moments. Only a
// change is required, not a speed or direction.
TEST_F(CargoScene, PondsScrollTheirWater) {
    start(0);  // layout 2 has a pond
    hr::GameObject* surface = world.find("Level_2/Water_0/Surface");
    ASSERT_NE(surface, nullptr);
    auto* mat = surface->getComponent<hr::MeshRenderer>()->material();
    hr::Vec2 before = mat->getTextureOffset("_MainTex");
    world.runFor(1);
    EXPECT_NE(mat->getTextureOffset("_MainTex"), before);
}

// Two runs with the same seed and level must end in the same state, so anything in play that draws
// on unseeded chance or real time would show up here. Each run has its own data directory, so
// neither starts from the other's progress.
TEST(CargoAutoplay, TheSameSeedPlaysTheSameGame) {
    auto hashOf = [](const test::Played& run) {
        size_t at = run.out.find("state hash ");
        // The label takes 11 characters, which leaves 16 for the hash itself.
        return at == std::string::npos ? std::string("none") : run.out.substr(at, 27);
    };
    test::DataDir one, two;
    const std::string first = hashOf(test::runGame("--headless --ads off --seed 11 --autoplay --level 5", one, true));
    const std::string second = hashOf(test::runGame("--headless --ads off --seed 11 --autoplay --level 5", two, true));
    // Without this check, two runs that both printed no hash would compare equal and pass.
    EXPECT_NE(first, "none");
    EXPECT_EQ(first, second);
}

// One run plays all the levels in turn and keeps its progress, so the stored totals cover the
// whole game as well as each printed result.
TEST(CargoAutoplay, TheAutopilotCompletesEveryLevelAndEarnsItsRewards) {
    test::DataDir dir;
    const test::Played run =
        test::runGame("--headless --ads off --seed 7 --autoplay --keep-progress --all-levels", dir);
    const std::string& out = run.out;
    EXPECT_EQ(run.status, 0) << out;
    for (int level = 0; level < 14; ++level) {
        std::string line = "level " + std::to_string(level) + ": completed, ";
        EXPECT_NE(out.find(line), std::string::npos) << out;
        EXPECT_NE(out.find(" s left, +" + std::to_string(200 * (level + 1)) + " coins"), std::string::npos) << level;
    }
    ASSERT_TRUE(hr::Settings::open(dir.path() + "/settings.db"));
    // The rewards run from 200 to 2800, and 1 + 2 + ... + 14 = 105, so the total is 21000 coins.
    // It holds only if each level paid exactly once.
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 200 * (14 * 15 / 2));
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 14);
    hr::Settings::close();
}

}  // namespace
