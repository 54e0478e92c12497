#pragma once
// The settings panel's render scale row: a small card of its own below the panel's card (the fixed
// rows keep their places) holding a RenderScaleControl's slider, value and AUTO choice.

namespace hr {
class GameObject;
}
class RenderScaleControl;

namespace content::menu {

/// Puts the control as a row "RenderScale" into `panelCard` (the settings panel's card), its top `y`
/// canvas units from the card's top (negative: down).
RenderScaleControl& buildRenderScaleCard(hr::GameObject& panelCard, float y);

}  // namespace content::menu
