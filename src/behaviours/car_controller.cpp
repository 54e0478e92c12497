/*
 * Turns the driver's inputs and the gearbox's output into steering, motor and brake values on the
 * physics wheels. Each physics step measures the body's motion first, then shares torque over
 * axles and wheels, overrides slipping wheels, and finally writes the results to the colliders.
 * The AxleInfo and WheelInfo records carry the figures between these stages and on to the
 * developer panel.
 */
#include "behaviours/car_controller.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

// Empty until the first GUIDrawRect() call creates them; all controllers share them.
std::shared_ptr<hr::Texture> CarController::_staticRectTexture;
std::shared_ptr<hr::GuiStyle> CarController::_staticRectStyle;

void CarController::onStart() {
    whiteText.color = hr::Color::white();
    blackText.color = hr::Color::black();
    greyText.color = hr::Color(0.5f, 0.5f, 0.5f, 1);
    // Counted here as well, so the panel has a valid count before the first physics step.
    motorAxleCount = countPoweredAxles();
}

// Runs again every physics step, so a changed motor flag counts from the next step on. An axle
// counts by its flag alone, even if its wheels have no collider.
int CarController::countPoweredAxles() {
    int count = 0;
    for (AxleInfo& a : axleInfos) {
        if (a.leftWheel.collider) a.leftWheel.collider->configureVehicleSubsteps(5, 20, 20);
        if (a.rightWheel.collider) a.rightWheel.collider->configureVehicleSubsteps(5, 20, 20);
        if (a.motor) ++count;
    }
    return count;
}

// Takes rpms by value because it replaces them with their absolute values. An entry beyond the end
// of `driven` counts as not driven, and with no driven entry the result is all zeros.
std::vector<float> CarController::TorqueSplit(float torque, const std::vector<bool>& driven, std::vector<float> rpms) {
    std::vector<float> out(rpms.size(), 0.0f);
    int n = 0;
    bool slowOne = false;
    for (size_t i = 0; i < rpms.size(); ++i) {
        rpms[i] = std::fabs(rpms[i]);
        bool d = i < driven.size() && driven[i];
        if (!d) continue;
        ++n;
        if (rpms[i] < 1) slowOne = true;
    }
    auto isDriven = [&](size_t i) { return i < driven.size() && driven[i]; };
    // A lone driven entry would get weight 1 - rpm/rpm = 0 and lead to 0/0 below, so it takes the
    // whole torque directly.
    if (n == 1) {
        for (size_t i = 0; i < rpms.size(); ++i)
            if (isDriven(i)) out[i] = torque;
    } else if (n > 1 && slowOne) {
        for (size_t i = 0; i < rpms.size(); ++i)
            if (isDriven(i)) out[i] = torque / float(n);
    } else if (n > 1) {
        // Reached only with every driven entry at 1 rpm or more, so sum cannot be zero. For 1000
        // N·m at 100 and 300 rpm, the weights are 0.75 and 0.25 and the shares 750 and 250.
        float sum = 0;
        for (size_t i = 0; i < rpms.size(); ++i)
            if (isDriven(i)) sum += rpms[i];
        float weights = 0;
        std::vector<float> w(rpms.size(), 0.0f);
        for (size_t i = 0; i < rpms.size(); ++i)
            if (isDriven(i)) {
                w[i] = 1 - rpms[i] / sum;
                weights += w[i];
            }
        // The weights add up to the number of driven entries less one, so they are normalised:
        // 100, 100 and 200 rpm weigh 0.75, 0.75 and 0.5, and 1000 N·m splits into 375, 375 and
        // 250.
        for (size_t i = 0; i < rpms.size(); ++i)
            if (isDriven(i)) out[i] = w[i] / weights * torque;
    }
    return out;
}

bool CarController::DetectWheelSlip(WheelInfo& wheel, float speed) {
    float surface = 0;
    // 0.10472 converts rpm to rad/s. A 0.5 m wheel at 600 rpm has a surface speed of about 31.4
    // m/s, which is slip at a speed of 10 because the limit there is 18.
    if (wheel.collider) surface = std::fabs(wheel.collider->radius * wheel.collider->rpm() * 0.10472f);
    wheel.slip = surface > speed * 1.5f + 3;
    return wheel.slip;
}

void CarController::UpdateWheel(WheelInfo& wheel) {
    if (!wheel.collider || !wheel.visual) return;
    wheel.collider->placeModel(wheel.visual->transform());
}

void CarController::UpdateWheelVisuals(std::vector<AxleInfo>& axles) {
    if (!hr::World::current().visualsWanted()) return;  // models nobody sees
    for (AxleInfo& a : axles) {
        UpdateWheel(a.leftWheel);
        UpdateWheel(a.rightWheel);
    }
}

namespace {
// A missing wheel counts as 0 rpm but still takes part in the axle mean: one wheel at 300 rpm
// gives an axle speed of 150.
float rpmOf(const WheelInfo& w) { return w.collider ? w.collider->rpm() : 0.0f; }
bool groundedOf(const WheelInfo& w) { return w.collider && w.collider->isGrounded(); }
}  // namespace

