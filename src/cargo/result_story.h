#pragma once
// The cargo result panels tell what happened: the mission done with its coins and the time left,
// or why the level failed. Filled each time the panel opens, from the running level.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class Text;
}
class CoinsAtStart;

class ResultStory : public hr::Component {
public:
    hr::Ref<hr::Text> Line1, Line2, Line3;
    hr::Ref<CoinsAtStart> before;  ///< the coins when the level began (the pay is what was added since)
    bool complete = true;          ///< the completion panel's story; the fail panel's when false

    void onEnable() override;
};

/// The fail panel's line for an end reason ("water", "time", "cargo"); empty for others.
std::string failReasonText(const std::string& reason);
/// The completion panel's first line: what the level was about.
std::string missionDoneText(bool pickup);
