// Level selection and the start of a level: which level buttons are playable, the newest-level
// mark, choosing a level (which resets the garage), and the timed starts behind the overlay.

#include "menu_fixture.h"

namespace {

using namespace menutest;

using MenuLevels = MenuFixture;

/// How a level button looks: P playable and showing the playable look, N playable and new (no
/// look of its own), L locked as built.
char look(MenuFixture& f, int j) {
    const std::string b = "Levels_" + std::to_string(j);
    const bool on = f.interactable(b), first = f.child(b, 0).activeSelf(), second = f.child(b, 1).activeSelf();
    if (on && first && !second) return 'P';
    if (on && !first && !second) return 'N';
    if (!on && !first && second) return 'L';
    return '?';
}

std::string looks(MenuFixture& f) {
    std::string out;
    for (int j = 0; j < 14; ++j) out += look(f, j);
    return out;
}

TEST_F(MenuLevels, PlayableLevelsAndTheNewestMarkFollowMissionCheck) {
    struct Case {
        int missionCheck;
        const char* looks;
    };
    const Case cases[] = {
        {0, "PLLLLLLLLLLLLL"},  // only the first level, which keeps its look
        {3, "PPPNLLLLLLLLLL"},
        {13, "PPPPPPPPPPPPPN"},
        {14, "PPPPPPPPPPPPPP"},  // past the last level: everything playable, nothing new
        // Only an edited store: the buttons stay as built, and the first level is built open.
        {-1, "PLLLLLLLLLLLLL"},
        {-5, "PLLLLLLLLLLLLL"},
    };
    for (const Case& c : cases) {
        hr::Settings::setInt(keys::MissionCheck, c.missionCheck);
        start();
        EXPECT_EQ(looks(*this), c.looks) << "MissionCheck " << c.missionCheck;
        EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), c.missionCheck) << "the stored value is left alone";
    }
}

TEST_F(MenuLevels, UnlockAllLevelReappliesTheDisplayWithoutTheNewestMark) {
    hr::Settings::setInt(keys::MissionCheck, 3);
    start();
    menu().UnlockAllLevel();
    EXPECT_EQ(looks(*this), "PPPPLLLLLLLLLL");
    hr::Settings::setInt(keys::MissionCheck, 5);
    menu().UnlockAllLevel();
    EXPECT_EQ(looks(*this), "PPPPPPLLLLLLLL");
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 5);
}

TEST_F(MenuLevels, ChoosingALevelStoresItAndResetsTheGarageToTheFirstTruck) {
    hr::Settings::setInt(keys::First1, 1);
    hr::Settings::setInt(keys::MissionCheck, 5);
    ArenaMainMenu& m = start();
    m.OpenMode_4m_Main();
    m.OpenLevel_4m_Main();
    m.Select_Level(1);
    for (int k = 0; k < 3; ++k) m.NextVehicle();  // the fourth truck, not owned
    ASSERT_EQ(m.pageShown(), 3);
    ASSERT_TRUE(shown("Buy4"));
    m.BackLevel_4m_Garage();
    ASSERT_TRUE(bottomBanner());

    const int before = clicks();
    tap("Levels_5");
    EXPECT_EQ(clicks() - before, 1);
    EXPECT_EQ(hr::Settings::getInt(keys::Level), 5);
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), 0);
    EXPECT_EQ(m.pageShown(), 0);
    EXPECT_TRUE(shown("Garage_Pannel"));
    EXPECT_FALSE(shown("LevelSelection_Pannel_Driving"));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(shown("Vehicle" + std::to_string(k)), k == 1) << k;
    for (int k = 2; k <= 5; ++k) EXPECT_FALSE(shown("Buy" + std::to_string(k))) << k;
    EXPECT_TRUE(interactable("PlayButton"));
    EXPECT_EQ(text("SpeedText"), "28");
    EXPECT_EQ(text("AccelerationText"), "35");
    EXPECT_EQ(text("PowerText"), "20");
    EXPECT_EQ(slider("SpeedSlider"), 28);
    EXPECT_EQ(slider("AccelerationSlider"), 35);
    EXPECT_EQ(slider("PowerSlider"), 20);
    EXPECT_EQ(text("PriceText"), "0");
    EXPECT_FALSE(bottomBanner());
    EXPECT_EQ(levelLoads, 0);
}

