// The garage says before any press whether the coins cover the truck on show, or how many are
// missing, with the rewarded video beside it; and outside the garage the turntable carries the
// truck the player owns and will drive.

#include "menu_fixture.h"

namespace {

using namespace menutest;

struct GarageAfford : MenuFixture {
    ArenaMainMenu& openGarage(int coins) {
        hr::Settings::setInt(keys::First1, 1);
        hr::Settings::setInt(keys::TotalCoins, coins);
        ArenaMainMenu& m = start();
        m.OpenMode_4m_Main();
        m.OpenLevel_4m_Main();
        m.Select_Level(0);
        frame();
        return m;
    }
    std::string displays() {
        std::string out;
        for (int k = 1; k <= 5; ++k) out += shown("Vehicle" + std::to_string(k)) ? '1' : '0';
        return out;
    }
};

TEST_F(GarageAfford, EveryUnownedPageSaysWhatTheCoinsCoverBeforeAnyPress) {
    ArenaMainMenu& m = openGarage(1200);
    EXPECT_FALSE(shown("AffordRow")) << "the first truck is owned";
    m.NextVehicle();  // HAULER, 1000: covered
    frame();
    EXPECT_TRUE(shown("AffordRow"));
    EXPECT_EQ(text("AffordRow/AffordText"), "YOU CAN BUY IT");
    EXPECT_FALSE(shown("AffordRow/Watch_RewardedAD"));
    m.NextVehicle();  // TRAILBLAZER, 2500: 1300 short
    frame();
    EXPECT_EQ(text("AffordRow/AffordText"), "1300 COINS MISSING");
    EXPECT_TRUE(shown("AffordRow/Watch_RewardedAD"));

    // A refused buy changes nothing but its click.
    const int clicksBefore = clicks();
    tap("Buy3");
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 1200);
    EXPECT_NE(hr::Settings::getInt(keys::R3_Buy), 1);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(text("AffordRow/AffordText"), "1300 COINS MISSING");

    // The video beside it pays, and the figure follows at once.
    tap("AffordRow/Watch_RewardedAD");  // the first request loads a video
    auto video = fake.deliver(adstest::kRewarded);
    ASSERT_TRUE(video);
    tap("AffordRow/Watch_RewardedAD");
    ASSERT_EQ(video->shows, 1);
    video->earnReward();
    frame();
    EXPECT_EQ(text("AffordRow/AffordText"), "1000 COINS MISSING");
}

TEST_F(GarageAfford, TheRowGoesOnceTheTruckIsBought) {
    ArenaMainMenu& m = openGarage(1000);
    m.NextVehicle();
    m.Buy_Vehicle(1);
    frame();
    EXPECT_FALSE(shown("AffordRow"));
}

TEST_F(GarageAfford, OutsideTheGarageTheTurntableCarriesTheTruckThePlayerOwns) {
    hr::Settings::setInt(keys::R4_Buy, 1);
    ArenaMainMenu& m = openGarage(0);
    for (int k = 0; k < 3; ++k) m.NextVehicle();  // TITAN, owned
    frame();
    m.BackVehicle();  // TRAILBLAZER, not owned: "Vehicle" follows the page
    frame();
    EXPECT_EQ(displays(), "00100");
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), 2);

    m.BackLevel_4m_Garage();
    frame();
    EXPECT_EQ(displays(), "00010") << "the last owned truck the garage showed";
    m.OpenGarage_4m_Main();
    frame();
    EXPECT_EQ(displays(), "00100") << "back in the garage its page shows its own truck again";
}

TEST_F(GarageAfford, ChoosingALevelAfterTheTurntableTookTheStageShowsTheFirstTrucksWholePage) {
    ArenaMainMenu& m = openGarage(0);
    m.NextVehicle();  // the second truck, not owned
    frame();
    m.BackLevel_4m_Garage();
    frame();
    ASSERT_EQ(displays(), "10000") << "outside the garage the turntable carries the first truck";

    m.Select_Level(1);
    frame();
    frame();
    EXPECT_EQ(displays(), "10000") << "the page the level choice opened, not the one left before";
    EXPECT_EQ(text("SpeedText"), "28");
    EXPECT_EQ(text("AccelerationText"), "35");
    EXPECT_EQ(text("PowerText"), "20");
    EXPECT_EQ(text("PriceText"), "0");
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), 0);
    EXPECT_TRUE(interactable("PlayButton"));
}

TEST_F(GarageAfford, AtTheStartTheTurntableCarriesTheTruckLastDriven) {
    hr::Settings::setInt(keys::First1, 1);
    hr::Settings::setInt(keys::R3_Buy, 1);
    hr::Settings::setInt(keys::Vehicle, 2);
    start();
    frame();
    EXPECT_EQ(displays(), "00100");
    hr::Settings::setInt(keys::Vehicle, 4);  // stored but not owned: the first truck instead
    start();
    frame();
    EXPECT_EQ(displays(), "10000");
}

}  // namespace
