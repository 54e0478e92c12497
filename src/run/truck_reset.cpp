#include "run/truck_reset.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "run/level_controller.h"
#include "run/running_level.h"

namespace {
hr::GameObject* nthOrNull(const std::vector<hr::Ref<hr::GameObject>>& v, int i) {
    return i >= 0 && i < int(v.size()) ? v[size_t(i)].get() : nullptr;
}

void settle(hr::GameObject& o, hr::Vec3 position, hr::Quat rotation) {
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    if (auto* body = o.getComponent<hr::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

// What rides on the vehicle in a level: the cargo level's load on the bed, or the tow level's crate.
hr::GameObject* load(hr::World& w, const RunningLevel& run) { return run.controller->load(w); }
}  // namespace

void TruckReset::trackGates() {
    RunningLevel run;
    if (!RunningLevel::current(run)) return;
    // The controller destroys a gate as it is passed, so where it stood is kept from the frames
    // before: when the next-gate index moves on, the gate remembered last frame was the one passed.
    if (run.gate != seenGate_) {
        if (seenGate_ >= 0 && run.gate > seenGate_) {
            lastGate_ = nextGate_;
            passedOne_ = true;
        }
        seenGate_ = run.gate;
    }
    if (hr::GameObject* gate = nthOrNull(*run.gates, run.gate); gate && !gate->destroying())
        nextGate_ = gate->transform().position();

    // The load's place on the bed, taken as the countdown starts (the truck has settled by then).
    const hr::Transform& truck = run.vehicle->transform();
    if (!cargoKnown_ && run.driving())
        if (hr::GameObject* cargo = load(world(), run); cargo && cargo->activeInHierarchy()) {
            cargoLocal_ = truck.inverseTransformPoint(cargo->transform().position());
            cargoTurn_ = truck.rotation().inverse() * cargo->transform().rotation();
            cargoKnown_ = true;
        }
    // A car in tow, taken the moment the hitch holds it: behind the vehicle as the hook-up left it.
    if (!towKnown_)
        if (hr::GameObject* car = run.controller->hitchedCar(world())) {
            towed_ = car;
            towedLocal_ = truck.inverseTransformPoint(towed_->transform().position());
            towedTurn_ = truck.rotation().inverse() * towed_->transform().rotation();
            towKnown_ = true;
        }
}

void TruckReset::onUpdate() {
    trackGates();
    if (penaltyLeft_ > 0) {
        penaltyLeft_ -= hr::Time::deltaTime();
        if (penaltyLeft_ <= 0 && PenaltyText) PenaltyText->gameObject().setActive(false);
    }
}

bool TruckReset::refused(std::string& why) const {
    RunningLevel run;
    if (!RunningLevel::current(run))
        why = "no level is running";
    else if (run.ended)
        why = "the level has ended";
    else if (!run.driving())
        why = "the countdown has not started";
    else if (run.liftStage)
        why = "the lift stage has begun";
    else if (auto* body = run.vehicle->getComponent<hr::Rigidbody>(); body && body->isKinematic())
        why = run.controller->heldReason();
    return !why.empty();
}

bool TruckReset::ResetTruck() {
    std::string why;
    if (refused(why)) {
        hr::Log::info("reset refused: " + why);
        return false;
    }
    trackGates();
    RunningLevel run;
    RunningLevel::current(run);
    hr::GameObject& vehicle = *run.vehicle;
    hr::Vec3 at;
    hr::Quat facing;
    if (passedOne_) {
        at = lastGate_ + hr::Vec3{0, Lift, 0};
    } else if (hr::GameObject* start = nthOrNull(*run.starts, run.levelCheck)) {
        at = start->transform().position();
        facing = start->transform().rotation();
    } else {
        at = vehicle.transform().position() + hr::Vec3{0, Lift, 0};
    }
    if (hr::GameObject* next = run.nextTarget(world())) {
        hr::Vec3 d = next->transform().position() - at;
        if (d.x * d.x + d.z * d.z > 0.01f) facing = hr::Quat::euler(0, std::atan2(d.x, d.z) / hr::kDeg2Rad, 0);
    }
    settle(vehicle, at, facing);
    if (cargoKnown_)
        if (hr::GameObject* cargo = load(world(), run))
            settle(*cargo, at + facing * cargoLocal_ + hr::Vec3{0, 0.05f, 0}, facing * cargoTurn_);
    if (towKnown_ && towed_) settle(*towed_, at + facing * towedLocal_, facing * towedTurn_);

    // The penalty stops short of the last second: the countdown keeps its own end.
    int& left = *run.levelTime;
    const int penalty = std::clamp(left - 1, 0, kPenaltySeconds);
    left -= penalty;
    ++resets_;
    if (PenaltyText) {
        PenaltyText->text = "-" + std::to_string(penalty) + " s";
        PenaltyText->gameObject().setActive(true);
        penaltyLeft_ = kPenaltyShown;
    }
    hr::Log::info("reset to " + std::string(passedOne_ ? "gate " + std::to_string(run.gate) : "the start") + ", -" +
                  std::to_string(penalty) + " s");
    return true;
}
