// Window events into the engine's Input, fed as the window system would deliver them. No window
// is needed: the events are plain values.

#include "desktop/input_mapper.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_factory.h"
#include "support/probe.h"

namespace {

// Calls `look` in every update, where game code reads the frame's input.
struct Watcher : hr::Component {
    // May stay empty: calling an empty std::function throws, so onUpdate tests it first. Tests set
    // it to read one-frame states such as getKeyDown while the frame that carries them is running.
    std::function<void()> look;
    void onUpdate() override {
        if (look) look();
    }
};

// Each test feeds SDL events through the mapper into the world's Input, then runs world.frame so
// that the watcher sees them as game code would. Checks on held state and pointers can follow the
// frame; presses and releases are caught inside it.
struct Events : testing::Test {
    hr::World world;  // 1280 x 720 frame
    desktop::InputMapper mapper;
    // Bound to the world's own Input, so `world` has to be declared, and thus constructed, before
    // it.
    hr::Input& in = world.input();
    Watcher* watcher = nullptr;

    void SetUp() override {
        world.build([&](hr::World& w) { watcher = &w.create("watcher").addComponent<Watcher>(); });
    }

    // `scale` is frame pixels per window unit, and 1280 x 720 is the frame the results are
    // expressed in.
    void feed(const SDL_Event& e, float scale = 1) { mapper.handle(e, world, scale, 1280, 720); }
    // Positions are in window units with y growing downwards, as SDL sends them. Only the `button`
    // member of the event union is filled, so a test that wants motion sets `motion.x` and
    // `motion.y` itself.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window from its top left, not pixels: 0.25, 0.75 on
    // the 1280 x 720 frame is 320 across and 540 down, which the engine reports as y = 720 - 540 =
    // 180.
    static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the scancode is set and the layout-dependent keysym.sym stays 0, so a mapper that went
    // by the symbol would find no key here.
    static SDL_Event key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

TEST_F(Events, EveryFingerIsAPointerAndATapCountsOnceThoughTheSystemAlsoSendsMouseEventsForIt) {
    int downs = 0, ups = 0;
    watcher->look = [&] {
        downs += hr::Input::getMouseButtonDown(0);
        ups += hr::Input::getMouseButtonUp(0);
    };
    feed(finger(SDL_FINGERDOWN, 0.25f, 0.75f));
    feed(finger(SDL_FINGERDOWN, 0.9f, 0.1f, 8));  // a second finger: a pointer, not the mouse
    world.frame(test::kStep);
    EXPECT_EQ(in.pointer(), (hr::Vec2{320, 180}));  // origin at the bottom left
    auto both = in.pointers();
    ASSERT_EQ(both.size(), 2u);  // the first finger is not listed again as the mouse
    // Pointers are numbered 1 and 2 in the order the fingers landed, not by SDL's finger ids,
    // which are 7 and 8 here.
    EXPECT_EQ(both[0].id, 1);
    EXPECT_EQ(both[1].id, 2);
    EXPECT_EQ(both[1].position, (hr::Vec2{1152, 648}));
    EXPECT_TRUE(both[1].held);
    feed(finger(SDL_FINGERUP, 0.25f, 0.75f));
    feed(finger(SDL_FINGERMOTION, 0.5f, 0.5f, 8));
    world.frame(test::kStep);
    auto after = in.pointers();
    ASSERT_EQ(after.size(), 1u);  // the lifted finger has had its frame of "up"
    EXPECT_EQ(after[0].id, 2);
    EXPECT_EQ(after[0].position, (hr::Vec2{640, 360}));
    EXPECT_EQ(in.pointer(), (hr::Vec2{320, 180}));  // the second finger does not move the mouse
    // The mouse events made up from the same touch arrive late: they must not click again.
    feed(mouse(SDL_MOUSEBUTTONDOWN, 320, 540, SDL_TOUCH_MOUSEID));
    // The made-up press and release each get a frame of their own, so a second click would show up
    // in the watcher's counts. Their 320, 540 is the first finger's spot in window units.
    world.frame(test::kStep);
    feed(mouse(SDL_MOUSEBUTTONUP, 320, 540, SDL_TOUCH_MOUSEID));
    world.frame(test::kStep);
    // The counts run over all four frames: the first finger gives one press and one release, and
    // neither the second finger nor the late mouse events add to them.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(Events, MouseMapsButtonsAndWindowCoordinatesToFramePixels) {
    // A HiDPI window: 640 x 360 window units over the 1280 x 720 frame.
    feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 60), 2.0f);
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    right.button.button = SDL_BUTTON_RIGHT;
    feed(right, 2.0f);
    bool rightDown = false;
    watcher->look = [&] { rightDown = hr::Input::getMouseButtonDown(1); };
    world.frame(test::kStep);
    // Scaled first, then flipped: x = 100 * 2 = 200 and y = 720 - 60 * 2 = 600.
    EXPECT_EQ(in.pointer(), (hr::Vec2{200, 600}));
    EXPECT_TRUE(in.mouseHeld(0));
    EXPECT_TRUE(rightDown);
}

