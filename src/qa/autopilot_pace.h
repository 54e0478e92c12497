#pragma once
// How the autopilot drives. The bot is a tidy, quick driver; the human pace stands for an ordinary
// player: slower on the straights, braking late and then hard, turning the wheel gradually and
// reacting a moment after the road asks for it. Countdowns are set from the human pace.

#include <optional>
#include <string>

struct AutopilotPace {
    std::string name = "bot";
    float speedScale = 1.0f;  ///< share of the bot's top speeds (usual 0.6-1)
    float brakeDecel = 4.0f;  ///< m/s² the braking plan counts on: a higher value brakes later
    float brakeLead = 6.0f;   ///< metres before a gate by which the corner speed is reached
    float steerRate = 0.0f;   ///< steering input change per second, full lock is 1 (0: at once)
    float reaction = 0.0f;    ///< seconds between seeing the road and acting on it

    static AutopilotPace bot();
    static AutopilotPace human();
    /// "bot" or "human"; nothing for any other name.
    static std::optional<AutopilotPace> named(const std::string& name);
};
