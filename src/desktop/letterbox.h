#pragma once
// The game is made for a phone held sideways; a desktop window may be any shape, even taller than
// it is wide. The game's frame is never narrower than 4:3 (the narrowest screen its layouts are
// made for): a narrower window shows a frame as wide as the window and 4:3 tall, centred, with
// black bars above and below. The world's screen size is this frame's, so the scene, the UI and
// the pointers all work inside it; a window of 4:3 or wider is the frame itself.

#include "platform/core/math.h"

namespace desktop {

struct Letterbox {
    int x = 0, y = 0;           ///< the frame's bottom-left corner in the window's frame (pixels)
    int width = 0, height = 0;  ///< the frame's size (pixels)

    /// A point of the window's frame (pixels, origin bottom left) in the game's frame.
    hr::Vec2 toFrame(hr::Vec2 window) const { return {window.x - float(x), window.y - float(y)}; }
    bool whole(int windowW, int windowH) const { return x == 0 && y == 0 && width == windowW && height == windowH; }
};

/// The game's frame in a window frame of `w` x `h` pixels.
Letterbox letterbox(int w, int h);

}  // namespace desktop
