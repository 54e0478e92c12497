#include "qa/autopilot_pace.h"

AutopilotPace AutopilotPace::bot() { return {}; }

AutopilotPace AutopilotPace::human() {
    AutopilotPace p;
    p.name = "human";
    p.speedScale = 0.72f;
    p.brakeDecel = 6.0f;
    p.brakeLead = 1.5f;
    p.steerRate = 2.2f;
    p.reaction = 0.3f;
    return p;
}

std::optional<AutopilotPace> AutopilotPace::named(const std::string& name) {
    if (name == "bot") return bot();
    if (name == "human") return human();
    return std::nullopt;
}