TEST_F(Events, KeysGoByPositionRepeatsAreIgnoredAndFocusLossLetsGo) {
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    world.frame(test::kStep);
    EXPECT_TRUE(hr::Input::getKey(hr::Key::W));
    EXPECT_EQ(hr::Input::getAxisRaw("Horizontal"), -1);
    // Gathered with |= because the watcher stays in place for both following frames, and a later
    // frame without the edge must not erase one already seen.
    bool wDown = false, leftUp = false;
    watcher->look = [&] {
        wDown |= hr::Input::getKeyDown(hr::Key::W);
        leftUp |= hr::Input::getKeyUp(hr::Key::LeftArrow);
    };
    feed(key(SDL_KEYDOWN, SDL_SCANCODE_W, true));  // auto-repeat: still the same press
    world.frame(test::kStep);
    EXPECT_FALSE(wDown);

    // An override is not a held key, so losing focus must leave it alone while W and Left are let
    // go; the last check reads the same 0.5 again.
    in.setAxisOverride("Vertical", 0.5f);  // a playtest script holds an axis
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(lost);
    world.frame(test::kStep);
    EXPECT_FALSE(hr::Input::getKey(hr::Key::W));
    EXPECT_TRUE(leftUp);
    EXPECT_EQ(hr::Input::getAxisRaw("Vertical"), 0.5f);
}

TEST_F(Events, ControllerStickDrivesTheAxesWithADeadZone) {
    // Sends one axis event and runs one frame, so each check sees the state after exactly that
    // change.
    auto axis = [&](Uint8 which, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = v;
        feed(e);
        world.frame(test::kStep);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // resting drift inside the dead zone
    EXPECT_EQ(hr::Input::getAxisRaw("Horizontal"), 0);
    // The negative end of Sint16 lies one step beyond -32767, so dividing by 32767 alone would
    // give slightly less than -1; the axis has to be exactly -1.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(hr::Input::getAxisRaw("Horizontal"), -1);
    // SDL counts stick y downwards, so the sign turns over on the way to "Vertical".
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player: forwards
    EXPECT_EQ(hr::Input::getAxisRaw("Vertical"), 1);
}

TEST_F(Events, TriggersDriveAndBrakeAndTheButtonsAreTheLevelsKeysWithConfirmApartFromTheBrake) {
    auto axis = [&](Uint8 which, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = v;
        feed(e);
        world.frame(test::kStep);
    };
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(hr::Input::getAxisRaw("Vertical"), 1);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);  // both pulled: they cancel
    EXPECT_EQ(hr::Input::getAxisRaw("Vertical"), 0);
    // Only the right trigger sends an event here. The result is -1 because the left one's earlier
    // pull is still remembered.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_EQ(hr::Input::getAxisRaw("Vertical"), -1);  // the brake, as Down: slows, then backs up
    // Lets the last trigger go, so that no pull is carried into the button cases.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);

    struct Case {
        Uint8 button;
        hr::Key key;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, hr::Key::Return},
                          {SDL_CONTROLLER_BUTTON_B, hr::Key::Escape},
                          {SDL_CONTROLLER_BUTTON_START, hr::Key::Escape},
                          {SDL_CONTROLLER_BUTTON_Y, hr::Key::R},
                          {SDL_CONTROLLER_BUTTON_X, hr::Key::C},
                          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, hr::Key::H},
                          {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, hr::Key::Space}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = c.button;
        feed(e);
        // Both start at the value that fails, so a watcher that never ran could not pass for a
        // correct mapping.
        bool down = false, brake = true;
        watcher->look = [&] {
            down = hr::Input::getKeyDown(c.key);
            brake = hr::Input::getKey(hr::Key::Space);
        };
        world.frame(test::kStep);
        EXPECT_TRUE(down) << int(c.button);
        if (c.key != hr::Key::Space) {
            EXPECT_FALSE(brake) << int(c.button) << " also brakes";
        }
        // The same event is sent again as a release, still carrying its button. Without it Escape
        // would stay held after B, and START, which maps to the same key, could not show a fresh
        // press.
        e.type = SDL_CONTROLLERBUTTONUP;
        feed(e);
        // The lambda holds references to this pass's locals, so it is dropped before they go out
        // of scope.
        watcher->look = nullptr;
        world.frame(test::kStep);
    }
}

