#pragma once
// Input state: keys, mouse, scroll, named axes and the accelerometer. Front ends and playtest
// scripts feed it between frames; game code reads it through the static queries, which read the
// running world's state. "Down" and "up" flags hold for exactly the frame after the change.
//
// Named axes (values in [-1, 1]):
//   "Horizontal"  left/a -1, right/d +1, or a controller's left stick x
//   "Vertical"    down/s -1, up/w +1, or the left stick y
//   "Mouse X", "Mouse Y"  pointer motion this frame (pixels * 0.1), "Mouse ScrollWheel" wheel steps
//   On a touch screen one finger's drag is that motion; while two fingers no on-screen control
//   holds are down they pinch instead: spreading them by kPinchPixelsPerStep is one wheel step
//   forward (nearer), and the pointer motion reads 0. The pinch is read when asked, so it leaves
//   out the fingers the controls claimed before (read it in a late update).
// Pointers: every finger on a touch screen is a pointer of its own (ids 1, 2, ... in the order they
// land, a lifted finger's id is reused), and the mouse is one more (id 0, listed while its left
// button is held). The first finger down also works the mouse button 0 and position, so the UI takes
// taps as clicks; it is then not listed a second time as the mouse.
//
// Keyboard axes ramp towards their target at 3 units/s and fall back to 0 at 8 units/s; pressing the
// opposite direction snaps through 0 first. A script's `axis NAME V` overrides an axis until
// released.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hr {

enum class Key : int {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Home,
    End,
    Count
};

/// "a", "space", "left", "escape", "return", "f11", "lshift", "1" ...; Key::None when unknown.
Key keyFromName(std::string_view name);

/// One pointer this frame: positions in screen pixels, origin at the bottom left.
struct Pointer {
    int id = 0;
    Vec2 position;
    bool held = false;  ///< down now
    bool down = false;  ///< went down since the last frame
    bool up = false;    ///< went up since the last frame (listed for that one frame)
};

class Input {
public:
    static constexpr int kMousePointer = 0;
    /// Units per second at which a key-driven axis rises towards a held key and returns to 0.
    static constexpr float kKeyAxisRise = 3.0f;
    static constexpr float kKeyAxisReturn = 8.0f;
    /// One step of a key-driven axis from `value` towards `target` (-1, 0 or 1) over `dt` seconds.
    static float rampKeyAxis(float value, float target, float dt);

    // --- queries for game code (the running world's input) -----------------------------------
    static bool getKey(Key k);
    static bool getKeyDown(Key k);
    static bool getKeyUp(Key k);
    /// Smoothed axis value; 0 for an unknown axis.
    static float getAxis(std::string_view name);
    /// Unsmoothed: -1, 0 or 1 for keys, the raw value for sticks and overrides.
    static float getAxisRaw(std::string_view name);
    /// 0 left, 1 right, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    /// Pointer position in screen pixels, origin at the bottom left.
    static Vec2 mousePosition();
    /// Gravity-including acceleration in g, device axes (x right, y up, z out of the screen).
    static Vec3 acceleration();
    /// Every pointer held this frame or lifted since the last one, touches in id order, then the mouse.
    static std::vector<Pointer> getPointers();
    /// An on-screen control (a pedal, the steering wheel) holds pointer `id` this frame: its drag is
    /// the control's, so "Mouse X" and "Mouse Y" read 0 while it is the pointer they follow (a thumb
    /// on the wheel does not also turn an orbiting camera). Claims last until the next frame.
    static void claimPointer(int id);
    /// Whether an on-screen control has claimed pointer `id` so far this frame (the controls claim
    /// in their per-frame update: ask in a late update to see every claim).
    static bool pointerClaimed(int id);
    /// The pointer that works mouse button 0 and the mouse position: the first finger down while
    /// one is held, else the mouse (kMousePointer).
    static int mousePointerId();
    /// The game lost the player's attention since the last frame: the window lost focus or was
    /// minimised, or the phone sent the app to the background.
    static bool getFocusLost();

