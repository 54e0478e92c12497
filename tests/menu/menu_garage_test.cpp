// The garage: paging through the five trucks with their stats, the ownership gate on the play
// button, buying, unlocking every truck, its entrances, and the trucks and prices of the content.

#include "content/kit/trucks.h"
#include "menu_fixture.h"
#include "platform/core/files.h"
#include "platform/render/mesh_renderer.h"

namespace {

using namespace menutest;

// Opens the garage of a started menu, moves through it by taps or direct calls, and after the
// steps compares what is visible, what is stored and how many clicks sounded. The selected truck
// lives in two places, the menu's page and the stored Vehicle value, and paging and level choice
// move both. A garage test first writes any ownership it needs, then calls openGarage, then acts.
// Visibility is folded into strings of 0 and 1, so one comparison also catches a display or button
// that should have been hidden.
struct MenuGarage : MenuFixture {
    /// A later start with the garage open on the first truck, as choosing a level leaves it.
    ArenaMainMenu& openGarage() {
        // Written before start(), because a store without it gets the first-run treatment, with
        // the profile open over the main panel.
        hr::Settings::setInt(keys::First1, 1);
        ArenaMainMenu& m = start();
        m.OpenMode_4m_Main();
        m.OpenLevel_4m_Main();
        m.Select_Level(0);
        return m;
    }
    /// The truck displays shown, as "10000" for the first one alone.
    std::string displays() {
        std::string out;
        for (int k = 1; k <= 5; ++k) out += shown("Vehicle" + std::to_string(k)) ? '1' : '0';
        return out;
    }
    /// The buy buttons shown, as "0100" for Buy3 alone.
    std::string buys() {
        std::string out;
        // Starts at 2 because the first truck is owned from the outset and has no buy button, so
        // the first digit stands for Buy2.
        for (int k = 2; k <= 5; ++k) out += shown("Buy" + std::to_string(k)) ? '1' : '0';
        return out;
    }
};

// The expected state of one page. Numbers are kept as text because they are compared with labels
// first and parsed for the sliders afterwards. The click count is left to the caller, since it
// needs a reading from before the tap.
struct Page {
    int page;
    const char* displays;
    const char* buys;
    bool play;
    const char* price;
    const char* speed;
    const char* acceleration;
    const char* power;
    int clicks;
};

void expectPage(MenuGarage& f, const Page& p, const std::string& label) {
    EXPECT_EQ(f.menu().pageShown(), p.page) << label;
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), p.page) << label;  // owned or not
    EXPECT_EQ(f.displays(), p.displays) << label;
    EXPECT_EQ(f.buys(), p.buys) << label;
    EXPECT_EQ(f.interactable("PlayButton"), p.play) << label;
    EXPECT_EQ(f.text("PriceText"), p.price) << label;
    EXPECT_EQ(f.text("SpeedText"), p.speed) << label;
    EXPECT_EQ(f.text("AccelerationText"), p.acceleration) << label;
    EXPECT_EQ(f.text("PowerText"), p.power) << label;
    // The slider must agree with its label: "45" is parsed to 45.0. Exact comparison works because
    // small whole numbers have exact float values.
    EXPECT_EQ(f.slider("SpeedSlider"), std::stof(p.speed)) << label;
    EXPECT_EQ(f.slider("AccelerationSlider"), std::stof(p.acceleration)) << label;
    EXPECT_EQ(f.slider("PowerSlider"), std::stof(p.power)) << label;
}

TEST_F(MenuGarage, PagingForwardAndBackShowsEachTruckWithItsOwnershipAndSecondClicks) {
    // Must precede openGarage so the pages are built from it. It puts an owned truck between
    // unowned ones, so the play button has to switch on at page 2 and off again at page 3.
    hr::Settings::setInt(keys::R3_Buy, 1);  // the third truck is owned
    openGarage();
    // Forward: the second click sounds from the third page on; a press on the last page shows it
    // again with one click.
    const Page forward[] = {
        {1, "01000", "1000", false, "1000", "45", "32", "40", 1},
        {2, "00100", "0000", true, "0", "40", "50", "55", 2},
        {3, "00010", "0010", false, "5000", "45", "55", "60", 2},
        {4, "00001", "0001", false, "9000", "60", "55", "75", 2},
        {4, "00001", "0001", false, "9000", "60", "55", "75", 1},
    };
    // The rows form one walk: each tap starts from the page the previous row left, so their order
    // matters.
    for (const Page& p : forward) {
        int before = clicks();
        tap("NextVehicle");
        expectPage(*this, p, "next to " + std::to_string(p.page));
        EXPECT_EQ(clicks() - before, p.clicks) << "next to " << p.page;
    }
    const Page back[] = {
        {3, "00010", "0010", false, "5000", "45", "55", "60", 2}, {2, "00100", "0000", true, "0", "40", "50", "55", 2},
        {1, "01000", "1000", false, "1000", "45", "32", "40", 2}, {0, "10000", "0000", true, "0", "28", "35", "20", 1},
        {0, "10000", "0000", true, "0", "28", "35", "20", 0},  // nothing at all on the first page
    };
    // Continues from page 4, where the forward walk ended, so the first tap back lands on page 3.
    for (const Page& p : back) {
        int before = clicks();
        tap("BackVehicle");
        expectPage(*this, p, "back to " + std::to_string(p.page));
        EXPECT_EQ(clicks() - before, p.clicks) << "back to " << p.page;
    }
}

