#include <gtest/gtest.h>

#include "ui_scene.h"

namespace {

using test::UiScene;

TEST_F(UiScene, ClickOnAButtonThroughThePointerRunsItsActionOnRelease) {
    hr::Vec2 at = centreOf(*play);
    EXPECT_EQ(at, (hr::Vec2{640, 360}));
    press(at);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(play->isPressed());
    // The pressed look darkens the button while held; its label keeps its colour.
    hr::Image* img = play->gameObject().getComponent<hr::Image>();
    EXPECT_LT(img->drawColor().r, img->color.r);
    release(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(img->drawColor(), img->color);
}

TEST_F(UiScene, QuickTapWithinOneFrameClicks) {
    world.input().setPointer(centreOf(*play));
    world.input().pressMouse(0);
    world.input().releaseMouse(0);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScene, ButtonIgnoresAPressThatEndsElsewhereOrStartedElsewhere) {
    press(centreOf(*play));
    release({10, 700});  // dragged off the button before letting go
    press({10, 700});
    release(centreOf(*play));  // slid onto it
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScene, CoveredButtonGetsNoClickAndThePanelOnTopSwallowsIt) {
    hr::Image* cover = nullptr;
    world.build([&](hr::World&) { cover = &hr::ui::panel(*canvas, "Paused", 0); });  // a later sibling: on top
    EXPECT_EQ(hr::ui::topmostAt(world, centreOf(*play)), cover);
    EXPECT_EQ(hr::ui::clickBlocker(world, play->gameObject()), "is covered by Canvas/Paused");
    tap(centreOf(*play));
    EXPECT_EQ(clicks, 0);
    // A transparent blocker blocks as well; one that is not a raycast target lets the click through.
    cover->color.a = 0;
    tap(centreOf(*play));
    EXPECT_EQ(clicks, 0);
    cover->raycastTarget = false;
    tap(centreOf(*play));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScene, NonInteractableButtonCatchesThePressButDoesNothingAndLooksDisabled) {
    play->interactable = false;
    tap(centreOf(*play));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(hr::ui::clickBlocker(world, play->gameObject()), "is not interactable");
    hr::Image* img = play->gameObject().getComponent<hr::Image>();
    EXPECT_LT(img->drawColor().a, 1);
    // Switched off while held: the release does not click once it is back on.
    play->interactable = true;
    press(centreOf(*play));
    play->interactable = false;
    frame();
    play->interactable = true;
    release(centreOf(*play));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScene, ButtonOnAnInactivePanelCannotBeClicked) {
    play->gameObject().setActive(false);
    tap(centreOf(*play));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(hr::ui::clickBlocker(world, play->gameObject()), "is not active");
}

TEST_F(UiScene, SliderClampsRoundsAndReportsEachChangeOnce) {
    std::vector<float> seen;
    sound->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    sound->setValue(1);  // unchanged: no report
    sound->setValue(0.35f);
    sound->setValue(7);  // clamped to the maximum
    sound->setRange(0, 10);
    sound->wholeNumbers = true;
    sound->setValue(4.6f);
    EXPECT_EQ(seen, (std::vector<float>{0.35f, 1, 5}));
    EXPECT_EQ(sound->value(), 5);
    EXPECT_FLOAT_EQ(sound->fillRect->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(sound->handleRect->anchorMin.x, 0.5f);
}

TEST_F(UiScene, SliderFollowsAPointerDragAlongItsTrack) {
    hr::Rect track = hr::ui::screenRectOf(sound->gameObject());
    float y = track.center().y;
    press({track.x + track.width * 0.25f, y});
    EXPECT_NEAR(sound->value(), 0.25f, 1e-4f);
    world.input().setPointer({track.x + track.width * 0.8f, y});
    frame();
    EXPECT_NEAR(sound->value(), 0.8f, 1e-4f);
    world.input().setPointer({track.x - 500, y});  // past the end: clamped
    frame();
    EXPECT_EQ(sound->value(), 0);
    release({track.x - 500, y});
}

TEST_F(UiScene, InputFieldTakesTypedTextUpToItsLimitAndEndsTheEditOnReturn) {
    std::vector<std::string> ended;
    name->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    hr::Graphic* placeholder = name->placeholder.get();
    EXPECT_TRUE(placeholder->enabled());
    tap(centreOf(*name));
    ASSERT_TRUE(name->isFocused());
    auto& events = hr::EventSystem::of(world);
    events.typeText("Zoë\tRacer");  // control characters never enter the field
    frame();
    EXPECT_EQ(name->text(), "ZoëRacer");  // 8 characters in 9 bytes: exactly at the limit
    events.typeText("X");
    frame();
    EXPECT_EQ(name->text(), "ZoëRacer");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(name->textComponent->text, "ZoëRacer");
    world.input().pressKey(hr::Key::Backspace);
    frame();
    world.input().releaseKey(hr::Key::Backspace);
    EXPECT_EQ(name->text(), "ZoëRace");
    world.input().pressKey(hr::Key::Return);
    frame();
    world.input().releaseKey(hr::Key::Return);
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ZoëRace"});
    events.typeText("ignored");  // nothing focused
    frame();
    EXPECT_EQ(name->text(), "ZoëRace");
}

TEST_F(UiScene, PressElsewhereEndsTheEditButDeactivationJustDropsTheFocus) {
    int ended = 0;
    name->onEndEdit.addListener([&](const std::string&) { ++ended; });
    tap(centreOf(*name));
    tap({5, 5});  // empty screen
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ended, 1);
    tap(centreOf(*name));
    name->gameObject().setActive(false);
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(hr::EventSystem::of(world).focusedField(), nullptr);
    EXPECT_EQ(ended, 1);
}

TEST_F(UiScene, DrawOrderFollowsTheHierarchyAndCanvasSortingOrder) {
    hr::GameObject* overlay = nullptr;
    world.build([&](hr::World& w) {
        overlay = &hr::ui::canvas(w, "Overlay", 10);
        hr::ui::image(*overlay, "Banner", hr::ui::kTop, {0, 0}, {1920, 150}, hr::Color::white());
        play->transform().setAsFirstSibling();
    });
    std::vector<std::string> order;
    for (const hr::UiDrawItem& item : hr::EventSystem::of(world).drawList())
        order.push_back(hr::ui::pathOf(item.graphic->gameObject()));
    // The overlay canvas was made first in this list of canvases but sorts above; within a canvas,
    // parents before children and earlier siblings before later ones.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "Canvas/PlayButton");
    EXPECT_EQ(order[1], "Canvas/PlayButton/Text");
    EXPECT_EQ(order.back(), "Overlay/Banner");
}

}  // namespace
