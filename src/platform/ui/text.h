#pragma once
// Text: a string drawn in a font inside the element's rectangle, aligned as asked and wrapped at its
// width. Text is not a raycast target by default, so labels never swallow a click meant for the
// button under them.

#include <memory>
#include <string>

#include "platform/core/gui.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace hr {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string s, int size = 40) : text(std::move(s)), fontSize(size) { raycastTarget = false; }

    std::string text;            ///< UTF-8; '\n' breaks lines
    std::shared_ptr<Font> font;  ///< null: Font::standard()
    int fontSize = 40;           ///< canvas units (line height of the reference screen)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;               ///< the bold face of the font
    bool wrap = true;                ///< break lines at the rect's width
    Color outlineColor{0, 0, 0, 0};  ///< alpha 0 = no outline; dark outlines keep text readable over 3D
    Vec2 shadowOffset{0, 0};         ///< canvas units, zero = no shadow

    /// The face to draw with: the font's, with "-Bold" when bold.
    std::string face() const;
};

}  // namespace hr
