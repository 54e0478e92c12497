#pragma once
// UnloadBarVisibility: the unloading bar only means something where there is a load to unload
// (delivery levels), and only once the unloading zone is there to stand in: after the last gate,
// or once it has begun.

#include "cargo/arena_game_play.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/settings.h"
#include "platform/ui/slider.h"
#include "shell/keys.h"

class UnloadBarVisibility : public hr::Component {
public:
    hr::Ref<hr::Slider> Bar;

    void onStart() override { delivery_ = ArenaGamePlay::layoutForLevel(hr::Settings::getInt(keys::Level)) % 2 == 1; }
    void onUpdate() override {
        if (!Bar) return;
        const ArenaGamePlay* g = ArenaGamePlay::ins.get();
        const bool zone = g && (g->i >= g->TotalCheckPoints || Bar->value() > 0);
        if (Bar->gameObject().activeSelf() != (delivery_ && zone)) Bar->gameObject().setActive(delivery_ && zone);
    }

private:
    bool delivery_ = false;
};
