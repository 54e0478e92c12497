#pragma once
// The immediate-mode pass: components draw debug and developer panels from onGui(Gui&) once a
// presented frame. Gui records every command of the frame; the desktop front end draws the list
// after the scene and the UI, and headless the list is simply there for tests to read.
//
// Coordinates are screen pixels with the origin at the TOP left and y growing downwards (panel
// layout reads naturally this way). A toggle or button reacts to a pointer press inside its rect
// in this frame.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hr {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GuiStyle {
    int fontSize = 16;  ///< pixels
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
};

struct GuiCommand {
    enum class Kind { Box, Label, Toggle, Button, Circle, Polygon, Line };
    Kind kind;
    Rect rect;
    std::string text;
    Color color;  ///< fill for Box, text colour otherwise
    GuiStyle style;
    bool value = false;        ///< Toggle state after this frame's click
    float rounding = 0;        ///< Box: corner radius (pixels)
    float thickness = 0;       ///< Circle: ring width, 0 filled; Line: width (pixels)
    std::vector<Vec2> points;  ///< Polygon: convex outline; Line: its two ends; Circle: the centre
};

class Gui {
public:
    /// Starts a pass; `pointer` in top-left pixel coordinates, `pressed` when the pointer went down
    /// this frame.
    void begin(Vec2 pointer, bool pressed);
    void box(Rect r, Color fill);
    /// A box with rounded corners of `radius` pixels.
    void roundedBox(Rect r, Color fill, float radius);
    /// A filled disc (`ring` 0) or a ring `ring` pixels wide, around `centre`.
    void circle(Vec2 centre, float radius, Color color, float ring = 0);
    /// A filled convex polygon.
    void polygon(std::vector<Vec2> points, Color fill);
    void line(Vec2 a, Vec2 b, Color color, float width);
    void label(Rect r, std::string_view text, const GuiStyle& style = {});
    /// Draws a toggle and returns its state after this frame's click.
    bool toggle(Rect r, bool value, std::string_view text, const GuiStyle& style = {});
    /// Draws a button; true in the frame it is clicked.
    bool button(Rect r, std::string_view text, const GuiStyle& style = {});

    const std::vector<GuiCommand>& commands() const { return commands_; }
    /// The first label (or toggle, button) whose text contains `s`, for tests.
    const GuiCommand* findText(std::string_view s) const;

private:
    bool clicked(Rect r);
    std::vector<GuiCommand> commands_;
    Vec2 pointer_;
    bool pressed_ = false;
    bool consumed_ = false;
};

}  // namespace hr
