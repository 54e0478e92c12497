#pragma once
// ParticleEmitter: a cheap stream of round particles (exhaust smoke, splashes, dust), simulated here
// so the front end only draws what is alive. Particles are born at the emitter's position, fly out
// along its +Z within a cone, live in world space (a moving truck leaves its smoke behind), fade
// out and grow over their lifetime.
//
// The start values apply to particles born from then on; live ones keep theirs. The simulation runs
// on game time in onUpdate and uses its own random stream, so effects never change the game's
// random numbers.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hr {

struct Particle {
    Vec3 position;   ///< world metres
    Vec3 velocity;   ///< world m/s
    Color color;     ///< start colour (the front end fades alpha over life)
    float size = 1;  ///< start diameter, metres
    float age = 0;   ///< seconds
    float lifetime = 1;
    /// 0 at birth, 1 at death.
    float life01() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleEmitter : public Component {
public:
    float startSpeed = 5;  ///< m/s
    Color startColor = Color::white();
    float startSize = 1;      ///< metres
    float startLifetime = 5;  ///< seconds
    float emissionRate = 10;  ///< particles per second
    float coneAngle = 25;     ///< degrees off +Z
    float gravity = 0;        ///< m/s² downwards (negative rises, as warm smoke does)
    float endSizeFactor = 2;  ///< size at death over size at birth
    int maxParticles = 500;
    bool playOnAwake = true;

    /// Starts emitting.
    void play() { playing_ = true; }
    /// Stops emitting; live particles finish their lives.
    void stop() { playing_ = false; }
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    /// Emits `count` particles at once (a splash).
    void emit(int count);

    const std::vector<Particle>& particles() const { return particles_; }
    /// Current diameter of a particle (metres).
    float sizeOf(const Particle& p) const { return p.size * mathf::lerpUnclamped(1.0f, endSizeFactor, p.life01()); }

    /// Advances the simulation by `dt` seconds (onUpdate calls it with the frame's game time).
    void simulate(float dt);

    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    float random01();

    std::vector<Particle> particles_;
    float emitDebt_ = 0;  // fractional particles owed from earlier frames
    uint32_t rng_ = 0x9e3779b9u;
    bool playing_ = false;
};

}  // namespace hr
