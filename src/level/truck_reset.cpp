/*
 * Puts the truck, and its load if one was recorded, back at the last passed gate or the starting
 * point, at the cost of some level time. Each frame the gate positions and the load's pose on the
 * bed are noted while they can still be read. A reset first checks whether it is allowed, then
 * picks a place and a heading, moves truck and load with their motion cleared, and takes the
 * penalty.
 */
#include "level/truck_reset.h"

#include <algorithm>
#include <cmath>

#include "level/arena_game_play.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

namespace {
// Gives null both for an index outside the list and for an entry whose object is gone, so callers
// need a single test.
hr::GameObject* nthOrNull(const std::vector<hr::Ref<hr::GameObject>>& v, int i) {
    return i >= 0 && i < int(v.size()) ? v[size_t(i)].get() : nullptr;
}

// What the truck should face after a reset: the next gate, else the final zone.
hr::GameObject* nextTarget(hr::World& w, const ArenaGamePlay& g) {
    if (hr::GameObject* gate = nthOrNull(g.CheckPoint, g.i); gate && !gate->destroying()) return gate;
    if (hr::GameObject* zone = w.findWithTag("Bus_Park")) return zone;
    return w.findWithTag("comleting");
}

// Clears both velocities along with the pose, since a body would otherwise carry its old motion
// into the new place.
void settle(hr::GameObject& o, hr::Vec3 position, hr::Quat rotation) {
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    if (auto* body = o.getComponent<hr::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}
}  // namespace

void TruckReset::trackGates() {
    ArenaGamePlay* g = ArenaGamePlay::ins.get();
    if (!g) return;
    // The controller destroys a gate as it is passed, so where it stood is kept from the frames
    // before: when the next-gate index moves on, the gate remembered last frame was the one passed.
    if (g->i != seenGate_) {
        // The first index seen only sets the baseline. After that, a step from 2 to 3 finds gate
        // 2's position still in `nextGate_`, which is why this runs before `nextGate_` is
        // refreshed below.
        if (seenGate_ >= 0 && g->i > seenGate_) {
            lastGate_ = nextGate_;
            passedOne_ = true;
        }
        seenGate_ = g->i;
    }
    if (hr::GameObject* gate = nthOrNull(g->CheckPoint, g->i); gate && !gate->destroying())
        nextGate_ = gate->transform().position();

    // The load's place on the bed, taken as the countdown starts (the truck has settled by then).
    bool driving = !g->InstructionPanel || !g->InstructionPanel->activeSelf();
    if (!cargoKnown_ && driving && g->LevelCheck % 2 == 1)
        if (hr::GameObject* cargo = nthOrNull(g->Cargo, g->LevelCheck); cargo && cargo->activeInHierarchy()) {
            const hr::Transform& truck = g->transform();
            // Position and turn are stored relative to the truck, so they can be applied to
            // whatever pose a reset chooses.
            cargoLocal_ = truck.inverseTransformPoint(cargo->transform().position());
            cargoTurn_ = truck.rotation().inverse() * cargo->transform().rotation();
            cargoKnown_ = true;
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
    ArenaGamePlay* g = ArenaGamePlay::ins.get();
    // The first matching reason wins, and `fail` being false is what counts as ended.
    if (!g) why = "no level is running";
    else if (!g->fail) why = "the level has ended";
    else if (g->InstructionPanel && g->InstructionPanel->activeSelf()) why = "the countdown has not started";
    else if (auto* body = g->gameObject().getComponent<hr::Rigidbody>(); body && body->isKinematic())
        why = "the truck is loading";
    return !why.empty();
}

bool TruckReset::ResetTruck() {
    std::string why;
    if (refused(why)) {
        hr::Log::info("reset refused: " + why);
        return false;
    }
    ArenaGamePlay& g = *ArenaGamePlay::ins.get();
    // Catches a gate passed since the last update, so the reset does not go back one gate too far.
    trackGates();
    hr::Vec3 at;
    hr::Quat facing;
    if (passedOne_) {
        at = lastGate_ + hr::Vec3{0, Lift, 0};
    } else if (hr::GameObject* start = nthOrNull(g.PlayerStartingPoint, g.LevelCheck)) {
        at = start->transform().position();
        facing = start->transform().rotation();
    } else {
        at = g.transform().position() + hr::Vec3{0, Lift, 0};
    }
    if (hr::GameObject* next = nextTarget(world(), g)) {
        hr::Vec3 d = next->transform().position() - at;
        // Only the heading on the ground counts: a target 1 unit along +x gives 90 degrees. Within
        // 0.1 units horizontally the direction means little, so the earlier facing stays.
        if (d.x * d.x + d.z * d.z > 0.01f) facing = hr::Quat::euler(0, std::atan2(d.x, d.z) / hr::kDeg2Rad, 0);
    }
    settle(g.gameObject(), at, facing);
    // The load is placed from the same `at` and `facing` as the truck, slightly raised above its
    // recorded spot.
    if (cargoKnown_)
        if (hr::GameObject* cargo = nthOrNull(g.Cargo, g.LevelCheck))
            settle(*cargo, at + facing * cargoLocal_ + hr::Vec3{0, 0.05f, 0}, facing * cargoTurn_);

    // The penalty stops short of the last second: the countdown keeps its own end.
    const int penalty = std::clamp(g.LevelTime - 1, 0, kPenaltySeconds);
    // With 4 seconds left at most 3 are taken; with 1 or 0 left the penalty is 0.
    g.LevelTime -= penalty;
    ++resets_;
    if (PenaltyText) {
        PenaltyText->text = "-" + std::to_string(penalty) + " s";
        PenaltyText->gameObject().setActive(true);
        penaltyLeft_ = kPenaltyShown;
    }
    hr::Log::info("reset to " + std::string(passedOne_ ? "gate " + std::to_string(g.i) : "the start") + ", -" +
                  std::to_string(penalty) + " s");
    return true;
}
