// The tow menu: its wake and start (sound set-up, level list), the vehicle lock, the sound toggle
// and volume, and the timed sequences that start the level and show the ad overlays.

#include "content/scenes.h"
#include "content/tow/tow_scene.h"
#include "platform/core/open_url.h"
#include "platform/ui/slider.h"
#include "shell/scene_ids.h"
#include "tow/game_play.h"
#include "tow_menu_fixture.h"

namespace {

using namespace towtest;

using TowMenu = TowMenuFixture;

// A button's place in this list is its level number, so tests compare the index directly with the
// stored MissionCheck, and tapping b_5 stores Level 5.
const char* const kLevels[] = {"b_0", "b_1", "b_2", "b_3",  "b_4",  "b_5",  "b_6",
                               "b_7", "b_8", "b_9", "b_10", "b_11", "b_12", "b_13"};

// Both the volume and the time scale start at odd values, so finding 1.0 afterwards proves that
// the menu's start set them rather than found them.
TEST_F(TowMenu, AFirstVisitSetsFullVolumeStoresItAndOpensOnlyTheFirstLevel) {
    hr::Time::setTimeScale(0.0001f);  // as a result panel leaves it
    hr::AudioListener::setVolume(0.3f);
    levelSelection& m = start();

    EXPECT_EQ(hr::AudioListener::volume(), 1.0f);
    EXPECT_EQ(hr::Settings::getFloat(keys::Sound), 1.0f);
    EXPECT_EQ(hr::Settings::getInt(keys::S1), 1);
    EXPECT_TRUE(shown("SoundOn"));
    EXPECT_FALSE(shown("SoundOff"));
    EXPECT_EQ(hr::Time::timeScale(), 1.0f);
    EXPECT_TRUE(topLeft());
    EXPECT_TRUE(topRight());
    // Asserted rather than expected, because the loop below relies on there being fourteen level
    // buttons.
    ASSERT_EQ(m.b.size(), 14u);
    for (int j = 0; j < 14; ++j) {
        EXPECT_EQ(interactable(kLevels[j]), j == 0) << j;
        // Child 0 of a level button is its lock picture, active exactly when the button is not
        // interactable.
        EXPECT_EQ(child(kLevels[j], 0).activeSelf(), j != 0) << j;  // the locked look
    }
    EXPECT_TRUE(shown("main"));
    for (const char* hidden : {"mission", "levelsel", "VechilePannel", "loding", "Tractor1", "Tractor2"})
        EXPECT_FALSE(shown(hidden)) << hidden;
}

// The middle case is the telling one: a stored 0.4 is neither 0 nor 1, so the listener keeps its
// 0.7 and the "on" picture stays, while the slider still shows 0.4.
TEST_F(TowMenu, ALaterVisitFollowsTheStoredVolumeOnlyWhenItIsExactlyOnOrOff) {
    struct Case {
        float stored;
        float volume;  // expected, from 0.7 before the menu
        bool onShown, offShown;
    };
    for (const Case& c :
         {Case{1.0f, 1.0f, true, false}, Case{0.0f, 0.0f, false, true}, Case{0.4f, 0.7f, true, false}}) {
        hr::Settings::deleteAll();
        // With S1 at 1 the menu takes this for a later visit. Without it, the wipe above would
        // make each pass a first visit, and the stored volume would be overwritten with 1.
        hr::Settings::setInt(keys::S1, 1);
        hr::Settings::setFloat(keys::Sound, c.stored);
        // 0.7 matches none of the stored values, so a volume left alone can be told from one that
        // was applied.
        hr::AudioListener::setVolume(0.7f);
        start();
        EXPECT_FLOAT_EQ(hr::AudioListener::volume(), c.volume) << c.stored;
        EXPECT_EQ(shown("SoundOn"), c.onShown) << c.stored;
        EXPECT_EQ(shown("SoundOff"), c.offShown) << c.stored;
        EXPECT_FLOAT_EQ(hr::Settings::getFloat(keys::Sound), c.stored);
        EXPECT_FLOAT_EQ(obj("SoundCard/Sound").getComponent<hr::Slider>()->value(), c.stored) << "the slider shows it";
    }
    // A first visit sets full volume, and the slider says so.
    hr::Settings::deleteAll();
    // S1 is absent after the wipe, so this stored 0.2 must lose to the first-visit volume of 1.
    hr::Settings::setFloat(keys::Sound, 0.2f);
    start();
    EXPECT_FLOAT_EQ(obj("SoundCard/Sound").getComponent<hr::Slider>()->value(), 1.0f);
}

TEST_F(TowMenu, LevelButtonsOpenUpToMissionCheckAndUnlockAllLevelWritesNothing) {
    // 0 opens only b_0, 4 opens b_0 to b_4, 13 is the last index, and 20 lies past the end of the
    // list: it must open all fourteen and do no harm.
    for (int check : {0, 4, 13, 20}) {
        hr::Settings::deleteAll();
        hr::Settings::setInt(keys::MissionCheck, check);
        // Loading the scene again builds a new menu, so the reference is fetched anew on each
        // pass.
        levelSelection& m = start();
        for (int j = 0; j < 14; ++j) {
            EXPECT_EQ(interactable(kLevels[j]), j <= check) << check << " " << j;
            EXPECT_EQ(child(kLevels[j], 0).activeSelf(), j > check) << check << " " << j;
        }
        // The display only ever opens: a lower value re-applied later shuts nothing.
        hr::Settings::setInt(keys::MissionCheck, 0);
        m.UnlockAllLevel();
        // After the reset to 0, b_4 is still open for 4, 13 and 20, which opened it at start, and
        // still shut for 0, which did not.
        EXPECT_EQ(interactable("b_4"), check >= 4) << check;
        EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 0);
    }
}

