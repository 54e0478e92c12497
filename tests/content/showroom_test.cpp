// The showroom as a player meets it: from the garage's button, round the trucks, a tap on another
// truck to drive it, and back to the garage.

#include <gtest/gtest.h>

#include "behaviours/camera_default.h"
#include "behaviours/car_controller.h"
#include "content/scenes.h"
#include "content/showroom/showroom_scene.h"
#include "menu/arena_main_menu.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/player_vehicle.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"

namespace {

// Gives each test its own world with the settings wiped, so no truck choice or purchase carries
// over from another test. The scenes are registered here, but each test loads the one it starts
// in.
struct Showroom : ::testing::Test {
    hr::World world;
    void SetUp() override {
        hr::Settings::deleteAll();
        content::registerScenes(world);
    }
    // Runs the button's handlers directly, without a touch and without asking whether the button
    // is interactable; a test that cares must ask first. A failed ASSERT in here leaves this
    // helper, not the test that called it.
    void click(const char* path) {
        hr::GameObject* o = world.find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->getComponent<hr::Button>()->onClick.invoke();
    }
    // Looks the camera up afresh at each call, so it stays right after a scene change. It needs a
    // main camera that carries a CameraDefault.
    CameraDefault& orbit() { return *hr::Camera::main()->gameObject().getComponent<CameraDefault>(); }
    // Counts a truck as drivable when its CarController is enabled; an object tagged Vehicle
    // without that component would be a null dereference.
    std::vector<hr::GameObject*> drivable() {
        std::vector<hr::GameObject*> out;
        for (hr::GameObject* v : world.findAllWithTag("Vehicle"))
            if (v->getComponent<CarController>()->enabled()) out.push_back(v);
        return out;
    }
};

// Three separate parts must agree on one truck: the enabled controller, the orbit camera's target
// and the active PlayerVehicle whose controls are drawn.
TEST_F(Showroom, TheGarageOpensItAndOnlyTheFollowedTruckDrives) {
    world.loadSceneNow(1);
    world.runFor(0.5);
    ASSERT_TRUE(ArenaMainMenu::ins);
    ArenaMainMenu::ins->OpenGarage_4m_Main();
    click("Canvas/Garage_Pannel/Open_Showroom");
    world.runFor(0.5);
    EXPECT_EQ(world.activeSceneName(), scenes::kShowroomName);
    ASSERT_EQ(world.findAllWithTag("Vehicle").size(), 5u);
    world.runFor(1);
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(drivable().size(), 1u);
    EXPECT_EQ(drivable()[0], orbit().TargetLookAt.get());
    EXPECT_EQ(&hr::PlayerVehicle::active()->gameObject(), orbit().TargetLookAt.get()) << "its controls are on screen";
}

TEST_F(Showroom, ATapOnAnotherTruckHandsItTheWheelAndBackReturnsToTheGarage) {
    world.loadSceneNow(scenes::kShowroomName);
    world.runFor(1.5);
    hr::GameObject* next = world.find("Vehicle4");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(orbit().TargetLookAt.get(), next);
    // Aims 0.6 m above the truck's origin, to hit its body and not the floor. The z of a screen
    // point is the depth, so a value above 0 means in front of the camera.
    hr::Vec3 at = hr::Camera::main()->worldToScreenPoint(next->transform().position() + hr::Vec3{0, 0.6f, 0});
    ASSERT_GT(at.z, 0) << "in view";
    // Down, one frame, then up: a short touch that does not move, which the showroom has to read
    // as a tap.
    world.input().touchDown(1, {at.x, at.y});
    world.frame(1.0 / 60);
    world.input().touchUp(1);
    world.runFor(0.2);
    EXPECT_EQ(orbit().TargetLookAt.get(), next);
    ASSERT_EQ(drivable().size(), 1u);
    EXPECT_EQ(drivable()[0], next);

    click("Canvas/Back");
    world.runFor(0.5);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.find("Canvas/Garage_Pannel"), nullptr) << "the garage is open again";
    EXPECT_EQ(world.find("Canvas/Main_Pannel"), nullptr);
}

