/*
 * Feeds SDL events into the world's hr::Input one at a time: handle() switches on the event type,
 * converts the values to engine keys, axes or frame pixels, and calls the matching Input method.
 * Keyboard keys and controller buttons meet in the same pressKey and releaseKey calls, through two
 * lookups that answer Key::None for what is to be ignored. Between events the mapper itself
 * remembers only which touch id a finger was given and the three parts of the "Vertical" axis;
 * what is held down lives in Input. Losing focus goes through focusLost(), which lets go of that
 * held state and forgets the fingers.
 */
#include "desktop/input_mapper.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace desktop {
namespace {

constexpr float kStickDeadZone = 0.15f;

// Maps a raw axis value to -1..1. Half deflection, 16384, is about 0.5 and comes out as (0.5 -
// 0.15) / 0.85, about 0.41; 4000 is about 0.12, inside the dead zone, and gives 0.
float stick(int16_t raw) {
    float v = float(raw) / 32767.0f;
    if (std::fabs(v) < kStickDeadZone) return 0;
    // Rescale so the stick starts from 0 just outside the dead zone.
    float s = (std::fabs(v) - kStickDeadZone) / (1 - kStickDeadZone);
    // The raw range reaches -32768, which divided by 32767 lies just past -1, so the size is
    // capped at 1 before the sign is put back.
    return std::copysign(std::min(s, 1.0f), v);
}

/// A trigger's pull, 0..1, with the stick's dead zone (SDL reports 0..32767).
float trigger(int16_t raw) { return std::max(0.0f, stick(raw)); }

// The controller plays the whole game: the keys its buttons stand for.
hr::Key controllerKey(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return hr::Key::Return;  // confirm (a menu's focused button); never the brake
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return hr::Key::Escape;  // back, or pause in a level
        case SDL_CONTROLLER_BUTTON_Y:
            return hr::Key::R;  // RESET
        case SDL_CONTROLLER_BUTTON_X:
            return hr::Key::C;  // CAM
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return hr::Key::H;  // the horn
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return hr::Key::Space;  // the hand brake, as Space on the keyboard
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return hr::Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return hr::Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return hr::Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return hr::Key::DownArrow;
        default:
            return hr::Key::None;
    }
}

}  // namespace