// 6 and 7 sit on either side of the unlock threshold. Both also open b_5, so the same taps work in
// each pass and only the vehicle's lock differs.
TEST_F(TowMenu, TheSecondVehicleIsLockedBelowMissionCheck7AndTheMarkerCoversPlay) {
    for (int check : {6, 7}) {
        hr::Settings::deleteAll();
        hr::Settings::setInt(keys::MissionCheck, check);
        start();
        tap("ActiveLevelFromMain");
        // tap() fails on a button that is covered, so the page holding b_5 has to be turned to
        // first.
        tap("Lnext1");
        tap("b_5");
        EXPECT_EQ(hr::Settings::getInt(keys::Level), 5);
        EXPECT_FALSE(shown("LockedButton"));
        EXPECT_EQ(blocked("PlayGame"), "");
        tap("Next");
        EXPECT_EQ(shown("LockedButton"), check < 7) << check;
        EXPECT_EQ(hr::Settings::getInt(keys::CarNo), 1) << check;  // stored whether locked or not
        EXPECT_TRUE(shown("Tractor2"));
        EXPECT_FALSE(shown("Tractor1"));
        EXPECT_FALSE(shown("Next"));
        EXPECT_TRUE(shown("Back"));
        // The lock marker is the lock: under it the play control cannot be pressed.
        EXPECT_EQ(blocked("PlayGame").empty(), check >= 7) << check;
    }
}

TEST_F(TowMenu, ALockedVehicleShownThenAnotherLevelChosenOpensOnTheFirstVehicleWithoutTheMarker) {
    // Nothing is stored for MissionCheck, so it reads as 0: b_0 is open and the second vehicle is
    // locked.
    start();
    tap("ActiveLevelFromMain");
    tap("b_0");
    tap("Next");
    ASSERT_TRUE(shown("LockedButton"));
    tap("BackVechile");
    EXPECT_FALSE(shown("VechilePannel"));
    EXPECT_FALSE(shown("Tractor2"));
    EXPECT_TRUE(shown("levelsel"));
    hr::Settings::setInt(keys::MissionCheck, 2);
    // The level list was filled at start with MissionCheck 0. This reads the new value into the
    // menu already on screen, so that b_2 can be tapped without a reload.
    menu().UnlockAllLevel();
    tap("b_2");
    EXPECT_FALSE(shown("LockedButton"));
    // Next had stored 1 for the locked vehicle; choosing a level must put it back to 0, or the
    // locked vehicle would be carried into the level.
    EXPECT_EQ(hr::Settings::getInt(keys::CarNo), 0);
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 2);
    EXPECT_TRUE(shown("Tractor1"));
    EXPECT_FALSE(shown("Tractor2"));
    EXPECT_TRUE(shown("Next"));
    EXPECT_FALSE(shown("Back"));
    // and back from the second vehicle to the first clears the marker too
    tap("Next");
    tap("Back");
    EXPECT_FALSE(shown("LockedButton"));
    EXPECT_EQ(hr::Settings::getInt(keys::CarNo), 0);
}

