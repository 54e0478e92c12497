#pragma once
// InputMapper: turns window events into the engine's input state, so game code and the UI see the
// same Input whether a person, a playtest script or a test drives them.
//
// - Keys by their position on the keyboard (scancodes: WASD stays WASD on any layout).
// - Mouse buttons left/right/middle are buttons 0/1/2; the pointer is in frame pixels with the
//   origin at the bottom left; the wheel adds scroll steps.
// - Touch: every finger is a pointer of its own (Input::touchDown/Move/Up); the first one also works
//   button 0 for the UI. The mouse events the system makes up from touches are ignored, so a tap
//   counts once.
// - A game controller plays the whole game: the left stick steers ("Horizontal", with a dead zone)
//   and drives ("Vertical"), the right trigger is the gas and the left the brake (both on
//   "Vertical", as Up and Down), the d-pad the arrow keys; A is Return (confirm, never the brake),
//   B and Start are Escape (back, pause), Y is R (RESET), X is C (CAM), the left shoulder H (the
//   horn), the right shoulder Space (the hand brake).
// - Typed text goes to the UI's focused input field.

#include <cstdint>
#include <map>

#include "platform/core/input.h"

union SDL_Event;

namespace hr {
class World;
}

namespace desktop {

class InputMapper {
public:
    /// `scale` converts window coordinates to frame pixels (HiDPI); `frameW` x `frameH` is the
    /// window's frame; `origin` is where the game's frame starts in it (its bottom-left corner, in
    /// pixels: a letterboxed frame sits above a bar), and pointers are given in the game's frame.
    void handle(const SDL_Event& e, hr::World& world, float scale, int frameW, int frameH, hr::Vec2 origin = {});
    /// Lets go of every key and button (the window lost focus: nothing stays stuck down). Axes held
    /// by a script stay as they are.
    static void releaseHeld(hr::Input& input);
    /// The player's attention went elsewhere (the window lost focus, or a phone app went to the
    /// background): everything held is let go and the game is told, which pauses a level.
    void focusLost(hr::Input& input);
    /// The engine key at an SDL scancode; Key::None when the game has no use for it.
    static hr::Key keyFromScancode(int scancode);

private:
    std::map<int64_t, int> fingers_;          // SDL finger id -> the engine's touch id
    float stickY_ = 0, gas_ = 0, brake_ = 0;  // the controller's parts of "Vertical"
};

}  // namespace desktop
