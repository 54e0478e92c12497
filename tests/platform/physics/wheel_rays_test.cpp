// The wheels' rays cast together (one walk of the broadphase) find what each ray cast alone finds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_ray.h"

using namespace hr;
using namespace hr::detail;

TEST(WheelRays, CastTogetherTheyHitWhatEachHitsAlone) {
    test::PhysicsScene s;
    s.ground();
    auto terrain = std::make_shared<TerrainData>(33, Vec3{32, 4, 32});
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x)
            terrain->setHeight(x, z, 0.3f + 0.2f * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.5f));
    GameObject* skipped = nullptr;
    s.world.build([&](World& w) {
        GameObject& t = w.create("Terrain");
        t.transform().setPosition({-40, -1, -16});
        t.addComponent<TerrainCollider>(terrain);
        // Boxes over the ground, some overlapping, one flush with its top (a tie), one tilted.
        const Vec3 at[] = {{2, 0.25f, 1}, {2.4f, 0.4f, 1.3f}, {-3, -0.25f, -2}, {5, 0.6f, -4}};
        for (int i = 0; i < 4; ++i) {
            GameObject& g = w.create("Box" + std::to_string(i));
            g.transform().setPositionAndRotation(at[i], Quat::euler(0, 20.0f * float(i), i == 3 ? 15.0f : 0.0f));
            g.addComponent<BoxCollider>(Vec3{1.5f, 0.5f, 2});
        }
        GameObject& cart = w.create("Cart");  // a body of two boxes: a compound
        cart.transform().setPosition({-1, 1.2f, 3});
        cart.addComponent<Rigidbody>().setMass(50);
        w.create("Front", cart).addComponent<BoxCollider>(Vec3{1, 0.4f, 1}, Vec3{0, 0, 0.6f});
        w.create("Rear", cart).addComponent<BoxCollider>(Vec3{1, 0.6f, 1}, Vec3{0, 0.1f, -0.6f});
        skipped = &w.create("Truck");  // the body whose own wheels cast: never its own ground
        skipped->transform().setPosition({1, 2, 0});
        skipped->addComponent<BoxCollider>(Vec3{2, 0.5f, 4});
        skipped->addComponent<Rigidbody>().setMass(800);
    });
    s.trigger("Zone", {0, 0.5f, 0}, {6, 1, 6});
    s.run(0.5);  // bodies moving and settling: both broadphase sets in use

    PhysicsWorld::Impl& impl = PhysicsAccess::impl(s.world.system<PhysicsWorld>());
    impl.sync();
    const btCollisionObject* skip = PhysicsAccess::state(*skipped->getComponent<Rigidbody>())->body.get();
    const int group = kGroupQuery, mask = kGroupStatic | kGroupBody;
    std::vector<const btDbvtNode*> leaves;
    int hits = 0, cases = 0;
    for (float x = -34; x <= 8; x += 0.7f)
        for (float z = -6; z <= 6; z += 1.3f) {
            // Four wheels about a point (like a truck's), one slanted, and a ray of no length.
            RayCast rays[5];
            const Vec3 offsets[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
            for (int i = 0; i < 4; ++i) {
                rays[i].from = toBt(Vec3{x, 2.5f, z} + offsets[i]);
                rays[i].to = rays[i].from - btVector3(i == 3 ? 0.4f : 0.0f, 3.5f, 0);
            }
            rays[4].from = rays[4].to = toBt(Vec3{x, 1, z});
            castRays(impl.broadphase, rays, 5, group, mask, skip, leaves);
            for (const RayCast& r : rays) {
                RayHit alone;
                const bool hit = castRay(impl.dynamics, r.from, r.to, group, mask, skip, nullptr, alone);
                ++cases;
                ASSERT_EQ(r.hit, hit) << x << " " << z;
                if (!hit) continue;
                ++hits;
                EXPECT_EQ(r.result.object, alone.object) << x << " " << z;
                EXPECT_EQ(r.result.child, alone.child) << x << " " << z;
                EXPECT_EQ(r.result.fraction, alone.fraction) << x << " " << z;
                EXPECT_EQ(toVec(r.result.normal), toVec(alone.normal)) << x << " " << z;
                EXPECT_NE(r.result.object, skip);
            }
        }
    EXPECT_GT(hits, cases / 2);
}
