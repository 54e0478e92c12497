// OnOff (a piece that follows another object's enabling) and HandOnOf (the hint moved on by a press).

#include "behaviours/switches.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_query.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;

// The tractor copies each later change at once: no frame runs between a setActive on the lift and
// the check that follows it.
TEST(OnOff, TheTractorFollowsItsObjectAndIsLeftAsSetUntilTheFirstChange) {
    hr::World world;
    hr::GameObject *lift = nullptr, *tractor = nullptr;
    world.build([&](hr::World& w) {
        tractor = &w.create("Tractor");
        lift = &w.create("LiftButtons");
        lift->addComponent<OnOff>().tractor = tractor;
        // Switching the lift off while the scene is still being built must not count as a change,
        // or the tractor would already be inactive after the first frame.
        lift->setActive(false);  // starts disabled
    });
    world.frame(kFrame);
    EXPECT_TRUE(tractor->activeSelf());  // as the scene set it
    lift->setActive(true);
    EXPECT_TRUE(tractor->activeSelf());
    lift->setActive(false);
    EXPECT_FALSE(tractor->activeSelf());
    lift->setActive(true);
    EXPECT_TRUE(tractor->activeSelf());
    // Disabling the component itself counts as well.
    lift->getComponent<OnOff>()->setEnabled(false);
    // The lift object is still active here, so the tractor follows the component's own enabled
    // state too.
    EXPECT_FALSE(tractor->activeSelf());
}

TEST(HandOnOf, APressOfItsButtonMovesTheHintToTheNextButton) {
    hr::World world;
    hr::GameObject *first = nullptr, *next = nullptr;
    hr::Button* button = nullptr;
    world.build([&](hr::World& w) {
        hr::GameObject& canvas = hr::ui::canvas(w, "Canvas");
        button = &hr::ui::button(canvas, "Buton1", "UP", hr::ui::kCenter, {0, 0});
        first = &w.create("ButtonHand");
        next = &w.create("Button1Hand");
        next->setActive(false);
        // HandOnOf has no link to the button by itself; the click listener below calls ButtonDown.
        auto& hand = button->gameObject().addComponent<HandOnOf>();
        hand.ButtonHand = first;
        hand.Button1Hand = next;
        hr::Ref<HandOnOf> ref = &hand;
        // The listener holds a Ref and tests it before the call, so it does not rely on the
        // component outliving the button's listener list.
        button->onClick.addListener([ref] {
            if (ref) ref->ButtonDown();
        });
    });
    world.frame(kFrame);
    const hr::Vec2 at = hr::ui::screenCenter(button->gameObject());
    world.input().setPointer(at);
    world.input().pressMouse(0);
    world.frame(kFrame);
    EXPECT_TRUE(first->activeSelf());  // a press counts once released on the button
    // The click fires on release over the button, so ButtonDown runs in the next frame and swaps
    // the two hints: the second appears and the first goes.
    world.input().releaseMouse(0);
    world.frame(kFrame);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(first->activeSelf());
}

}  // namespace
