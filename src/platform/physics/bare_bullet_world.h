#pragma once
// BareBulletWorld: a plain Bullet world holding the same shapes as a PhysicsWorld — the same level
// geometry and triggers with the same collision filters, each body with its compound, mass and
// inertia, and Bullet's own raycast vehicle where a body has wheels — with none of the engine
// around it. Benchmarks step it beside the PhysicsWorld to show what the engine costs on top.
//
// It shares the shapes of the PhysicsWorld it copies, which must outlive it and must not change
// while it exists.

#include <memory>

namespace hr {

class PhysicsWorld;

class BareBulletWorld {
public:
    explicit BareBulletWorld(PhysicsWorld& source);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    /// Engine force (N) on every vehicle's rear wheels and steering (degrees) of the front ones.
    void drive(float engineForce, float steerDegrees);
    /// One step of `dt` seconds, as PhysicsWorld steps (stepSimulation(dt, 1, dt)).
    void step(float dt);
    /// Collision objects in the world.
    int collisionObjectCount() const;
    /// Speed of the first vehicle's body (m/s).
    float firstBodySpeed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hr
