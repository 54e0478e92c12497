#pragma once
// MobileControls: the on-screen driving controls of the active player vehicle and the mobile control
// type setting that picks them:
//   SteeringWheel  drag the wheel at the bottom left sideways to steer; gas and brake pedals right
//   Tilt           tilt the device (accelerometer x, ±0.5 g = full lock) to steer; the same pedals
//   TouchButtons   left and right buttons at the bottom left (steering in and straightening at the
//                  keyboard's pace); the same pedals
// The brake pedal is the reverse throttle (the drive model brakes while rolling forward).
//
// What they give is fed into the "Horizontal" and "Vertical" axes as a controller stick would be,
// so the keyboard and a game controller keep working beside them (the larger value wins). A value is
// written only when it changes, and released (0) when the control lets go.
//
// Every pointer counts (Input::getPointers): one thumb on the wheel, the other on GAS. The wheel
// belongs to the pointer that went down on it until that pointer lifts.
//
// Layout in screen pixels, top-left origin, sized for thumbs: at 1280x720 the smallest target is
// 130 px, and everything scales with the smaller of width/1280 and height/720 (and shrinks to fit
// above a banner that covers the bottom, down to 96 px targets at 1280x720). Mirrored (a
// right-hand-drive player's choice), the wheel sits on the right and the pedals on the left.

#include "platform/core/component.h"
#include "platform/core/gui.h"
#include "platform/core/math.h"

namespace hr {

enum class MobileControlType { SteeringWheel = 0, Tilt = 1, TouchButtons = 2 };

class MobileControls : public Component {
public:
    /// The setting for every vehicle (the menu's "Control" choice). Values outside 0..2 are ignored.
    static MobileControlType type() { return type_; }
    static void setType(int type);
    /// Whether the on-screen controls are drawn and read (on by default).
    static bool shown() { return shown_; }
    static void setShown(bool on) { shown_ = on; }
    /// Wheel on the right, pedals on the left.
    static bool mirrored() { return mirrored_; }
    static void setMirrored(bool on) { mirrored_ = on; }

    /// The steering and throttle the controls give this frame, in [-1, 1].
    float steering() const { return steering_; }
    float throttle() const { return throttle_; }

    /// Rectangles of the controls for a screen of `w` × `h` pixels.
    struct Layout {
        Rect wheel, left, right, gas, brake;
    };
    /// `bottomInset`, `topInset`: pixels at the bottom and top that something else covers (SafeArea);
    /// the controls stand above the bottom one and shrink to leave the HUD's top row below the top one.
    static Layout layout(float w, float h, bool mirrored = false, float bottomInset = 0, float topInset = 0);
    /// The controls' rectangles as they are drawn on `world`'s screen now (its size, the drive
    /// side, the banners' insets).
    static Layout layoutOn(World& world);
    /// The pixels per design pixel of a `w` × `h` screen (1 at 1280x720).
    static float uiScale(float w, float h);

    void onUpdate() override;
    void onGui(Gui& gui) override;
    void onDisable() override;

private:
    void feed(float steer, float throttle);
    static inline MobileControlType type_ = MobileControlType::SteeringWheel;
    static inline bool shown_ = true;
    static inline bool mirrored_ = false;
    float steering_ = 0, throttle_ = 0;
    float fedSteer_ = 0, fedThrottle_ = 0;
    int wheelPointer_ = -1;  // the pointer that holds the wheel, or -1
    float buttonSteer_ = 0;  // the touch buttons' steering, ramped as a key-driven axis
};

}  // namespace hr