// The three range checks add an offset to the first key of a run, so hr::Key must keep A to Z,
// Alpha1 to Alpha9 and F1 to F12 consecutive and in SDL's order: SDL_SCANCODE_C is 2 past A and
// becomes Key::A + 2. SDL places 0 after 9, so that digit has its own case.
hr::Key InputMapper::keyFromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return hr::Key(int(hr::Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return hr::Key(int(hr::Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return hr::Key(int(hr::Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return hr::Key::Alpha0;
        case SDL_SCANCODE_SPACE:
            return hr::Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return hr::Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return hr::Key::Escape;  // a phone's back button
        case SDL_SCANCODE_TAB:
            return hr::Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return hr::Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return hr::Key::Delete;
        case SDL_SCANCODE_HOME:
            return hr::Key::Home;
        case SDL_SCANCODE_END:
            return hr::Key::End;
        case SDL_SCANCODE_LEFT:
            return hr::Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return hr::Key::RightArrow;
        case SDL_SCANCODE_UP:
            return hr::Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return hr::Key::DownArrow;
        case SDL_SCANCODE_LSHIFT:
            return hr::Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return hr::Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return hr::Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return hr::Key::RightControl;
        case SDL_SCANCODE_LALT:
            return hr::Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return hr::Key::RightAlt;
        default:
            return hr::Key::None;
    }
}

void InputMapper::releaseHeld(hr::Input& in) {
    // The mouse pointer is not a touch and gets no touchUp; its buttons are let go in the last
    // loop.
    for (const hr::Pointer& p : in.pointers())
        if (p.id != hr::Input::kMousePointer) in.touchUp(p.id);
    // Goes through the key values whether or not they are down, so releaseKey has to accept a key
    // that is not held.
    for (int k = 1; k < int(hr::Key::Count); ++k) in.releaseKey(hr::Key(k));
    for (int b = 0; b < 3; ++b) in.releaseMouse(b);
}

void InputMapper::handle(const SDL_Event& e, hr::World& world, float scale, int frameW, int frameH, hr::Vec2 origin) {
    hr::Input& in = world.input();
    // Window y runs down and frame y runs up, hence the flip. With scale 2, a frame 1080 high and
    // origin.y 60, a window y of 100 becomes 1080 - 200 - 60 = 820.
    auto pointerAt = [&](float wx, float wy) {
        in.setPointer({wx * scale - origin.x, float(frameH) - wy * scale - origin.y});
    };
    // SDL gives finger positions as fractions of the window, so they are multiplied by the frame
    // size and need no `scale`: fy 0.25 in a frame 1080 high is y 810 before the origin is taken
    // off.
    auto fingerAt = [&](float fx, float fy) {
        return hr::Vec2{fx * float(frameW) - origin.x, float(frameH) * (1 - fy) - origin.y};
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is dropped, so a key held down counts as one press.
            if (e.key.repeat) break;
            hr::Key k = keyFromScancode(e.key.keysym.scancode);
            if (k == hr::Key::None) break;
            if (e.type == SDL_KEYDOWN)
                in.pressKey(k);
            else
                in.releaseKey(k);
            break;
        }
        case SDL_TEXTINPUT:
            hr::EventSystem::of(world).typeText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointerAt(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            // Side buttons and the like have no engine number and are ignored.
            if (b < 0) break;
            // The pointer is moved first, so that the press or release happens where this event
            // says, even without a motion event before it.
            pointerAt(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                in.pressMouse(b);
            else
                in.releaseMouse(b);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            in.addScroll({float(e.wheel.x), float(e.wheel.y)});
            break;
        case SDL_FINGERDOWN: {
            const int64_t f = int64_t(e.tfinger.fingerId);
            // A finger already in the map keeps its touch id; a second down event for it would
            // otherwise start another touch and lose the first id.
            if (fingers_.count(f)) break;
            const int id = in.freeTouchId();
            fingers_[f] = id;
            in.touchDown(id, fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION:
            // A finger that is not in the map, such as one still on the glass after focusLost()
            // cleared it, is ignored until it comes down again.
            if (auto it = fingers_.find(int64_t(e.tfinger.fingerId)); it != fingers_.end())
                in.touchMove(it->second, fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(int64_t(e.tfinger.fingerId)); it != fingers_.end()) {
                // The last position goes in before the release, so the touch ends where the finger
                // left the glass.
                in.touchMove(it->second, fingerAt(e.tfinger.x, e.tfinger.y));
                in.touchUp(it->second);
                fingers_.erase(it);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends axis and button events only for opened controllers. Here `which` is a
            // device index, while in the removal event it is an instance id, by which the open
            // controller is found again.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(c);
            // Zeroes the axes and their stored parts, so that the last stick or trigger position
            // does not go on driving.
            in.setStickAxis("Horizontal", 0);
            in.setStickAxis("Vertical", 0);
            stickY_ = gas_ = brake_ = 0;
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) in.setStickAxis("Horizontal", stick(e.caxis.value));
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -stick(e.caxis.value);  // SDL's y points down
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) gas_ = trigger(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) brake_ = trigger(e.caxis.value);
            // An axis event carries one axis only, so the sum is made from the stored parts
            // whenever one of the three changes. Stick 0.5 with full gas is 1.5, clamped to 1;
            // adding full brake brings it to 0.5.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ||
                e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                // Gas and brake work as Up and Down do: the brake slows the truck, then backs it up.
                in.setStickAxis("Vertical", std::clamp(stickY_ + gas_ - brake_, -1.0f, 1.0f));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            hr::Key k = controllerKey(e.cbutton.button);
            if (k == hr::Key::None) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                in.pressKey(k);
            else
                in.releaseKey(k);
            break;
        }
        case SDL_SENSORUPDATE: {
            // A phone's accelerometer reports the push that holds it up (m/s², +y when upright); the
            // engine wants the pull of gravity in g along the screen's axes, so it is negated and
            // turned by how the display is rotated from the device's natural portrait.
            SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
            if (s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL) {
                const float g = SDL_STANDARD_GRAVITY;
                float dx = -e.sensor.data[0] / g, dy = -e.sensor.data[1] / g, dz = -e.sensor.data[2] / g;
                // Held in landscape with the device's +x side up, the sensor reads about +1 g on
                // x, so dx is -1 and the result is (0, -1, 0): down the screen. The flipped case
                // has dx +1 and negates it to the same end. Portrait and an unknown orientation
                // take the default, unturned.
                switch (SDL_GetDisplayOrientation(0)) {
                    case SDL_ORIENTATION_LANDSCAPE:
                        in.setAcceleration({-dy, dx, dz});
                        break;
                    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
                        in.setAcceleration({dy, -dx, dz});
                        break;
                    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
                        in.setAcceleration({-dx, -dy, dz});
                        break;
                    default:
                        in.setAcceleration({dx, dy, dz});
                        break;
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                focusLost(in);
            break;
        default:
            break;
    }
}

// The game is told last, when input is already let go. Clearing the map makes later motion and up
// events of the old fingers harmless, since their touches have ended.
void InputMapper::focusLost(hr::Input& in) {
    releaseHeld(in);
    fingers_.clear();
    in.loseFocus();
}

}  // namespace desktop