TEST_F(TowMenu, SetSoundTwiceFromFullVolumeGoesSilentThenFullAndLeavesAVolumeInBetween) {
    start();
    tap("SoundOn");
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    EXPECT_EQ(hr::Settings::getFloat(keys::Sound), 0.0f);
    EXPECT_TRUE(shown("SoundOff"));
    EXPECT_FALSE(shown("SoundOn"));
    tap("SoundOff");
    EXPECT_EQ(hr::AudioListener::volume(), 1.0f);
    EXPECT_EQ(hr::Settings::getFloat(keys::Sound), 1.0f);
    EXPECT_TRUE(shown("SoundOn"));
    EXPECT_FALSE(shown("SoundOff"));

    // The slider's volume: stored and applied, the toggle untouched; the toggle then has no state
    // to flip from.
    hr::ui::slideTo(*obj("Sound").getComponent<hr::Slider>(), 0.4f);
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(hr::Settings::getFloat(keys::Sound), 0.4f);
    EXPECT_TRUE(shown("SoundOn"));
    // Called directly at 0.4. SetSound flips only between exactly 0 and exactly 1, so volume,
    // stored value and pictures all stay as they were.
    menu().SetSound();
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(hr::Settings::getFloat(keys::Sound), 0.4f);
    EXPECT_TRUE(shown("SoundOn"));
    EXPECT_FALSE(shown("SoundOff"));
}

// The waits are counted in frames of 1/64 s, which binary floating point holds exactly. The checks
// fall after 62, 64, 189 and 192 frames, that is just before and at 1 s, then just before and at 3
// s.
TEST_F(TowMenu, PlayShowsTheOverlayAtOnceAsksForAnInterstitialAt1SecondAndLoadsGameplayAt3) {
    hr::Settings::setInt(keys::MissionCheck, 7);
    start();
    tap("ActiveLevelFromMain");
    tap("b_1");
    tap("Next");
    tap("PlayGame");
    // The tap's release frame started the sequence; its waits count from that frame.
    EXPECT_EQ(log.count("Loading"), 1);
    EXPECT_TRUE(shown("loding"));
    EXPECT_TRUE(bottomRightLarge());
    for (const char* hidden : {"VechilePannel", "Tractor1", "Tractor2"}) EXPECT_FALSE(shown(hidden)) << hidden;
    run(1.0 - 2 * kFrame);
    EXPECT_EQ(interstitials(), 0);
    run(2 * kFrame);
    EXPECT_EQ(interstitials(), 1);
    // 64 frames have passed, and these 125 bring the count to 189, about 2.95 s, so the level must
    // not be loaded yet.
    run(2.0 - 3 * kFrame);
    EXPECT_EQ(levelLoads, 0);
    EXPECT_TRUE(bottomRightLarge());
    run(3 * kFrame);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
    EXPECT_FALSE(bottomRightLarge());
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 1);
    EXPECT_EQ(hr::Settings::getInt(keys::CarNo), 1);
}