TEST_F(MenuGarage, BuyingTakesTheExactPriceAndOneCoinShortOnlyClicks) {
    for (int a = 1; a <= 4; ++a) {
        // Clears the purchase and coins of the previous round, so only the first truck is owned.
        // It has to come before openGarage, which writes First1 again.
        hr::Settings::deleteAll();
        ArenaMainMenu& m = openGarage();
        for (int k = 0; k < a; ++k) m.NextVehicle();
        // Read while the truck is still unowned, since the page of an owned truck shows 0.
        const int price = std::stoi(text("PriceText"));
        // Pages count from 0 and names from 1: page 1 goes with Buy2 and R2_Buy, page 4 with Buy5
        // and R5_Buy.
        const std::string buy = "Buy" + std::to_string(a + 1);
        const char* key = a == 1 ? keys::R2_Buy : a == 2 ? keys::R3_Buy : a == 3 ? keys::R4_Buy : keys::R5_Buy;

        hr::Settings::setInt(keys::TotalCoins, price - 1);
        // The coins were written straight to the store, so the labels have to be refreshed by
        // hand.
        m.Update_CoinText();
        int before = clicks();
        tap(buy);
        EXPECT_EQ(clicks() - before, 1) << a;
        EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), price - 1) << a;
        // Stricter than reading 0: a refused purchase must not write the key at all.
        EXPECT_FALSE(hr::Settings::hasKey(key)) << a;
        EXPECT_TRUE(shown(buy)) << a;
        EXPECT_FALSE(interactable("PlayButton")) << a;

        // The exact price is enough, so the check includes equality and leaves 0 coins. The labels
        // are not refreshed here, so the purchase has to go by the stored balance.
        hr::Settings::setInt(keys::TotalCoins, price);
        before = clicks();
        tap(buy);
        EXPECT_EQ(clicks() - before, 1) << a;
        EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 0) << a;
        EXPECT_EQ(hr::Settings::getInt(key), 1) << a;
        EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), a) << a;
        EXPECT_FALSE(shown(buy)) << a;
        EXPECT_TRUE(interactable("PlayButton")) << a;
        EXPECT_EQ(text("TotalCoin_2"), "0") << a;
        EXPECT_EQ(text("TotalCoin_0"), "0") << a;
        EXPECT_EQ(text("PriceText"), std::to_string(price)) << a;  // until the page is shown again
    }
}

TEST_F(MenuGarage, ABoughtTruckShowsAsOwnedWhenItsPageComesBack) {
    ArenaMainMenu& m = openGarage();
    hr::Settings::setInt(keys::TotalCoins, 1500);
    m.NextVehicle();
    // Takes the page index, so 1 buys the truck behind Buy2.
    m.Buy_Vehicle(1);
    // Leaving and returning redraws the page, which turns the price label from 1000 to 0.
    m.NextVehicle();
    m.BackVehicle();
    EXPECT_EQ(text("PriceText"), "0");
    EXPECT_FALSE(shown("Buy2"));
    EXPECT_TRUE(interactable("PlayButton"));
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 500);
}

TEST_F(MenuGarage, ABuyOutsideTheTrucksOnlyClicks) {
    ArenaMainMenu& m = openGarage();
    // More than the dearest truck costs, so a refusal can only come from the index.
    hr::Settings::setInt(keys::TotalCoins, 100000);
    // The truck owned from the outset, one past the last, and one before the first.
    for (int a : {0, 5, -1}) {
        int before = clicks();
        m.Buy_Vehicle(a);
        EXPECT_EQ(clicks() - before, 1) << a;
    }
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 100000);
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), 0);
}

TEST_F(MenuGarage, UnlockingEveryTruckIsFreeSilentAndLeavesThePageAlone) {
    ArenaMainMenu& m = openGarage();
    // Too few coins for any truck, so a charge or a balance check would show up.
    hr::Settings::setInt(keys::TotalCoins, 7);
    m.NextVehicle();
    m.NextVehicle();  // the third truck, not owned
    ASSERT_TRUE(shown("Buy3"));
    int before = clicks();
    m.Unlock_AllVehicle();
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(buys(), "0000");
    EXPECT_TRUE(interactable("PlayButton"));
    // The label keeps the third truck's price because unlocking does not redraw the page.
    EXPECT_EQ(text("PriceText"), "2500");
    for (const char* key : {keys::R2_Buy, keys::R3_Buy, keys::R4_Buy, keys::R5_Buy})
        EXPECT_EQ(hr::Settings::getInt(key), 1);
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 7);
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), 2);
}

