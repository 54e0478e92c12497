/*
 * Puts a four-wheeled cart into a small physics scene and checks how its wheels carry, drive,
 * brake and steer it, along with the friction curve behind their grip. Most cart tests take the
 * same path: make a scene, lay ground, place the cart, run about a second so the suspension
 * settles, then set torques or a velocity, run again and read the result. Skipping the settling
 * run would mix the suspension's own movement into the measurements. Expected values follow from
 * the cart's dimensions, so changing those means reworking the numbers in the tests.
 */
#include "platform/physics/wheel_collider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_fixture.h"
#include "platform/physics/tyre_lanes.h"

using namespace hr;

namespace {

// A 1200 kg cart: a box chassis on four wheels of 0.35 m, mounts 0.3 m below the body origin.
struct Cart {
    // These pointers refer to objects that live in the scene's world, so a Cart must not be used
    // after its scene is gone.
    GameObject* body = nullptr;
    Rigidbody* rb = nullptr;
    WheelCollider* wheels[4] = {};  // FL, FR, RL, RR

    Cart(test::PhysicsScene& s, Vec3 at, Quat facing = Quat::identity()) {
        s.world.build([&](World& w) {
            body = &w.create("Cart");
            body->transform().setPositionAndRotation(at, facing);
            rb = &body->addComponent<Rigidbody>();
            rb->setMass(1200);
            rb->setCenterOfMass({0, -0.2f, 0});
            GameObject& hull = w.create("Hull", *body);
            hull.addComponent<BoxCollider>(Vec3{1.6f, 0.5f, 3.6f});
            // The mounts are symmetric about the centre of mass in x and z, so each wheel carries
            // 1200 / 4 = 300 kg at rest. Indices 0 and 1 are the front pair, which drive() relies
            // on.
            const Vec3 mounts[4] = {
                {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
            for (int i = 0; i < 4; ++i) {
                GameObject& g = w.create("Wheel" + std::to_string(i), *body);
                g.transform().setLocalPosition(mounts[i]);
                WheelCollider& wc = g.addComponent<WheelCollider>();
                wc.radius = 0.35f;
                wc.suspensionDistance = 0.3f;
                wc.suspensionSpring = {30000, 3500, 0.5f};
                wheels[i] = &wc;
            }
        });
    }
    // Motor torque goes to the rear pair, steering to the front pair and brake torque to all four.
    // Every call overwrites all three settings, so drive(0, 3000) also cuts the motor and
    // straightens the wheels. The values stay in force until the next call.
    void drive(float motor, float brake = 0, float steer = 0) {
        for (int i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i >= 2 ? motor : 0;
            wheels[i]->brakeTorque = brake;
            wheels[i]->steerAngle = i < 2 ? steer : 0;
        }
    }
    // Signed speed along the cart's own nose: sideways sliding is left out, and rolling backwards
    // gives a negative value.
    float forwardSpeed() const { return dot(rb->velocity(), body->transform().forward()); }
};

}  // namespace

TEST(WheelFrictionCurve, RisesToTheExtremumThenSettlesOnTheAsymptote) {
    WheelFrictionCurve c{0.2f, 1.0f, 0.8f, 0.6f, 2.0f};
    // The curve is scaled by the stiffness of 2, so the peak of 1.0 reads 2.0. Slip 0.5 lies
    // halfway between 0.2 and 0.8, giving (1.0 + 0.6) / 2 * 2 = 1.6. Slip 0.1 gives 1.5 where a
    // straight line would give 1.0, so the rise is curved. Negative slip counts by its size, and
    // past 0.8 the value stays flat.
    struct {
        float slip, value;
    } table[] = {{0, 0}, {0.1f, 1.5f}, {0.2f, 2.0f}, {-0.2f, 2.0f}, {0.5f, 1.6f}, {0.8f, 1.2f}, {3, 1.2f}};
    for (auto& row : table) EXPECT_NEAR(c.evaluate(row.slip), row.value, 1e-5f) << row.slip;
}

TEST(WheelCollider, CartSettlesOnItsSuspensionAtTheTargetPosition) {
    test::PhysicsScene s;
    s.ground();
    // From y = 1.0 the mounts are at 0.7, while radius and full travel reach only 0.65, so the
    // wheels start just clear of the ground and the cart has to drop and come to rest.
    Cart cart(s, {0, 1.0f, 0});
    s.run(3);
    for (WheelCollider* w : cart.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->compression(), 0.5f, 0.05f);
        EXPECT_NEAR(w->sprungMass(), 300.0f, 1.0f);
    }
    // Ground, then radius, then half the travel up to the mounts at -0.3: the body origin sits at
    // 0.35 + 0.15 + 0.3.
    EXPECT_NEAR(cart.body->transform().position().y, 0.8f, 0.02f);
    EXPECT_LT(cart.rb->velocity().length(), 0.01f);
    Vec3 p;
    Quat q;
    cart.wheels[0]->getWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.35f, 0.02f);
}

