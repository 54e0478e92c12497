#pragma once
// LastPointTally: the finish marker and the lift spot are the route's last point on the checkpoint
// counter, but the components that end the level there do not count it: this counts it once the
// point is reached (it is destroyed then), so the counter ends full.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "run/level_rules.h"
#include "tow/game_play.h"

class LastPointTally : public hr::Component {
public:
    hr::Ref<GamePlay> game;
    hr::Ref<hr::GameObject> point;
    void onLateUpdate() override {
        if (counted_ || !game || (point && !point->destroying())) return;
        counted_ = true;
        ++game->counter;
        if (game->CheckText) game->CheckText->text = level_rules::counterText(game->counter, game->count);
    }

private:
    bool counted_ = false;
};
