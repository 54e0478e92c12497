/*
 * Checks where UI rectangles land, in pixels with y growing upwards. A table of cases calls
 * layoutChild() for one element in a fixed parent, and the canvas test asks screenRect() down a
 * chain of canvas, panel and badge, where each parent's scale carries on to its child.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/test_names.h"

namespace hr {
// googletest finds this by the argument's namespace, so it has to live in hr beside Rect.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace hr

namespace {

using hr::Rect;
using hr::RectTransform;
using hr::Vec2;

// The size is added to the span between the anchors. Where they meet it is the element's whole
// size; where they stretch, a negative size is an inset, as in 1000 - 40 = 960.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // in a 1000 x 500 pixel parent at (0, 0), at one pixel per unit
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class RectLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheElementInItsParent) {
    hr::World world;
    RectTransform* rt = nullptr;
    world.build([&](hr::World& w) { rt = &w.create("e").addComponent<RectTransform>(); });
    const LayoutCase& c = GetParam();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    float scale = 1;
    Rect r = hr::layoutChild(*rt, {0, 0, 1000, 500}, scale);
    EXPECT_EQ(r, c.expected) << c.what;
}

// For the moved case the anchor point is (500, 250), the offset makes it (550, 230), and taking
// off half the size for the centred pivot gives the corner (450, 180).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {400, 200, 200, 100}},
        LayoutCase{
            "moved from the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, -20}, {200, 100}, {450, 180, 200, 100}},
        LayoutCase{"top-right corner, pivot in its corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 50},
                   {890, 440, 100, 50}},
        LayoutCase{"stretched with 20 inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {20, 20, 960, 460}},
        LayoutCase{"left half strip", {0, 0}, {.5f, 1}, {0, .5f}, {0, 0}, {0, -100}, {0, 50, 500, 400}}),
    [](const testing::TestParamInfo<LayoutCase>& i) { return test::caseName(i.param.what); });

TEST(Canvas, ScalesWithTheWindowHeightAndChildrenWithTheirParentsScale) {
    hr::World world;  // 1280 x 720: two thirds of the 1080 reference height
    RectTransform *panel = nullptr, *badge = nullptr;
    world.build([&](hr::World& w) {
        auto& canvas = w.create("Canvas");
        canvas.addComponent<hr::Canvas>();
        auto& p = w.create("Panel", canvas);
        panel = &p.addComponent<RectTransform>();
        panel->place({0.5f, 0.5f}, {0, 0}, {900, 600});
        auto& b = w.create("Badge", p);
        badge = &b.addComponent<RectTransform>();
        badge->place({1, 1}, {0, 0}, {150, 150});
    });
    // Two thirds of 900 x 600 is 600 x 400, centred in 1280 x 720. The badge's top-right corner
    // sits on the panel's, at (940, 560), so its own 100 pixels reach back to (840, 460).
    EXPECT_EQ(panel->screenRect(), (Rect{340, 160, 600, 400}));
    EXPECT_EQ(badge->screenRect(), (Rect{840, 460, 100, 100}));
    // The panel pops in at half size: the badge shrinks with it and stays on its corner.
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    // The panel shrinks about its centre (640, 360), which brings its top-right corner to (790,
    // 460).
    EXPECT_EQ(panel->screenRect(), (Rect{490, 260, 300, 200}));
    EXPECT_EQ(badge->screenRect(), (Rect{740, 410, 50, 50}));
    // A wider window keeps the height scale and shows more room at the sides.
    world.setScreenSize(1920, 720);
    // The centre moves to x = 960 and the half-size panel is still 300 wide: 960 - 150 = 810.
    EXPECT_EQ(panel->screenRect(), (Rect{810, 260, 300, 200}));
}

}  // namespace
