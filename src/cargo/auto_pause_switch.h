#pragma once
// AutoPauseSwitch: the cargo settings panel's switch for pausing on focus loss
// ("hr.PauseOnFocusLoss"); its label shows the setting.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/settings.h"
#include "platform/ui/text.h"
#include "shell/keys.h"

class AutoPauseSwitch : public hr::Component {
public:
    hr::Ref<hr::Text> Label;
    void onEnable() override { show(); }
    void flip() {
        hr::Settings::setInt(keys::PauseOnFocusLoss, on() ? 0 : 1);
        show();
    }

private:
    static bool on() { return hr::Settings::getInt(keys::PauseOnFocusLoss, 1) != 0; }
    void show() {
        if (Label) Label->text = on() ? "AUTO PAUSE: ON" : "AUTO PAUSE: OFF";
    }
};
