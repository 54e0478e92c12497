#pragma once
// CoinsAtStart: the coin balance as the cargo level began. Nothing but the completion pays within a
// level, so the difference is what the completion really paid (less than its figure at the top of
// the count).

#include "platform/core/component.h"
#include "platform/core/settings.h"
#include "shell/keys.h"

class CoinsAtStart : public hr::Component {
public:
    long long coins = 0;
    void onStart() override { coins = hr::Settings::getInt(keys::TotalCoins); }
};
