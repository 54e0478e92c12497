#pragma once
// Where a Text's lines land on screen, as the front end lays them out: the same faces (the system's
// DejaVu fonts, read here with stb_truetype), the same line height (1.15 of the font size), the
// same breaks at '\n' and, when wrapping, between words at the box's width, and the same alignment.
// The layout check uses it to see text that runs out of its box or into a neighbour; headless runs
// have no renderer to ask. Without the font files it estimates each glyph at 0.6 of the size.

#include <vector>

#include "platform/core/math.h"

namespace hr {
class Text;
}

namespace hr::ui {

/// One rectangle per drawn line (pixels, bottom-left origin, as RectTransform::screenRect), for
/// `text` laid out in `box` at `scale` pixels per canvas unit. Empty lines give no rectangle.
std::vector<Rect> textLineRects(const Text& text, Rect box, float scale);

/// The width in pixels of `utf8` on one line in `face` at `pixels` font size.
float textWidth(const char* face, float pixels, const char* utf8, size_t bytes);

}  // namespace hr::ui
