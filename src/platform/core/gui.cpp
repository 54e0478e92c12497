#include "platform/core/gui.h"

namespace hr {

void Gui::begin(Vec2 pointer, bool pressed) {
    commands_.clear();
    pointer_ = pointer;
    pressed_ = pressed;
    consumed_ = false;
}

bool Gui::clicked(Rect r) {
    if (!pressed_ || consumed_ || !r.contains(pointer_)) return false;
    consumed_ = true;  // one press, one control
    return true;
}

void Gui::box(Rect r, Color fill) { commands_.push_back({GuiCommand::Kind::Box, r, {}, fill, {}, false}); }

void Gui::label(Rect r, std::string_view text, const GuiStyle& style) {
    commands_.push_back({GuiCommand::Kind::Label, r, std::string(text), style.color, style, false});
}

bool Gui::toggle(Rect r, bool value, std::string_view text, const GuiStyle& style) {
    if (clicked(r)) value = !value;
    commands_.push_back({GuiCommand::Kind::Toggle, r, std::string(text), style.color, style, value});
    return value;
}

bool Gui::button(Rect r, std::string_view text, const GuiStyle& style) {
    bool hit = clicked(r);
    commands_.push_back({GuiCommand::Kind::Button, r, std::string(text), style.color, style, hit});
    return hit;
}

const GuiCommand* Gui::findText(std::string_view s) const {
    for (const GuiCommand& c : commands_)
        if (c.kind != GuiCommand::Kind::Box && c.text.find(s) != std::string::npos) return &c;
    return nullptr;
}

}  // namespace hr
