/*
 * Calls the pause menu's button handlers on a running fixture level and checks what each leaves
 * behind. The handlers share global state with the level: the time scale, the listener volume, the
 * stored settings and the big banner. Scene changes are checked after one more frame, and the
 * registered scenes only count their loads. Tests that need ads call withAds() before build(), and
 * stored values are also set before build(), because the first frame applies them.
 */
#include "cargo_level_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/open_url.h"
#include "platform/ui/selectable.h"
#include "platform/vehicles/chase_camera.h"
#include "platform/vehicles/mobile_controls.h"

namespace {

using PauseMenu = test::CargoLevelFixture;

// The button of the control type in use is the one that cannot be pressed, so false here means
// marked. The object must carry a Button, since the result is used without a check.
bool interactable(const hr::Ref<hr::GameObject>& o) { return o->getComponent<hr::Button>()->interactable; }

// Next stores the raised level before the scene reloads, because the level scene takes its number
// from that setting: 5 becomes 6.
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
    // Going home keeps the stored level, unlike Next.
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 5);
}

TEST_F(PauseMenu, RetryReloadsTheLevelScene) {
    build(3);
    pause->RetryGame();
    world.frame(kFrame);
    EXPECT_EQ(scene2Loads, 1);
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 3);
}

// Opening a panel slows time to 0.0001 instead of stopping it. Closing must bring back exactly 1,
// so the release is compared without a tolerance; any leftover factor would build up over repeated
// pauses.
TEST_F(PauseMenu, PanelsHoldTimeAndReleaseItExactly) {
    build(0);
    pause->OpenSettingPannel();
    EXPECT_TRUE(pause->SettingPannel->activeSelf());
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

TEST_F(PauseMenu, PausingHoldsTimeCutsTheSoundShowsTheBigBannerAndAsksForAnAd) {
    sound = 0.6f;
    // The recorded calls are cleared here, so the single ad counted below can only come from what
    // follows.
    withAds();
    build(0);
    // A starting volume other than 1 lets the last check tell the stored volume from a plain reset
    // to full.
    ASSERT_FLOAT_EQ(hr::AudioListener::volume(), 0.6f);
    pause->PauesGame();
    EXPECT_TRUE(pause->Paused->activeSelf());
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(bigBannerShown());
    EXPECT_EQ(fake.count(adstest::kShowHigh), 1) << "the pause is reported to the ad manager, which shows the ready ad";
    pause->ResumeGame();
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.6f) << "resume plays at the stored volume";
}

// Moving from the pause card to the settings panel is a handover, not a resume: time stays slowed
// and the sound stays off until the second panel closes.
TEST_F(PauseMenu, SettingsFromThePauseCardKeepsTheLevelHeldAndSilentUntilThePanelCloses) {
    sound = 0.6f;
    build(0);
    game->InstExit();
    pause->PauesGame();
    pause->SettingsFromPause();
    EXPECT_FALSE(pause->Paused->activeSelf());
    EXPECT_TRUE(pause->SettingPannel->activeSelf());
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f) << "held, and silent";
    // Lets frames pass, so a volume restored by a later update and not by the click itself would
    // also be caught.
    run(0.5);
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    pause->CloseSettingPannel();
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.6f) << "back in play at the stored volume";
}

// Every way out of the pause takes the big banner down with it.
struct LeavePauseCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the list capture nothing.
    void (*leave)(ArenaPauseGame&);
};
// GoogleTest finds this by overload and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const LeavePauseCase& c, std::ostream* os) { *os << c.name; }

struct LeavingThePause : test::CargoLevelFixture, ::testing::WithParamInterface<LeavePauseCase> {};

TEST_P(LeavingThePause, HidesTheBigBanner) {
    withAds();
    build(2);
    pause->PauesGame();
    // Without a visible banner at this point, the check after leaving would pass without proving
    // anything.
    ASSERT_TRUE(bigBannerShown());
    GetParam().leave(*pause);
    EXPECT_FALSE(bigBannerShown());
}
// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores. A new way out of the pause belongs in this list.
INSTANTIATE_TEST_SUITE_P(EveryButton, LeavingThePause,
                         ::testing::Values(LeavePauseCase{"Resume", [](ArenaPauseGame& p) { p.ResumeGame(); }},
                                           LeavePauseCase{"Retry", [](ArenaPauseGame& p) { p.RetryGame(); }},
                                           LeavePauseCase{"Home", [](ArenaPauseGame& p) { p.Home(); }},
                                           LeavePauseCase{"Next", [](ArenaPauseGame& p) { p.Next(); }},
                                           LeavePauseCase{"Settings",
                                                          [](ArenaPauseGame& p) { p.SettingsFromPause(); }}),
                         [](const ::testing::TestParamInfo<LeavePauseCase>& i) { return std::string(i.param.name); });

