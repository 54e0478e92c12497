#pragma once
// CarController: the drive model of a wheeled vehicle on the engine's physics wheels. Every physics
// step it runs the gearbox, the engine, the sound, the lights, the smoke and the input reader (in
// that order, so gearbox and engine see the inputs of the step before), then splits the engine's
// torque over the driven axles and their wheels favouring the slower side, cuts the torque of a
// slipping wheel, steers, and applies the service brakes with a simple anti-lock rule. It draws a
// developer panel in the immediate-mode pass.
//
// The body is the Rigidbody on the controller's own object; its forward axis is the object's +Z.

#include <memory>
#include <string>
#include <vector>

#include "behaviours/drive_parts.h"
#include "behaviours/inputs.h"
#include "behaviours/vehicle_records.h"
#include "platform/core/component.h"
#include "platform/core/gui.h"
#include "platform/render/texture.h"

class CarController : public hr::Component {
public:
    bool vehicleIsActive = false;
    std::vector<AxleInfo> axleInfos;
    Engine engine;
    Transmission transmission;
    Sound sound;
    Lighting lights;
    Smoke smoke;
    Inputs inputs;
    float debTorque = 0;      ///< sum of the axles' torque at the last all-wheel-drive step (N·m)
    float velocity = 0;       ///< m/s along the body's forward axis, negative backwards
    float speed = 0;          ///< |velocity|
    float previousSpeed = 0;  ///< speed at the step before
    int direction = 1;        ///< -1 rolling backwards, else 1
    float speedSensitiveSteering = 7;
    float maxSteeringAngle = 42;  ///< degrees at a standstill
    float minSteeringAngle = 20;  ///< degrees; not read by the drive model
    bool awd = true;              ///< split torque between axles by their speed
    bool brake = false;
    float maxAvailableTorque = 0;  ///< N·m for all driven axles at this step
    bool wheelSlip = false;
    int motorAxleCount = 0;
    float maxBrakeTorque = 30000;  ///< N·m while braking (a quarter of it reaches each wheel)
    float brakeTorque = 0;
    bool abs = true;
    hr::GuiStyle whiteText, blackText, greyText;
    std::string content;                   ///< the (empty) picture of the panel's toggle buttons
    std::shared_ptr<hr::Texture> texture;  ///< not used
    static std::shared_ptr<hr::Texture> _staticRectTexture;
    static std::shared_ptr<hr::GuiStyle> _staticRectStyle;

    /// Stores the flag in vehicleIsActive.
    /// Kept under the name the game's design gives it; nothing in the game calls it yet.
    void Active(bool on) { vehicleIsActive = on; }

    void onStart() override;
    void onFixedUpdate() override;
    void onGui(hr::Gui& gui) override;

    // --- the steps, public for the vehicle package and tests ------------------------------------
    /// Sets every wheel to 20 sub-steps below and above 5 m/s; returns the number of driven axles.
    int countPoweredAxles();
    /// Shares `torque` among the driven entries by rotation speed (the slower gets more); equal
    /// shares when a driven entry turns below 1 rpm; zero for entries not driven.
    static std::vector<float> TorqueSplit(float torque, const std::vector<bool>& driven, std::vector<float> rpms);
    /// The wheel slips when its surface speed exceeds 1.5 × `speed` + 3 m/s; stored in wheel.slip.
    static bool DetectWheelSlip(WheelInfo& wheel, float speed);
    static void UpdateWheelVisuals(std::vector<AxleInfo>& axles);
    /// The wheel's visible model takes the physics wheel's world pose.
    static void UpdateWheel(WheelInfo& wheel);
    /// A filled rectangle (screen pixels, top-left origin) through the shared 1 × 1 texture.
    static void GUIDrawRect(hr::Gui& gui, hr::Rect rect, hr::Color color);
};
