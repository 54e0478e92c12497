/*
 * Counts how often a watched vehicle hits a roadside object and comes to a halt. Collision
 * callbacks note the latest touch on the vehicle's PropContact, and step() weighs that time
 * against the vehicle's speed each frame. watch() must come first, and it leaves the count alone,
 * so the total runs on across vehicles.
 */
#include "qa/prop_stops.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace {
constexpr float kFast = 10 / 3.6f, kStopped = 2 / 3.6f;  // m/s
constexpr double kFastWithin = 1.5, kTouchWithin = 1.0;  // s
}  // namespace

namespace {
const hr::GameObject* roadsideProp(const hr::Collider& c) {
    if (c.isTrigger()) return nullptr;
    // Climbs the parents because the collider may sit on an unnamed part below the prop.
    for (const hr::Transform* t = &c.gameObject().transform(); t; t = t->parent()) {
        const std::string& n = t->gameObject().name();
        for (const char* prefix : {"Prop_", "House_", "Tree_", "Chevron_"})
            if (n.rfind(prefix, 0) == 0) return &t->gameObject();
    }
    return nullptr;
}
}  // namespace

void PropContact::onCollisionEnter(const hr::Collision& c) {
    const hr::GameObject* prop = c.collider && !c.rigidbody ? roadsideProp(*c.collider) : nullptr;
    if (!prop) return;
    lastTouch = hr::Time::time();
    lastProp = prop->name();
}

void PropStops::watch(hr::GameObject& vehicle) {
    // Disabling comes before enabling, so watching the same vehicle again leaves its reused
    // contact switched on.
    if (PropContact* old = contact_.get()) old->setEnabled(false);
    vehicle_ = &vehicle;
    PropContact* own = vehicle.getComponent<PropContact>();
    contact_ = own ? own : &vehicle.addComponent<PropContact>();
    contact_->setEnabled(true);
    lastFast_ = -1e9;
    counted_ = false;
}

std::string PropStops::lastProp() const {
    const PropContact* contact = contact_.get();
    return contact ? contact->lastProp : std::string();
}

bool PropStops::step() {
    hr::GameObject* v = vehicle_.get();
    PropContact* contact = contact_.get();
    auto* body = v ? v->getComponent<hr::Rigidbody>() : nullptr;
    if (!body || !contact || body->isKinematic()) return false;
    const double now = hr::Time::time();
    const float speed = body->velocity().length();
    if (speed > kFast) {
        lastFast_ = now;
        counted_ = false;
        return false;
    }
    // Fast at 10.0 s, touching at 10.2 and nearly still at 10.8 counts, as 0.8 < 1.5 and 0.6 <
    // 1.0. counted_ keeps the following frames of the same halt from counting again.
    if (speed < kStopped && !counted_ && now - lastFast_ < kFastWithin && now - contact->lastTouch < kTouchWithin) {
        ++count_;
        counted_ = true;
        return true;
    }
    return false;
}
