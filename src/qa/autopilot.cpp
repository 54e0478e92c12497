#include "qa/autopilot.h"

#include <cmath>

#include "cargo/arena_game_play.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "tow/game_play.h"

namespace {
constexpr const char* kDriverName = "Autopilot";
constexpr float kFullLockDegrees = 25.0f;  // heading error that asks for full steering
constexpr float kZoneStop = 4.0f;          // metres from the zone centre where it brakes to a halt

// Signed angle (degrees) from `from` to `to` about +Y, both flattened onto the ground.
float signedYaw(hr::Vec3 from, hr::Vec3 to) {
    float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
    float d = (b - a) * hr::kRad2Deg;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

// The zone after the last gate, even while it waits to appear: a driver sees where the road goes.
hr::GameObject* upcomingZone(hr::GameObject* finalZone, const ArenaGamePlay& level) {
    if (finalZone) return finalZone;
    size_t k = size_t(level.LevelCheck);
    if (k >= level.Level.size() || !level.Level[k]) return nullptr;
    hr::Transform* zone = level.Level[k]->transform().find("FinalPoint");
    return zone ? &zone->gameObject() : nullptr;
}
}  // namespace

hr::GameObject* Autopilot::finalZone(const ArenaGamePlay& level) {
    const int progress = level.i * 4096 + level.counter;
    // Until the zone appears (it shows once the last gate is passed) it is looked for again.
    const bool lost = !zone_ || !zone_->activeInHierarchy();
    if (&level != zoneLevel_ || progress != zoneProgress_ || lost) {
        zoneLevel_ = &level;
        zoneProgress_ = progress;
        hr::GameObject* z = world().findWithTag("Bus_Park");
        zone_ = z ? z : world().findWithTag("comleting");
    }
    return zone_.get();
}

void Autopilot::onUpdate() {
    if (GamePlay* tow = GamePlay::ins.get(); tow && tow->isActiveAndEnabled()) {
        driveTow(*tow);
        return;
    }
    hr::Input& in = world().input();
    ArenaGamePlay* level = ArenaGamePlay::ins.get();
    if (!level || !level->isActiveAndEnabled() || !level->fail) {
        in.setAxisOverride("Horizontal", 0.0f);
        in.setAxisOverride("Vertical", 0.0f);
        return;
    }
    hr::Transform& truck = level->transform();
    auto* body = level->gameObject().getComponent<hr::Rigidbody>();
    hr::Vec3 velocity = body ? body->velocity() : hr::Vec3{};
    hr::Vec3 forward = truck.forward();
    float speed = hr::dot(velocity, forward);

    // Where to go: the next checkpoint, then the final zone.
    hr::GameObject* goal = level->target.get();
    bool toZone = false;
    if (!goal) {
        goal = finalZone(*level);
        toZone = true;
    }
    if (!goal) {
        in.setAxisOverride("Horizontal", 0.0f);
        in.setAxisOverride("Vertical", speed > 0.3f ? -1.0f : 0.0f);
        return;
    }
    hr::Vec3 toGoal = goal->transform().position() - truck.position();
    toGoal.y = 0;
    float distance = toGoal.length();
    float heading = signedYaw(forward, toGoal);

    // Slow down for the turn after this checkpoint, and for the zone itself.
    bool loaded = level->LevelCheck % 2 == 1;
    float top = (loaded ? cargoSpeed : cruiseSpeed) * pace.speedScale;
    float wanted = top;
    if (!toZone) {
        int next = level->i + 1;
        hr::GameObject* after = next < int(level->CheckPoint.size()) ? level->CheckPoint[size_t(next)].get() : nullptr;
        if (!after) after = upcomingZone(finalZone(*level), *level);
        if (after) {
            hr::Vec3 leg = after->transform().position() - goal->transform().position();
            leg.y = 0;
            float turn = std::fabs(signedYaw(toGoal, leg));
            float cornerSpeed = top * (1.0f - 0.55f * std::min(turn, 90.0f) / 90.0f);
            // Brake early enough at the pace's deceleration to reach the corner speed at the gate.
            float reach = std::sqrt(cornerSpeed * cornerSpeed +
                                    2.0f * pace.brakeDecel * std::max(0.0f, distance - pace.brakeLead));
            wanted = std::min(wanted, reach);
        }
    } else {
        wanted = std::min(wanted, std::sqrt(2.0f * 2.5f * std::max(0.0f, distance - kZoneStop)));
    }
    // Big heading errors need a slow, tight turn.
    wanted *= 1.0f - 0.6f * std::min(std::fabs(heading), 90.0f) / 90.0f;

    float steer = hr::mathf::clamp(heading / kFullLockDegrees, -1.0f, 1.0f);
    float throttle = hr::mathf::clamp((wanted - speed) * 0.6f, -1.0f, 1.0f);
    if (toZone && distance < kZoneStop) throttle = speed > 0.2f ? -1.0f : 0.0f;
    drive(steer, throttle);
}

void Autopilot::drive(float steer, float throttle) {
    // A reaction delay: act on the decision made `pace.reaction` seconds ago.
    double now = hr::Time::time();
    pending_.push_back({now, steer, throttle});
    while (pending_.size() > 1 && pending_[1].at <= now - double(pace.reaction)) pending_.pop_front();
    const Command& act = pending_.front();
    // The wheel turns at a hand's pace, not in one frame.
    if (pace.steerRate > 0) {
        float most = pace.steerRate * hr::Time::deltaTime();
        steer_ += hr::mathf::clamp(act.steer - steer_, -most, most);
    } else {
        steer_ = act.steer;
    }
    hr::Input& in = world().input();
    in.setAxisOverride("Horizontal", steer_);
    in.setAxisOverride("Vertical", act.throttle);
}

void Autopilot::onDisable() {
    pending_.clear();
    steer_ = 0;
    hr::Input& in = world().input();
    in.setAxisOverride("Horizontal", std::nullopt);
    in.setAxisOverride("Vertical", std::nullopt);
}

void Autopilot::setEnabled(hr::World& w, bool on) {
    hr::GameObject* o = w.findPath(kDriverName);
    if (!o && !on) return;
    if (!o) {
        o = &w.create(kDriverName);
        o->addComponent<Autopilot>();
        o->dontDestroyOnLoad();
    }
    o->setActive(on);
}

void Autopilot::setEnabled(hr::World& w, bool on, const AutopilotPace& pace) {
    setEnabled(w, on);
    if (hr::GameObject* o = w.findPath(kDriverName))
        if (auto* a = o->getComponent<Autopilot>()) a->pace = pace;
}

void Autopilot::driveTow(GamePlay& level) {
    auto* body = level.gameObject().getComponent<hr::Rigidbody>();
    // Ended, or held still for the hook-up scene: hands off.
    if (!level.endReason().empty() || !body || body->isKinematic()) {
        drive(0, 0);
        return;
    }
    if (liftStage(level)) return;
    hr::Transform& truck = level.transform();
    const hr::Vec3 forward = truck.forward();
    const float speed = hr::dot(body->velocity(), forward);
    auto marker = [&](int k) { return k >= 0 && k < int(level.CheckPoint.size()) ? level.CheckPoint[size_t(k)].get() : nullptr; };
    hr::GameObject* goal = marker(level.i);
    if (!goal) {
        drive(0, speed > 0.3f ? -1.0f : 0.0f);
        return;
    }
    hr::Vec3 toGoal = goal->transform().position() - truck.position();
    toGoal.y = 0;
    const float distance = toGoal.length();
    const float heading = signedYaw(forward, toGoal);
    const bool park = goal->compareTag("Bus_Park");

    float top = (level.hookedUp() ? towSpeed : cruiseSpeed) * pace.speedScale;
    float wanted = top;
    if (park) {
        // Roll to a halt on the middle of the pad and wait there.
        wanted = std::min(wanted, std::sqrt(2.0f * 2.0f * std::max(0.0f, distance - 1.0f)));
    } else if (hr::GameObject* after = marker(level.i + 1)) {
        hr::Vec3 leg = after->transform().position() - goal->transform().position();
        leg.y = 0;
        float turn = std::fabs(signedYaw(toGoal, leg));
        float cornerSpeed = top * (1.0f - 0.6f * std::min(turn, 90.0f) / 90.0f);
        float reach = std::sqrt(cornerSpeed * cornerSpeed + 2.0f * pace.brakeDecel * std::max(0.0f, distance - pace.brakeLead));
        wanted = std::min(wanted, reach);
    }
    wanted *= 1.0f - 0.6f * std::min(std::fabs(heading), 90.0f) / 90.0f;
    float steer = hr::mathf::clamp(heading / kFullLockDegrees, -1.0f, 1.0f);
    float throttle = hr::mathf::clamp((wanted - speed) * 0.6f, -1.0f, 1.0f);
    if (park && distance < 2.5f) {
        steer = 0;
        throttle = speed > 0.2f ? -1.0f : 0.0f;
    }
    drive(steer, throttle);
}
