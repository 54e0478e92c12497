// A window narrower than 4:3 (a tall one, as a desktop allows) shows the game in a 4:3 frame between
// black bars; pointers are read inside that frame.

#include "desktop/letterbox.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "desktop/input_mapper.h"
#include "platform/core/world.h"

namespace {

// Checks the frame computed for each window size, then feeds a click and a finger through an
// InputMapper with that frame's corner as origin. A window taller than 4:3 keeps its full width,
// and the height left over is split into two equal bars.
struct Shape {
    const char* name;
    int w, h;
    desktop::Letterbox want;
};
// GoogleTest finds this by argument-dependent lookup and prints the name, not the struct's raw
// bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

struct Letterboxed : testing::TestWithParam<Shape> {};

TEST_P(Letterboxed, TheFrameIsNeverNarrowerThanFourByThreeAndSitsInTheMiddle) {
    const Shape& s = GetParam();
    const desktop::Letterbox b = desktop::letterbox(s.w, s.h);
    EXPECT_EQ(b.x, s.want.x);
    EXPECT_EQ(b.y, s.want.y);
    EXPECT_EQ(b.width, s.want.width);
    EXPECT_EQ(b.height, s.want.height);
    // The collapsed window gets a frame of height 1 in a window of height 0, so it must not count
    // as whole.
    EXPECT_EQ(b.whole(s.w, s.h), s.want.y == 0 && s.want.height == s.h);
}

// For 720 x 1280 the height is 720 * 3 / 4 = 540 and each bar is (1280 - 540) / 2 = 370. Width 721
// would give 540.75, which is expected as 540.
INSTANTIATE_TEST_SUITE_P(Windows, Letterboxed,
                         testing::Values(Shape{"Wide16by9", 1280, 720, {0, 0, 1280, 720}},
                                         Shape{"Exactly4by3", 1024, 768, {0, 0, 1024, 768}},
                                         Shape{"Ultrawide21by9", 2520, 1080, {0, 0, 2520, 1080}},
                                         Shape{"Tall720by1280", 720, 1280, {0, 370, 720, 540}},
                                         Shape{"Square", 1000, 1000, {0, 125, 1000, 750}},
                                         Shape{"OddBar", 721, 1280, {0, 370, 721, 540}},
                                         Shape{"Collapsed", 0, 0, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LetterboxPointers, ClicksAndFingersAreReadInTheFrameNotTheWindow) {
    hr::World world;
    world.build([](hr::World&) {});
    desktop::InputMapper mapper;
    const desktop::Letterbox b = desktop::letterbox(720, 1280);
    const hr::Vec2 origin{float(b.x), float(b.y)};
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 360;
    click.button.y = 640;  // the window's middle is the frame's middle
    mapper.handle(click, world, 1, 720, 1280, origin);
    world.frame(1.0 / 60);
    // Window y runs down, pointer y runs up from the frame's bottom edge: 1280 - 640 - 370 = 270.
    EXPECT_EQ(world.input().pointer(), (hr::Vec2{360, 270}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 370.0f / 1280;  // the frame's top edge
    mapper.handle(finger, world, 1, 720, 1280, origin);
    world.frame(1.0 / 60);
    const auto pointers = world.input().pointers();
    ASSERT_FALSE(pointers.empty());
    EXPECT_NEAR(pointers[0].position.x, 360, 1e-3f);
    // The finger is 1280 - 370 = 910 above the window's bottom; less the bar of 370 that is 540,
    // the frame's height.
    EXPECT_NEAR(pointers[0].position.y, 540, 1e-2f);
}

}  // namespace
