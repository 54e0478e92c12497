// Menus without a pointer: the keyboard / controller focus, and the text field's caret keys.

#include "platform/ui/ui_scene.h"

namespace {

struct Nav : test::UiScene {
    void key(hr::Key k) {
        world.input().pressKey(k);
        frame();
        world.input().releaseKey(k);
        frame();
    }
    std::string focus() {
        auto& e = hr::EventSystem::of(world);
        return e.navigationShown() ? e.navigationFocus()->gameObject().name() : "none";
    }
};

TEST_F(Nav, ArrowsShowThenMoveTheFocusReturnPressesAndAPointerHidesIt) {
    EXPECT_EQ(focus(), "none");
    key(hr::Key::DownArrow);  // the first key only shows where the focus is: reading order
    EXPECT_EQ(focus(), "PlayerName");
    key(hr::Key::DownArrow);
    EXPECT_EQ(focus(), "PlayButton");
    key(hr::Key::DownArrow);
    EXPECT_EQ(focus(), "SoundSlider");
    key(hr::Key::DownArrow);  // nothing further down: it stays
    EXPECT_EQ(focus(), "SoundSlider");
    key(hr::Key::Tab);  // Tab wraps round in reading order
    EXPECT_EQ(focus(), "PlayerName");
    key(hr::Key::DownArrow);
    key(hr::Key::Return);
    EXPECT_EQ(clicks, 1);
    tap({5, 5});
    EXPECT_EQ(focus(), "none");
}

TEST_F(Nav, OnlyControlsThePlayerCanReachTakeTheFocusAndEscapePressesTheBackButton) {
    // A dialog over the menu: the controls under it, a disabled one and a HUD canvas's stay out.
    int closed = 0;
    hr::Button* back = nullptr;
    world.build([&](hr::World& w) {
        hr::GameObject& hud = hr::ui::canvas(w, "Hud");
        hud.getComponent<hr::Canvas>()->keyboardNavigation = false;
        hr::ui::button(hud, "Pause", "II", hr::ui::kTopRight, {-20, -20}, {150, 150});
        hr::GameObject& dialog = hr::ui::panel(*canvas, "Dialog").gameObject();
        hr::ui::button(dialog, "Ok", "OK", hr::ui::kCenter, {-300, 0}, {300, 150});
        hr::ui::button(dialog, "Off", "OFF", hr::ui::kCenter, {0, 0}, {300, 150}).interactable = false;
        back = &hr::ui::button(dialog, "Back", "<", hr::ui::kCenter, {300, 0}, {300, 150});
        back->isCancel = true;
        back->onClick.addListener([&] { ++closed; });
    });
    frame();
    std::vector<std::string> names;
    for (hr::Selectable* s : hr::EventSystem::of(world).navigable()) names.push_back(s->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ok", "Back"}));
    key(hr::Key::RightArrow);
    key(hr::Key::RightArrow);  // over the disabled one to the next
    EXPECT_EQ(focus(), "Back");
    key(hr::Key::Escape);
    EXPECT_EQ(closed, 1);
}

TEST_F(Nav, TheTextFieldsCaretKeysEditWhereTheCaretIs) {
    tap(centreOf(*name));
    auto& events = hr::EventSystem::of(world);
    events.typeText("Rosa");
    frame();
    EXPECT_EQ(name->caret(), 4);
    key(hr::Key::Home);
    events.typeText("Dr");
    frame();
    EXPECT_EQ(name->text(), "DrRosa");
    key(hr::Key::Delete);  // the R after the caret
    EXPECT_EQ(name->text(), "Drosa");
    key(hr::Key::LeftArrow);
    key(hr::Key::Backspace);  // the D before it
    EXPECT_EQ(name->text(), "rosa");
    key(hr::Key::End);
    key(hr::Key::RightArrow);  // already at the end
    events.typeText("lind");   // the limit is 8 characters
    frame();
    EXPECT_EQ(name->text(), "rosalind");
    EXPECT_EQ(name->caret(), 8);
    EXPECT_TRUE(name->isFocused()) << "arrows edit the field, they do not move the focus";
}

}  // namespace
