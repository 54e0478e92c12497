#pragma once
// The parts of a CarController's drive model: engine with its power curve and turbo, automatic
// gearbox, engine sound, brake lights and exhaust smoke. Plain objects the controller owns and
// steps once per physics step (each Main takes the controller).
//
// Units: rpm (revolutions per minute), kW on the power curve, N·m for torques, seconds.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"

class CarController;
class Engine;

/// The turbocharger: spins up towards a target set by the engine speed and adds torque.
class Turbine {
public:
    float rpm = 0;
    float spinupSpeedMod = 0.5f;  ///< fraction of the gap closed per second
    float maxRpm = 100000;
    float startRpm = 0;          ///< engine rpm above which it spins
    float powerModifier = 0.3f;  ///< torque gain at full turbo speed
    hr::Ref<hr::AudioSource> sound;

    void Main(Engine& engine);
};

class Engine {
public:
    float maxRpm = 4200;
    float currentRpm = 0;
    float minRpm = 700;
    float load = 0;  ///< [0, 1]
    bool hasTurbine = false;
    Turbine turbine;
    /// Power in kW at 0, 1000, 2000, ... rpm.
    std::vector<float> powerArray{0, 30, 60, 80, 95, 105, 100};

    void Main(CarController& controller);
    /// curve[i] + f × curve[i + 1] with i the thousands of rpm and f the rest of currentRpm over 1000.
    /// Entries past the end of the curve read as its last entry (an empty curve gives 0 kW).
    float getPowerAtRpm(float rpm, const std::vector<float>& curve) const;
};

class Transmission {
public:
    float toEngineRpm = 0;  ///< engine speed the driven wheels impose through the gear
    int shiftUpRpm = 2700;
    int shiftDownRpm = 1400;
    /// Index 0 reverse, 1 neutral, 2.. the forward gears 1..
    std::vector<float> gearRatios{-6, 0, 7, 5, 3.7f, 3, 2.6f};
    float finalGearRatio = 3.7f;
    int gear = 0;
    float shiftDuration = 0.4f;  ///< s of no wheel torque per shift
    float shiftTimer = 0;
    bool isShifting = false;
    float shiftDisableDuration = 0.7f;  ///< s from a shift's start before the next may begin
    float disableTimer = 0;
    bool isDisabled = false;
    float fromEngineTorque = 0;  ///< N·m out of the engine
    float toWheelTorque = 0;     ///< N·m after the gears

    void Main(CarController& controller);
    /// One gear up when no shift runs or is locked out and a higher gear exists; true when it shifted.
    bool ShiftUp();
    /// One gear down (not below first) under the same conditions.
    bool ShiftDown();
    /// The ratio of `index`, 0 when the index is outside gearRatios.
    float ratio(int index) const;
};

class Sound {
public:
    hr::Ref<hr::AudioSource> audio;  ///< the vehicle's own source, looked up at every step
    float oldPitch = 0;
    float targetPitch = 0;
    float targetVolume = 0;

    void Main(CarController& controller);
};

class Lighting {
public:
    hr::Ref<hr::Light> rearLeft;
    hr::Ref<hr::Light> rearRight;

    void Main(CarController& controller);
};

class Smoke {
public:
    hr::Ref<hr::ParticleEmitter> exhaust;

    void Main(CarController& controller);
};
