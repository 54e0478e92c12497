// The settings and profile panels: the choice groups, the volume slider, faces and names, and
// leaving the game or opening a web address.

#include "menu_fixture.h"
#include "platform/core/open_url.h"
#include "platform/render/render_scale_setting.h"

namespace {

using namespace menutest;

// Drives the settings and profile panels of a started menu by tapping, sliding and typing, then
// checks that the widgets on screen, the values in hr::Settings and, for sound, the listener's
// volume agree. later() stores First1 = 1 before it starts the menu, so the tests run against a
// returning player's menu and not the first run, which writes default values and opens the profile
// panel by itself. Stored values and the listener's volume outlive a start, which lets a test
// write a key, start again or reopen a panel, and see what is read back. Click counts are taken
// after the panel is open, so they cover just the action under test.
struct MenuSettings : MenuFixture {
    ArenaMainMenu& later() {
        hr::Settings::setInt(keys::First1, 1);
        return start();
    }
};

TEST_F(MenuSettings, EachChoiceMarksItsButtonStoresItAndPlaysNoClick) {
    struct Case {
        const char* button;
        const char* key;
        int value;
        std::vector<const char*> others;
    };
    // The order matters because a chosen button stops being interactable. "Ster" is tapped only
    // after "Tillt" and "Both", and "LeftDrive" after "RightDrive", so the tap before has released
    // each of them. Put first, "Ster" or "LeftDrive" could already be the marked one and the tap
    // would prove nothing.
    const Case cases[] = {
        {"Tillt", keys::Control, 1, {"Ster", "Both"}},     {"Both", keys::Control, 2, {"Ster", "Tillt"}},
        {"Ster", keys::Control, 0, {"Tillt", "Both"}},     {"RightDrive", keys::DriveSide, 1, {"LeftDrive"}},
        {"LeftDrive", keys::DriveSide, 0, {"RightDrive"}},
    };
    ArenaMainMenu& m = later();
    m.OpenSetting_4m_Main();
    for (const Case& c : cases) {
        // Taken anew for each case, so a click sounded by one choice cannot be blamed on the next.
        int before = clicks();
        tap(c.button);
        EXPECT_FALSE(interactable(c.button)) << c.button;
        for (const char* other : c.others) EXPECT_TRUE(interactable(other)) << c.button << " " << other;
        EXPECT_EQ(hr::Settings::getInt(c.key), c.value) << c.button;
        EXPECT_EQ(clicks(), before) << c.button;
    }
}

TEST_F(MenuSettings, SoundButtonsSetTheVolumeAndALaterStartRestoresItButNotTheButtons) {
    ArenaMainMenu& m = later();
    m.OpenSetting_4m_Main();
    tap("SoundOff");
    EXPECT_FALSE(interactable("SoundOff"));
    EXPECT_TRUE(interactable("SoundOn"));
    EXPECT_EQ(hr::Settings::getFloat(keys::Sound), 0.0f);
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    tap("SoundOn");
    EXPECT_EQ(hr::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(interactable("SoundOn"));
    // Called directly, not tapped: it leaves 0 stored as the volume for the start below to find.
    m.SoundOffSet();

    // The listener's volume is global and would still be 0 from the line above. Raising it to 1
    // means that the 0 expected after start() can only come from the stored setting.
    hr::AudioListener::setVolume(1);
    start();
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    EXPECT_EQ(slider("SoundSlider"), 0.0f);
    // Before the restart one of the two was always marked after a tap. The new menu restores the
    // volume and the slider but marks neither button, so both can be tapped even though the stored
    // volume is 0.
    EXPECT_TRUE(interactable("SoundOn"));
    EXPECT_TRUE(interactable("SoundOff"));
}

TEST_F(MenuSettings, TheVolumeSliderStoresWhatThePlayerSetsAndTouchesNoButton) {
    ArenaMainMenu& m = later();
    m.OpenSetting_4m_Main();
    int before = clicks();
    // 0.35 lies between the two values the buttons stand for, 0 and 1, so a slider that went
    // through either button's code would show up in the checks below.
    hr::ui::slideTo(*obj("SoundSlider").getComponent<hr::Slider>(), 0.35f);
    EXPECT_FLOAT_EQ(hr::Settings::getFloat(keys::Sound), 0.35f);
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.35f);
    EXPECT_TRUE(interactable("SoundOn"));
    EXPECT_TRUE(interactable("SoundOff"));
    EXPECT_EQ(clicks(), before);
}

TEST_F(MenuSettings, PickingAFaceMarksOnlyItShowsItEverywhereAndStoresIt) {
    ArenaMainMenu& m = later();
    m.OpenProfile_4m_Main();
    tap("FaceMask_Button_2");
    // Child 0 of a face button is its marker. Comparing with k == 2 checks both sides at once: the
    // picked face has its marker on, and the other five have theirs off.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(child("FaceMask_Button_" + std::to_string(k), 0).activeSelf(), k == 2) << k;
    // Compares the sprite itself, not its looks: each image has to refer to the same sprite entry
    // that belongs to the picked button's index.
    for (auto& img : m.Face_Mask_Images) EXPECT_EQ(img->sprite, m.Face_Mask_Sprite[2]);
    EXPECT_EQ(hr::Settings::getInt(keys::FaceMask), 2);
    // The faces are pictures of their own.
    for (size_t a = 0; a < m.Face_Mask_Sprite.size(); ++a)
        for (size_t b = a + 1; b < m.Face_Mask_Sprite.size(); ++b)
            EXPECT_NE(m.Face_Mask_Sprite[a]->texture->pixels(), m.Face_Mask_Sprite[b]->texture->pixels())
                << a << " " << b;
}

TEST_F(MenuSettings, ANameIsTakenAsTypedUpToTheFieldsLimitAndAnEmptyNameToo) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The field keeps 12 characters, so the 16 typed letters A to P end at L. Spaces at either end
    // are kept, not trimmed, and an empty name is stored as empty instead of being replaced by a
    // default.
    const Case cases[] = {
        {"Ana", "Ana"}, {"  Big Rig  ", "  Big Rig  "}, {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"}, {"", ""}};
    ArenaMainMenu& m = later();
    m.OpenProfile_4m_Main();
    for (const Case& c : cases) {
        hr::ui::typeInto(*obj("PlayerName").getComponent<hr::InputField>(), c.typed);
        tap("Change_Name");
        EXPECT_EQ(hr::Settings::getString(keys::PlayerName), c.kept) << c.typed;
        EXPECT_EQ(text("DriverName_0"), c.kept) << c.typed;
        EXPECT_EQ(text("DriverName_1"), c.kept) << c.typed;
    }
    // The last case left the name empty. Writing "Zed" straight to the settings, with nothing
    // typed, shows that Set_Player_Name fills the labels from the stored value and not from the
    // input field.
    hr::Settings::setString(keys::PlayerName, "Zed");
    m.Set_Player_Name();
    EXPECT_EQ(text("DriverName_0"), "Zed");
}

TEST_F(MenuSettings, TypingWithoutSavingKeepsTheNameThePlayerHas) {
    // Stored before the start, so that the menu comes up already showing this name.
    hr::Settings::setString(keys::PlayerName, "Test");
    later();
    tap("OpenProfile_4m_Main");
    auto* field = obj("PlayerName").getComponent<hr::InputField>();
    field->activate();  // into the field and out again: the edit ends with nothing typed
    tap("FaceMask_Button_1");
    // Has to hold before going on: the tap on a face must have ended the edit, or the name checks
    // below would say nothing about an edit that ended empty.
    ASSERT_FALSE(field->isFocused());
    hr::ui::typeInto(*field, "Half");
    // Leaves the panel without "Change_Name". Ending an edit or going back does not store the
    // text, so "Half" is dropped and both the setting and the label keep "Test".
    tap("BackMain_4m_Profile");
    EXPECT_EQ(hr::Settings::getString(keys::PlayerName), "Test");
    EXPECT_EQ(text("DriverName_0"), "Test");
}

TEST_F(MenuSettings, ExitQuitsAfterItsClickAndTheOtherExitHidesTheMainPanelFirst) {
    ArenaMainMenu& m = later();
    m.OpenExitPannel_4m_Main();
    // Read after the exit panel is open, so the difference of 1 belongs to the "Exit" tap alone.
    int before = clicks();
    tap("Exit");
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(clicks() - before, 1);

    // The first world has already been asked to quit and could not show a second request, so the
    // other way out needs a world of its own.
    hr::World other;  // a fresh run of the game
    other.registerScene(1, "Menu", content::buildMenuScene);
    other.loadSceneNow(1);
    other.frame(kFrame);
    // m still belongs to the first world. ins has to be used here because it now refers to the
    // menu of the scene just loaded, as the hidden panel in that world confirms.
    ArenaMainMenu::ins->OpenExit_4m_Main();
    EXPECT_FALSE(other.findPath("Main_Pannel")->activeSelf());
    EXPECT_TRUE(other.quitRequested());
}

TEST_F(MenuSettings, WebButtonsOpenTheirAddressThroughThePlatformThenClick) {
    ArenaMainMenu& m = later();
    // The list of opened addresses is shared by the whole process. Without clearing it, the size
    // of 1 and the entry at index 0 could come from an earlier test.
    hr::clearOpenedUrls();
    m.OpenSetting_4m_Main();
    int before = clicks();
    tap("Setting_Pannel/Card/OpenUrl");
    ASSERT_EQ(hr::openedUrls().size(), 1u);
    // The privacy notice the game ships, opened from its installed copy.
    EXPECT_EQ(hr::openedUrls()[0], hr::bundledPageUrl("privacy.html"));
    // rfind with a start position of 0 can match only at the beginning, so a result of 0 means
    // "starts with".
    EXPECT_EQ(hr::openedUrls()[0].rfind("file:///", 0), 0u);
    EXPECT_EQ(clicks() - before, 1);
    m.OpenUrl("file:///etc/passwd");  // refused by the platform; the click still sounds
    EXPECT_EQ(hr::openedUrls().size(), 1u);
    EXPECT_EQ(clicks() - before, 2);
}

}  // namespace

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap. With a from
// x 0 to 10 and b starting at x 10, b.x < a.x + a.width is 10 < 10, which is false.
bool overlap(const hr::Rect& a, const hr::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST_F(MenuSettings, TheRenderScaleSliderStoresAStepInRangeAndShowsWhatIsStoredWhenThePanelOpens) {
    hr::Settings::setFloat(hr::render_scale::kKey, 0.75f);  // the first start's choice on a weak GPU
    ArenaMainMenu& m = later();
    m.OpenSetting_4m_Main();
    EXPECT_FLOAT_EQ(slider("RenderScaleSlider"), 0.75f);
    EXPECT_EQ(text("RenderScale/Value"), "75%");

    auto& s = *obj("RenderScaleSlider").getComponent<hr::Slider>();
    // 0.5 is kept as it is, 0.43 moves to the step at 0.45, 0.1 is raised to the lower limit of
    // 0.25, and 1.0 is the top of the range.
    struct Case {
        float slid, stored;
        const char* shown;
    } cases[] = {{0.5f, 0.5f, "50%"}, {0.43f, 0.45f, "45%"}, {0.1f, 0.25f, "25%"}, {1.0f, 1.0f, "100%"}};
    for (const Case& c : cases) {
        hr::ui::slideTo(s, c.slid);
        EXPECT_FLOAT_EQ(hr::Settings::getFloat(hr::render_scale::kKey), c.stored) << c.slid;
        // The slider itself must move to the stored step, not stay where it was dropped; otherwise
        // the handle and the percentage beside it would disagree.
        EXPECT_FLOAT_EQ(s.value(), c.stored) << c.slid;
        EXPECT_EQ(text("RenderScale/Value"), c.shown) << c.slid;
    }

    // Stored elsewhere (a script, an older run) while the panel was shut: it opens showing that.
    m.BackMain_4m_Setting();
    hr::Settings::setFloat(hr::render_scale::kKey, 0.6f);
    m.OpenSetting_4m_Main();
    EXPECT_FLOAT_EQ(slider("RenderScaleSlider"), 0.6f);
    EXPECT_EQ(text("RenderScale/Value"), "60%");
}

TEST_F(MenuSettings, AutoBesideTheRenderScaleSliderLetsTheFrameTimePickAndTheSliderTakesItBack) {
    hr::Settings::setFloat(hr::render_scale::kKey, 0.75f);
    ArenaMainMenu& m = later();
    m.OpenSetting_4m_Main();
    EXPECT_TRUE(interactable("RenderScaleAuto")) << "a fixed scale is chosen: AUTO is offered";
    // Automatic mode is kept apart from the number under kKey. The tap turns the mode on and
    // leaves 0.75 in place.
    tap("RenderScaleAuto");
    EXPECT_TRUE(hr::render_scale::automatic());
    EXPECT_EQ(text("RenderScale/Value"), "AUTO");
    EXPECT_FALSE(interactable("RenderScaleAuto")) << "the chosen one";
    EXPECT_FLOAT_EQ(hr::Settings::getFloat(hr::render_scale::kKey), 0.75f) << "the fixed choice is kept for later";

    m.BackMain_4m_Setting();
    m.OpenSetting_4m_Main();
    EXPECT_EQ(text("RenderScale/Value"), "AUTO") << "it opens showing what is stored";

    // Sliding is itself a choice of a fixed scale, so it has to end automatic mode as well as show
    // the new number, and AUTO is offered again.
    hr::ui::slideTo(*obj("RenderScaleSlider").getComponent<hr::Slider>(), 0.9f);
    EXPECT_FALSE(hr::render_scale::automatic());
    EXPECT_EQ(text("RenderScale/Value"), "90%");
    EXPECT_TRUE(interactable("RenderScaleAuto"));
}

TEST_F(MenuSettings, TheRenderScaleRowCoversNoneOfThePanelsOwnControlsAndStaysOnItsCard) {
    ArenaMainMenu& m = later();
    m.OpenSetting_4m_Main();
    const hr::Rect extra = hr::ui::screenRectOf(obj("RenderScale"));
    const hr::Rect screen{0, 0, float(world.screenWidth()), float(world.screenHeight())};
    EXPECT_GE(extra.x, screen.x);
    EXPECT_GE(extra.y, screen.y);
    EXPECT_LE(extra.x + extra.width, screen.width);
    EXPECT_LE(extra.y + extra.height, screen.height);
    // The row hangs directly under the card, so the row's siblings are the controls it must not
    // cover.
    hr::GameObject& card = obj("RenderScale").transform().parent()->gameObject();
    int checked = 0;
    for (int i = 0; i < card.transform().childCount(); ++i) {
        hr::GameObject& own = card.transform().child(i)->gameObject();
        // The row would overlap itself, so it is left out.
        if (own.name() == "RenderScale") continue;
        EXPECT_FALSE(overlap(hr::ui::screenRectOf(own), extra)) << own.name();
        ++checked;
    }
    // Guards against an empty pass: if the card had few or no other children, the loop would find
    // no overlap and prove nothing.
    EXPECT_GE(checked, 10);
    // All four edges are compared, and lying flush with the card's edge is allowed.
    const hr::Rect c = hr::ui::screenRectOf(card);
    EXPECT_TRUE(extra.x >= c.x && extra.y >= c.y && extra.x + extra.width <= c.x + c.width &&
                extra.y + extra.height <= c.y + c.height);
}
