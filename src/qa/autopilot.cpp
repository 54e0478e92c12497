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
    ArenaGamePlay* level = ArenaGamePlay::ins.get();
    if (!level || !level->isActiveAndEnabled() || !level->fail) {
        hold(0, 0);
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
        hold(0, speed > 0.3f ? -1.0f : 0.0f);
        return;
    }
    hr::Vec3 toGoal = goal->transform().position() - truck.position();
    toGoal.y = 0;
    float distance = toGoal.length();
    float heading = signedYaw(forward, aimFor(*goal, truck.position()) - truck.position());

    // Slow down for the turn after this checkpoint, and for the zone itself.
    bool loaded = level->LevelCheck % 2 == 1;
    float top = (loaded ? cargoSpeed * pace.loadCare : cruiseSpeed) * pace.speedScale;
    float wanted = top;
    if (!toZone) {
        int next = level->i + 1;
        hr::GameObject* after = next < int(level->CheckPoint.size()) ? level->CheckPoint[size_t(next)].get() : nullptr;
        if (!after) after = upcomingZone(finalZone(*level), *level);
        if (after && seesTurn(distance)) {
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

    float steer = steerFor(heading, body);
    float throttle = hr::mathf::clamp((wanted - speed) * 0.6f, -1.0f, 1.0f);
    lastSpeed_ = speed;
    if (toZone && distance < kZoneStop) throttle = speed > 0.2f ? -1.0f : 0.0f;
    drive(steer, throttle);
}

float Autopilot::steerFor(float heading, const hr::Rigidbody* body) const {
    // A player who sees the truck swinging round lets go before the road is dead ahead: the heading
    // it will have `anticipation` seconds on at today's rate of turn (degrees per second). That only
    // ever eases the steering, down to letting go: never the other way while the road is this way.
    if (pace.anticipation > 0 && body) {
        const float ahead = heading - body->angularVelocity().y * pace.anticipation;
        heading = heading > 0 ? hr::mathf::clamp(ahead, 0.0f, heading) : hr::mathf::clamp(ahead, heading, 0.0f);
    }
    return hr::mathf::clamp(heading / kFullLockDegrees, -1.0f, 1.0f);
}

hr::Vec3 Autopilot::aimFor(hr::GameObject& goal, hr::Vec3 truck) {
    const hr::Vec3 at = goal.transform().position();
    if (&goal != legGoal_.get()) {
        legFrom_ = legGoal_ ? legGoalAt_ : truck;
        legGoal_ = &goal;
        legGoalAt_ = at;
    }
    if (pace.roadAhead <= 0) return at;
    hr::Vec3 leg = at - legFrom_, rel = truck - legFrom_;
    leg.y = rel.y = 0;
    const float length = leg.length();
    if (length < 1) return at;
    const hr::Vec3 dir = leg / length;
    const float along = std::max(0.0f, hr::dot(rel, dir)) + pace.roadAhead;
    if (along >= length) return at;
    hr::Vec3 aim = legFrom_ + dir * along;
    aim.y = at.y;
    return aim;
}

bool Autopilot::seesTurn(float distanceToGate) const { return pace.sight <= 0 || distanceToGate <= pace.sight; }

void Autopilot::hold(float steer, float throttle) {
    if (!pace.keys) {
        hr::Input& in = world().input();
        in.setAxisOverride("Horizontal", steer);
        in.setAxisOverride("Vertical", throttle);
        return;
    }
    pressKeys(steer > 0 ? 1 : (steer < 0 ? -1 : 0), throttle > 0 ? 1 : (throttle < 0 ? -1 : 0));
}

void Autopilot::pressKeys(int steer, int throttle) {
    hr::Input& in = world().input();
    in.setAxisOverride("Horizontal", std::nullopt);
    in.setAxisOverride("Vertical", std::nullopt);
    auto set = [&](hr::Key k, bool down) {
        if (down)
            in.pressKey(k);
        else
            in.releaseKey(k);
    };
    set(hr::Key::LeftArrow, steer < 0);
    set(hr::Key::RightArrow, steer > 0);
    set(hr::Key::DownArrow, throttle < 0);
    set(hr::Key::UpArrow, throttle > 0);
    steerKey_ = steer;
    throttleKey_ = throttle;
}

void Autopilot::drive(float steer, float throttle) {
    // A reaction delay: act on the decision made `pace.reaction` seconds ago.
    double now = hr::Time::time();
    pending_.push_back({now, steer, throttle});
    while (pending_.size() > 1 && pending_[1].at <= now - double(pace.reaction)) pending_.pop_front();
    const Command& act = pending_.front();
    if (pace.keys) {
        // A keyboard player holds a key while the road is clearly off to that side and lets go once
        // it is nearly ahead: a band between the two keeps a key from flickering.
        // The brake is for a clear excess of speed (a corner ahead); a small one is a lifted foot.
        auto key = [](float want, int held, float press, float release, float pressBack, float releaseBack) {
            if (want > press) return 1;
            if (want < -pressBack) return -1;
            if (held > 0 && want < release) return 0;
            if (held < 0 && want > -releaseBack) return 0;
            return held;
        };
        const double t = now;
        int steerKey = key(act.steer, steerKey_, 0.3f, 0.08f, 0.3f, 0.08f);
        // A small correction is a tap and a look: the key goes down briefly, then the player
        // waits to see what it did. Only a clearly wrong heading keeps the key held.
        if (steerKey != 0 && std::fabs(act.steer) < 0.6f) {
            if (tapFrom_ < 0 && t >= tapRestUntil_) tapFrom_ = t;
            if (tapFrom_ < 0 || t - tapFrom_ > 0.15) {
                if (tapFrom_ >= 0) tapRestUntil_ = t + 0.45;
                tapFrom_ = -1;
                steerKey = 0;
            }
        } else {
            tapFrom_ = -1;
        }
        int throttleKey = key(act.throttle, throttleKey_, 0.5f, 0.25f, 0.9f, 0.4f);
        // The brake the same way: dabbed for a little too much speed, held only for a lot.
        if (throttleKey < 0 && !brakeHeld_) {
            if (dabFrom_ < 0 && t >= dabRestUntil_) dabFrom_ = t;
            if (dabFrom_ >= 0 && t - dabFrom_ > 0.8) brakeHeld_ = true;  // still too fast: hold it
            if (!brakeHeld_ && (dabFrom_ < 0 || t - dabFrom_ > 0.3)) {
                if (dabFrom_ >= 0) dabRestUntil_ = t + 0.5;
                dabFrom_ = -1;
                throttleKey = 0;
            }
        }
        if (throttleKey >= 0) {
            brakeHeld_ = false;
            dabFrom_ = -1;
        }
        // Held up by something with the gas down: back off it for a moment, wheel the other way.
        if (backOffUntil_ > t) {
            pressKeys(-backOffSteer_, -1);
            return;
        }
        if (throttleKey > 0 && std::fabs(lastSpeed_) < 0.3f) {
            if (stuckSince_ < 0) stuckSince_ = t;
            if (t - stuckSince_ > 2.0) {
                backOffUntil_ = t + 2.0;
                backOffSteer_ = steerKey != 0 ? steerKey : 1;
                stuckSince_ = -1;
            }
        } else {
            stuckSince_ = -1;
        }
        pressKeys(steerKey, throttleKey);
        return;
    }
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
    if (pace.keys) pressKeys(0, 0);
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
    auto marker = [&](int k) {
        return k >= 0 && k < int(level.CheckPoint.size()) ? level.CheckPoint[size_t(k)].get() : nullptr;
    };
    hr::GameObject* goal = marker(level.i);
    if (!goal) {
        drive(0, speed > 0.3f ? -1.0f : 0.0f);
        return;
    }
    hr::Vec3 toGoal = goal->transform().position() - truck.position();
    toGoal.y = 0;
    const float distance = toGoal.length();
    const float heading = signedYaw(forward, aimFor(*goal, truck.position()) - truck.position());
    const bool park = goal->compareTag("Bus_Park");

    float top = (level.hookedUp() ? towSpeed : cruiseSpeed) * pace.speedScale;
    float wanted = top;
    if (park) {
        // Roll to a halt on the middle of the pad and wait there.
        wanted = std::min(wanted, std::sqrt(2.0f * 2.0f * std::max(0.0f, distance - 1.0f)));
    } else if (hr::GameObject* after = marker(level.i + 1); after && seesTurn(distance)) {
        hr::Vec3 leg = after->transform().position() - goal->transform().position();
        leg.y = 0;
        float turn = std::fabs(signedYaw(toGoal, leg));
        float cornerSpeed = top * (1.0f - 0.6f * std::min(turn, 90.0f) / 90.0f);
        float reach =
            std::sqrt(cornerSpeed * cornerSpeed + 2.0f * pace.brakeDecel * std::max(0.0f, distance - pace.brakeLead));
        wanted = std::min(wanted, reach);
    }
    wanted *= 1.0f - 0.6f * std::min(std::fabs(heading), 90.0f) / 90.0f;
    float steer = steerFor(heading, body);
    float throttle = hr::mathf::clamp((wanted - speed) * 0.6f, -1.0f, 1.0f);
    lastSpeed_ = speed;
    if (park && distance < 2.5f) {
        steer = 0;
        throttle = speed > 0.2f ? -1.0f : 0.0f;
    }
    drive(steer, throttle);
}