TEST(WheelCollider, DrivenWheelRollsOnAsphaltAndSpinsUpOnIce) {
    for (bool ice : {false, true}) {
        test::PhysicsScene s;
        GameObject& ground = s.ground();
        if (ice) ground.getComponent<BoxCollider>()->setMaterial(PhysicMaterial::make("Ice", 0.03f));
        Cart cart(s, {0, 0.8f, 0});
        s.run(1);
        cart.drive(800);
        s.run(2);
        // Rim speed: it equals the cart's speed when the wheel rolls without slipping and exceeds
        // it when the wheel spins. Wheel 2 is a driven rear wheel; wheel 0, checked below, gets no
        // torque and should follow the cart on either surface.
        float surface = cart.wheels[2]->angularVelocity() * cart.wheels[2]->radius;
        float speed = cart.forwardSpeed();
        if (ice) {
            EXPECT_GT(surface, 3 * speed + 5) << "spinning on ice";
        } else {
            EXPECT_GT(speed, 2.0f);
            EXPECT_NEAR(surface, speed, 0.15f * speed + 0.2f) << "rolling on asphalt";
        }
        EXPECT_NEAR(cart.wheels[0]->angularVelocity() * 0.35f, speed, 0.1f * speed + 0.2f) << "the free wheel rolls";
    }
}

TEST(WheelCollider, HardBrakeLocksTheWheelsAndALightOneDoesNot) {
    struct Case {
        float brake;
        bool locks;
    } cases[] = {{20000, true}, {150, false}};
    for (const Case& c : cases) {
        test::PhysicsScene s;
        s.ground();
        Cart cart(s, {0, 0.8f, 0});
        s.run(1);
        cart.rb->setVelocity({0, 0, 15});
        // The wheels were standing still when the body was given its speed, so they get a short
        // run to spin up before the brake goes on.
        s.run(0.1);
        cart.drive(0, c.brake);
        s.run(0.25);
        // Rolling at 15 m/s on a 0.35 m radius is about 43 rad/s, or 409 rpm, so a wheel still
        // above 300 is merely slowed. A locked wheel must read exactly zero, not just a small
        // value.
        float rpm = cart.wheels[0]->rpm();
        if (c.locks)
            EXPECT_EQ(rpm, 0.0f);
        else
            EXPECT_GT(rpm, 300.0f);
    }
}

TEST(WheelCollider, BrakesStopTheCartOnFlatGround) {
    test::PhysicsScene s;
    s.ground();
    Cart cart(s, {0, 0.8f, 0});
    s.run(1);
    cart.rb->setVelocity({0, 0, 20});
    s.run(0.1);
    cart.drive(0, 3000);
    s.run(6);
    EXPECT_LT(std::fabs(cart.forwardSpeed()), 0.02f);
    // 20 m/s at about 0.7 g stops in about 30 m.
    EXPECT_GT(cart.body->transform().position().z, 20.0f);
    EXPECT_LT(cart.body->transform().position().z, 45.0f);
}

TEST(WheelCollider, BrakedCartStandsOnASlopeAndRollsDownWhenReleased) {
    test::PhysicsScene s;
    GameObject* slope = nullptr;
    s.world.build([&](World& w) {
        slope = &w.create("Slope");
        slope->transform().setRotation(Quat::euler(-10, 0, 0));  // rises towards +Z
        slope->addComponent<BoxCollider>(Vec3{40, 1, 200});
    });
    Quat tilt = Quat::euler(-10, 0, 0);
    // The slope box is 1 thick, so its top lies 0.5 from its centre. Adding the settled height of
    // 0.8 gives 1.3 along the tilted normal, which places the cart at rest height on the surface.
    Cart cart(s, tilt * Vec3{0, 1.3f, 0}, tilt);
    cart.drive(0, 3000);
    s.run(2);
    // Taken after two seconds, so the initial settling does not count as creeping. The next five
    // seconds must then keep the cart within 2 cm.
    Vec3 held = cart.body->transform().position();
    s.run(5);
    EXPECT_LT(distance(cart.body->transform().position(), held), 0.02f);
    cart.drive(0, 0);
    s.run(2);
    EXPECT_LT(cart.body->transform().position().z, held.z - 1.0f);
}

TEST(WheelCollider, SteeredCartTurnsTheWayItsWheelsPoint) {
    test::PhysicsScene s;
    s.ground();
    Cart cart(s, {0, 0.8f, 0});
    s.run(1);
    cart.drive(600, 0, 20);
    s.run(4);
    Vec3 p = cart.body->transform().position();
    EXPECT_GT(p.x, 1.0f);  // positive steer turns right (+X)
    float yaw = cart.body->transform().eulerAngles().y;
    EXPECT_GT(yaw, 20.0f);
    // The upper bound rejects a left turn should its yaw be reported as an angle close to 360.
    EXPECT_LT(yaw, 180.0f);
}

