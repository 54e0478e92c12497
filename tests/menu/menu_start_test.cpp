// The menu's start routine: the first start of a fresh install versus a later start, what a later
// start restores, and stored values the menu's own buttons never write.

#include <climits>

#include "cargo/arena_pause_game.h"
#include "menu_fixture.h"

namespace {

using namespace menutest;

using MenuStart = MenuFixture;

/// The one button of a group that is marked (not interactable), or "" when none or several are.
std::string chosen(MenuFixture& f, std::initializer_list<const char*> group) {
    // Remembers the first marked button and gives up at a second one. As none and several both
    // give "", a comparison with a button's name passes only when that button alone is marked.
    std::string mark;
    for (const char* b : group)
        if (!f.interactable(b)) {
            if (!mark.empty()) return "";
            mark = b;
        }
    return mark;
}

/// Index of the face whose marker is shown, -1 when none, -2 when several.
int markedFace(MenuFixture& f) {
    // The first marker found sets its index and each further one sets -2, which then stays. With
    // markers on 1, 3 and 5 the value goes -1, 1, -2, -2.
    int marked = -1;
    for (int k = 0; k < 6; ++k)
        if (f.child("FaceMask_Button_" + std::to_string(k), 0).activeSelf()) marked = marked == -1 ? k : -2;
    return marked;
}

// A null image or an empty list counts as failure, so a menu without face images cannot pass. The
// face must be a valid index: it is cast to size_t and not range-checked.
bool everyFaceImageShows(MenuFixture& f, int face) {
    for (auto& img : f.menu().Face_Mask_Images)
        if (!img || img->sprite != f.menu().Face_Mask_Sprite[size_t(face)]) return false;
    return !f.menu().Face_Mask_Images.empty();
}

TEST_F(MenuStart, AFreshInstallWritesTheFirstRunValuesAndOpensTheProfileOverTheMainPanel) {
    hr::Time::setTimeScale(0.0001f);  // as a level's result panel leaves it
    // Differs from the 1.0 that this start stores, so the check below can tell a volume left alone
    // from one restored.
    hr::AudioListener::setVolume(0.5f);
    start();

    EXPECT_EQ(hr::Settings::getInt(keys::First1), 1);
    EXPECT_EQ(hr::Settings::getFloat(keys::Sound), 1.0f);
    EXPECT_EQ(hr::Settings::getInt(keys::DriveSide), 0);
    EXPECT_EQ(hr::Settings::getInt(keys::Control), 0);
    EXPECT_EQ(hr::Settings::getString(keys::PlayerName), "Test");
    EXPECT_EQ(hr::Settings::getInt(keys::FaceMask), 0);
    // Reading 0 is not enough, because a missing key can show as 0 too, as the coin texts below do
    // without a TotalCoins key. hasKey proves that the face was really written.
    EXPECT_TRUE(hr::Settings::hasKey(keys::FaceMask));
    for (const char* untouched : {keys::TotalCoins, keys::Level, keys::MissionCheck, keys::Vehicle, keys::R2_Buy})
        EXPECT_FALSE(hr::Settings::hasKey(untouched)) << untouched;

    EXPECT_TRUE(shown("Profile_Pannel"));
    EXPECT_TRUE(shown("Main_Pannel"));
    EXPECT_TRUE(bottomBanner());
    EXPECT_TRUE(topBanner());
    EXPECT_EQ(hr::Time::timeScale(), 1.0f);
    EXPECT_EQ(hr::AudioListener::volume(), 0.5f);  // the first start leaves the volume alone
    EXPECT_EQ(slider("SoundSlider"), 1.0f);
    EXPECT_EQ(chosen(*this, {"LeftDrive", "RightDrive"}), "LeftDrive");
    EXPECT_EQ(chosen(*this, {"Ster", "Tillt", "Both"}), "Ster");
    EXPECT_EQ(text("DriverName_0"), "Test");
    EXPECT_EQ(text("DriverName_1"), "Test");
    EXPECT_EQ(markedFace(*this), 0);
    EXPECT_TRUE(everyFaceImageShows(*this, 0));
    for (const char* coins : {"TotalCoin_0", "TotalCoin_1", "TotalCoin_2", "TotalCoin_3"}) EXPECT_EQ(text(coins), "0");
    // Ties the menu's list to the four names checked above, so a fifth coin text could not go
    // unnoticed.
    EXPECT_EQ(menu().TotalCoin.size(), 4u);
}

TEST_F(MenuStart, ALaterStartRestoresEverySettingButLeavesTheSoundButtonsAsBuilt) {
    hr::Settings::setInt(keys::First1, 1);
    // Each of these values differs from what a first run writes: 0.35 against 1.0, side 1 against
    // 0, control 2 against 0, "Ana" against "Test" and face 3 against 0. A start that fell back to
    // the defaults would fail.
    hr::Settings::setFloat(keys::Sound, 0.35f);
    hr::Settings::setInt(keys::DriveSide, 1);
    hr::Settings::setInt(keys::Control, 2);
    hr::Settings::setString(keys::PlayerName, "Ana");
    hr::Settings::setInt(keys::FaceMask, 3);
    // A negative count is shown as stored, without being raised to 0.
    hr::Settings::setInt(keys::TotalCoins, -40);
    start();

    EXPECT_FALSE(shown("Profile_Pannel"));
    EXPECT_TRUE(shown("Main_Pannel"));
    EXPECT_FALSE(bottomBanner());
    EXPECT_TRUE(topBanner());
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.35f);
    EXPECT_FLOAT_EQ(slider("SoundSlider"), 0.35f);
    EXPECT_TRUE(interactable("SoundOn"));
    EXPECT_TRUE(interactable("SoundOff"));
    EXPECT_EQ(chosen(*this, {"LeftDrive", "RightDrive"}), "RightDrive");
    EXPECT_EQ(chosen(*this, {"Ster", "Tillt", "Both"}), "Both");
    EXPECT_EQ(text("DriverName_0"), "Ana");
    EXPECT_EQ(markedFace(*this), 3);
    EXPECT_TRUE(everyFaceImageShows(*this, 3));
    EXPECT_EQ(text("TotalCoin_2"), "-40");
    EXPECT_EQ(hr::Settings::getString(keys::PlayerName), "Ana");
}