void CarController::onFixedUpdate() {
    // 1. The parts; gearbox and engine work with the inputs of the step before.
    transmission.Main(*this);
    engine.Main(*this);
    sound.Main(*this);
    lights.Main(*this);
    smoke.Main(*this);
    inputs.Main(*this);

    // 2, 3.
    motorAxleCount = countPoweredAxles();
    // Must come before speed is overwritten below.
    previousSpeed = speed;
    hr::Vec3 v;
    if (auto* body = gameObject().getComponent<hr::Rigidbody>())
        v = transform().inverseTransformDirection(body->velocity());
    velocity = v.z;
    speed = std::fabs(velocity);
    // A standing vehicle counts as moving forwards.
    direction = velocity < 0 ? -1 : 1;

    // 4, 5.
    maxAvailableTorque = transmission.toWheelTorque * inputs.yAxis;
    // Gear 0 is reverse, so the same throttle drives the wheels backwards.
    if (transmission.gear == 0) maxAvailableTorque = -maxAvailableTorque;
    // Steering narrows with speed: at 20 m/s the divisor is 20 / 100 * 7 + 1 = 2.4, which leaves
    // 17.5 of the 42 degrees.
    const float steer = inputs.xAxis * maxSteeringAngle / (speed / 100 * speedSensitiveSteering + 1);

    // 6.
    for (AxleInfo& a : axleInfos) a.axleRpm = (std::fabs(rpmOf(a.leftWheel)) + std::fabs(rpmOf(a.rightWheel))) * 0.5f;

    // 7. Torque to the axles and their wheels.
    if (awd) {
        std::vector<bool> driven;
        std::vector<float> rpms;
        for (const AxleInfo& a : axleInfos) {
            driven.push_back(a.motor);
            rpms.push_back(a.axleRpm);
        }
        std::vector<float> shares = TorqueSplit(maxAvailableTorque, driven, rpms);
        for (size_t i = 0; i < axleInfos.size(); ++i)
            if (axleInfos[i].motor) axleInfos[i].torque = shares[i];
        debTorque = 0;
        for (AxleInfo& a : axleInfos) {
            // Right comes before left here, matching sides[0] and sides[1] below. A wheel off the
            // ground gets no torque, and its share is not passed to the other side.
            std::vector<float> sides = TorqueSplit(a.torque, {true, true}, {rpmOf(a.rightWheel), rpmOf(a.leftWheel)});
            a.rightWheel.torque = groundedOf(a.rightWheel) ? sides[0] : 0;
            a.leftWheel.torque = groundedOf(a.leftWheel) ? sides[1] : 0;
            debTorque += a.torque;
        }
    } else {
        // An editor may leave no axle driven: then there is no torque to share.
        float share = motorAxleCount > 0 ? maxAvailableTorque / float(motorAxleCount) : 0.0f;
        for (AxleInfo& a : axleInfos)
            if (a.motor) {
                a.torque = share;
                a.leftWheel.torque = a.rightWheel.torque = share * 0.5f;
            }
    }

    // 8. Slip.
    wheelSlip = false;
    for (AxleInfo& a : axleInfos) {
        // Runs after the split so that it replaces the wheel's share; the axle's own torque figure
        // is left as it was.
        if (DetectWheelSlip(a.leftWheel, speed)) a.leftWheel.torque = -200;
        if (DetectWheelSlip(a.rightWheel, speed)) a.rightWheel.torque = -200;
    }
    for (const AxleInfo& a : axleInfos) wheelSlip = wheelSlip || a.leftWheel.slip || a.rightWheel.slip;

    // 9. Steering, motor and brakes per axle.
    for (AxleInfo& a : axleInfos) {
        hr::WheelCollider* left = a.leftWheel.collider.get();
        hr::WheelCollider* right = a.rightWheel.collider.get();
        if (a.steering) {
            if (left) left->steerAngle = steer * a.steerCoeff;
            if (right) right->steerAngle = steer * a.steerCoeff;
        }
        if (a.motor) {
            if (left) left->motorTorque = a.leftWheel.torque;
            if (right) right->motorTorque = a.rightWheel.torque;
        } else {
            // Cleared every step, because an axle switched off while driving would otherwise keep
            // its last torque.
            a.torque = 0;
            if (left) left->motorTorque = 0;
            if (right) right->motorTorque = 0;
        }
        // Throttle against the direction of travel brakes.
        if (std::fabs(inputs.yAxis) > 0.2f && inputs.direction != float(direction) && speed > 0.2f) {
            // The speed floor matters at rest: direction is 1 there, so a differing input
            // direction would otherwise brake a vehicle that is trying to pull away.
            brake = true;
            brakeTorque = maxBrakeTorque;
        }
        if (brake) {
            if (abs && speed > 0.5f) {
                a.leftWheel.brakeTorque = std::fabs(rpmOf(a.leftWheel)) < 2 * speed ? 0 : brakeTorque * 0.25f;
                a.rightWheel.brakeTorque = std::fabs(rpmOf(a.rightWheel)) < 5 * speed ? 0 : brakeTorque * 0.25f;
            } else {
                a.leftWheel.brakeTorque = a.rightWheel.brakeTorque = brakeTorque * 0.25f;
            }
            if (left) left->brakeTorque = a.leftWheel.brakeTorque;
            if (right) right->brakeTorque = a.rightWheel.brakeTorque;
        } else {
            // The collider fields hold their last value, so releasing the brake has to write zero.
            if (left) left->brakeTorque = 0;
            if (right) right->brakeTorque = 0;
        }
    }

    // 10.
    UpdateWheelVisuals(axleInfos);
}
