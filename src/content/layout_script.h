#pragma once
// The playtest query `layout`: "ok" when nothing on the screen as it is now is drawn over anything
// else, lies under a banner or leaves the screen (platform/ui/layout_check.h), else the findings
// joined by "; ". What the game's design overlaps on purpose is listed in kLayoutAllowance.

#include <string>
#include <vector>

namespace hr {
class ScriptRunner;
class World;
}  // namespace hr

namespace content {

/// The findings of the layout check on the world's screen now (banners, the UI and the on-screen
/// driving controls), less the deliberate overlaps.
std::vector<std::string> layoutFindings(hr::World& world);

void registerLayoutScript(hr::ScriptRunner& runner);

}  // namespace content
