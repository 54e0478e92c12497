#pragma once
// The mission briefing on a level's instruction panel: for the cargo mode a line per layout (where it runs,
// how many gates, the load, what to mind on the way) typed out by an ActiveText in a text area of
// its own, below the controller's instruction text. START works while it types.

#include <string>
#include <vector>

#include "content/kit/cargo_layouts.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class GameObject;
}

namespace content {

/// The briefing of every layout, in layout order.
std::vector<std::string> cargoBriefings(const CargoLevels& levels);

/// Asks the typewriter for the running level's briefing the first time the panel shows.
class MissionBriefing : public hr::Component {
public:
    hr::Ref<hr::GameObject> panel;  ///< the instruction panel
    int message = 0;                ///< the briefing to type (the running layout)

    void onUpdate() override;

private:
    bool asked_ = false;
};

/// Builds the briefing's text area and its typewriter (with `briefings`) on the instruction card
/// `card`, and the component that asks for briefing `index` while `panel` is up. Both modes' level
/// screens use it.
void buildBriefing(hr::GameObject& card, hr::GameObject& panel, std::vector<std::string> briefings, int index);

}  // namespace content
