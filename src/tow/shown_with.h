#pragma once
// ShownWith: keeps each target shown exactly while its source is (the tow menu's vehicle panel
// captions follow the display on the platform).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class ShownWith : public hr::Component {
public:
    struct Pair {
        hr::Ref<hr::GameObject> source, target;
    };
    std::vector<Pair> pairs;
    void onLateUpdate() override {
        for (auto& p : pairs)
            if (p.source && p.target && p.target->activeSelf() != p.source->activeSelf())
                p.target->setActive(p.source->activeSelf());
    }
};
