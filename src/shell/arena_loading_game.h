#pragma once
// The first loading screen: stays up for two seconds, asks for the top banner and opens the menu.

#include "platform/core/component.h"

class ArenaLoadingGame : public hr::Component {
public:
    void onStart() override;

private:
    hr::Sequence<> LoadGame();
};
