// The layout check on small screens built for the purpose: what it reports, and what it leaves
// alone because a design puts one thing on another.

#include "platform/ui/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_factory.h"

namespace {

namespace ui = hr::ui;
using hr::GameObject;
using hr::Vec2;

// Sizes inside build are canvas units while banners are pixels: a 260 x 120 button covers about
// 173 x 80 px.
struct CheckCase {
    const char* name;
    std::function<void(GameObject& canvas)> build;
    std::vector<hr::Rect> banners;  // pixels, bottom-left origin, on a 1280 x 720 screen
    std::vector<std::string> allowed;
    std::vector<std::string> expected;  // findings, in order
};
// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class LayoutCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(LayoutCheck, ReportsWhatIsDrawnOverSomethingElseAndNothingADesignMeans) {
    const CheckCase& c = GetParam();
    hr::World world;  // 1280 x 720: 2/3 of a pixel per canvas unit
    world.build([&](hr::World& w) { c.build(ui::canvas(w, "Canvas")); });
    const auto found =
        ui::layoutProblems(ui::layoutItems(world), {0, 0, 1280, 720}, c.banners, ui::LayoutAllowance{c.allowed});
    // The whole list is compared, so an unexpected extra finding or a changed order fails as well
    // as a missing one.
    EXPECT_EQ(found, c.expected);
}

// An opaque 800 x 600 unit card, about 533 x 400 px, in the middle of the screen. Callers hang
// their controls on its game object, which makes the card the parent that findings of the outside
// kind refer to.
hr::Image& card(GameObject& canvas, const char* name = "Card") {
    return ui::image(canvas, name, ui::kCenter, {0, 0}, {800, 600}, {0.1f, 0.1f, 0.2f, 1});
}