TEST_F(MenuStart, EachStoredControlTypeComesBackAsItselfAtTheNextStart) {
    const struct {
        int stored;
        const char* marked;
    } cases[] = {{0, "Ster"}, {1, "Tillt"}, {2, "Both"}};
    for (const auto& c : cases) {
        // The stored type is written before each start, and the same fixture starts the menu anew
        // for each case. Reading the key afterwards shows that restoring a choice does not rewrite
        // it.
        hr::Settings::setInt(keys::First1, 1);
        hr::Settings::setInt(keys::Control, c.stored);
        start();
        EXPECT_EQ(chosen(*this, {"Ster", "Tillt", "Both"}), c.marked) << c.stored;
        EXPECT_EQ(hr::Settings::getInt(keys::Control), c.stored);
    }
}

TEST_F(MenuStart, StoredChoicesNoButtonStandsForLeaveTheirGroupsAsBuiltAndAreKept) {
    hr::Settings::setInt(keys::First1, 1);
    // Neither 5 nor -1 matches a button. The start marks no button in either group, rather than
    // falling back to the first, and does not correct the stored values.
    hr::Settings::setInt(keys::DriveSide, 5);
    hr::Settings::setInt(keys::Control, -1);
    start();
    for (const char* b : {"LeftDrive", "RightDrive", "Ster", "Tillt", "Both"}) EXPECT_TRUE(interactable(b)) << b;
    EXPECT_EQ(hr::Settings::getInt(keys::DriveSide), 5);
    EXPECT_EQ(hr::Settings::getInt(keys::Control), -1);
}

TEST_F(MenuStart, AStoredFaceThatNamesNoFaceShowsFaceZeroAndIsKeptUntilTheNextPick) {
    // Faces run from 0 to 5, so 6 is the first index past the end, 99 is far beyond it and -1 lies
    // below the start.
    for (int stored : {6, 99, -1}) {
        // Clears the face picked in the previous round. It removes First1 too, which must be set
        // again, or the start would count as a first run and write face 0 over the value under
        // test.
        hr::Settings::deleteAll();
        hr::Settings::setInt(keys::First1, 1);
        hr::Settings::setInt(keys::FaceMask, stored);
        start();
        EXPECT_EQ(markedFace(*this), 0) << stored;
        EXPECT_TRUE(everyFaceImageShows(*this, 0)) << stored;
        EXPECT_EQ(hr::Settings::getInt(keys::FaceMask), stored);
        menu().OpenProfile_4m_Main();
        tap("FaceMask_Button_4");
        EXPECT_EQ(hr::Settings::getInt(keys::FaceMask), 4);
        EXPECT_EQ(markedFace(*this), 4);
    }
}

TEST_F(MenuStart, TheNextLevelFlagOpensTheMenuOnTheModesOnceAndIsCleared) {
    hr::Settings::setInt(keys::First1, 1);
    // A static flag that outlives the menu. The start has to clear it once used, or each later
    // start, in other tests too, would open on the modes.
    ArenaPauseGame::IsNextLevelButtonClick = true;
    start();
    EXPECT_FALSE(ArenaPauseGame::IsNextLevelButtonClick);
    EXPECT_FALSE(shown("Main_Pannel"));
    EXPECT_TRUE(shown("ModeSelection_Pannel"));
    // Started again without setting the flag, to show that the jump to the modes happens once.
    start();
    EXPECT_TRUE(shown("Main_Pannel"));
    EXPECT_FALSE(shown("ModeSelection_Pannel"));
}

TEST_F(MenuStart, ARewardedVideoWatchedFromTheGaragePays300IntoEveryCoinTextAtOnce) {
    hr::Settings::setInt(keys::First1, 1);
    hr::Settings::setInt(keys::TotalCoins, 50);
    // The start-up asked for no rewarded video here: the first watch request loads one.
    start();
    // With nothing loaded, this call only asks for a video; deliver() then completes that load,
    // and the second call shows it.
    menu().Watch_RewardedAD();
    auto video = fake.deliver(adstest::kRewarded);
    ASSERT_TRUE(video);
    menu().Watch_RewardedAD();
    ASSERT_EQ(video->shows, 1);
    // The reward is added to the stored count, 50 + 300 = 350, and the four texts follow without
    // another start.
    video->earnReward();
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 350);
    for (const char* coins : {"TotalCoin_0", "TotalCoin_1", "TotalCoin_2", "TotalCoin_3"})
        EXPECT_EQ(text(coins), "350");
}

TEST_F(MenuStart, ARewardAtTheTopOfTheCoinCountStaysAtTheTop) {
    hr::Settings::setInt(keys::First1, 1);
    // Only 100 below the largest int, so a plain addition of 300 would overflow, which is
    // undefined for a signed int. The sum stops at INT_MAX, and a second reward from there leaves
    // it unchanged.
    hr::Settings::setInt(keys::TotalCoins, INT_MAX - 100);
    start();
    menu().UpdtaeCoinsTex(300);
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), INT_MAX);
    menu().UpdtaeCoinsTex(300);
    EXPECT_EQ(text("TotalCoin_0"), std::to_string(INT_MAX));
}

}  // namespace
