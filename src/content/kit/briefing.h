#pragma once
// The mission briefing on a level's instruction card, for both modes: a text area of its own below
// the controller's instruction text, typed out by an ActiveText. START works while it types.

#include <string>
#include <vector>

namespace hr {
class GameObject;
}

namespace content {

/// Builds the briefing's text area and its typewriter (with `briefings`) on the instruction card
/// `card`, and the component that asks for briefing `index` while `panel` is up.
void buildBriefing(hr::GameObject& card, hr::GameObject& panel, std::vector<std::string> briefings, int index);

}  // namespace content
