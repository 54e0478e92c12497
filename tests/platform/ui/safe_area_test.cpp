/*
 * Feeds rectangles that cover parts of a 1280x720 screen to the safe area and checks the insets
 * and the rectangle left between them, then checks how a canvas scales on several screen shapes
 * and sits inside that area. The covers arrive through a callback, and setting it to null gives
 * the full height back.
 */
#include "platform/ui/safe_area.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"

using namespace hr;

namespace {
struct Case {
    const char* name;
    std::vector<Rect> covers;  // top-left pixels on 1280x720
    float top, bottom;
};
}  // namespace

TEST(SafeArea, BannersAtTheEdgesInsetItAndTallCoversAreLeftToThePanels) {
    const Case cases[] = {
        {"nothing", {}, 0, 0},
        {"top banner", {{0, 0, 1280, 108}}, 108, 0},
        {"bottom-right banner", {{640, 520, 640, 200}}, 0, 200},
        {"both, widest wins", {{0, 0, 1280, 108}, {320, 620, 640, 100}, {640, 520, 640, 200}}, 108, 200},
        {"a medium rectangle beside a card", {{680, 220, 600, 500}}, 0, 0},
        {"floating in the middle", {{300, 300, 200, 100}}, 0, 0},
    };
    World world;
    for (const Case& c : cases) {
        SafeArea& area = SafeArea::of(world);
        std::vector<Rect> covers = c.covers;
        // The callback owns a copy of the list, so it does not depend on a local that ends with
        // this pass.
        area.setCoverSource([covers] { return covers; });
        EXPECT_FLOAT_EQ(area.insets().top, c.top) << c.name;
        EXPECT_FLOAT_EQ(area.insets().bottom, c.bottom) << c.name;
        const Rect r = area.rect();
        // Covers count y down from the top, this rectangle up from the bottom. With 108 covered
        // above and 200 below, it starts at 200 and is 412 high.
        EXPECT_FLOAT_EQ(r.y, c.bottom) << c.name;  // bottom-left origin
        EXPECT_FLOAT_EQ(r.height, 720 - c.top - c.bottom) << c.name;
    }
    SafeArea::of(world).setCoverSource(nullptr);
    EXPECT_FLOAT_EQ(SafeArea::of(world).rect().height, 720);
}

TEST(Canvas, TheReferenceScreenFitsFrom4To3To21To9AndTheSafeAreaMovesButDoesNotShrink) {
    struct Screen {
        int w, h;
        float scale;
    };
    World world;
    Canvas* canvas = nullptr;
    world.build([&](World& w) { canvas = &w.create("Canvas").addComponent<Canvas>(); });
    // The smaller of width/1920 and height/1080 wins: 960x720 gives 0.5, not 0.667, and 1680x720
    // gives 0.667, not 0.875.
    for (Screen s : {Screen{1280, 720, 1280 / 1920.0f}, Screen{960, 720, 0.5f}, Screen{1280, 800, 1280 / 1920.0f},
                     Screen{1680, 720, 720 / 1080.0f}}) {
        world.setScreenSize(s.w, s.h);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.scale) << s.w << "x" << s.h;
        // The reference layout's width always fits the screen.
        EXPECT_LE(1920 * canvas->scaleFactor(), float(s.w) + 0.01f);
        EXPECT_LE(1080 * canvas->scaleFactor(), float(s.h) + 0.01f);
    }
    world.setScreenSize(1280, 720);
    SafeArea::of(world).setCoverSource([] { return std::vector<Rect>{{0, 0, 1280, 108}}; });
    canvas->keepInSafeArea = true;
    // 720 - 108 = 612. The scale still comes from the whole screen; fitting 1080 into 612 would
    // give about 0.567.
    EXPECT_FLOAT_EQ(canvas->screenRect().height, 612);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1280 / 1920.0f);
    SafeArea::of(world).setCoverSource(nullptr);
}