TEST_F(Showroom, ThumbsOnTheWheelAndGasNeitherZoomNorHandTheWheelToATruckBehindThem) {
    hr::MobileControls::setType(int(hr::MobileControlType::SteeringWheel));
    world.loadSceneNow(scenes::kShowroomName);
    world.runFor(1.5);
    const float h = float(world.screenHeight());
    const hr::MobileControls::Layout l = hr::MobileControls::layout(float(world.screenWidth()), h);
    // The layout measures y from the top and touches measure it from the bottom. On a screen 720
    // high, a y of 600 becomes 120.
    auto screen = [&](hr::Vec2 topLeft) { return hr::Vec2{topLeft.x, h - topLeft.y}; };
    const hr::Vec2 gas = screen(l.gas.center()), wheel = screen(l.wheel.center());

    // A parked truck right behind the GAS pedal.
    hr::GameObject* followed = orbit().TargetLookAt.get();
    hr::GameObject* behind = world.find("Vehicle1");
    ASSERT_NE(behind, followed);
    hr::RaycastHit floor;
    // The first ray finds the spot seen through the pedal, the truck is set down a metre above it
    // and given half a second to settle, and a second ray makes sure it is what a tap there would
    // strike. Without that proof the tap below would show nothing.
    ASSERT_TRUE(hr::PhysicsWorld::current().raycast(hr::Camera::main()->screenPointToRay(gas), 1000, &floor));
    behind->transform().setPosition(floor.point + hr::Vec3{0, 1.0f, 0});
    world.runFor(0.5);
    hr::RaycastHit struck;
    ASSERT_TRUE(hr::PhysicsWorld::current().raycast(hr::Camera::main()->screenPointToRay(gas), 1000, &struck));
    ASSERT_TRUE(struck.transform && &struck.transform->gameObject() == behind) << "the truck stands behind GAS";

    // A quick tap on GAS is the pedal's.
    world.input().touchDown(1, gas);
    world.frame(1.0 / 60);
    world.input().touchUp(1);
    world.runFor(0.3);
    EXPECT_EQ(orbit().TargetLookAt.get(), followed) << "GAS tapped, not the truck behind it";

    // Steering with the wheel while GAS is held is no pinch.
    const float distance = orbit().wantedDistance();
    world.input().touchDown(1, wheel);
    world.input().touchDown(2, gas);
    world.runFor(0.1);
    // Finger 1 slides 120 px to the left in 20 frames while finger 2 rests on GAS. The gap between
    // them changes as it would in a pinch, so an unchanged wanted distance shows that fingers on
    // controls are left out.
    for (int k = 1; k <= 20; ++k) {
        world.input().touchMove(1, wheel + hr::Vec2{-6.0f * float(k), 0});
        world.frame(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(orbit().wantedDistance(), distance) << "the camera did not zoom";
    world.input().touchUp(1);
    world.input().touchUp(2);
    world.runFor(0.3);
    EXPECT_EQ(orbit().TargetLookAt.get(), followed);

    // Two free fingers spread apart still pinch the camera nearer.
    const hr::Vec2 mid{float(world.screenWidth()) * 0.5f, h * 0.6f};
    world.input().touchDown(1, mid - hr::Vec2{50, 0});
    world.input().touchDown(2, mid + hr::Vec2{50, 0});
    world.runFor(0.1);
    // Each finger moves 5 px outward per frame, so the gap grows from 100 px to 300 px.
    for (int k = 1; k <= 20; ++k) {
        world.input().touchMove(1, mid - hr::Vec2{50 + 5.0f * float(k), 0});
        world.input().touchMove(2, mid + hr::Vec2{50 + 5.0f * float(k), 0});
        world.frame(1.0 / 60);
    }
    // Asks for just over 1 m and not the full 5, because the nearest allowed distance may cut the
    // step short.
    EXPECT_LT(orbit().wantedDistance(), distance - 1) << "200 px wider: one step of 5 m nearer, down to the nearest";
    world.input().touchUp(1);
    world.input().touchUp(2);
}

// Follows a choice through three scene loads: the menu stores the second truck, the showroom is
// visited and left, and the garage must come back on that truck's page with PLAY barred.
TEST_F(Showroom, BackInTheGarageTheChosenTruckShowsItsOwnPageAndAnUnownedOneStaysOutOfALevel) {
    world.loadSceneNow(1);
    world.runFor(0.5);
    ASSERT_TRUE(ArenaMainMenu::ins);
    ArenaMainMenu::ins->OpenMode_4m_Main();
    ArenaMainMenu::ins->OpenLevel_4m_Main();
    ArenaMainMenu::ins->Select_Level(0);
    ArenaMainMenu::ins->NextVehicle();  // the second truck, not owned: "Vehicle" follows the page
    // Read before the menu scene is left, to be compared with the price text once the garage is
    // back.
    const int price = ArenaMainMenu::ins->Vehicle2_Price;
    ASSERT_GT(price, 0);
    click("Canvas/Garage_Pannel/Open_Showroom");
    world.runFor(1);
    ASSERT_EQ(world.activeSceneName(), scenes::kShowroomName);
    click("Canvas/Back");
    world.runFor(0.5);
    ASSERT_EQ(world.activeSceneName(), "Menu");

    // A missing object and a switched-off one both count as not shown, so the check on Vehicle1
    // holds in either case.
    auto shown = [&](const char* name) {
        hr::GameObject* o = world.find(name);
        return o && o->activeSelf();
    };
    // A missing text gives "(none)", which fails the comparison with a readable message instead of
    // crashing.
    auto textOf = [&](hr::Text* t) { return t ? t->text : std::string("(none)"); };
    // Taken only now, since the menu scene has been loaded again since the first visit.
    ArenaMainMenu& m = *ArenaMainMenu::ins;
    // The setting and the page count from 0 while the object names count from 1, so 1 here goes
    // with Vehicle2 and Buy2.
    EXPECT_EQ(hr::Settings::getInt(keys::Vehicle), 1);
    EXPECT_EQ(m.pageShown(), 1);
    EXPECT_TRUE(shown("Vehicle2"));
    EXPECT_FALSE(shown("Vehicle1"));
    EXPECT_EQ(textOf(m.SpeedText.get()), "45");
    EXPECT_EQ(textOf(m.AccelerationText.get()), "32");
    EXPECT_EQ(textOf(m.PowerText.get()), "40");
    EXPECT_EQ(textOf(m.PriceText.get()), std::to_string(price));
    EXPECT_TRUE(shown("Buy2"));
    EXPECT_FALSE(m.PlayButton->getComponent<hr::Selectable>()->interactable);

    // A press on PLAY there starts nothing (a button that is not interactable takes no press).
    if (m.PlayButton->getComponent<hr::Selectable>()->interactable) click("Canvas/Garage_Pannel/PlayButton");
    // Waits long enough for a level start that comes with a delay to show itself; checking at once
    // could pass too early.
    world.runFor(4);
    EXPECT_EQ(world.activeSceneName(), "Menu") << "no level with a truck the player does not own";
}

}  // namespace
