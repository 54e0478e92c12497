/*
 * Turns static requests into text on screen. The update takes a request, rewinds the letter count
 * and starts a sequence that shows an ever longer prefix of the chosen message. That count is
 * shared: the sequence advances it, and the update reads it to drop the two level flags once it
 * passes the length measured at start.
 */
#include "level/active_text.h"

#include <algorithm>

#include "platform/core/process_statics.h"
#include "platform/ui/text.h"

HR_PROCESS_STATIC(ActiveText::isText, false);
HR_PROCESS_STATIC(ActiveText::textClear, false);
HR_PROCESS_STATIC(ActiveText::isLevel, false);
HR_PROCESS_STATIC(ActiveText::CompCheck, false);
HR_PROCESS_STATIC(ActiveText::IndexNo, 0);
HR_PROCESS_STATIC(ActiveText::FontNo, 0);
HR_PROCESS_STATIC(ActiveText::color, "");

namespace {

// Characters of a message as the text counts them: bytes, so the messages stay plain ASCII.
int lengthOf(const std::vector<std::string>& strings, int index) {
    if (index < 0 || size_t(index) >= strings.size()) return 0;
    return int(strings[size_t(index)].size());
}

}  // namespace

void ActiveText::onStart() {
    myLength = lengthOf(strings, stringIndex);
    isText = false;
    textClear = false;
    if (textArea) textArea->text.clear();
    isLevel = true;
    CompCheck = true;
}

void ActiveText::onUpdate() {
    if (isText) {
        isText = false;
        if (textArea) textArea->text.clear();
        characterIndex = 0;
        stringIndex = IndexNo;
        if (textArea) {
            if (FontNo >= 0 && size_t(FontNo) < font.size()) textArea->font = font[size_t(FontNo)];
            if (color == "Red") textArea->color = {1, 0, 0, 1};
            else if (color == "Green") textArea->color = {0, 1, 0, 1};
            else if (color == "Yellow") textArea->color = {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        }
        // An index outside the list gives an empty message: its write-out takes one step, shows
        // nothing and leaves the count at 1.
        std::string message = stringIndex >= 0 && size_t(stringIndex) < strings.size() ? strings[size_t(stringIndex)] : "";
        startSequence("WriteOut", WriteOut(std::move(message)));
    }
    // A five-letter message ends with the count at 6, so the flags fall only after its last letter
    // is shown.
    if (characterIndex > myLength && isLevel) {
        isLevel = false;
        CompCheck = false;
    }
    if (textClear) {
        textClear = false;
        if (textArea) textArea->text.clear();
    }
}

hr::Sequence<> ActiveText::WriteOut(std::string message) {
    // characterIndex is the instance's, so a second write-out started meanwhile steps it too.
    while (characterIndex <= int(message.size())) {
        co_await hr::wait(speed);
        // A negative count shows nothing, and substr cuts a count beyond the end down to the whole
        // message.
        if (textArea) textArea->text = message.substr(0, size_t(std::max(0, characterIndex)));
        ++characterIndex;
    }
}
