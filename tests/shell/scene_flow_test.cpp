// From a cold start the loading screen hands over to the menu after two seconds of game time, with
// the top banner asked for just before; the ad manager and DontDes objects live on.

#include <gtest/gtest.h>

#include "ads/ads_script.h"
#include "cargo/arena_game_play.h"
#include "cargo/arena_pause_game.h"
#include "content/scenes.h"
#include "menu/arena_main_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/script/script_runner.h"
#include "shell/dont_des.h"
#include "shell/keys.h"

namespace {

TEST(SceneFlow, TheMenuFollowsTwoSecondsAfterStartWithTheTopBannerAskedFirst) {
    hr::World world;
    content::registerScenes(world);
    hr::ScriptRunner script;
    content::registerScriptCommands(script);
    world.loadSceneNow(0);
    ASSERT_TRUE(AdsScript::instance);
    hr::Ref<AdsScript> ads = AdsScript::instance;
    const double frame = 1.0 / 64;
    // The loading screen starts in the first frame; two seconds after that the menu is there.
    world.runFor(2.0, frame);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    std::string err;
    EXPECT_EQ(script.query(world, "ads shown banner", err).value_or(err), "0");
    world.frame(frame);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(script.query(world, "ads shown banner", err).value_or(err), "0");
    EXPECT_TRUE(ads) << "the ad manager survives the scene load";
    EXPECT_EQ(AdsScript::instance.get(), ads.get());
}

// A player who turns the sound off in the menu hears nothing from then on: every scene that starts
// (the level, the level again, the menu again, either after a restart) takes its volume from the
// stored setting.
TEST(SceneFlow, SoundTurnedOffInTheMenuKeepsEveryLaterSceneSilent) {
    hr::Settings::deleteAll();
    hr::World world;
    content::registerScenes(world);
    const double frame = 1.0 / 64;
    world.loadSceneNow(1);
    world.frame(frame);
    ASSERT_TRUE(ArenaMainMenu::ins);
    ASSERT_EQ(hr::AudioListener::volume(), 1.0f) << "a first run plays at full volume";
    ArenaMainMenu::ins->SoundOffSet();
    ASSERT_EQ(hr::Settings::getFloat(keys::Sound), 0.0f);

    for (int scene : {2, 2, 1, 2}) {
        world.loadSceneNow(scene);
        world.frame(frame);
        EXPECT_EQ(hr::AudioListener::volume(), 0.0f) << "scene " << scene;
        if (scene != 2) continue;
        ASSERT_TRUE(ArenaGamePlay::ins);
        auto* pause = world.findObjectOfType<ArenaPauseGame>();
        ASSERT_NE(pause, nullptr);
        pause->PauesGame();
        pause->ResumeGame();
        EXPECT_EQ(hr::AudioListener::volume(), 0.0f) << "resumed in scene " << scene;
    }

    for (int scene : {1, 2}) {  // after a restart of the app, which starts at full volume
        hr::World restarted;
        content::registerScenes(restarted);
        restarted.loadSceneNow(scene);
        restarted.frame(frame);
        EXPECT_EQ(hr::AudioListener::volume(), 0.0f) << "scene " << scene << " after a restart";
    }
}

TEST(SceneFlow, DontDesKeepsItsObjectAcrossLoads) {
    hr::World world;
    world.registerScene(0, "A", [](hr::World& w) { w.create("Keeper").addComponent<DontDes>(); });
    world.registerScene(1, "B", [](hr::World&) {});
    world.loadSceneNow(0);
    world.loadSceneNow(1);
    EXPECT_NE(world.find("Keeper"), nullptr);
}

}  // namespace
