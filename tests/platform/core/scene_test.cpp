/*
 * Checks when a scene change takes effect and what lives through it. loadSceneNow builds the scene
 * at once, while loadScene only notes the request and the running frame carries it out at its end.
 * Probes write their lifecycle calls to a journal, which shows the order of events for each
 * object.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/probe.h"

namespace {

TEST(Scenes, LoadHappensAtEndOfFrameAndSurvivorsStay) {
    test::Journal j;  // outlives the world: probes write to it while it is torn down
    hr::World world;
    world.registerScene(0, "Loading", [&](hr::World& w) {
        auto& keeper = w.create("Keeper");
        keeper.addComponent<test::Probe>(j, "keeper", false);
        keeper.dontDestroyOnLoad();
        w.create("Splash").addComponent<test::Probe>(j, "splash", false);
    });
    world.registerScene(1, "Main", [&](hr::World& w) { w.create("Menu").addComponent<test::Probe>(j, "menu", false); });
    ASSERT_TRUE(world.loadSceneNow(0));
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // This frame gives the keeper its start call, which the journal is expected to hold exactly
    // once after the load.
    world.frame(test::kStep);
    ASSERT_TRUE(world.loadScene("Main"));
    EXPECT_NE(world.find("Splash"), nullptr);  // still there during the frame
    world.frame(test::kStep);
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(world.find("Splash"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);
    EXPECT_NE(world.find("Menu"), nullptr);
    EXPECT_EQ(j.of("splash").back(), "destroy");
    EXPECT_EQ(j.of("keeper"), (std::vector<std::string>{"awake", "enable", "start"}));  // untouched by the load
    // The scene was built at the end of the frame, so the menu's start call has to wait for the
    // next one.
    EXPECT_EQ(j.of("menu"), (std::vector<std::string>{"awake", "enable"}));
    world.frame(test::kStep);
    EXPECT_EQ(j.of("menu").back(), "start");
}

TEST(Scenes, UnknownSceneIsRefusedAndLogged) {
    hr::World world;
    hr::LogCapture logs;
    world.registerScene(0, "Main", [](hr::World&) {});
    EXPECT_FALSE(world.loadScene(3));
    EXPECT_FALSE(world.loadScene("main"));  // names are case-sensitive
    EXPECT_TRUE(logs.contains("not in the build"));
}

TEST(Scenes, ReloadingTheSameSceneBuildsFreshObjects) {
    hr::World world;
    int builds = 0;
    world.registerScene(2, "Level", [&](hr::World& w) {
        ++builds;
        w.create("Truck");
    });
    world.loadSceneNow(2);
    hr::Ref<hr::GameObject> first = world.find("Truck");
    world.loadScene(2);
    world.frame(test::kStep);
    // One build came from loadSceneNow, the other from the end of the frame.
    EXPECT_EQ(builds, 2);
    // The reference turns empty when its object is destroyed, which proves that the truck found
    // below is a new one.
    EXPECT_FALSE(first);
    EXPECT_NE(world.find("Truck"), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
}

}  // namespace
