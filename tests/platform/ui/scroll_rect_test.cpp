// The scroll area as a player uses it: the wheel and drags move the list within its ends, a drag
// that starts on an entry's button does not click it, and entries scrolled out of the viewport
// take no presses.

#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_scene.h"

namespace {

namespace ui = hr::ui;

// A 600-unit viewport over a list of six 200-unit entries (1200 units: 600 to scroll). The world is
// 1280 x 720, so a canvas unit is 2/3 of a pixel.
struct ScrollArea : test::UiScene {
    hr::ScrollRect* area = nullptr;
    hr::RectTransform* content = nullptr;
    std::vector<hr::Button*> entries;
    std::vector<int> clicked;

    void SetUp() override {
        test::UiScene::SetUp();
        world.build([&](hr::World& w) {
            hr::GameObject& view =
                ui::image(*canvas, "List", ui::kCenter, {0, 0}, {800, 600}, {0, 0, 0, 0.5f}).gameObject();
            area = &view.addComponent<hr::ScrollRect>();
            hr::GameObject& c = w.create("Content", view);
            content = &c.addComponent<hr::RectTransform>();
            content->anchorMin = {0, 1};
            content->anchorMax = {1, 1};
            content->pivot = {0.5f, 1};
            content->sizeDelta = {0, 1200};
            area->content = content;
            for (int k = 0; k < 6; ++k) {
                auto& b =
                    ui::button(c, "Entry" + std::to_string(k), "GET", ui::kTop, {0, -200.0f * float(k)}, {700, 180});
                b.onClick.addListener([this, k] { clicked.push_back(k); });
                entries.push_back(&b);
            }
        });
        frame();
    }
    void wheel(hr::Vec2 at, float steps) {
        world.input().setPointer(at);
        world.input().addScroll({0, steps});
        frame();
    }
    void drag(hr::Vec2 from, hr::Vec2 to) {
        press(from);
        world.input().setPointer({from.x, (from.y + to.y) * 0.5f});
        frame();
        release(to);
    }
    hr::Vec2 viewCentre() const { return centreOf(*area); }
};

TEST_F(ScrollArea, TheWheelOverTheListMovesItWithinItsEnds) {
    EXPECT_FLOAT_EQ(area->maxScroll(), 600);
    wheel(viewCentre(), -2);  // turned towards the player: further down the list
    EXPECT_FLOAT_EQ(area->scrollPosition(), 2 * area->scrollSensitivity);
    wheel(viewCentre(), -100);
    EXPECT_FLOAT_EQ(area->scrollPosition(), 600);
    wheel(viewCentre(), 100);
    EXPECT_FLOAT_EQ(area->scrollPosition(), 0);
    // Over another element (the Play button sits under the list, at the canvas's centre, so use
    // the name field above it) the wheel leaves the list alone.
    wheel(centreOf(*name), -3);
    EXPECT_FLOAT_EQ(area->scrollPosition(), 0);
}

TEST_F(ScrollArea, ADragFromAnEntryScrollsTheListWithoutClickingIt) {
    hr::Vec2 at = centreOf(*entries[1]);
    drag(at, {at.x, at.y + 200});  // 200 pixels up = 300 units
    EXPECT_NEAR(area->scrollPosition(), 300, 0.01f);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(entries[1]->isPressed());
    // Past the end the list stops; a small wobble stays a tap.
    drag(viewCentre(), {viewCentre().x, viewCentre().y + 2000});
    EXPECT_FLOAT_EQ(area->scrollPosition(), 600);
    hr::Vec2 last = centreOf(*entries[5]);
    press(last);
    release({last.x + 3, last.y + 4});
    EXPECT_EQ(clicked, (std::vector<int>{5}));
}

TEST_F(ScrollArea, EntriesOutsideTheViewportAreClippedAndTakeNoPresses) {
    // Entry 3 hangs below the viewport's bottom edge, on the screen but clipped away.
    EXPECT_EQ(ui::clickBlocker(world, entries[3]->gameObject()), "has nothing to press at its centre");
    tap(centreOf(*entries[3]));
    EXPECT_TRUE(clicked.empty());
    hr::Rect view = ui::screenRectOf(area->gameObject());
    int seen = 0;
    for (const hr::UiDrawItem& item : hr::EventSystem::of(world).drawList()) {
        if (&item.graphic->gameObject() != &entries[3]->gameObject()) continue;
        EXPECT_EQ(item.clip, view);
        ++seen;
    }
    EXPECT_EQ(seen, 1);

    wheel(viewCentre(), -3);
    EXPECT_EQ(ui::clickBlocker(world, entries[3]->gameObject()), "");
    tap(centreOf(*entries[3]));
    EXPECT_EQ(clicked, (std::vector<int>{3}));
}

TEST_F(ScrollArea, AListThatShrinksIsPulledBackIntoRange) {
    area->setScrollPosition(600);
    content->sizeDelta.y = 800;
    frame();
    EXPECT_FLOAT_EQ(area->scrollPosition(), 200);
    content->sizeDelta.y = 300;  // shorter than the viewport: nothing to scroll
    frame();
    EXPECT_FLOAT_EQ(area->scrollPosition(), 0);
    EXPECT_FLOAT_EQ(area->maxScroll(), 0);
}

}  // namespace
