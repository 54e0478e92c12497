#pragma once
// Hides a panel's contents while another panel is up over it. The mode panel stays active under
// the garage (choosing a level hides only the level list), and the garage is see-through so the
// truck on the stage shows: without this the mode cards would show, and take clicks, through it.
// The panel object itself keeps the state the menu gave it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class CoveredPanel : public hr::Component {
public:
    hr::Ref<hr::GameObject> content;              ///< the child that holds everything drawn
    std::vector<hr::Ref<hr::GameObject>> covers;  ///< panels that cover this one while active

    void onLateUpdate() override;
};
