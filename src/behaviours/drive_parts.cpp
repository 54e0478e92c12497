/*
 * Models a vehicle's drivetrain and turns its state into engine sound, lamp brightness and exhaust
 * smoke. Engine and Transmission form a loop: the gearbox derives toEngineRpm from the wheels, the
 * engine answers with fromEngineTorque, and the gearbox multiplies that into toWheelTorque.
 * Whichever runs first in a step therefore works with a value the other left in the step before.
 * Sound, Lighting and Smoke read this state without changing it.
 */
#include "behaviours/drive_parts.h"

#include <algorithm>
#include <cmath>

#include "behaviours/car_controller.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

// --- Turbine -------------------------------------------------------------------------------------

void Turbine::Main(Engine& engine) {
    if (engine.currentRpm <= startRpm) {
        rpm = 0;
        return;
    }
    float target = engine.currentRpm * (maxRpm / engine.maxRpm);
    rpm = hr::mathf::lerp(rpm, target, hr::mathf::clamp01(hr::Time::fixedDeltaTime() * spinupSpeedMod));
    // Engine::Main adds its load bump after clamping currentRpm, so the target can lie above
    // maxRpm; this keeps the torque gain within powerModifier.
    rpm = std::min(rpm, maxRpm);
}

// --- Engine --------------------------------------------------------------------------------------

void Engine::Main(CarController& car) {
    // Runs before currentRpm is renewed, so the turbo follows the engine speed of the previous
    // step.
    if (hasTurbine) turbine.Main(*this);
    currentRpm = hr::mathf::clamp(std::fabs(car.transmission.toEngineRpm), minRpm, maxRpm);
    float power = getPowerAtRpm(currentRpm, powerArray);
    // Torque in N·m is 9549 × kW / rpm; the added 1 keeps the divisor above zero. At 2000 rpm the
    // default curve gives 60 kW, hence 60 × 9549 / 2001, about 286 N·m.
    car.transmission.fromEngineTorque = power * 9549.0f / (currentRpm + 1.0f);
    if (hasTurbine) car.transmission.fromEngineTorque *= turbine.rpm / turbine.maxRpm * turbine.powerModifier + 1.0f;
    // Comes after the torque is computed, so the drop to idle reaches sound, smoke and the next
    // turbo step but not this step's torque.
    if (car.transmission.isShifting) currentRpm = minRpm;
    // The 0.2 offset makes a steady speed count as full load: 0.2 × 5 = 1. Gaining 0.1 in a step
    // halves the load, and gaining 0.2 or more brings it to zero.
    float slowing = car.previousSpeed - car.speed + 0.2f;
    float c = hr::mathf::clamp01(slowing * 5.0f);
    load = std::max(0.0f, c * car.inputs.yAxis);
    if (slowing > 0 && car.inputs.direction != 0) currentRpm += 600.0f / (car.speed + 1.0f) * load;
}

float Engine::getPowerAtRpm(float rpm, const std::vector<float>& curve) const {
    // The formula reads the entry after the rpm's thousand; at the top of the curve that entry does
    // not exist, so the curve holds its last value beyond its end.
    if (curve.empty()) return 0.0f;
    const size_t last = curve.size() - 1;
    size_t i = rpm > 0 ? size_t(std::floor(rpm / 1000.0f)) : 0;  // NaN and negatives read the start
    float f = std::fmod(currentRpm, 1000.0f) / 1000.0f;
    return curve[std::min(i, last)] + f * curve[std::min(i + 1, last)];
}

// --- Transmission --------------------------------------------------------------------------------

float Transmission::ratio(int index) const {
    return index >= 0 && size_t(index) < gearRatios.size() ? gearRatios[size_t(index)] : 0.0f;
}

bool Transmission::ShiftUp() {
    // The cast to int keeps an empty gearRatios from wrapping around to a huge limit. Main stores
    // the result in isShifting, so a refused shift also clears that flag.
    if (!isShifting && !isDisabled && gear < int(gearRatios.size()) - 1) {
        gear += 1;
        return true;
    }
    return false;
}

bool Transmission::ShiftDown() {
    if (!isShifting && !isDisabled && gear >= 3) {
        gear -= 1;
        return true;
    }
    return false;
}

