#pragma once
// The tow result panels tell what happened: the tow mission done and the time left, or why it
// failed. Filled each time one opens, from the running tow level.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class Text;
}

class TowResultStory : public hr::Component {
public:
    hr::Ref<hr::Text> Line1, Line2;
    bool complete = true;  ///< the completion panel's story; the fail panel's when false

    void onEnable() override;
};

/// The completion panel's line for a tow level: what the mission was about.
std::string towMissionDoneText(int level);
/// The fail panel's line for a tow end reason ("water", "time", "load"); empty for others.
std::string towFailReasonText(const std::string& reason);