TEST(WheelCollider, WheelsDriveThroughAThinTriggerOverTheRoad) {
    test::PhysicsScene s;
    s.ground();
    // The zone fills heights 0 to 0.1 and z from 5.75 to 6.25. The hull's underside rides near 0.8
    // - 0.25 = 0.55, well clear of it, so only the wheels' ground detection could meet the
    // trigger.
    GameObject& zone = s.trigger("Checkpoint", {0, 0.05f, 6}, {6, 0.1f, 0.5f});
    auto& probe = zone.addComponent<test::PhysicsProbe>();
    Cart cart(s, {0, 0.8f, 0});
    s.run(1);
    cart.drive(500);
    // Starting values lie outside any height the cart should reach, so the first sample replaces
    // both. Height is sampled every frame because a bump would be over by the end of the run.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 4 * 64; ++i) {
        s.world.frame(1.0 / 64);
        float y = cart.body->transform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // With the body past 8, the rear wheels at 1.3 behind it are beyond 6.7 and have cleared the
    // zone. Without this, a cart that stopped short would pass the height check.
    ASSERT_GT(cart.body->transform().position().z, 8.0f);
    EXPECT_LT(highest - lowest, 0.03f);  // no bump: the wheels never stood on the trigger
    EXPECT_EQ(probe.count("enter:Cart") + probe.count("enter:Hull"), 0);  // the hull passes above it
}

TEST(WheelCollider, SubstepSettingsAreKeptWithinBounds) {
    test::PhysicsScene s;
    Cart cart(s, {0, 1, 0});
    // The zero step count is raised to 1, while the 20 is accepted as it is.
    cart.wheels[0]->configureVehicleSubsteps(5, 20, 0);
    EXPECT_EQ(cart.wheels[0]->substepThreshold(), 5.0f);
    EXPECT_EQ(cart.wheels[0]->stepsBelowThreshold(), 20);
    EXPECT_EQ(cart.wheels[0]->stepsAboveThreshold(), 1);
}

TEST(WheelFrictionCurve, TheFourWheelStepReadsTheCurveAsItsOwnEvaluation) {
    // The sub-step evaluates curves four wheels at a time; it must give evaluate()'s numbers.
    WheelFrictionCurve c{0.25f, 1.1f, 0.9f, 0.55f, 1.3f};
    // The slips cover each part of the curve: zero, the rise, the extremum at 0.25, the fall, the
    // asymptote at 0.9 and the flat stretch beyond.
    for (float slip : {0.0f, 0.05f, 0.25f, 0.4f, 0.9f, 2.5f}) {
        // tyreCurve takes reciprocals of these two widths, so both must be non-zero. Its last
        // argument is the change from peak to asymptote, negative here: (0.55 - 1.1) * 1.3 =
        // -0.715.
        const float exS = c.extremumSlip, span = c.asymptoteSlip - c.extremumSlip;
        detail::Lane4 s = {slip, slip, slip, slip};
        detail::Lane4 v =
            detail::tyreCurve(s, detail::lanes::splat(exS), detail::lanes::splat(1 / exS),
                              detail::lanes::splat(1 / span), detail::lanes::splat(c.extremumValue * c.stiffness),
                              detail::lanes::splat((c.asymptoteValue - c.extremumValue) * c.stiffness));
        EXPECT_NEAR(v[0], c.evaluate(slip), 1e-5f) << slip;
    }
}

TEST(WheelCollider, PlacedModelsStandAtTheWheelPoseBesideTheWheelOrElsewhere) {
    test::PhysicsScene s;
    s.ground();
    Cart cart(s, {0, 0.8f, 0}, Quat::euler(0, 35, 0));
    GameObject& beside = s.world.create("Beside", *cart.body);  // shares the wheel's parent
    GameObject& elsewhere = s.world.create("Elsewhere");
    elsewhere.transform().setPositionAndRotation({3, 1, -2}, Quat::euler(10, -60, 5));
    GameObject& inside = s.world.create("Inside", elsewhere);
    s.run(1);
    cart.drive(500, 0, 15);
    s.run(1.3);
    WheelCollider& wheel = *cart.wheels[0];
    // Guards the comparison below: the wheel must really be turning, so that its pose includes
    // spin as well as steering.
    ASSERT_GT(std::fabs(wheel.rpm()), 10.0f);
    for (float scale : {1.0f, 1.5f}) {  // a scaled body: the pose is taken in world terms
        cart.body->transform().setLocalScale(Vec3::one() * scale);
        Vec3 p;
        Quat q;
        // Read again for each scale, since scaling the body moves the wheel's mount in the world.
        wheel.getWorldPose(p, q);
        for (GameObject* model : {&beside, &elsewhere, &inside}) {
            wheel.placeModel(model->transform());
            EXPECT_LT(distance(model->transform().position(), p), 1e-4f) << model->name() << " " << scale;
            // A quaternion and its negation describe the same rotation, so the absolute dot
            // product is compared with 1.
            EXPECT_GT(std::fabs(dot(model->transform().rotation(), q)), 1 - 1e-6f) << model->name() << " " << scale;
        }
    }
}