// The case names become test names through the lambda at the end, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutCheck,
    testing::Values(
        CheckCase{"LabelsAndButtonsOnACardAreFine",
                  [](GameObject& cv) {
                      GameObject& c = card(cv).gameObject();
                      ui::text(c, "Title", "PAUSED", ui::kTop, {0, -20}, {700, 100}, 80);
                      ui::button(c, "Resume", "RESUME", ui::kBottom, {0, 40}, {400, 140});
                  },
                  {},
                  {},
                  {}},
        CheckCase{"TwoTextsCrossing",
                  [](GameObject& cv) {
                      ui::text(cv, "A", "TIME LEFT", ui::kCenter, {0, 0}, {600, 80}, 60);
                      // The centres are 30 units apart and the letters 60 high, so the lines
                      // cross. The finding names the text drawn first, then the one on top of it.
                      ui::text(cv, "B", "BEST TIME", ui::kCenter, {0, -30}, {600, 80}, 60);
                  },
                  {},
                  {},
                  {"overlap Canvas/A | Canvas/B"}},
        CheckCase{
            "AWrappedLineRunsIntoTheButtonBelow",
            [](GameObject& cv) {
                GameObject& c = card(cv).gameObject();
                // The boxes themselves do not meet: this one spans 20 to 100 units above the
                // centre, the button 0 to 120 below. The text wraps at 500 units and its lines
                // spill out of the box, so the check has to measure drawn lines.
                ui::text(c, "Reason", "THE TRUCK WENT INTO THE WATER", ui::kCenter, {0, 60}, {500, 80}, 60);
                ui::button(c, "Retry", "RETRY", ui::kCenter, {0, -60}, {400, 120});
            },
            {},
            {},
            {"overlap Canvas/Card/Reason | Canvas/Card/Retry", "overlap Canvas/Card/Reason | Canvas/Card/Retry/Text"}},
        CheckCase{"AStarHangingOverItsCardsEdge",
                  [](GameObject& cv) {
                      GameObject& c = card(cv).gameObject();
                      // Raised 60 units, so part of the star sticks out above the card that is its
                      // parent.
                      ui::image(c, "Star", ui::kTop, {0, 60}, {120, 120}, hr::Color::white());
                  },
                  {},
                  {},
                  {"outside Canvas/Card/Star | Canvas/Card"}},
        CheckCase{"AButtonUnderABanner",
                  [](GameObject& cv) {
                      // The button spans about y 613 to 693 px and the banner starts at 620. The
                      // label is a drawn item of its own and gets a second finding.
                      ui::button(cv, "Back", "BACK", ui::kTopLeft, {40, -40}, {260, 120});
                  },
                  {{0, 620, 1280, 100}},
                  {},
                  {"under banner Canvas/Back", "under banner Canvas/Back/Text"}},
        CheckCase{"AFullScreenDimHidesTheHudBehindItAndMayLieUnderBanners",
                  [](GameObject& cv) {
                      ui::text(cv, "Timer", "127", ui::kTop, {0, -20}, {400, 100}, 84);
                      // The dim covers the timer and runs under the banner without a finding. The
                      // card must still keep clear: its foot is at about 227 px, above the
                      // banner's top at 200.
                      GameObject& dim = ui::panel(cv, "Paused", 0, {0, 0, 0, 0.45f}).gameObject();
                      ui::image(dim, "Card", ui::kCenter, {0, 0}, {800, 400}, {0.1f, 0.1f, 0.2f, 1});
                  },
                  {{640, 0, 640, 200}},
                  {},
                  {}},
        CheckCase{"ASliderKnobOnItsTrackIsOneControl",
                  [](GameObject& cv) {
                      ui::slider(card(cv).gameObject(), "Volume", ui::kCenter, {0, 0}, {500, 66}, 0, 1, 1);
                  },
                  {},
                  {},
                  {}},
        CheckCase{"AKnobPastItsCard",
                  [](GameObject& cv) {
                      auto& c = ui::image(cv, "Card", ui::kCenter, {0, 0}, {520, 200}, {0.1f, 0.1f, 0.2f, 1});
                      // The card leaves 10 units on each side of the slider, and the knob at the
                      // end of its track reaches further than that. On the 800 unit card above,
                      // the same slider fits.
                      ui::slider(c.gameObject(), "Volume", ui::kCenter, {0, 0}, {500, 66}, 0, 1, 1);
                  },
                  {},
                  {},
                  {"outside Canvas/Card/Volume/Handle Slide Area/Handle | Canvas/Card"}},
        CheckCase{"OffTheScreen",
                  [](GameObject& cv) {
                      // The box begins 200 units, about 133 px, left of the screen's edge.
                      ui::text(cv, "Road", "ROAD", ui::kLeft, {-200, 0}, {400, 80}, 60);
                  },
                  {},
                  {},
                  {"off screen Canvas/Road"}},
        CheckCase{
            "ADeliberateCoverListedByName",
            [](GameObject& cv) {
                GameObject& row = ui::image(cv, "Row", ui::kCenter, {0, 0}, {540, 110}, {0, 0, 0, 1}).gameObject();
                ui::text(row, "Price", "1500", ui::kCenter, {0, 0}, {400, 90}, 60);
                ui::image(row, "Owned", ui::kCenter, {0, 0}, {540, 110}, {0, 0.5f, 0, 1});
            },
            {},
            {"Canvas/Row/*|Canvas/Row/Owned/*"},
            {}},
        CheckCase{"AnInvisibleImageDrawsNothing",
                  [](GameObject& cv) {
                      ui::text(cv, "A", "PLAY", ui::kCenter, {0, 0}, {400, 80}, 60);
                      // Lies over the whole text, but with a fully clear colour it hides nothing
                      // and must not count as an overlap.
                      ui::image(cv, "Blocker", ui::kCenter, {0, 0}, {600, 300}, hr::Color::clear());
                  },
                  {},
                  {},
                  {}}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST(TextMetrics, LinesBreakBetweenWordsAtTheBoxWidthAndKeepTheAlignment) {
    hr::World world;
    hr::Text* t = nullptr;
    world.build([&](hr::World& w) {
        t = &ui::text(ui::canvas(w, "Canvas"), "T", "THE TRUCK WENT INTO THE WATER", ui::kCenter, {0, 0}, {600, 200},
                      60);
    });
    const hr::Rect box{100, 100, 600, 200};
    // With scale 1 the font size of 60 is 60 px, and the box is passed in directly, apart from the
    // canvas's own 2/3 scale.
    const auto lines = ui::textLineRects(*t, box, 1);
    ASSERT_GE(lines.size(), 2u);  // too wide for one line of 600 px at 60 px
    for (const hr::Rect& r : lines) {
        // Half a pixel of tolerance; the centre expected next is the box's own, 100 + 600 / 2 =
        // 400.
        EXPECT_LE(r.width, 600.5f);
        EXPECT_NEAR(r.x + r.width * 0.5f, 400, 0.5f);  // centred
    }
    EXPECT_GT(lines[0].y, lines[1].y);  // top line first (y grows upwards)

    // Without wrapping the text stays on one line and its rectangle reports the true width, past
    // the box. The layout check depends on that to see text that runs out.
    t->wrap = false;
    const auto one = ui::textLineRects(*t, box, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_GT(one[0].width, 600);  // runs out of its box
    // The last argument goes with the string's length, 2 for MM and 1 for M. Widths add up, with
    // no extra gap between the letters.
    EXPECT_NEAR(ui::textWidth("DejaVuSans-Bold", 60, "MM", 2), 2 * ui::textWidth("DejaVuSans-Bold", 60, "M", 1), 0.01f);
}

TEST(FillScreen, ADimCoversTheWholeScreenWhileItsCardKeepsToTheSafeArea) {
    hr::World world;
    hr::RectTransform *dim = nullptr, *cardRt = nullptr;
    world.build([&](hr::World& w) {
        GameObject& cv = ui::canvas(w, "Canvas");
        auto* c = cv.getComponent<hr::Canvas>();
        c->keepInSafeArea = true;
        // Cover rectangles count y from the top, unlike the banners of CheckCase: 520 to 720 is
        // the bottom 200 px of the screen. This one spans just the right half, yet the safe area's
        // foot rises for the full width.
        hr::SafeArea::of(w).setCoverSource([] { return std::vector<hr::Rect>{{640, 520, 640, 200}}; });
        auto& p = ui::panel(cv, "Dim", 0, {0, 0, 0, 0.45f});
        dim = p.rectTransform();
        // Lets the dim ignore the safe area its canvas keeps to; without it a strip beside the
        // banner would stay undimmed. Its child card is still laid out inside the safe area.
        dim->fillScreen = true;
        cardRt = ui::image(p.gameObject(), "Card", ui::kBottom, {0, 0}, {600, 300}, hr::Color::white()).rectTransform();
    });
    const hr::Rect d = dim->screenRect(), c = cardRt->screenRect();
    EXPECT_EQ(d, (hr::Rect{0, 0, 1280, 720}));
    EXPECT_NEAR(c.y, 200, 0.01f);  // the card's foot stands on the banner's top
}

}  // namespace
