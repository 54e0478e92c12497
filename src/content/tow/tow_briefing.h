#pragma once
// The tow levels' mission briefings, typed out on the tow instruction panel (see cargo_briefing).

#include <string>
#include <vector>

#include "content/tow/tow_levels.h"

namespace content {

/// The briefing of every tow level, in level order.
std::vector<std::string> towBriefings(const TowLevels& levels);

}  // namespace content