// AdShow is called between frames, so its waits count from the next one: the interstitial is due
// at frame 32 (0.5 s) and the overlay closes at frame 96 (1.5 s).
TEST_F(TowMenu, TheAdOverlaysCoverTheMenuForOneAndAHalfSecondsAroundTheLevelCompleteHook) {
    levelSelection& m = start();
    m.AdShow();
    EXPECT_EQ(log.count("Loading"), 1);
    EXPECT_TRUE(shown("loding"));
    run(0.5 - kFrame);
    EXPECT_EQ(interstitials(), 0);
    run(kFrame);
    EXPECT_EQ(interstitials(), 1);
    run(1.0 - kFrame);
    EXPECT_TRUE(shown("loding"));
    run(kFrame);
    EXPECT_FALSE(shown("loding"));
    EXPECT_FALSE(shown("VechilePannel"));

    // The second overlay ends on the first vehicle's page of the vehicle panel.
    hr::Settings::setInt(keys::CarNo, 1);
    m.startSequence("LoaddingAD2", m.LoaddingAD2());
    EXPECT_TRUE(shown("loding"));
    run(0.5);
    // The count runs on from the first overlay, so 2 means one more interstitial.
    EXPECT_EQ(interstitials(), 2);
    run(1.0);
    EXPECT_FALSE(shown("loding"));
    EXPECT_TRUE(shown("VechilePannel"));
    EXPECT_TRUE(shown("Tractor1"));
    EXPECT_TRUE(shown("Next"));
    EXPECT_FALSE(shown("Back"));
    EXPECT_EQ(hr::Settings::getInt(keys::CarNo), 0);
    EXPECT_EQ(log.count("Loading"), 2);
}

// The handlers are called directly and in an order that changes the page each time, one to two to
// three and back to one, so every call has an old page and old arrows to hide.
TEST_F(TowMenu, PageArrowsShowOnePageWithItsOwnArrows) {
    struct Case {
        void (levelSelection::*op)();
        const char* page;
        std::vector<std::string> arrows;
    };
    const Case cases[] = {{&levelSelection::Back2, "two", {"Lback1", "Lnext2"}},
                          {&levelSelection::next2, "three", {"Lback2"}},
                          {&levelSelection::Back1, "one", {"Lnext1"}}};
    levelSelection& m = start();
    m.ActiveLevelFromMain();
    for (const Case& c : cases) {
        (m.*c.op)();
        for (const char* page : {"one", "two", "three"}) EXPECT_EQ(shown(page), std::string(page) == c.page) << c.page;
        for (const char* arrow : {"Lnext1", "Lnext2", "Lback1", "Lback2"}) {
            bool expected = std::find(c.arrows.begin(), c.arrows.end(), arrow) != c.arrows.end();
            EXPECT_EQ(shown(arrow), expected) << c.page << " " << arrow;
        }
    }
}

// tap() checks that nothing covers the button, so the order of taps matters: each one must leave
// the next button's page on show.
TEST_F(TowMenu, EveryButtonOfTheMenuClicksAndLeadsWhereItsNameSays) {
    start();
    fake.clearCalls();
    hr::clearOpenedUrls();
    // The play count is a running total, so the clicks of this walk are measured from here.
    const int before = clicks();
    tap("ActiveMissionFromMain");
    EXPECT_TRUE(shown("mission"));
    EXPECT_FALSE(shown("main"));
    tap("BackMainFromMission");
    EXPECT_TRUE(shown("main"));
    tap("ActiveMissionFromMain");
    // The main page has a button of the same name, so the path names the mission page to reach the
    // right one.
    tap("mission/ActiveLevelFromMain");
    EXPECT_TRUE(shown("levelsel"));
    EXPECT_FALSE(shown("mission"));
    EXPECT_FALSE(shown("main"));
    tap("BackToMissionFromLevel");
    EXPECT_TRUE(shown("mission"));
    EXPECT_FALSE(shown("levelsel"));
    tap("mission/ActiveLevelFromMain");
    tap("Lnext1");
    tap("Lnext2");
    tap("Lback2");
    tap("Lback1");
    EXPECT_TRUE(shown("one"));
    // Home asks for the corner banners again, behind a short ad break.
    ads->HideTopLeftBanner();
    tap("BackMainFromLevel");
    EXPECT_TRUE(shown("main"));
    EXPECT_TRUE(topLeft());
    EXPECT_TRUE(shown("loding"));
    // The overlay has to run out before the next taps, as it covers the buttons under it.
    run(1.5);
    EXPECT_FALSE(shown("loding"));
    tap("OpenUrl_MoreGames");
    tap("OpenUrl_Privacy");
    // The pages the game ships, opened from their installed copies.
    EXPECT_EQ(hr::openedUrls(),
              (std::vector<std::string>{hr::bundledPageUrl("games.html"), hr::bundledPageUrl("privacy.html")}));
    // rfind with start position 0 can match only at the very beginning, so this is a test for the
    // prefix.
    EXPECT_EQ(hr::openedUrls()[0].rfind("file:///", 0), 0u);
    // One click sound for each of the thirteen taps above; Quit comes after this check and is not
    // counted.
    EXPECT_EQ(clicks() - before, 13);
    EXPECT_FALSE(world.quitRequested());
    tap("Quit");
    EXPECT_TRUE(world.quitRequested());
}

