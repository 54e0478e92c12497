#pragma once
// Loading: the tow mode's start screen. Shows the top corner banners and the large one for two
// seconds, then opens the tow menu (scene "main").

#include "platform/core/component.h"

class Loading : public hr::Component {
public:
    /// Time back to normal, then `Loadding1`.
    void onStart() override;

private:
    hr::Sequence<> Loadding1();
};
