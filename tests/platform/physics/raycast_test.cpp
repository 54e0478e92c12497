/*
 * Casts rays into small scenes and compares what they report with geometry worked out by hand.
 * Objects are built through the scene's world and queried with no frame run in between, so a hit
 * also shows that building alone makes colliders visible to queries. Rays go through the current
 * PhysicsWorld or the static Physics call, and both fill the same RaycastHit. The last test casts
 * nothing and checks the material a collider keeps.
 */
#include <gtest/gtest.h>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/camera.h"

using namespace hr;

TEST(Raycast, ReportsPointNormalDistanceColliderAndTheBodysTransform) {
    test::PhysicsScene s;
    s.ground();
    GameObject* body = nullptr;
    GameObject* lid = nullptr;
    s.world.build([&](World& w) {
        body = &w.create("Box");
        body->transform().setPosition({0, 3, 0});
        body->addComponent<Rigidbody>().setIsKinematic(true);
        lid = &w.create("Lid", *body);
        lid->addComponent<BoxCollider>(Vec3{2, 1, 2});
    });
    RaycastHit hit;
    // No step has run yet: what was built is already there for queries.
    ASSERT_TRUE(PhysicsWorld::current().raycast({0.3f, 10, 0}, {0, -1, 0}, 20, &hit));
    // The lid is 1 m high and centred on the body at y = 3, so its top is at 3.5, and a ray from y
    // = 10 travels 6.5 to it.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The collider is the child's own, while the rigidbody and the transform are those of the
    // parent that carries it.
    EXPECT_EQ(hit.collider, lid->getComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, body->getComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, &body->transform());

    // At x = 10 the ray passes the lid, which spans x from -1 to 1, and reaches the ground 10 m
    // down.
    ASSERT_TRUE(Physics::raycast({10, 10, 0}, {0, -1, 0}, 20, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    // The ground has no rigidbody, so the transform falls back to the collider's own.
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_FALSE(Physics::raycast({10, 10, 0}, {0, -1, 0}, 5, &hit));  // too short
    EXPECT_FALSE(Physics::raycast({10, 10, 0}, {0, 0, 0}, 20, &hit));  // no direction
}

TEST(Raycast, LayerMaskAndTriggersDecideWhatIsSeen) {
    test::PhysicsScene s;
    s.ground();
    GameObject& zone = s.trigger("Zone", {0, 2, 0}, {4, 1, 4});
    GameObject& hidden = s.box("Hidden", {0, 4, 0}, {4, 1, 4});
    hidden.setLayer(8);
    hidden.getComponent<Rigidbody>()->setIsKinematic(true);
    RaycastHit hit;
    PhysicsWorld& pw = PhysicsWorld::current();
    // From the top down the ray meets Hidden (top 4.5), Zone (top 2.5) and Ground (top 0). Each
    // case expects the nearest one that passes both filters; clearing bit 8 of the mask takes out
    // Hidden, which is on layer 8.
    struct Case {
        uint32_t mask;
        QueryTriggers triggers;
        const char* expected;
    } cases[] = {
        {kAllLayers, QueryTriggers::Ignore, "Hidden"},
        {kAllLayers & ~(1u << 8), QueryTriggers::Ignore, "Ground"},
        {kAllLayers & ~(1u << 8), QueryTriggers::Collide, "Zone"},
        {1u << 8, QueryTriggers::Ignore, "Hidden"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pw.raycast({0, 10, 0}, {0, -1, 0}, 20, &hit, c.mask, c.triggers)) << c.expected;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    }
    (void)zone;
}

TEST(Raycast, FindsTheHeightOfATerrainWhereItsDataSaysItIs) {
    test::PhysicsScene s;
    // 17 samples across 32 m put the grid points 2 m apart. Heights are stored as fractions of the
    // 8 m size.
    auto data = std::make_shared<TerrainData>(17, Vec3{32, 8, 32});
    for (int z = 0; z < 17; ++z)
        for (int x = 0; x < 17; ++x)
            data->setHeight(x, z, 0.5f + 0.25f * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.4f));
    s.world.build([&](World& w) {
        GameObject& t = w.create("Terrain");
        t.transform().setPosition({10, -2, 20});
        t.addComponent<TerrainCollider>(data);
    });
    RaycastHit hit;
    for (Vec2 p : {Vec2{2, 2}, Vec2{16, 16}, Vec2{31, 5}, Vec2{8, 30}}) {
        // p is measured from the terrain's corner, so its position (10, 20) is added to get the
        // world point.
        ASSERT_TRUE(Physics::raycast({10 + p.x, 50, 20 + p.y}, {0, -1, 0}, 100, &hit));
        // The field is bilinear only along grid lines; between them Bullet's triangles may differ by
        // a little, but never by more than a sample's step.
        EXPECT_NEAR(hit.point.y, -2 + data->interpolatedHeight(p.x, p.y), 0.35f) << p.x << "," << p.y;
    }
    // World (18, 28) is (8, 8) from the corner; at 2 m a sample that is grid point (4, 4).
    ASSERT_TRUE(Physics::raycast({18, 50, 28}, {0, -1, 0}, 100, &hit));  // on a grid point: exact
    EXPECT_NEAR(hit.point.y, -2 + data->height(4, 4) * 8, 1e-3f);
}

TEST(Raycast, FromACameraThroughTheScreenCentreHitsWhatItLooksAt) {
    test::PhysicsScene s;
    s.ground();
    GameObject& target = s.box("Target", {0, 1, 10});
    target.getComponent<Rigidbody>()->setIsKinematic(true);
    Camera* cam = nullptr;
    s.world.build([&](World& w) {
        GameObject& c = w.create("Camera");
        c.transform().setPosition({0, 1, 0});
        cam = &c.addComponent<Camera>();
    });
    RaycastHit hit;
    // Pixel (640, 360) is the centre only of a 1280 by 720 screen, so the test depends on that
    // size.
    ASSERT_TRUE(PhysicsWorld::current().raycastFromScreen(*cam, {640, 360}, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Target");
    // The target is centred at z = 10 and 1 m deep, so its near face is at 9.5.
    EXPECT_NEAR(hit.point.z, 9.5f, 0.01f);
}

// A collider has no material until one is set; afterwards the name given to make can be read back
// through it.
TEST(PhysicMaterial, ColliderKeepsTheNamedMaterialGameCodeComparesAgainst) {
    test::PhysicsScene s;
    GameObject& g = s.box("Player", {0, 0, 0});
    auto* c = g.getComponent<BoxCollider>();
    EXPECT_EQ(c->material(), nullptr);
    c->setMaterial(PhysicMaterial::make("Player", 0.4f));
    ASSERT_NE(c->material(), nullptr);
    EXPECT_EQ(c->material()->name, "Player");
}