TEST_F(MenuGarage, TheEntrancesFromTheMainAndSettingsPanelsShowWhatTheirNamesSay) {
    ArenaMainMenu& m = openGarage();
    m.NextVehicle();  // the second truck, not owned
    // Walks back out through levels and modes to the main panel, leaving the garage on page 1.
    m.Open_LevelPannl4mGaragePannel();
    m.BackMode_4m_Level();
    m.BackMain_4m_Mode();

    m.OpenGarage_4m_Main();  // whatever page the garage last showed
    EXPECT_FALSE(shown("Main_Pannel"));
    EXPECT_TRUE(shown("Garage_Pannel"));
    EXPECT_EQ(displays(), "01000");

    m.Close_GaragePannel();
    EXPECT_FALSE(shown("Garage_Pannel"));
    EXPECT_TRUE(shown("Setting_Pannel"));
    EXPECT_EQ(displays(), "00000");

    int before = clicks();
    m.Open_GaragePannel();  // the first truck's display and texts only
    EXPECT_EQ(clicks() - before, 1);
    EXPECT_TRUE(shown("Garage_Pannel"));
    EXPECT_FALSE(shown("Setting_Pannel"));
    EXPECT_EQ(displays(), "10000");
    EXPECT_EQ(text("SpeedText"), "28");
    EXPECT_EQ(text("PriceText"), "0");
    // The page, stored truck, buy button and play gate still belong to the second truck, as this
    // entrance changes none of them.
    EXPECT_EQ(m.pageShown(), 1);
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), 1);
    EXPECT_TRUE(shown("Buy2"));
    EXPECT_FALSE(interactable("PlayButton"));
}

TEST_F(MenuGarage, TheModesBehindTheGarageNeitherShowNorTakeClicks) {
    openGarage();
    frame();
    EXPECT_TRUE(shown("ModeSelection_Pannel"));  // the menu leaves it up under the garage
    EXPECT_FALSE(shown("ModeSelection_Pannel/Content"));
    // A tap where the cargo card lies lands on the garage, which swallows it.
    hr::GameObject& cargo = obj("OpenLevel_4m_Main");
    hr::Vec2 at = hr::ui::screenCenter(cargo);
    // Raw pointer input aims at a place on the screen rather than at a named button, so whatever
    // lies on top receives it.
    world.input().setPointer(at);
    world.input().pressMouse(0);
    // Press and release fall in separate frames, so the interface sees both halves of the tap.
    frame();
    world.input().releaseMouse(0);
    frame();
    EXPECT_FALSE(shown("LevelSelection_Pannel_Driving"));
    menu().BackLevel_4m_Garage();
    frame();
    EXPECT_TRUE(shown("ModeSelection_Pannel/Content"));
}

TEST_F(MenuGarage, PricesNamesAndShowTrucksComeFromTheTrucksFile) {
    const auto read = content::loadTrucks();
    ASSERT_TRUE(read.has_value());
    const auto& trucks = *read;
    // Stops the test here on a different count, because the indexes up to 4 below rely on it.
    ASSERT_EQ(trucks.size(), 5u);
    ArenaMainMenu& m = openGarage();
    // The file's list counts from 0, so the second truck's price is entry 1.
    EXPECT_EQ(m.Vehicle2_Price, trucks[1].price);
    EXPECT_EQ(m.Vehicle3_Price, trucks[2].price);
    EXPECT_EQ(m.Vehicle4_Price, trucks[3].price);
    EXPECT_EQ(m.Vehicle5_Price, trucks[4].price);
    EXPECT_LT(m.Vehicle2_Price, m.Vehicle3_Price);  // dearer trucks further on
    EXPECT_LT(m.Vehicle4_Price, m.Vehicle5_Price);
    frame();
    EXPECT_EQ(this->text("TruckName"), trucks[0].name);

    for (int k = 0; k < 5; ++k) {
        hr::GameObject& truck = obj("Vehicle" + std::to_string(k + 1));
        const std::string label = "Vehicle" + std::to_string(k + 1);
        for (const char* part :
             {"Body", "Cab", "Bed", "Wheels/Wheel_FL", "Wheels/Wheel_FR", "Wheels/Wheel_RL", "Wheels/Wheel_RR"})
            EXPECT_TRUE(truck.transform().find(part) &&
                        truck.transform().find(part)->gameObject().getComponent<hr::MeshRenderer>())
                << label << " " << part;
        auto* body = truck.transform().find("Body")->gameObject().getComponent<hr::MeshRenderer>();
        EXPECT_EQ(body->material()->color(), trucks[size_t(k)].body) << label;
        // Built to the truck's size: bumper to bumper within a hand of its length.
        hr::Bounds b = body->mesh->bounds();
        // Length runs along z and width along x.
        EXPECT_NEAR(b.size().z, trucks[size_t(k)].length, 0.15f) << label;
        EXPECT_NEAR(b.size().x, trucks[size_t(k)].width, 0.05f) << label;
    }
}

}  // namespace
