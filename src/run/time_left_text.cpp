/*
 * Prefers the number on the timer text, because the countdown lowers levelTime right after writing
 * it.
 */
#include "run/time_left_text.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/text.h"

std::string timeLeftText(const hr::Text* timer, int levelTime) {
    int shown = levelTime;
    if (timer && !timer->text.empty()) {
        char* end = nullptr;
        const long n = std::strtol(timer->text.c_str(), &end, 10);
        // Text with anything after the number is rejected, and levelTime stands.
        if (end && !*end) shown = int(n);
    }
    return "TIME LEFT " + std::to_string(std::max(0, shown)) + " s";
}
