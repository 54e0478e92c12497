/*
 * Builds a yard with two vehicles, a crate and a following camera, then clicks on screen points
 * computed from world positions. A click changes the camera's target first, and the level manager
 * enables the matching controller one frame later. The tests therefore watch the target and the
 * enabled flags separately.
 */
#include "behaviours/level_manager.h"

#include <gtest/gtest.h>

#include "behaviours/camera_default.h"
#include "behaviours/car_controller.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/camera.h"

using namespace hr;

namespace {

// Two vehicles side by side, a crate that is no vehicle, and the main camera following the first.
struct Yard {
    test::PhysicsScene s;
    GameObject *first = nullptr, *second = nullptr, *crate = nullptr;
    Camera* camera = nullptr;
    CameraDefault* orbit = nullptr;

    Yard() {
        s.world.build([&](World& w) {
            auto vehicle = [&](const char* name, Vec3 at) {
                GameObject& v = w.create(name);
                v.setTag("Vehicle");
                v.transform().setPosition(at);
                v.addComponent<Rigidbody>().setIsKinematic(true);
                // The collider sits on a child object, so a ray that strikes the hull has to be
                // traced back to the vehicle before the camera can follow it.
                w.create("Hull", v).addComponent<BoxCollider>(Vec3{2, 1.5f, 4});
                v.addComponent<CarController>();
                return &v;
            };
            first = vehicle("First", {-4, 1, 0});
            second = vehicle("Second", {4, 1, 0});
            crate = &w.create("Crate");
            crate->transform().setPosition({0, 1, 6});
            crate->addComponent<BoxCollider>(Vec3{2, 2, 2});
            GameObject& cam = w.create("Main Camera");
            cam.setTag("MainCamera");
            camera = &cam.addComponent<Camera>();
            orbit = &cam.addComponent<CameraDefault>();
            orbit->Distance = 10;
            orbit->TargetLookAt = first;
            w.create("LevelManager").addComponent<LevelManager>();
        });
        s.run(1);  // the camera settles behind the first vehicle
    }
    // Works for the two vehicles only; the crate has no controller, and the lookup result is used
    // without a null check.
    bool drives(GameObject* v) const { return v->getComponent<CarController>()->enabled(); }
    void rightClickAt(Vec3 world) {
        // The projection depends on where the camera is now, so the point must be computed right
        // before the click. Only the press gets a frame here; callers run another one to see the
        // controllers change.
        Vec3 p = camera->worldToScreenPoint(world);
        s.world.input().setPointer({p.x, p.y});
        s.world.input().pressMouse(1);
        s.world.frame(1.0 / 64);
        s.world.input().releaseMouse(1);
    }
};

}  // namespace

TEST(LevelManager, OnlyTheFollowedVehicleDrivesAndARightClickOnAnotherHandsOverAFrameLater) {
    Yard y;
    EXPECT_TRUE(y.drives(y.first));
    EXPECT_FALSE(y.drives(y.second));
    EXPECT_EQ(y.s.world.find("LevelManager")->getComponent<LevelManager>()->vehicles.size(), 2u);

    y.rightClickAt(y.second->transform().position());
    EXPECT_EQ(y.orbit->TargetLookAt.get(), y.second) << "the camera follows the clicked vehicle";
    EXPECT_TRUE(y.drives(y.first)) << "controllers change at the next frame";
    y.s.world.frame(1.0 / 64);
    EXPECT_FALSE(y.drives(y.first));
    EXPECT_TRUE(y.drives(y.second));
}

TEST(LevelManager, ARightClickOnSomethingElseOrOnNothingChangesNothing) {
    Yard y;
    auto* lm = y.s.world.find("LevelManager")->getComponent<LevelManager>();
    y.rightClickAt(y.crate->transform().position());
    // Shows that the click really hit something, so the unchanged target below is not just the
    // result of a ray that missed.
    EXPECT_EQ(lm->hit.object.get(), y.crate) << "the ray struck the crate";
    y.rightClickAt(y.first->transform().position() + Vec3{0, 40, 0});  // the sky
    y.s.world.frame(1.0 / 64);
    EXPECT_EQ(y.orbit->TargetLookAt.get(), y.first);
    EXPECT_TRUE(y.drives(y.first));
    EXPECT_FALSE(y.drives(y.second));
}

TEST(LevelManager, ATapPicksOnlyWhenAskedAndADragIsNoTap) {
    // Each setting gets a fresh yard, so a vehicle picked in one pass cannot affect the other.
    for (bool onTap : {false, true}) {
        Yard y;
        y.s.world.find("LevelManager")->getComponent<LevelManager>()->pickOnTap = onTap;
        Vec3 p = y.camera->worldToScreenPoint(y.second->transform().position());
        Input& in = y.s.world.input();
        // A drag that ends over the second vehicle turns the view; it picks nothing.
        in.setPointer({p.x - 30, p.y});
        in.pressMouse(0);
        y.s.world.frame(1.0 / 64);
        in.setPointer({p.x, p.y});
        y.s.world.frame(1.0 / 64);
        in.releaseMouse(0);
        y.s.world.frame(1.0 / 64);
        EXPECT_EQ(y.orbit->TargetLookAt.get(), y.first) << onTap;
        // Re-aim at the second vehicle (the drag turned the view) and tap it.
        y.s.run(1);
        // The drag and the settling second moved the view, so the old screen point may no longer
        // lie on the vehicle.
        p = y.camera->worldToScreenPoint(y.second->transform().position());
        in.setPointer({p.x, p.y});
        // The pointer arrives in a frame of its own, before the button goes down. Otherwise the
        // jump to the new point could count as movement during the press and turn the tap into a
        // drag.
        y.s.world.frame(1.0 / 64);
        in.pressMouse(0);
        y.s.world.frame(1.0 / 64);
        in.releaseMouse(0);
        y.s.world.frame(1.0 / 64);
        EXPECT_EQ(y.orbit->TargetLookAt.get(), onTap ? y.second : y.first) << onTap;
    }
}