TEST_F(Events, TypedTextReachesTheFocusedField) {
    hr::InputField* field = nullptr;
    world.build([&](hr::World& w) {
        field = &hr::ui::inputField(hr::ui::canvas(w, "Canvas"), "Name", hr::ui::kCenter, {0, 0}, {600, 100}, "");
    });
    // Typed text goes to the field that has the focus, so the field is activated before the event
    // is fed.
    field->activate();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text event holds a small fixed array of UTF-8 bytes, hence the bounded copy. The ë
    // takes two bytes and has to come through whole.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë");
    feed(text);
    world.frame(test::kStep);
    EXPECT_EQ(field->text(), "Zoë");
}

}  // namespace

TEST_F(Events, MouseAndFingersFeedTheOrbitAxesALandingIsNoDragAndTwoFingersPinch) {
    float x = 0, y = 0, wheel = 0;
    // Plain assignment, not a sum: after each frame the three values are that frame's movement
    // alone.
    watcher->look = [&] {
        x = hr::Input::getAxis("Mouse X");
        y = hr::Input::getAxis("Mouse Y");
        wheel = hr::Input::getAxis("Mouse ScrollWheel");
    };
    SDL_Event move = mouse(SDL_MOUSEMOTION, 100, 100);
    move.motion.x = 100, move.motion.y = 100;
    feed(move);
    // This first motion only gives the pointer a known starting place; its own axis values are not
    // checked.
    world.frame(1.0 / 60);
    move.motion.x = 130, move.motion.y = 80;  // right and up the screen
    feed(move);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -1;
    feed(w);
    world.frame(1.0 / 60);
    // An axis step is ten pixels: 130 - 100 = 30 pixels gives 3, and 100 - 80 = 20 pixels up the
    // screen gives 2.
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_FLOAT_EQ(wheel, -1.0f);
    // A frame without events reads 0, so movement and wheel steps last for one frame and do not
    // build up.
    world.frame(1.0 / 60);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(wheel, 0.0f);

    // A finger landing across the screen is not motion; dragging it is.
    feed(finger(SDL_FINGERDOWN, 0.9f, 0.5f));
    // The finger lands at x = 1152 while the mouse was at 130. Taken as motion, that jump would
    // turn the orbit by about 102 steps.
    world.frame(1.0 / 60);
    EXPECT_EQ(x, 0.0f);
    feed(finger(SDL_FINGERMOTION, 0.9f + 10.0f / 1280, 0.5f));
    world.frame(1.0 / 60);
    EXPECT_NEAR(x, 1.0f, 1e-3f);

    // A second finger makes it a pinch: spreading is the wheel forward, and no drag.
    feed(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 8));
    // The fingers are now 1162 - 640 = 522 pixels apart. That distance is where the pinch starts
    // from, so landing alone moves no wheel.
    world.frame(1.0 / 60);
    EXPECT_EQ(wheel, 0.0f);
    // Moves the first finger from 10 to 110 pixels past its landing place, so the gap grows from
    // 522 to 622 pixels: 100 pixels of pinch.
    feed(finger(SDL_FINGERMOTION, 0.9f + 110.0f / 1280, 0.5f));
    world.frame(1.0 / 60);
    EXPECT_EQ(x, 0.0f);
    EXPECT_NEAR(wheel, 100.0f / hr::Input::kPinchPixelsPerStep, 1e-3f);
    // The other finger moves 50 pixels towards the first, so the gap shrinks from 622 to 572.
    // Either finger can drive the pinch, and the change is measured from the previous frame.
    feed(finger(SDL_FINGERMOTION, 0.5f + 50.0f / 1280, 0.5f, 8));  // closing in
    world.frame(1.0 / 60);
    EXPECT_NEAR(wheel, -50.0f / hr::Input::kPinchPixelsPerStep, 1e-3f);
    feed(finger(SDL_FINGERUP, 0.5f, 0.5f, 8));
    world.frame(1.0 / 60);
    // The remaining finger was last at 110 pixels, so going to 120 is a drag of 10 and gives 1.
    // Nothing from the pinch may leak into it.
    feed(finger(SDL_FINGERMOTION, 0.9f + 120.0f / 1280, 0.5f));
    world.frame(1.0 / 60);
    EXPECT_NEAR(x, 1.0f, 1e-3f) << "one finger drags again";
    EXPECT_EQ(wheel, 0.0f);
}
