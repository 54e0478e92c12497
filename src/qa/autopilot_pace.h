#pragma once
// How the autopilot drives. The bot is a tidy, quick driver; the human pace stands for an ordinary
// player: slower on the straights, braking late and then hard, turning the wheel gradually and
// reacting a moment after the road asks for it. The keys pace is that player on a keyboard: each
// of steering and throttle is full one way, full the other or nothing (the keys' own ramp does the
// rest), and a corner is planned for only once its gate is near enough to read on screen.
// Countdowns are set from the keys pace.

#include <optional>
#include <string>

struct AutopilotPace {
    std::string name = "bot";
    float speedScale = 1.0f;    ///< share of the bot's top speeds (usual 0.6-1)
    float brakeDecel = 4.0f;    ///< m/s² the braking plan counts on: a higher value brakes later
    float brakeLead = 6.0f;     ///< metres before a gate by which the corner speed is reached
    float steerRate = 0.0f;     ///< steering input change per second, full lock is 1 (0: at once)
    float reaction = 0.0f;      ///< seconds between seeing the road and acting on it
    bool keys = false;          ///< presses the arrow keys instead of setting the axes
    float sight = 0.0f;         ///< metres to a gate within which the turn after it is planned for (0: any)
    float loadCare = 1.0f;      ///< share of the loaded top speed kept with a loose load on the bed
    float anticipation = 0.0f;  ///< seconds ahead the heading is judged at the present rate of turn
    /// Metres ahead along the road between gates that the pace steers for (0: straight at the gate),
    /// so a truck that comes out of a corner off to one side works back onto the road.
    float roadAhead = 0.0f;

    static AutopilotPace bot();
    static AutopilotPace human();
    static AutopilotPace keyboard();
    /// "bot", "human" or "keys"; nothing for any other name.
    static std::optional<AutopilotPace> named(const std::string& name);
};
