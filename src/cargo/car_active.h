#pragma once
// Activates the truck chosen in the garage ("Vehicle") when the level scene wakes.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class CarActive : public hr::Component {
public:
    /// The trucks of the level scene by garage slot (all inactive in the scene).
    std::vector<hr::Ref<hr::GameObject>> Car;

    void onAwake() override;
};
