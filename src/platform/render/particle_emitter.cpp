/*
 * Moves, retires and spawns particles in world space. onUpdate feeds game time to simulate(),
 * which ages the live particles first and emits afterwards, so new ones stay at the emitter with
 * age 0 until the next step. emit() can also be called directly, even while stopped.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/render_scene.h"

namespace hr {

void ParticleEmitter::onUpdate() { simulate(Time::deltaTime()); }

void ParticleEmitter::onAwake() {
    // Each emitter gets its own stream, told apart by a counter.
    static uint32_t counter = 0;
    rng_ ^= (++counter) * 0x85ebca6bu;
    // The shifts and xors in random01() map 0 to 0, so a zero state would stay stuck.
    if (rng_ == 0) rng_ = 1;
    if (playOnAwake) playing_ = true;
}

void ParticleEmitter::onEnable() { RenderScene::add(RenderScene::of(world()).emitters, this); }
void ParticleEmitter::onDisable() { RenderScene::remove(RenderScene::of(world()).emitters, this); }

float ParticleEmitter::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ & 0xffffff) / float(0xffffff);
}

void ParticleEmitter::emit(int count) {
    Vec3 origin = transform().position();
    Quat rot = transform().rotation();
    float spread = mathf::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A direction in the cone: uniform angle around the axis, off-axis angle up to the cone's.
        float around = random01() * 2.0f * kPi;
        // The square root spreads directions about evenly over a narrow cone instead of crowding
        // its axis: at 25 degrees a draw of 0.25 gives 12.5.
        float off = std::sqrt(random01()) * spread;
        Vec3 local{std::sin(off) * std::cos(around), std::sin(off) * std::sin(around), std::cos(off)};
        Particle p;
        p.position = origin;
        p.velocity = rot * local * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ || emissionRate <= 0) {
        emitDebt_ = 0;
        return;
    }
    emitDebt_ += emissionRate * dt;
    auto n = int(emitDebt_);
    // The fraction carries over: 10 per second over 0.125 s owes 1.25, emits 1 and keeps 0.25.
    // Particles refused at maxParticles are not owed again.
    emitDebt_ -= float(n);
    emit(n);
}

}  // namespace hr
