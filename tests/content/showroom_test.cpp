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
#include "platform/render/camera.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_query.h"
#include "platform/vehicles/player_vehicle.h"

namespace {

// Gives each test a fresh world with the scenes registered and no saved settings, so progress
// stored by an earlier test cannot change what the menu or the showroom shows.
struct Showroom : ::testing::Test {
    hr::World world;
    void SetUp() override {
        hr::Settings::deleteAll();
        content::registerScenes(world);
    }
    // Invokes onClick directly, without pointer or hit testing, so it checks first that the button
    // exists and is active. A failed assertion leaves this helper but not the test that called it.
    void click(const char* path) {
        hr::GameObject* o = world.find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->getComponent<hr::Button>()->onClick.invoke();
    }
    // The camera is looked up on each call because loading a scene can replace it, and a kept
    // reference would then dangle.
    CameraDefault& orbit() { return *hr::Camera::main()->gameObject().getComponent<CameraDefault>(); }
    std::vector<hr::GameObject*> drivable() {
        std::vector<hr::GameObject*> out;
        for (hr::GameObject* v : world.findAllWithTag("Vehicle"))
            if (v->getComponent<CarController>()->enabled()) out.push_back(v);
        return out;
    }
};

TEST_F(Showroom, TheGarageOpensItAndOnlyTheFollowedTruckDrives) {
    world.loadSceneNow(1);
    // The menu needs some frames after loading before ins is set and its garage can be opened.
    world.runFor(0.5);
    ASSERT_TRUE(ArenaMainMenu::ins);
    ArenaMainMenu::ins->OpenGarage_4m_Main();
    click("Canvas/Garage_Pannel/Open_Showroom");
    world.runFor(0.5);
    EXPECT_EQ(world.activeSceneName(), content::kShowroomScene);
    ASSERT_EQ(world.findAllWithTag("Vehicle").size(), 5u);
    world.runFor(1);
    ASSERT_EQ(drivable().size(), 1u);
    // The enabled controller, the camera's target and the active player vehicle must all be the
    // same truck.
    EXPECT_EQ(drivable()[0], orbit().TargetLookAt.get());
    EXPECT_EQ(&hr::PlayerVehicle::active()->gameObject(), orbit().TargetLookAt.get()) << "its controls are on screen";
}

TEST_F(Showroom, ATapOnAnotherTruckHandsItTheWheelAndBackReturnsToTheGarage) {
    world.loadSceneNow(content::kShowroomScene);
    world.runFor(1.5);
    hr::GameObject* next = world.find("Vehicle4");
    ASSERT_NE(next, nullptr);
    // If the camera already followed this truck, the tap would prove nothing.
    ASSERT_NE(orbit().TargetLookAt.get(), next);
    // The aim is 0.6 above the truck's origin, to hit its body and not the ground under it. The z
    // part is the depth, so a value above 0 means the point is in front of the camera.
    hr::Vec3 at = hr::Camera::main()->worldToScreenPoint(next->transform().position() + hr::Vec3{0, 0.6f, 0});
    ASSERT_GT(at.z, 0) << "in view";
    world.input().touchDown(1, {at.x, at.y});
    // A frame between touch and release lets the world see the finger down before it lifts, as a
    // tap needs both.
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

}  // namespace
