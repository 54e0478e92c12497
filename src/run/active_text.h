#pragma once
// ActiveText: a typewriter for mission messages. Each instance owns a text area and a list of
// messages; whoever wants one written out sets the static request fields (message, font and
// colour name) and raises `isText`, and the first running instance to see it takes it. `textClear`
// empties the text the same way.
//
// Kept as the level's players know it:
// - A message of n letters shows its first letter after 2 x `speed` seconds and is complete after
//   (n + 1) x `speed` (the first step shows nothing).
// - `myLength` is measured once at start from the editor's `stringIndex`, so the completion flags
//   compare against that message, not the requested one.
// - A request while a message is being written starts a second write-out on the same instance;
//   both step the same letter count.
// - Colour names are compared exactly: "Red", "Green", "Yellow"; any other keeps the colour.
//
// The request fields live for the whole process (they are not reset between scenes).
// They are registered as process statics, so tests start each from its start-up value.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace hr {
class Font;
class Text;
}  // namespace hr

class ActiveText : public hr::Component {
public:
    hr::Ref<hr::Text> textArea;
    std::vector<std::string> strings;
    float speed = 0.1f;  ///< seconds between two letters
    std::vector<std::shared_ptr<hr::Font>> font;
    int stringIndex = 0;     ///< the message being written (the editor's value is measured at start)
    int characterIndex = 0;  ///< letters to show at the next step
    int myLength = 0;        ///< length of the editor's message, measured at start

    // Requests, shared by every instance.
    static inline bool isText = false;     ///< write out message IndexNo
    static inline bool textClear = false;  ///< empty the text area
    static inline bool isLevel = false;    ///< set at every start; cleared once the message is out
    static inline bool CompCheck = false;  ///< same life as isLevel
    static inline int IndexNo = 0;
    static inline int FontNo = 0;
    static inline std::string color;

    void onStart() override;
    void onUpdate() override;

private:
    hr::Sequence<> WriteOut();
};
