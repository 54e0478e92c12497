/*
 * Edits one line of UTF-8 text, with the caret and the limit counted in code points rather than
 * bytes. Typing and both deletions build a new string and pass it to setText, which cuts, stores,
 * shows and reports it; they then put the caret back where the edit happened. Focus changes are
 * passed on to the world's EventSystem.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"

namespace hr {

int utf8Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // count every byte that starts a code point
    return n;
}

// A negative n never equals the count and so returns the whole string; callers clamp it first. For
// "aé" and n = 1 the scan stops at the first byte of é and returns "a".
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

// Moves the caret to the end even when the text is unchanged; onValueChanged then stays silent.
void InputField::setText(const std::string& s) {
    std::string cut = characterLimit > 0 ? utf8Prefix(s, characterLimit) : s;
    caret_ = utf8Length(cut);
    if (cut == text_) return refresh();
    text_ = std::move(cut);
    refresh();
    onValueChanged.invoke(text_);
}

namespace {
// The text with `s` in place of the characters [from, to).
std::string spliced(const std::string& text, int from, int to, const std::string& s) {
    const std::string head = utf8Prefix(text, from);
    return head + s + text.substr(utf8Prefix(text, to).size());
}
}  // namespace

void InputField::typeText(const std::string& utf8) {
    if (!focused_) return;
    // Control characters never enter a one-line field.
    std::string clean;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    // Cutting to the room left before inserting keeps setText from trimming the tail: limit 5,
    // "abcd", caret 1 and typed "xyz" give "axbcd" with the caret at 2.
    if (characterLimit > 0) clean = utf8Prefix(clean, std::max(0, characterLimit - utf8Length(text_)));
    if (clean.empty()) return;
    const int at = caret_ + utf8Length(clean);
    setText(spliced(text_, caret_, caret_, clean));
    caret_ = at;
}

void InputField::backspace() {
    if (!focused_ || caret_ == 0) return;
    const int at = caret_ - 1;
    setText(spliced(text_, at, caret_, ""));
    caret_ = at;
}

void InputField::deleteForward() {
    if (!focused_ || caret_ >= utf8Length(text_)) return;
    const int at = caret_;
    setText(spliced(text_, at, at + 1, ""));
    caret_ = at;
}

void InputField::caretToEnd() { caret_ = utf8Length(text_); }

void InputField::moveCaret(int characters) { caret_ = std::clamp(caret_ + characters, 0, utf8Length(text_)); }

void InputField::activate() {
    if (focused_ || !isActiveAndEnabled()) return;
    EventSystem::of(world()).focus(this);
    focused_ = true;
    caretToEnd();
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared first, so a nested endEdit returns at once and an onEndEdit handler can activate the
    // field again.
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