    // --- feeding (front end, scripts) ---------------------------------------------------------
    void pressKey(Key k);
    void releaseKey(Key k);
    /// Releases every key and button (focus lost, script end).
    void releaseAll();
    void setPointer(Vec2 pixels);
    /// Puts the pointer at `pixels` without counting the jump as motion ("Mouse X"/"Mouse Y" read 0
    /// for it): a finger touching down somewhere new is not a drag.
    void warpPointer(Vec2 pixels);
    /// Pixels two fingers spread apart for one wheel step.
    static constexpr float kPinchPixelsPerStep = 200;
    void pressMouse(int button);
    void releaseMouse(int button);
    void addScroll(Vec2 steps);
    /// A controller stick or trigger value for an axis (0 releases it).
    void setStickAxis(std::string_view name, float value);
    /// Holds an axis at a value (script `axis NAME V`); nullopt releases it.
    void setAxisOverride(std::string_view name, std::optional<float> value);
    void setAcceleration(Vec3 g) { acceleration_ = g; }
    /// A finger lands, moves, lifts (`id` >= 1). The first finger down also drives mouse button 0.
    void touchDown(int id, Vec2 pixels);
    void touchMove(int id, Vec2 pixels);
    void touchUp(int id);
    /// The lowest touch id not held now.
    int freeTouchId() const;
    void loseFocus() { focusLostPending_ = true; }
    std::vector<Pointer> pointers() const;

    // --- frame (World) ----------------------------------------------------------------------------
    /// Step 1 of the frame: turns this frame's changes into down/up flags and updates the axes.
    void beginFrame(float unscaledDeltaTime);
    /// Clears this frame's events.
    void endFrame();

    bool keyHeld(Key k) const { return held_[size_t(k)]; }
    bool mouseHeld(int b) const { return b >= 0 && b < 3 && mouseHeld_[size_t(b)]; }
    bool mouseDownThisFrame(int b) const { return b >= 0 && b < 3 && mouseDown_[size_t(b)]; }
    bool mouseUpThisFrame(int b) const { return b >= 0 && b < 3 && mouseUp_[size_t(b)]; }
    Vec2 pointer() const { return pointer_; }
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;

private:
    static constexpr size_t kKeys = size_t(Key::Count);
    struct KeyAxis {
        float value = 0;
    };
    float keyAxisTarget(std::string_view name) const;

    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressedSinceFrame_{};  // went down since the last beginFrame
    std::array<bool, kKeys> releasedSinceFrame_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::array<bool, 3> mouseHeld_{}, mousePressed_{}, mouseReleased_{}, mouseDown_{}, mouseUp_{};
    Vec2 pointer_, lastPointer_, pointerDelta_;
    Vec2 scrollPending_, scroll_;
    Vec3 acceleration_{0, -1, 0};
    float horizontal_ = 0, vertical_ = 0;  // smoothed keyboard axes
    std::map<std::string, float, std::less<>> sticks_;
    std::map<std::string, float, std::less<>> overrides_;
    bool claimed(int id) const;
    /// Wheel steps of a pinch this frame; nullopt while fewer than two unclaimed fingers are down.
    std::optional<float> pinch() const;
    struct Touch {
        Vec2 position;
        Vec2 thisFrame, lastFrame;  // the position at this frame's start and at the last one's
        bool inFrame = false;       // held at this frame's start
        bool tracked = false;       // held at the last frame's start too
        bool held = false, pressed = false, released = false;  // since the last beginFrame
        bool down = false, up = false;                         // this frame
    };
    std::map<int, Touch> touches_;
    bool focusLostPending_ = false, focusLost_ = false;
    int primaryTouch_ = -1;        // the finger that works the mouse button, or -1
    std::vector<int> claimed_;     // pointers an on-screen control holds this frame
    bool mouseFromTouch_ = false;  // mouse button 0 is held (or was last worked) by that finger
};

}  // namespace hr