TEST_F(MenuLevels, PlayShowsTheOverlayAtOnceAsksForAnInterstitialAt1SecondAndLoadsTheLevelAt3) {
    hr::Settings::setInt(keys::First1, 1);
    ArenaMainMenu& m = start();
    m.OpenMode_4m_Main();
    m.OpenLevel_4m_Main();
    m.Select_Level(0);
    tap("PlayButton");
    // The tap's release frame started the sequence; waits count from the start of that frame.
    EXPECT_TRUE(shown("Loading_Pannel"));
    EXPECT_TRUE(bottomBanner());
    run(1.0 - 2 * kFrame);
    EXPECT_EQ(interstitials(), 0);
    run(2 * kFrame);
    EXPECT_EQ(interstitials(), 1);
    run(2.0 - 3 * kFrame);
    EXPECT_EQ(levelLoads, 0);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_TRUE(shown("Loading_Pannel"));  // up until the scene goes
    run(3 * kFrame);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(world.activeSceneIndex(), 2);
    EXPECT_FALSE(bottomBanner());
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(MenuLevels, TheInterstitialButtonCoversTheMenuForThreeSecondsAroundThePauseHook) {
    hr::Settings::setInt(keys::First1, 1);
    ArenaMainMenu& m = start();
    m.Show_Interstitial_Ad();
    EXPECT_TRUE(shown("Loading_Pannel"));
    run(1.0 - 2 * kFrame);
    EXPECT_EQ(interstitials(), 0);
    run(2 * kFrame);
    EXPECT_EQ(interstitials() + fake.count(adstest::kVantixShow), 1);  // the hook picks a network at random
    run(2.0);
    EXPECT_FALSE(shown("Loading_Pannel"));
    EXPECT_EQ(world.activeSceneIndex(), 1);
}

TEST_F(MenuLevels, PanelButtonsSwapPanelsThenClickThenCallTheBanner) {
    enum Banner { None, Show, Hide };
    struct Case {
        const char* button;  // its path
        const char* from;    // shown before, hidden after ("" for none)
        const char* to;      // hidden before, shown after ("" for none)
        int clicks;
        Banner banner;
    };
    const Case cases[] = {
        {"Main_Pannel/OpenMode_4m_Main", "Main_Pannel", "ModeSelection_Pannel", 1, None},
        {"BackMain_4m_Mode", "ModeSelection_Pannel", "Main_Pannel", 1, None},
        {"Main_Pannel/OpenMode_4m_Main", "Main_Pannel", "ModeSelection_Pannel", 1, None},
        {"OpenLevel_4m_Main", "", "LevelSelection_Pannel_Driving", 1, Show},  // over the modes
        {"BackMode_4m_Level", "LevelSelection_Pannel_Driving", "", 1, None},
        {"BackMain_4m_Mode", "ModeSelection_Pannel", "Main_Pannel", 1, None},
        {"OpenSetting_4m_Main", "Main_Pannel", "Setting_Pannel", 1, Show},
        {"BackMain_4m_Setting", "Setting_Pannel", "Main_Pannel", 1, Hide},
        {"OpenProfile_4m_Main", "", "Profile_Pannel", 1, Show},
        {"BackMain_4m_Profile", "Profile_Pannel", "", 1, Hide},
        {"OpenShopPannel_4m_Main", "Main_Pannel", "ShopPannel", 0, Show},
        {"BackMain_4m_Shop", "ShopPannel", "Main_Pannel", 0, Hide},
        {"OpenExitPannel_4m_Main", "Main_Pannel", "Exit_Pannel", 0, Show},
        {"BackMain_4m_ExitPannel", "Exit_Pannel", "Main_Pannel", 0, Hide},
    };
    hr::Settings::setInt(keys::First1, 1);
    start();
    // The road through the scene: each button is pressed where the previous one left the player.
    for (const Case& c : cases) {
        if (*c.from) {
            ASSERT_TRUE(shown(c.from)) << c.button;
        }
        if (*c.to) {
            ASSERT_FALSE(shown(c.to)) << c.button;
        }
        bool bannerBefore = bottomBanner();
        int before = clicks();
        tap(c.button);
        if (*c.from) {
            EXPECT_FALSE(shown(c.from)) << c.button;
        }
        if (*c.to) {
            EXPECT_TRUE(shown(c.to)) << c.button;
        }
        EXPECT_EQ(clicks() - before, c.clicks) << c.button;
        EXPECT_EQ(bottomBanner(), c.banner == None ? bannerBefore : c.banner == Show) << c.button;
        if (std::string(c.button) == "OpenLevel_4m_Main" || std::string(c.button) == "BackMode_4m_Level") {
            EXPECT_TRUE(shown("ModeSelection_Pannel")) << c.button;
        }
    }
}

TEST_F(MenuLevels, TheRemainingLevelRoadsLeadWhereTheirNamesSay) {
    hr::Settings::setInt(keys::First1, 1);
    ArenaMainMenu& m = start();
    m.OpenLevel_4m_Main();  // straight from the main panel
    EXPECT_TRUE(shown("LevelSelection_Pannel_Driving"));
    m.BackMain_4m_Level();
    EXPECT_TRUE(shown("Main_Pannel"));
    EXPECT_FALSE(shown("LevelSelection_Pannel_Driving"));
    EXPECT_FALSE(bottomBanner());
    m.OpenLevel_4m_Main();
    m.Open_GaragePannel4mLevel();
    EXPECT_TRUE(shown("Garage_Pannel"));
    EXPECT_FALSE(shown("LevelSelection_Pannel_Driving"));
    m.Open_LevelPannl4mGaragePannel();
    EXPECT_FALSE(shown("Garage_Pannel"));
    EXPECT_TRUE(shown("LevelSelection_Pannel_Driving"));
}

}  // namespace