// Works in three stages: wheel speed to engine speed, torque and timers, then the choice of gear.
// A gear chosen here therefore affects rpm and torque from the next step on.
void Transmission::Main(CarController& car) {
    const float dt = hr::Time::fixedDeltaTime();
    float sum = 0;
    for (const AxleInfo& a : car.axleInfos)
        if (a.motor) sum += a.axleRpm;
    // With no driven axle there is no engine speed to impose (the formula would divide by zero).
    toEngineRpm = car.motorAxleCount > 0 ? sum / float(car.motorAxleCount) * ratio(gear) * finalGearRatio : 0.0f;

    bool countLockout;
    if (isShifting) {
        toWheelTorque = 0;
        shiftTimer += dt;
        isDisabled = true;
        if (shiftTimer > shiftDuration) isShifting = false;
        countLockout = true;
    } else {
        toWheelTorque = fromEngineTorque * finalGearRatio * ratio(gear);
        if (gear == 0 && std::fabs(toEngineRpm) > car.engine.maxRpm) toWheelTorque = 0;
        shiftTimer = 0;
        if (!isDisabled) disableTimer = 0;
        countLockout = isDisabled;
    }
    // The lockout clock runs on after the torque returns. With the defaults, a shift left to run
    // gives torque back after about 0.4 s and lets the next one start after about 0.7 s.
    if (countLockout) {
        disableTimer += dt;
        if (disableTimer > shiftDisableDuration) isDisabled = false;
    }

    const float d = car.inputs.direction;
    const float v = car.velocity;
    const float s = car.speed;
    if (d == 0 && v < 0) {
        gear = 0;
        isShifting = true;
    }
    if (gear >= 2) {
        if (d < 0) {
            // Reverse is taken straight from any forward gear, but only once the vehicle has
            // almost stopped; above this velocity the gear stays.
            if (v < 0.4f) {
                gear = 0;
                isShifting = true;
            }
        } else {
            const float load = car.engine.load;
            float r = 0;
            if (!car.axleInfos.empty() && car.axleInfos[0].leftWheel.collider)
                r = car.axleInfos[0].leftWheel.collider->radius;
            const float g = ratio(gear);
            // Converts an engine speed to a road speed: divide by both ratios, then 0.10472 (2π /
            // 60) and the radius turn rpm into m/s. In first gear with a 0.5 m wheel and no load,
            // up is 2700 / 3.7 / 7 × 0.5 × 0.10472, about 5.5, and down about 2.8. Full load
            // raises both by a third.
            float up = float(shiftUpRpm) * (1 + load / 3) / finalGearRatio / g * r * 0.10472f;
            float down = float(shiftDownRpm) * (1 + load / 3) / finalGearRatio / g * r * 0.10472f;
            if (s > up && (s > 4 || load < 0.5f))
                isShifting = ShiftUp();
            else if (s < down)
                isShifting = ShiftDown();
        }
    } else if (gear == 1) {
        if (d > 0)
            isShifting = ShiftUp();
        else if (d < 0)
            isShifting = false;
    } else if (gear == 0) {
        // Leaving reverse takes two shifts: this one reaches neutral, and the neutral branch goes
        // on to first once the lockout has ended.
        if (d > 0) isShifting = ShiftUp();
    }
    if (gear != 1) {
        if (toEngineRpm < 400 && d == 0) {
            gear = 1;
            isShifting = true;
        } else {
            // Leaving here keeps the reverse selection below for a gearbox already in neutral.
            return;
        }
    }
    if (d < 0 && v < 1) {
        gear = 0;
        isShifting = true;
    }
}

// --- Sound, Lighting, Smoke ----------------------------------------------------------------------

void Sound::Main(CarController& car) {
    const float dt = hr::Time::fixedDeltaTime();
    audio = hr::Ref<hr::AudioSource>(car.gameObject().getComponent<hr::AudioSource>());
    const Engine& e = car.engine;
    if (hr::AudioSource* a = audio.get()) {
        oldPitch = a->pitch;
        // With the default engine the pitch runs from 1 at idle to 3500 / 4200 × 2.4 + 1 = 3 at
        // full speed, with a fresh random wobble of up to 0.1 each step.
        targetPitch = (e.currentRpm - e.minRpm) / e.maxRpm * 2.4f + 1.0f + hr::Random::range(-0.1f, 0.1f);
        targetPitch = std::min(targetPitch, 10.0f);
        float fraction;
        const float scale = hr::Time::timeScale();
        if (scale < 0.9f) {
            targetPitch *= scale;
            fraction = dt * 20;
        } else {
            fraction = oldPitch < targetPitch ? dt * 16 : dt * 12;
        }
        a->pitch = hr::mathf::lerp(oldPitch, targetPitch, hr::mathf::clamp01(fraction));
        targetVolume = 0.3f + std::fabs(car.inputs.yAxis) * 0.1f + (e.currentRpm - e.minRpm) / e.maxRpm * 0.15f;
        a->volume = targetVolume;
    }
    if (e.hasTurbine)
        if (hr::AudioSource* t = e.turbine.sound.get()) {
            t->volume = e.turbine.rpm / e.turbine.maxRpm * 0.1f;
            t->pitch = e.turbine.rpm / e.turbine.maxRpm * 0.5f + 0.1f;
        }
}

void Lighting::Main(CarController& car) {
    if (!rearLeft || !rearRight) return;
    float intensity = (car.transmission.gear == 0 || car.brake) ? 8.0f : 4.0f;
    rearLeft->intensity = intensity;
    rearRight->intensity = intensity;
}

void Smoke::Main(CarController& car) {
    if (!exhaust) return;
    // With the default engine, idle gives q = 1/6: slow, pale, thin smoke at about 7 particles per
    // second. At q = 1 the rate is 40, the grey falls to 0.27 and the opacity rises to 0.73.
    float q = car.engine.currentRpm / car.engine.maxRpm;
    exhaust->startSpeed = 4 * q + 1;
    float c = 0.6f - q / 3;
    exhaust->startColor = hr::Color(c, c, c, 1 - c);
    exhaust->emissionRate = 40 * q;
}
