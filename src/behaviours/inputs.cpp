/*
 * Rewrites the steering, throttle and brake values from the current device state at every call, so
 * nothing set elsewhere in those fields survives it. Only awd and abs carry over, since they are
 * toggled.
 */
#include "behaviours/inputs.h"

#include <algorithm>

#include "behaviours/car_controller.h"
#include "platform/core/input.h"
#include "platform/core/process_statics.h"

namespace {
#ifdef __ANDROID__
constexpr bool kReadsAccelerometer = true;
#else
constexpr bool kReadsAccelerometer = false;
#endif
}  // namespace
bool Inputs::readsAccelerometer = kReadsAccelerometer;
HR_PROCESS_STATIC(Inputs::readsAccelerometer, kReadsAccelerometer);

void Inputs::Main(CarController& controller) {
    float x, v;
    if (readsAccelerometer) {
        hr::Vec3 a = hr::Input::acceleration();  // no calibration, scaling or dead zone
        x = a.x;
        v = a.y;
    } else {
        x = hr::Input::getAxis("Horizontal");
        v = hr::Input::getAxis("Vertical");
    }
    // A shaken phone can report more than 1 g, so both axes are clamped to keep the ranges the
    // drive model expects.
    xAxis = x < -1 ? -1 : std::min(x, 1.0f);
    if (v < -1) {
        yAxis = -1;
        direction = -1;
    } else {
        yAxis = std::min(v, 1.0f);
        // Transmission::Main compares direction with exactly 0, and there is no dead zone: even a
        // throttle of 0.01 gives 1.
        direction = yAxis > 0 ? 1.0f : (yAxis < 0 ? -1.0f : 0.0f);
    }
    // Held, not pressed: the flags flip at every step the key is down.
    if (hr::Input::getKey(hr::Key::Q)) controller.awd = !controller.awd;
    if (hr::Input::getKey(hr::Key::E)) controller.abs = !controller.abs;
    if (hr::Input::getKey(hr::Key::Space)) {
        controller.brake = true;
        controller.brakeTorque = controller.maxBrakeTorque;
    } else {
        controller.brake = false;
        controller.brakeTorque = 0;
    }
}
