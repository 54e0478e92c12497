#include "run/active_text.h"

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

const std::string& messageAt(const std::vector<std::string>& strings, int index) {
    static const std::string kNone;
    return index >= 0 && size_t(index) < strings.size() ? strings[size_t(index)] : kNone;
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
            if (color == "Red")
                textArea->color = {1, 0, 0, 1};
            else if (color == "Green")
                textArea->color = {0, 1, 0, 1};
            else if (color == "Yellow")
                textArea->color = {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        }
        startSequence("WriteOut", WriteOut());
    }
    if (characterIndex > myLength && isLevel) {
        isLevel = false;
        CompCheck = false;
    }
    if (textClear) {
        textClear = false;
        if (textArea) textArea->text.clear();
    }
}

hr::Sequence<> ActiveText::WriteOut() {
    // The message and the count are the instance's, read at every step: a second request started
    // meanwhile makes every running write-out type its message on the one count.
    while (characterIndex <= lengthOf(strings, stringIndex)) {
        co_await hr::wait(speed);
        const std::string& message = messageAt(strings, stringIndex);
        if (textArea) textArea->text = message.substr(0, std::min(message.size(), size_t(std::max(0, characterIndex))));
        ++characterIndex;
    }
}
