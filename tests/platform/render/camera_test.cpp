/*
 * Checks how a camera is chosen for drawing and as the main one while cameras are switched off or
 * destroyed, and that projecting to the screen and back returns the same point. The choice is read
 * through static calls, so it depends on the cameras alive at that moment.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/probe.h"

namespace {

using hr::Camera;
using hr::Vec2;
using hr::Vec3;

Camera& makeCamera(hr::World& w, const char* name, float depth) {
    auto& c = w.create(name).addComponent<Camera>();
    c.depth = depth;
    return c;
}

TEST(Camera, HighestDepthOfTheEnabledCamerasDrawsAndTaggedOneIsMain) {
    hr::World world;
    Camera *low = nullptr, *high = nullptr, *tagged = nullptr;
    world.build([&](hr::World& w) {
        low = &makeCamera(w, "low", -1);
        high = &makeCamera(w, "high", 5);
        tagged = &makeCamera(w, "tagged", 0);
        tagged->gameObject().setTag("MainCamera");
    });
    EXPECT_EQ(Camera::drawing(), high);
    EXPECT_EQ(Camera::main(), tagged);

    // Deactivating the object and disabling the component each take a camera out of the running,
    // so the next highest depth takes over: 5, then 0, then -1.
    high->gameObject().setActive(false);
    EXPECT_EQ(Camera::drawing(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::drawing(), low);
    EXPECT_EQ(Camera::main(), low);  // no tagged camera left: the drawing one
    low->gameObject().destroy();
    // A frame runs before the checks, so they do not require destruction to take effect at once.
    world.frame(test::kStep);
    EXPECT_EQ(Camera::drawing(), nullptr);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ProjectsPointsAheadAndUnprojectsThemBackAlongTheRay) {
    hr::World world;  // 1280 x 720
    Camera* cam = nullptr;
    world.build([&](hr::World& w) {
        cam = &makeCamera(w, "cam", 0);
        cam->transform().setPosition({1, 2, -10});
        cam->transform().setEulerAngles({10, 30, 0});
    });
    Vec3 ahead = cam->transform().position() + cam->transform().forward() * 20;
    // A point on the view axis lands in the middle of the 1280 x 720 screen, and z carries its
    // distance along that axis.
    Vec3 s = cam->worldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 640, 1e-2f);
    EXPECT_NEAR(s.y, 360, 1e-2f);
    EXPECT_NEAR(s.z, 20, 1e-3f);

    // Up and right in the world appear up and right on screen (bottom-left origin).
    Vec3 upRight = ahead + cam->transform().up() * 2 + cam->transform().right() * 2;
    Vec3 s2 = cam->worldToScreenPoint(upRight);
    EXPECT_GT(s2.x, 640);
    EXPECT_GT(s2.y, 360);

    // A ray through any projected point passes back through the point.
    for (Vec3 p : {ahead, upRight, Vec3{-3, 0, 5}, Vec3{4, 6, 12}}) {
        Vec3 sp = cam->worldToScreenPoint(p);
        ASSERT_GT(sp.z, 0);
        hr::Ray r = cam->screenPointToRay({sp.x, sp.y});
        // Gives the ray point nearest to p, so the distance checked next is how far the ray misses
        // it.
        float t = hr::dot(p - r.origin, r.direction);
        EXPECT_LT(hr::distance(r.point(t), p), 1e-3f) << p.x << "," << p.y << "," << p.z;
        EXPECT_LT(hr::distance(cam->screenToWorldPoint(sp), p), 1e-3f);
    }
    // The top edge of the screen is half the vertical field of view above the axis.
    hr::Ray top = cam->screenPointToRay({640, 720});
    // makeCamera leaves the field of view alone, so this also fixes the default at 60 degrees
    // vertically.
    EXPECT_NEAR(hr::angleBetween(top.direction, cam->transform().forward()), 30.0f, 1e-2f);
    // A point behind the camera is recognised by its negative z.
    EXPECT_LT(cam->worldToScreenPoint(cam->transform().position() - cam->transform().forward()).z, 0);
}

}  // namespace
