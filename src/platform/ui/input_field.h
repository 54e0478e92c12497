#pragma once
// InputField: a line of text the player types. Pressing it focuses it; while focused, typed text
// goes in at the caret (up to characterLimit characters, 0 = no limit); Backspace deletes the
// character before the caret and Delete the one after it; Left/Right move the caret one character,
// Home/End to either end; Return or a press elsewhere ends the edit, which calls onEndEdit with
// the text. Focusing puts the caret at the end.
// Disabling or deactivating the field drops the focus without calling onEndEdit (no game code runs
// while a scene is torn down). Its text element shows the text; the placeholder shows while the
// text is empty.

#include <string>

#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace hr {

/// Number of UTF-8 code points in `s`.
int utf8Length(const std::string& s);

class InputField : public Selectable {
public:
    int characterLimit = 0;  ///< characters (UTF-8 code points); 0 = unlimited
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to characterLimit), shows it and reports a change.
    void setText(const std::string& s);
    bool isFocused() const { return focused_; }

    /// Inserts typed text at the caret while focused (cut to the limit).
    void typeText(const std::string& utf8);
    /// Deletes the character before the caret while focused.
    void backspace();
    /// Deletes the character after the caret while focused.
    void deleteForward();
    /// Moves the caret by `characters` (clamped to the text), or to the start / the end.
    void moveCaret(int characters);
    void caretToStart() { caret_ = 0; }
    void caretToEnd();
    /// The caret, in characters from the start.
    int caret() const { return caret_; }
    /// Focuses the field (the EventSystem ends the edit of any other).
    void activate();
    /// Ends the edit: unfocuses and calls onEndEdit with the text. Nothing when not focused.
    void endEdit();

    void onPointerDown(Vec2) override { activate(); }
    void onEnable() override;
    void onDisable() override;

private:
    void refresh();
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

/// The first `n` code points of `s`.
std::string utf8Prefix(const std::string& s, int n);

}  // namespace hr