TEST_F(PauseMenu, ControlTypesReachTheDrivingControlsMarkTheirButtonAndAreRemembered) {
    build(0);
    // The index is the stored value: 0 for the wheel, 1 for tilt and 2 for touch buttons.
    // Reordering the entries would no longer match the numbers the handlers save.
    const hr::MobileControlType types[] = {hr::MobileControlType::SteeringWheel, hr::MobileControlType::Tilt,
                                           hr::MobileControlType::TouchButtons};
    // Ends with 0 so that choosing the wheel is tested as a switch away from another type and not
    // as the first choice.
    for (int value : {1, 2, 0}) {
        if (value == 0) pause->Steer();
        if (value == 1) pause->Tilt();
        if (value == 2) pause->BothWay();
        EXPECT_EQ(hr::MobileControls::type(), types[value]) << value;
        EXPECT_EQ(interactable(pause->ster), value != 0);
        EXPECT_EQ(interactable(pause->tillt), value != 1);
        EXPECT_EQ(interactable(pause->Both), value != 2);
        // Both keys receive the same number. Control is the one read back at the next start, as
        // the following test shows.
        EXPECT_EQ(hr::Settings::getInt(keys::Drive), value);
        EXPECT_EQ(hr::Settings::getInt(keys::Control), value);
    }
}

TEST_F(PauseMenu, TheStoredControlTypeIsAppliedWhenTheLevelStarts) {
    hr::Settings::setInt(keys::Control, 1);
    build(0);
    EXPECT_EQ(hr::MobileControls::type(), hr::MobileControlType::Tilt);
    EXPECT_FALSE(interactable(pause->tillt));
    EXPECT_TRUE(interactable(pause->ster));
}

// The first level ever played ("First1" absent) marks the first run done and starts on the steering
// wheel; later starts apply the stored type, and a stored value that is no type applies nothing.
struct FirstRunCase {
    const char* name;
    bool firstRun;
    int control;
    // With -1 none of the three comparisons in the test matches, so all the buttons must stay
    // pressable.
    int markedButton;  ///< the control type whose button is marked, -1 for none
};
void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.name; }

struct PauseMenuStart : test::CargoLevelFixture, ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(PauseMenuStart, AppliesTheSteeringWheelOnTheFirstRunThenTheStoredType) {
    const FirstRunCase& c = GetParam();
    // Has to be set before build(), which otherwise stores First1 and makes the start a later one.
    firstRun = c.firstRun;
    hr::Settings::setInt(keys::Control, c.control);
    build(0);
    EXPECT_EQ(hr::Settings::getInt(keys::First1), 1);
    EXPECT_EQ(interactable(pause->ster), c.markedButton != 0);
    EXPECT_EQ(interactable(pause->tillt), c.markedButton != 1);
    EXPECT_EQ(interactable(pause->Both), c.markedButton != 2);
    // Drive is written only when a type is applied, so its absence proves that an unknown stored
    // value was ignored and not replaced by a default.
    EXPECT_EQ(hr::Settings::hasKey(keys::Drive), c.markedButton >= 0);
    if (c.markedButton >= 0) {
        EXPECT_EQ(hr::Settings::getInt(keys::Drive), c.markedButton);
    }
}
// The value 9 stands outside the valid 0 to 2. On a first run it gives way to the wheel, as a
// stored 2 does; on a later run 9 applies nothing, while 0, 1 and 2 each mark their own button.
INSTANTIATE_TEST_SUITE_P(FirstRunAndLater, PauseMenuStart,
                         ::testing::Values(FirstRunCase{"FirstRunWithNoStoredType", true, 9, 0},
                                           // the steering wheel it applies is remembered, in place of what was stored
                                           FirstRunCase{"FirstRunOverAStoredType", true, 2, 0},
                                           FirstRunCase{"LaterRunWithNoStoredType", false, 9, -1},
                                           FirstRunCase{"LaterRunWithTheStoredWheel", false, 0, 0},
                                           FirstRunCase{"LaterRunWithTheStoredTilt", false, 1, 1},
                                           FirstRunCase{"LaterRunWithTheStoredButtons", false, 2, 2}),
                         [](const ::testing::TestParamInfo<FirstRunCase>& i) { return std::string(i.param.name); });

// The menu's button must reach the running level's controller. After one second the label shows
// 30, the starting value, since it is written before the count drops.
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
    // Created only after the first call, so the same handler is tried without a camera and then
    // with one. A single step from the starting mode gives Far.
    auto& chase = world.create("Main Camera").addComponent<hr::ChaseCamera>();
    pause->ChangeCamera();
    EXPECT_EQ(chase.mode, hr::ChaseMode::Far);
}

TEST_F(PauseMenu, CIsTheCamButton) {
    build(0);
    pause->InstructionExit();
    auto& chase = world.create("Main Camera").addComponent<hr::ChaseCamera>();
    // The key is down for one frame and released for the next, and this one press must move the
    // camera a single step, the same result as the button gives above.
    world.input().pressKey(hr::Key::C);
    world.frame(1.0 / 64);
    world.input().releaseKey(hr::Key::C);
    world.frame(1.0 / 64);
    EXPECT_EQ(chase.mode, hr::ChaseMode::Far);
}

TEST_F(PauseMenu, OpenUrlGoesThroughThePlatformOpener) {
    build(0);
    // The list of opened addresses is shared by the whole process, so the test compares its growth
    // and not its size. The size is asserted first because reading the last entry of an empty list
    // would be undefined.
    size_t before = hr::openedUrls().size();
    pause->OpenUrl("https://example.org/more-games");
    ASSERT_EQ(hr::openedUrls().size(), before + 1);
    EXPECT_EQ(hr::openedUrls().back(), "https://example.org/more-games");
}

}  // namespace
