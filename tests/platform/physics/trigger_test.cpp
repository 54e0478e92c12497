/*
 * Watches which trigger and collision events reach each side as bodies pass through, start inside,
 * disappear or land. A test attaches a probe to the objects it cares about before running the
 * frames that cause the events, then compares the recorded texts in order. Slide supplies the
 * usual pair, a weightless body and a trigger in its path. Stay events repeat while an overlap
 * lasts, so checks of order leave them out.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

using namespace hr;

namespace {
// A body sliding along +X on no gravity through a trigger 1 m wide at x = 5.
struct Slide {
    test::PhysicsScene s;
    GameObject* body;
    GameObject* zone;
    // By default the 1 m box touches the zone, which spans x from 4.5 to 5.5, while its centre
    // goes from 4 to 6: from 0.8 s to 1.2 s at 5 m/s. Starting at {5, 0, 0} with speed 0 puts it
    // inside for good.
    Slide(Vec3 start = {0, 0, 0}, float speed = 5) {
        zone = &s.trigger("Zone", {5, 0, 0}, {1, 4, 4});
        body = &s.box("Mover", start);
        body->getComponent<Rigidbody>()->setUseGravity(false);
        body->getComponent<Rigidbody>()->setVelocity({speed, 0, 0});
    }
};
}  // namespace

TEST(Trigger, BodyPassingThroughReportsEnterAndExitOnceToBothSides) {
    Slide t;
    auto& onZone = t.zone->addComponent<test::PhysicsProbe>();
    auto& onBody = t.body->addComponent<test::PhysicsProbe>();
    // Three seconds carry the body 15 m, far beyond the zone.
    t.s.run(3);
    EXPECT_EQ(onZone.withoutStays(), (std::vector<std::string>{"enter:Mover", "exit:Mover"}));
    EXPECT_EQ(onBody.withoutStays(), (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    // At 5 m/s a 2 m overlap (1 m box through 1 m zone) lasts about 0.4 s: ~20 steps of stay.
    EXPECT_GE(onZone.count("stay:Mover"), 15);
    EXPECT_LE(onZone.count("stay:Mover"), 25);
}

TEST(Trigger, EventsReachTheBodyObjectAndTheChildColliderObjectOnce) {
    test::PhysicsScene s;
    GameObject& zone = s.trigger("Zone", {5, 0, 0}, {1, 4, 4});
    GameObject* body = nullptr;
    GameObject* nose = nullptr;
    s.world.build([&](World& w) {
        body = &w.create("Truck");
        auto& rb = body->addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity({5, 0, 0});
        body->addComponent<BoxCollider>(Vec3{1, 1, 1});
        nose = &w.create("Nose", *body);
        // The nose spans 0.5 to 1.0 ahead of the body's centre and so touches the body's own box.
        // It enters first and the box leaves last, with no gap between the two, which makes one
        // unbroken overlap.
        nose->transform().setLocalPosition({0.75f, 0, 0});
        nose->addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    });
    auto& onBody = body->addComponent<test::PhysicsProbe>();
    auto& onZone = zone.addComponent<test::PhysicsProbe>();
    s.run(3);
    // Two colliders of one body make one overlap with the zone.
    EXPECT_EQ(onBody.withoutStays(), (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    // Either collider may be the one named, so only the sum is fixed.
    EXPECT_EQ(onZone.count("enter:Nose") + onZone.count("enter:Truck"), 1);
    EXPECT_EQ(onZone.count("exit:Nose") + onZone.count("exit:Truck"), 1);
}

TEST(Trigger, LevelGeometryInsideATriggerReportsNothing) {
    test::PhysicsScene s;
    s.ground();
    // Neither object has a rigidbody, so although the zone reaches 1 m below the ground's top, the
    // pair must stay silent.
    GameObject& zone = s.trigger("Zone", {0, 0, 0}, {10, 2, 10});  // half in the ground
    auto& probe = zone.addComponent<test::PhysicsProbe>();
    s.run(1);
    EXPECT_TRUE(probe.events.empty());
}

TEST(Trigger, DeactivatingTheBodyInsideEndsTheOverlapAtOnce) {
    Slide t({5, 0, 0}, 0);
    auto& onZone = t.zone->addComponent<test::PhysicsProbe>();
    t.s.run(0.25);
    ASSERT_EQ(onZone.count("enter:Mover"), 1);
    t.body->setActive(false);
    // Checked before another frame runs: deactivating must deliver the exit itself.
    EXPECT_EQ(onZone.count("exit:Mover"), 1);
    t.s.run(0.5);
    // The body is still inside the zone when it returns, so this counts as a new overlap with its
    // own enter.
    t.body->setActive(true);
    t.s.run(0.25);
    EXPECT_EQ(onZone.withoutStays(), (std::vector<std::string>{"enter:Mover", "exit:Mover", "enter:Mover"}));
}

TEST(Trigger, DestroyingTheTriggerSendsTheBodyItsExit) {
    Slide t({5, 0, 0}, 0);
    auto& onBody = t.body->addComponent<test::PhysicsProbe>();
    t.s.run(0.25);
    // The probe reads the name of the collider's object when the exit arrives, so the zone must
    // still be readable at that moment.
    t.zone->destroy();
    t.s.run(0.25);
    EXPECT_EQ(onBody.withoutStays(), (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
}

TEST(Trigger, UnloadingTheSceneReportsNoExitsToASurvivor) {
    test::PhysicsScene s;
    std::vector<std::string> journal;
    // Writes to a journal outside the component and records exits only, so the enter from the
    // first run does not matter.
    struct Recorder : Component {
        std::vector<std::string>* out = nullptr;
        void onTriggerExit(Collider& c) override { out->push_back("exit:" + c.gameObject().name()); }
    };
    GameObject* mover = nullptr;
    s.world.registerScene(0, "Yard", [&](World& w) {
        GameObject& zone = w.create("Zone");
        zone.addComponent<BoxCollider>(Vec3{4, 4, 4}).setIsTrigger(true);
    });
    s.world.registerScene(1, "Empty", [](World&) {});
    s.world.loadSceneNow(0);
    s.world.build([&](World& w) {
        mover = &w.create("Mover");
        mover->addComponent<BoxCollider>();
        mover->addComponent<Rigidbody>().setUseGravity(false);
        mover->addComponent<Recorder>().out = &journal;
        // Keeps the mover through the load of scene 1, which takes the zone away.
        mover->dontDestroyOnLoad();
    });
    // Gives the overlap time to begin; without it the empty journal below would prove nothing.
    s.run(0.25);
    s.world.loadSceneNow(1);
    s.run(0.25);
    // Unlike destroying a single trigger, unloading its scene must end the overlap without telling
    // the other side.
    EXPECT_TRUE(journal.empty());
}

TEST(Collision, LandingReportsOneCollisionEnterToEachSide) {
    test::PhysicsScene s;
    GameObject& ground = s.ground();
    auto& onGround = ground.addComponent<test::PhysicsProbe>();
    GameObject& crate = s.box("Crate", {0, 2, 0});
    auto& onCrate = crate.addComponent<test::PhysicsProbe>();
    struct Grab : Component {
        Collision last;
        void onCollisionEnter(const Collision& c) override { last = c; }
    };
    auto& grab = crate.addComponent<Grab>();
    s.run(3);
    // The full list is compared, so a second hit from a bounce or from further contact points
    // would fail.
    EXPECT_EQ(onCrate.events, (std::vector<std::string>{"hit:Ground"}));
    EXPECT_EQ(onGround.events, (std::vector<std::string>{"hit:Crate"}));
    // This field describes the other side, and the ground has no rigidbody.
    EXPECT_EQ(grab.last.rigidbody, nullptr);
    ASSERT_FALSE(grab.last.contacts.empty());
    EXPECT_GT(grab.last.contacts[0].normal.y, 0.9f);  // from the ground towards the crate
    // The crate's bottom falls 1.5 m, which gives about 5.4 m/s at impact; 3 leaves a wide margin.
    EXPECT_GT(grab.last.relativeVelocity.y, 3.0f);    // the ground rushes up at it
}

TEST(Trigger, TurningATriggerSolidEndsItsOverlapsOnceAndStartsAContact) {
    Slide t({5, 0, 0}, 0);
    auto& onBody = t.body->addComponent<test::PhysicsProbe>();
    t.s.run(0.25);
    // The body is inside when the zone turns solid, so the overlap has to close before the contact
    // opens: exit first, then hit.
    t.zone->getComponent<BoxCollider>()->setIsTrigger(false);
    t.s.run(0.25);
    EXPECT_EQ(onBody.withoutStays(), (std::vector<std::string>{"enter:Zone", "exit:Zone", "hit:Zone"}));
}
