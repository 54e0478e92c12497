#include "behaviours/knock_aside.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void KnockAside::onTriggerEnter(hr::Collider& other) {
    if (knocked_) return;
    hr::Rigidbody* body = other.attachedRigidbody();
    if (!body || body->isKinematic() || body->mass() < minMass) return;
    const hr::Vec3 v = body->velocity();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    if (speed < 0.5f) return;
    knocked_ = true;
    restY_ = transform().position().y;
    // Off the way the body goes, a little faster than it, thrown to the side it was struck on and
    // up into the air.
    const hr::Vec3 ahead = v / speed;
    hr::Vec3 aside = transform().position() - other.transform().position();
    aside.y = 0;
    aside = aside - ahead * hr::dot(aside, ahead);
    aside = aside.lengthSquared() > 1e-4f ? aside.normalized() : hr::Vec3{ahead.z, 0, -ahead.x};
    velocity_ = ahead * (speed * 1.1f) + aside * (2.0f + 0.3f * speed) + hr::Vec3{0, 2.5f + 0.15f * speed, 0};
    spin_ = hr::Vec3{ahead.z, 0, -ahead.x} * (180.0f + 20.0f * speed) + hr::Vec3{0, 90, 0};
    if (auto* trigger = gameObject().getComponent<hr::BoxCollider>()) trigger->setEnabled(false);
}

void KnockAside::onUpdate() {
    if (!knocked_) return;
    const float dt = hr::Time::deltaTime();
    if (landed_) {
        if (hr::Time::time() - landedAt_ > double(lieFor)) gameObject().setActive(false);
        return;
    }
    hr::Transform& t = transform();
    velocity_.y -= 9.81f * dt;
    hr::Vec3 p = t.position() + velocity_ * dt;
    const hr::Quat turn = hr::Quat::euler(spin_ * dt);
    t.setRotation(turn * t.rotation());
    if (p.y <= restY_ && velocity_.y < 0) {
        // Down on the ground: it lies where it fell, on its side.
        p.y = restY_;
        t.setRotation(hr::Quat::euler(0, t.rotation().eulerAngles().y, 90));
        landed_ = true;
        landedAt_ = hr::Time::time();
    }
    t.setPosition(p);
}
