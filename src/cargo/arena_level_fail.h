#pragma once
// A cargo drop detector: on the ground the cargo must not touch. Reports the first collision with a
// cargo body (tag "droping") to the running level controller, once.

#include "platform/core/component.h"

class ArenaLevelFail : public hr::Component {
public:
    bool flag = true;  ///< cleared once it has reported

    void onCollisionEnter(const hr::Collision& collision) override;
};
