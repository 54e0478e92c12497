// The lift slider's control: walks towards zero from either side, 5 units per 0.1 s, stopped by
// Down, added up when pressed twice; and the slider itself dragged across a range around zero.

#include "tow/tractor_up_down.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_query.h"
#include "support/test_names.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;

struct Lift : ::testing::Test {
    hr::World world;
    hr::Slider* slider = nullptr;
    TractorUpDown* lift = nullptr;
    std::vector<float> seen;  ///< every value the slider reported

    // Builds the scene first and adds the listener afterwards, so `seen` starts without the
    // slider's initial value and holds only later changes. Call it before using `slider` or
    // `lift`, which are null until then.
    void make(float minValue, float maxValue, float value) {
        world.build([&](hr::World& w) {
            hr::GameObject& canvas = hr::ui::canvas(w, "Canvas");
            slider =
                &hr::ui::slider(canvas, "SliderGame", hr::ui::kCenter, {0, 0}, {800, 80}, minValue, maxValue, value);
            lift = &w.create("TractorUpDown").addComponent<TractorUpDown>();
            lift->SliderGame = slider;
        });
        slider->onValueChanged.addListener([this](float v) { seen.push_back(v); });
        world.frame(kFrame);
    }
    void run(double seconds) { world.runFor(seconds, kFrame); }
};

// `steps` lists the expected reports in order, the one made at the press included, so its length
// is also the expected number of reports.
struct WalkCase {
    const char* name;
    float minValue, maxValue, from;
    std::vector<float> steps;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

struct LiftWalk : Lift, ::testing::WithParamInterface<WalkCase> {};

TEST_P(LiftWalk, StepsEveryTenthOfASecondUntilItReachesOrCrossesZero) {
    const WalkCase& c = GetParam();
    make(c.minValue, c.maxValue, c.from);
    lift->DecIncSlider();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.size(), 1u);  // the first step at the press
    // Starts at 1 because `steps[0]` was already reported at the press. From 12, 7 is there at
    // once, 2 follows after the first 0.1 s and -3 after the second.
    for (size_t k = 1; k < c.steps.size(); ++k) {
        run(0.1);
        EXPECT_EQ(seen.size(), k + 1) << k;
    }
    // Long enough for about five more steps, so a walk that failed to stop at or past zero would
    // add extra values to `seen`.
    run(0.5);
    EXPECT_EQ(seen, c.steps);
    EXPECT_EQ(lift->runningSequenceCount(), 0);
}

// A walk may overshoot: 12, 7, 2, -3 ends below zero. Where the range ends at zero, the same last
// step is held at the limit and reported as 0.
INSTANTIATE_TEST_SUITE_P(Slider, LiftWalk,
                         ::testing::Values(WalkCase{"lowering from 12", -20, 20, 12, {7, 2, -3}},
                                           WalkCase{"raising from minus 12", -20, 20, -12, {-7, -2, 3}},
                                           WalkCase{"lowering onto a range that ends at zero", 0, 20, 12, {7, 2, 0}},
                                           WalkCase{
                                               "raising onto a range that ends at zero", -20, 0, -12, {-7, -2, 0}}),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(Lift, AtZeroOrWithoutASliderThePressDoesNothing) {
    make(-20, 20, 0);
    lift->DecIncSlider();
    run(0.3);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(lift->runningSequenceCount(), 0);
    lift->SliderGame = nullptr;
    lift->DecIncSlider();
    EXPECT_EQ(lift->runningSequenceCount(), 0);
}

TEST_F(Lift, DownMidWayLeavesTheValueWhereItIs) {
    make(-50, 50, 40);
    lift->DecIncSlider();
    // Falls between two steps: 40 becomes 35 at the press and 30 at 0.1 s, while the next step
    // would come at 0.2 s.
    run(0.15);
    EXPECT_EQ(slider->value(), 30);
    lift->Down();
    run(0.5);
    EXPECT_EQ(slider->value(), 30);
    EXPECT_EQ(lift->runningSequenceCount(), 0);
}

// A second press starts another sequence beside the first, each taking 5: 42 drops to 32 at the
// presses, then to 22 and 12.
TEST_F(Lift, TwoPressesMoveTenUnitsAStep) {
    make(-50, 50, 42);
    lift->DecIncSlider();
    lift->DecIncSlider();
    EXPECT_EQ(slider->value(), 32);
    EXPECT_EQ(lift->runningSequenceCount(), 2);
    run(0.1);
    EXPECT_EQ(slider->value(), 22);
    run(0.1);
    EXPECT_EQ(slider->value(), 12);
}

TEST_F(Lift, ThePlayerDragsTheSliderAcrossARangeAroundZero) {
    make(-20, 20, 12);
    const hr::Rect r = slider->gameObject().getComponent<hr::RectTransform>()->screenRect();
    // Down near the left end, dragged to the middle and on to the right end.
    world.input().setPointer({r.x + r.width * 0.1f, r.y + r.height * 0.5f});
    world.input().pressMouse(0);
    world.frame(kFrame);
    EXPECT_LT(slider->value(), -10);
    world.input().setPointer({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    world.frame(kFrame);
    EXPECT_NEAR(slider->value(), 0, 0.5f);
    // Beyond the right edge by a fifth of the width, so the value must stop at the maximum, 20.
    world.input().setPointer({r.x + r.width * 1.2f, r.y + r.height * 0.5f});
    world.frame(kFrame);
    world.input().releaseMouse(0);
    world.frame(kFrame);
    EXPECT_EQ(slider->value(), 20);
    // and the lift button then walks it back down from there
    lift->DecIncSlider();
    // Checked without running a frame, since the press itself takes the first step, 20 to 15.
    EXPECT_EQ(slider->value(), 15);
}

}  // namespace
