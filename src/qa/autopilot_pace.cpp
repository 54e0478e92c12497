/*
 * Supplies the driving presets, each a fresh value that starts from the struct's defaults.
 */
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

AutopilotPace AutopilotPace::keyboard() {
    AutopilotPace p;
    p.name = "keys";
    p.speedScale = 0.68f;
    // Stopping from 10 m/s is planned over 100 / (2 * 3.5), about 14.3 m, against 8.3 m at the
    // human pace's 6.
    p.brakeDecel = 3.5f;
    p.brakeLead = 3.0f;
    p.reaction = 0.3f;
    // steerRate stays 0 because the autopilot's key branch returns before the wheel ramp that
    // reads it.
    p.keys = true;
    p.anticipation = 0.6f;
    p.loadCare = 0.9f;
    p.sight = 70.0f;
    p.roadAhead = 25.0f;
    return p;
}

std::optional<AutopilotPace> AutopilotPace::named(const std::string& name) {
    if (name == "bot") return bot();
    if (name == "human") return human();
    if (name == "keys") return keyboard();
    return std::nullopt;
}
