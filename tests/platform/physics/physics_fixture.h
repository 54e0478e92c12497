#pragma once
// A small physics test context: one World with a flat static ground, helpers that build bodies and
// triggers, and a probe that records the physics events its object receives.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace test {

/// Records "enter:Other", "stay:Other", "exit:Other", "hit:Other" for the events its object gets.
class PhysicsProbe : public hr::Component {
public:
    std::vector<std::string> events;
    void onTriggerEnter(hr::Collider& c) override { events.push_back("enter:" + c.gameObject().name()); }
    void onTriggerStay(hr::Collider& c) override { events.push_back("stay:" + c.gameObject().name()); }
    void onTriggerExit(hr::Collider& c) override { events.push_back("exit:" + c.gameObject().name()); }
    void onCollisionEnter(const hr::Collision& c) override { events.push_back("hit:" + c.gameObject().name()); }

    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    /// The events without the stays, in order.
    std::vector<std::string> withoutStays() const {
        std::vector<std::string> out;
        for (auto& x : events)
            if (x.rfind("stay:", 0) != 0) out.push_back(x);
        return out;
    }
};

struct PhysicsScene {
    hr::World world;

    /// Seconds of game time in frames of 1/64 s (exact binary steps).
    void run(double seconds) {
        for (int i = 0, n = int(seconds * 64 + 0.5); i < n; ++i) world.frame(1.0 / 64);
    }

    /// A static box ground whose top face is at y = top.
    hr::GameObject& ground(float top = 0, float size = 400) {
        hr::GameObject* g = nullptr;
        world.build([&](hr::World& w) {
            g = &w.create("Ground");
            g->transform().setPosition({0, top - 0.5f, 0});
            g->addComponent<hr::BoxCollider>(hr::Vec3{size, 1, size});
        });
        return *g;
    }

    /// A dynamic box body.
    hr::GameObject& box(const std::string& name, hr::Vec3 pos, hr::Vec3 size = hr::Vec3::one(), float mass = 1) {
        hr::GameObject* g = nullptr;
        world.build([&](hr::World& w) {
            g = &w.create(name);
            g->transform().setPosition(pos);
            g->addComponent<hr::BoxCollider>(size);
            g->addComponent<hr::Rigidbody>().setMass(mass);
        });
        return *g;
    }

    /// A static trigger box.
    hr::GameObject& trigger(const std::string& name, hr::Vec3 pos, hr::Vec3 size) {
        hr::GameObject* g = nullptr;
        world.build([&](hr::World& w) {
            g = &w.create(name);
            g->transform().setPosition(pos);
            g->addComponent<hr::BoxCollider>(size).setIsTrigger(true);
        });
        return *g;
    }
};

}  // namespace test
