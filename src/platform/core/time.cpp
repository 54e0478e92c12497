/*
 * Keeps the game clock in one shared state: beginFrame() advances it by a frame, and
 * beginFixedStep() and endFixedStep() bracket a fixed step. Between those two, deltaTime() and
 * time() answer from the fixed clock instead of the frame clock. Fixed time advances by whole
 * steps only; the caller decides how many to run.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/process_statics.h"

namespace hr {
namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inFixed = false;
};
TimeState g;
}  // namespace

HR_PROCESS_STATIC_WITH(
    Time, [] { g = TimeState{}; }, [] { return g.frameCount == 0 && g.timeScale == 1.0f; });

float Time::deltaTime() { return g.inFixed ? g.fixedDeltaTime : g.deltaTime; }
float Time::unscaledDeltaTime() { return g.unscaledDeltaTime; }
double Time::time() { return g.inFixed ? g.fixedTime : g.time; }
double Time::frameTime() { return g.time; }
double Time::unscaledTime() { return g.unscaledTime; }
double Time::fixedTime() { return g.fixedTime; }
float Time::fixedDeltaTime() { return g.fixedDeltaTime; }
// The floor keeps a step above zero, so fixed time moves forward at every step.
void Time::setFixedDeltaTime(float seconds) { g.fixedDeltaTime = std::max(seconds, 1e-4f); }
float Time::maximumDeltaTime() { return g.maximumDeltaTime; }
float Time::timeScale() { return g.timeScale; }
void Time::setTimeScale(float scale) { g.timeScale = std::max(scale, 0.0f); }
uint64_t Time::frameCount() { return g.frameCount; }

void Time::Driver::reset() { g = TimeState{}; }

float Time::Driver::beginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    g.frameCount++;
    g.unscaledDeltaTime = float(realSeconds);
    g.unscaledTime += realSeconds;
    // The cap comes before the scale: a 0.5 s frame at scale 0.5 gives 1/3 * 0.5, about 0.167 s,
    // while unscaledTime gains the full 0.5.
    g.deltaTime = float(std::min(realSeconds, double(g.maximumDeltaTime))) * g.timeScale;
    g.time += g.deltaTime;
    return g.deltaTime;
}

void Time::Driver::beginFixedStep() {
    g.inFixed = true;
    g.fixedTime += g.fixedDeltaTime;
}

void Time::Driver::endFixedStep() { g.inFixed = false; }

}  // namespace hr
