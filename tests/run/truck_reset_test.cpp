// RESET beside the level's rules: refused before START and once the level's end has begun, and its
// penalty never takes the countdown to its end early.

#include "run/truck_reset.h"

#include "cargo/cargo_level_fixture.h"

namespace {

struct Reset : test::CargoLevelFixture {
    TruckReset& reset() { return *pause->gameObject().getComponent<TruckReset>(); }
};

TEST_F(Reset, RefusedBeforeStartAndOnceTheLevelHasEnded) {
    build(0, 3, 60);
    EXPECT_FALSE(reset().ResetTruck()) << "the countdown has not started";
    game->InstExit();
    run(0.25);
    EXPECT_TRUE(reset().ResetTruck());
    EXPECT_EQ(game->LevelTime, 55);
    enter("Water_0");
    EXPECT_FALSE(reset().ResetTruck());
    EXPECT_EQ(reset().resets(), 1);
}

TEST_F(Reset, BackAtTheLastGateFacingTheNextAndThePenaltyKeepsTheLastSecond) {
    build(0, 3, 3);
    game->InstExit();
    run(0.25);
    // The first gate of layout 2 (level 0) stands at (200, 0, 20), the second at (200, 0, 40).
    enter("P1");
    run(0.25);
    game->transform().setPosition({230, 1, 7});
    ASSERT_TRUE(reset().ResetTruck());
    const hr::Vec3 at = game->transform().position();
    EXPECT_NEAR(at.x, 200, 1e-3f);
    EXPECT_NEAR(at.z, 20, 1e-3f);
    EXPECT_GT(dot(game->transform().forward(), hr::Vec3{0, 0, 1}), 0.99f) << "facing P2";
    EXPECT_EQ(game->LevelTime, 1) << "3 s left: the penalty stops at the last second";
    ASSERT_TRUE(reset().ResetTruck());
    EXPECT_EQ(game->LevelTime, 1);
    run(1.5);
    EXPECT_EQ(game->endReason(), "time");
    EXPECT_EQ(text(game->TimerText.get()), "1") << "the countdown never shows 0";
}

TEST_F(Reset, TheLoadComesBackToItsPlaceOnTheBedTurnedWithTheTruck) {
    build(1, 3, 60);  // a delivery: the load rides on the bed
    hr::GameObject& load = *game->Cargo[size_t(game->LevelCheck)];
    ASSERT_TRUE(load.activeInHierarchy());
    load.transform().setLocalPosition({0.3f, 1.2f, -1.5f});
    load.transform().setLocalRotation(hr::Quat::euler(0, 20, 0));
    game->InstExit();
    run(0.25);
    // Level 1 plays layout 3: its first gate at (300, 0, 20); the second moved off to the side,
    // so the truck comes back turned a quarter right.
    hr::GameObject* second = world.findPath("Level_3/CheckPoints/P2");
    ASSERT_NE(second, nullptr);
    second->transform().setPosition({340, 0, 20});
    enter("Level_3/CheckPoints/P1");
    run(0.25);
    game->transform().setPosition({310, 1, 60});
    ASSERT_TRUE(reset().ResetTruck());
    const hr::Transform& truck = game->transform();
    EXPECT_GT(dot(truck.forward(), hr::Vec3{1, 0, 0}), 0.99f) << "facing P2";
    // On the bed where it rode, 5 cm higher to drop into place, turned with the truck.
    const hr::Vec3 want =
        truck.position() + hr::Quat::euler(0, 90, 0) * hr::Vec3{0.3f, 1.2f, -1.5f} + hr::Vec3{0, 0.05f, 0};
    EXPECT_LT(distance(load.transform().position(), want), 0.01f);
    EXPECT_GT(dot(load.transform().forward(), hr::Quat::euler(0, 110, 0) * hr::Vec3{0, 0, 1}), 0.999f);
}

}  // namespace
