/*
 * Calls the pause menu's actions directly and checks what they leave behind: stored settings, time
 * scale, panels, button states and scene loads. The shared fixture builds a level and supplies the
 * menu, the HUD and the load counters. Where an action changes scene, a frame runs before the
 * counter is read.
 */
#include "cargo_level_fixture.h"

#include "platform/core/open_url.h"
#include "platform/ui/selectable.h"
#include "platform/vehicles/chase_camera.h"

namespace {

using PauseMenu = test::CargoLevelFixture;

// The control type in use is the button that cannot be pressed, so false here means chosen.
bool interactable(const hr::Ref<hr::GameObject>& o) { return o->getComponent<hr::Button>()->interactable; }

TEST_F(PauseMenu, NextRaisesTheLevelAndReloadsTheLevelScene) {
    build(5);
    pause->Next();
    world.frame(kFrame);
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 6);
    EXPECT_EQ(scene2Loads, 1);
}

TEST_F(PauseMenu, HomeLoadsTheMenu) {
    build(5);
    pause->Home();
    world.frame(kFrame);
    EXPECT_EQ(scene1Loads, 1);
    // Going home leaves the stored level alone; only Next raises it.
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 5);
}

TEST_F(PauseMenu, RetryReloadsTheLevelScene) {
    build(3);
    pause->RetryGame();
    world.frame(kFrame);
    EXPECT_EQ(scene2Loads, 1);
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 3);
}

TEST_F(PauseMenu, PanelsHoldTimeAndReleaseItExactly) {
    build(0);
    pause->OpenSettingPannel();
    EXPECT_TRUE(pause->SettingPannel->activeSelf());
    // An open panel slows time to a ten-thousandth rather than stopping it. The release is
    // compared exactly, because any remainder would stay in the speed of the game.
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    pause->CloseSettingPannel();
    EXPECT_FALSE(pause->SettingPannel->activeSelf());
    EXPECT_EQ(hr::Time::timeScale(), 1.0f);
    pause->PauesGame();
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    pause->ResumeGame();
    EXPECT_EQ(hr::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pause->Paused->activeSelf());
}

TEST_F(PauseMenu, ControlTypesMarkTheirButtonAndAreRemembered) {
    build(0);
    // 0 comes last, so Steer has to undo the marks of the other two instead of passing on a fresh
    // menu's state.
    for (int value : {1, 2, 0}) {
        if (value == 0) pause->Steer();
        if (value == 1) pause->Tilt();
        if (value == 2) pause->BothWay();
        EXPECT_EQ(interactable(pause->ster), value != 0);
        EXPECT_EQ(interactable(pause->tillt), value != 1);
        EXPECT_EQ(interactable(pause->Both), value != 2);
        EXPECT_EQ(hr::Settings::getInt(keys::Drive), value);
        EXPECT_EQ(hr::Settings::getInt(keys::Control), value);
    }
}

TEST_F(PauseMenu, TheStoredControlTypeIsAppliedWhenTheLevelStarts) {
    // Stored before build, because the choice is applied as the level starts.
    hr::Settings::setInt(keys::Control, 1);
    build(0);
    EXPECT_FALSE(interactable(pause->tillt));
    EXPECT_TRUE(interactable(pause->ster));
}

TEST_F(PauseMenu, InstructionButtonStartsTheCountdownOfTheRunningLevel) {
    build(0, 3, 30);
    pause->InstructionExit();
    EXPECT_FALSE(hud.InstructionPanel->activeSelf());
    run(1);
    EXPECT_EQ(text(hud.TimerText), "30");
}

TEST_F(PauseMenu, ChangeCameraStepsTheActiveChaseCameraAndIsHarmlessWithoutOne) {
    build(0);
    pause->ChangeCamera();  // no chase camera in this scene: nothing happens
    // Added after the menu was built and already asked once, so the camera must be found even when
    // it appears late.
    auto& chase = world.create("Main Camera").addComponent<hr::ChaseCamera>();
    pause->ChangeCamera();
    EXPECT_EQ(chase.mode, hr::ChaseMode::Far);
}

TEST_F(PauseMenu, OpenUrlGoesThroughThePlatformOpener) {
    build(0);
    // The list of opened addresses may already hold entries, so the test checks that it grows by
    // one.
    size_t before = hr::openedUrls().size();
    pause->OpenUrl("https://example.org/more-games");
    ASSERT_EQ(hr::openedUrls().size(), before + 1);
    EXPECT_EQ(hr::openedUrls().back(), "https://example.org/more-games");
}

}  // namespace
