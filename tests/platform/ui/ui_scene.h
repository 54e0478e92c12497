#pragma once
// A small menu for UI tests: a canvas with a Play button, a sound slider and a name field, built
// with the game's factory so the tests exercise what scenes use. The world is 1280 x 720, so one
// canvas unit is 2/3 of a pixel.

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_query.h"
#include "support/probe.h"

namespace test {

struct UiScene : testing::Test {
    hr::World world;
    hr::GameObject* canvas = nullptr;
    hr::Button* play = nullptr;
    hr::Slider* sound = nullptr;
    hr::InputField* name = nullptr;
    int clicks = 0;

    void SetUp() override {
        world.build([&](hr::World& w) {
            canvas = &hr::ui::canvas(w, "Canvas");
            play = &hr::ui::button(*canvas, "PlayButton", "PLAY", hr::ui::kCenter, {0, 0}, {400, 150});
            play->onClick.addListener([this] { ++clicks; });
            sound = &hr::ui::slider(*canvas, "SoundSlider", hr::ui::kBottom, {0, 100}, {600, 60}, 0, 1, 1);
            name = &hr::ui::inputField(*canvas, "PlayerName", hr::ui::kTop, {0, -100}, {600, 100}, "Your name", 8);
        });
        frame();
    }
    void frame() { world.frame(kStep); }
    /// A player's tap: the pointer goes down at `at` in one frame and up in the next.
    void tap(hr::Vec2 at) { press(at), release(at); }
    void press(hr::Vec2 at) {
        world.input().setPointer(at);
        world.input().pressMouse(0);
        frame();
    }
    void release(hr::Vec2 at) {
        world.input().setPointer(at);
        world.input().releaseMouse(0);
        frame();
    }
    hr::Vec2 centreOf(const hr::Component& c) const { return hr::ui::screenCenter(c.gameObject()); }
};

}  // namespace test