// The first frame runs the screen's start. 126 frames later, about 1.97 s, it is still up, and two
// more bring the full 2 s and the menu.
TEST_F(TowMenu, TheStartScreenShowsItsBannersForTwoSecondsThenOpensTheMenu) {
    world.loadSceneNow(scenes::kTowStartName);
    frame();
    EXPECT_TRUE(topLeft());
    EXPECT_TRUE(topRight());
    EXPECT_TRUE(bottomRightLarge());
    run(2.0 - 2 * kFrame);
    EXPECT_EQ(world.activeSceneName(), scenes::kTowStartName);
    EXPECT_TRUE(bottomRightLarge());
    run(2 * kFrame);
    EXPECT_EQ(world.activeSceneName(), "main");
    EXPECT_FALSE(bottomRightLarge());
    EXPECT_EQ(hr::Time::timeScale(), 1.0f);
}

TEST_F(TowMenu, TheCargoMenusTowCardLeadsToTheTowModeAndItsMenuLeadsBack) {
    hr::Settings::setInt(keys::First1, 1);
    world.loadSceneNow(1);
    frame();
    tap("OpenMode_4m_Main");
    tap("TowMode");
    EXPECT_EQ(world.activeSceneName(), scenes::kTowStartName);
    EXPECT_FALSE(banner(AdPosition::Top, AdSize::Kind::AnchoredAdaptive));  // the corner banners take its place
    run(2.0 + 2 * kFrame);  // the screen starts in the frame after its load
    ASSERT_EQ(world.activeSceneName(), "main");
    // Gives the newly loaded menu its first frame, in which its start runs, before a button is
    // tapped.
    frame();
    tap("CargoMode");
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_FALSE(topLeft());
    EXPECT_FALSE(topRight());
    // The corner banners are gone as soon as the scene changes, but the top banner is checked only
    // after the cargo menu has run a frame.
    frame();
    EXPECT_TRUE(banner(AdPosition::Top, AdSize::Kind::AnchoredAdaptive));
}

}  // namespace

namespace {

// The shipped scene chain: the tow menu's play button reaches the real tow level, which drives the
// vehicle chosen on the way.
TEST(TowMenuChain, PlayReachesTheTowLevelWithTheChosenLevelAndVehicle) {
    hr::LogCapture log;
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    hr::Settings::deleteAll();
    content::registerScenes(world);
    adstest::buildAds(world, fake);
    // 9 is enough both for level 9 and for the second vehicle, which opens at 7.
    hr::Settings::setInt(keys::MissionCheck, 9);
    world.loadSceneNow(scenes::kTowMenuName);
    world.frame(towtest::TowMenuFixture::kFrame);
    levelSelection* m = world.findObjectOfType<levelSelection>();
    ASSERT_TRUE(m);
    m->ActiveLevelFromMain();
    m->next2();
    m->setlevel(9);
    m->NextCar();
    m->PlayGame();
    // Play takes 3 s to load the level; the two extra frames let the new scene start before it is
    // inspected.
    world.runFor(3.0 + 2 * towtest::TowMenuFixture::kFrame, towtest::TowMenuFixture::kFrame);
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
    ASSERT_TRUE(GamePlay::ins);
    EXPECT_EQ(GamePlay::ins->LevelCheck, 9);
    // NextCar moved the choice from vehicle 0 to 1, and that index must be the one the level
    // drives.
    EXPECT_EQ(content::towVehicleToDrive(), 1);
}

}  // namespace
