// Every screen of both modes through the layout check: the playtest that visits them all, at six
// window shapes with the test banners up and with the ads off; and the check itself finding an
// overlap planted into any panel of the game's scenes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/layout_script.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_world.h"
#include "support/playtest_run.h"

namespace {

// Both strings go unchanged onto the command line and into the test's name, so no two shapes may
// hold the same pair.
struct Shape {
    const char* window;
    const char* ads;
};
// gtest finds this by its name and argument type, and prints a failing shape readably instead of
// as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.window << " ads " << s.ads; }

class EveryScreen : public testing::TestWithParam<Shape> {};

// Plays the script in a headless run and judges it by three signs. The exit status and the absence
// of FAIL are not enough, because a run that ended before the check would show both; the "layout =
// ok" text proves that the check reported.
TEST_P(EveryScreen, HasNothingOverAnythingElseNorUnderABanner) {
    const Shape& s = GetParam();
    test::DataDir dir;
    const test::Played r = test::runGame(std::string("--headless --seed 1 --window ") + s.window + " --ads " + s.ads +
                                             " --script " + test::playtest("layout_check.hrs"),
                                         dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("layout = ok"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen,
                         testing::Values(Shape{"1280x720", "on"}, Shape{"1280x720", "off"}, Shape{"1920x1080", "on"},
                                         Shape{"1920x1080", "off"}, Shape{"2560x1080", "on"}, Shape{"2560x1080", "off"},
                                         Shape{"1024x768", "on"}, Shape{"1024x768", "off"}, Shape{"1280x800", "on"},
                                         Shape{"1280x800", "off"}, Shape{"720x1280", "on"}, Shape{"720x1280", "off"}),
                         [](const testing::TestParamInfo<Shape>& i) {
                             std::string n = std::string("W") + i.param.window + "Ads" + i.param.ads;
                             // gtest needs distinct names made of letters, digits and underscores.
                             // 1280x720 with ads on becomes W1280_720Adson.
                             for (char& ch : n)
                                 if (ch == 'x') ch = '_';
                             return n;
                         });

// The panels of a scene: the children of its canvases.
std::vector<hr::GameObject*> panelsOf(hr::World& world) {
    // Looks at canvases on root objects and takes their direct children; anything deeper belongs
    // to the panel above it.
    std::vector<hr::GameObject*> out;
    for (hr::GameObject* root : world.roots())
        if (root->getComponent<hr::Canvas>())
            for (hr::Transform* t : root->transform().children()) out.push_back(&t->gameObject());
    return out;
}

// Climbs the parents from the object itself, so a panel counts as under itself.
bool under(const hr::GameObject* o, const hr::GameObject* panel) {
    for (const hr::Transform* t = &o->transform(); t; t = t->parent())
        if (&t->gameObject() == panel) return true;
    return false;
}

// For each panel in turn: show it, choose a text on it, plant a shifted copy, expect a finding
// that names the copy, then put things back.
TEST(LayoutCheckOnTheGame, FindsAnOverlapPlantedIntoAnyPanelOfEveryScene) {
    for (const char* scene : {"Menu", "Cargo", "main", "Gameplay", "Showroom", "TowStart"}) {
        hr::World world;
        test::freshGameWorld(world);
        ASSERT_TRUE(world.loadSceneNow(scene)) << scene;
        world.runFor(0.5, 1.0 / 64.0);
        int planted = 0;
        for (hr::GameObject* panel : panelsOf(world)) {
            // Kept so that a panel which was hidden is hidden again before the next one is tried,
            // and does not lie over it.
            const bool was = panel->activeSelf();
            panel->setActive(true);
            // A text the player sees on this panel, and a copy of it planted beside it.
            const hr::GameObject* target = nullptr;
            size_t last = 0;
            const auto items = hr::ui::layoutItems(world);
            // Ends one past the last backdrop, as items are taken to be listed from back to front.
            // With backdrops at 0 and 4 the search starts at 5; with none it starts at 0.
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].backdrop) last = i + 1;
            for (size_t i = last; i < items.size() && !target; ++i)
                if (!items[i].picture && items[i].object && under(items[i].object, panel)) target = items[i].object;
            if (target) {
                // The copy shares the parent, anchors, pivot and size of its target, so the shift
                // of 30 is the one difference in place and the two overlap when the box is wider
                // than that.
                hr::GameObject& copy = world.create("PlantedOverlap", target->transform().parent());
                auto& rt = copy.addComponent<hr::RectTransform>();
                const auto& from = *target->getComponent<hr::RectTransform>();
                rt.anchorMin = from.anchorMin;
                rt.anchorMax = from.anchorMax;
                rt.pivot = from.pivot;
                rt.sizeDelta = from.sizeDelta;
                rt.anchoredPosition = {from.anchoredPosition.x + 30, from.anchoredPosition.y};
                copy.addComponent<hr::Text>(target->getComponent<hr::Text>()->text);
                bool found = false;
                for (const std::string& f : content::layoutFindings(world))
                    found = found || f.find("PlantedOverlap") != std::string::npos;
                EXPECT_TRUE(found) << scene << ": nothing found over " << target->name() << " on " << panel->name();
                // Later panels search for the same name, so a copy left active could make them
                // pass on an old finding.
                copy.setActive(false);
                ++planted;
            }
            panel->setActive(was);
        }
        // Panels without a suitable text are passed over, so this keeps a scene from passing with
        // nothing tried.
        EXPECT_GT(planted, 0) << scene;
    }
}

}  // namespace
