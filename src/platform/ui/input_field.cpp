#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"

namespace hr {

int utf8Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // count every byte that starts a code point
    return n;
}

std::string utf8Prefix(const std::string& s, int n) {
    int seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == n) return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

void InputField::setText(const std::string& s) {
    std::string cut = characterLimit > 0 ? utf8Prefix(s, characterLimit) : s;
    if (cut == text_) return refresh();
    text_ = std::move(cut);
    refresh();
    onValueChanged.invoke(text_);
}

void InputField::typeText(const std::string& utf8) {
    if (!focused_) return;
    // Control characters never enter a one-line field.
    std::string clean;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    if (!clean.empty()) setText(text_ + clean);
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    setText(utf8Prefix(text_, utf8Length(text_) - 1));
}

void InputField::activate() {
    if (focused_ || !isActiveAndEnabled()) return;
    EventSystem::of(world()).focus(this);
    focused_ = true;
}

void InputField::endEdit() {
    if (!focused_) return;
    focused_ = false;
    EventSystem::of(world()).unfocus(this);
    onEndEdit.invoke(text_);
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::onEnable() {
    Selectable::onEnable();
    refresh();
}

void InputField::onDisable() {
    Selectable::onDisable();
    if (focused_) {
        focused_ = false;
        EventSystem::of(world()).unfocus(this);
    }
}

}  // namespace hr
