/*
 * Turns immediate-mode calls into a list of draw commands and answers clicks on the spot. begin()
 * must open each pass: it empties the list and stores the pointer and press that toggles and
 * buttons test as they are issued. Nothing is drawn here; commands stay in call order.
 */
#include "platform/core/gui.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {
GuiCommand command(GuiCommand::Kind kind, Rect r, std::string_view text, Color color, const GuiStyle& style,
                   bool value) {
    GuiCommand c;
    c.kind = kind;
    c.rect = r;
    c.text = std::string(text);
    c.color = color;
    c.style = style;
    c.value = value;
    return c;
}
}  // namespace

void Gui::begin(Vec2 pointer, bool pressed) {
    commands_.clear();
    pointer_ = pointer;
    pressed_ = pressed;
    consumed_ = false;
}

bool Gui::clicked(Rect r) {
    // The first control issued over the pointer takes the press, so where two overlap the earlier
    // call wins, though its command also comes earlier in the list.
    if (!pressed_ || consumed_ || !r.contains(pointer_)) return false;
    consumed_ = true;  // one press, one control
    return true;
}

void Gui::box(Rect r, Color fill) { commands_.push_back(command(GuiCommand::Kind::Box, r, {}, fill, {}, false)); }

void Gui::roundedBox(Rect r, Color fill, float radius) {
    GuiCommand c = command(GuiCommand::Kind::Box, r, {}, fill, {}, false);
    c.rounding = radius;
    commands_.push_back(std::move(c));
}

void Gui::circle(Vec2 centre, float radius, Color color, float ring) {
    GuiCommand c = command(GuiCommand::Kind::Circle, {centre.x - radius, centre.y - radius, radius * 2, radius * 2}, {},
                           color, {}, false);
    c.thickness = ring;
    c.points = {centre};
    commands_.push_back(std::move(c));
}

void Gui::polygon(std::vector<Vec2> points, Color fill) {
    // Fewer than three points enclose no area, and the check also guards points[0] below.
    if (points.size() < 3) return;
    Rect r{points[0].x, points[0].y, 0, 0};
    for (Vec2 p : points) {
        // Grows the bounding box point by point. The right and bottom edges are taken before x and
        // y move, since they derive from the old origin. From (2,3), adding (5,1) gives x1 = 5, y1
        // = 3, then origin (2,1), width 3, height 2.
        float x1 = std::max(r.x + r.width, p.x), y1 = std::max(r.y + r.height, p.y);
        r.x = std::min(r.x, p.x), r.y = std::min(r.y, p.y);
        r.width = x1 - r.x, r.height = y1 - r.y;
    }
    GuiCommand c = command(GuiCommand::Kind::Polygon, r, {}, fill, {}, false);
    c.points = std::move(points);
    commands_.push_back(std::move(c));
}

void Gui::line(Vec2 a, Vec2 b, Color color, float width) {
    GuiCommand c = command(GuiCommand::Kind::Line,
                           {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, {},
                           color, {}, false);
    c.thickness = width;
    c.points = {a, b};
    commands_.push_back(std::move(c));
}

void Gui::label(Rect r, std::string_view text, const GuiStyle& style) {
    commands_.push_back(command(GuiCommand::Kind::Label, r, text, style.color, style, false));
}

bool Gui::toggle(Rect r, bool value, std::string_view text, const GuiStyle& style) {
    // The click is applied before recording, so the command already shows the new state.
    if (clicked(r)) value = !value;
    commands_.push_back(command(GuiCommand::Kind::Toggle, r, text, style.color, style, value));
    return value;
}

bool Gui::button(Rect r, std::string_view text, const GuiStyle& style) {
    bool hit = clicked(r);
    commands_.push_back(command(GuiCommand::Kind::Button, r, text, style.color, style, hit));
    return hit;
}

const GuiCommand* Gui::findText(std::string_view s) const {
    // The pointer refers into commands_, so the next recorded command or begin() can invalidate
    // it.
    for (const GuiCommand& c : commands_)
        if (!c.text.empty() && c.text.find(s) != std::string::npos) return &c;
    return nullptr;
}

}  // namespace hr
