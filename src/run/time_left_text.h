#pragma once
// The result card's time-left line, as both modes' completion panels show it.

#include <string>

namespace hr {
class Text;
}

/// "TIME LEFT N s": N is the countdown as `timer` shows it when the level ends (the countdown's
/// number ticks down a second after it is shown), else `levelTime`; never below 0.
std::string timeLeftText(const hr::Text* timer, int levelTime);
