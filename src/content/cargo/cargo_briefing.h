#pragma once
// The cargo mode's mission briefings: a line per layout (where it runs, how many gates, the load,
// what to mind on the way), typed out on the instruction card by the kit's briefing
// (content/kit/briefing.h).

#include <string>
#include <vector>

#include "content/cargo/cargo_levels.h"
#include "content/kit/briefing.h"

namespace content {

/// The briefing of every layout, in layout order.
std::vector<std::string> cargoBriefings(const CargoLevels& levels);

}  // namespace content
