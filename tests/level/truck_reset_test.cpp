// RESET beside the level's rules: refused before START and once the level's end has begun, and its
// penalty never takes the countdown to its end early.

#include "level/truck_reset.h"

#include "level/cargo_level_fixture.h"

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

}  // namespace
