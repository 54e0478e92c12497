#pragma once
// A component that records every lifecycle callback it receives, for order tests.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace test {

/// A shared, ordered record of "who:what" entries.
struct Journal {
    std::vector<std::string> entries;
    void add(const std::string& s) { entries.push_back(s); }
    /// Entries that start with `who + ":"`, without the prefix.
    std::vector<std::string> of(const std::string& who) const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.rfind(who + ":", 0) == 0) out.push_back(e.substr(who.size() + 1));
        return out;
    }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry;
        return n;
    }
    void clear() { entries.clear(); }
};

class Probe : public hr::Component {
public:
    Probe(Journal& j, std::string who, bool frameCallbacks = true)
        : journal(&j), name(std::move(who)), frames(frameCallbacks) {}
    Journal* journal;
    std::string name;
    bool frames;

    void onAwake() override { journal->add(name + ":awake"); }
    void onEnable() override { journal->add(name + ":enable"); }
    void onStart() override { journal->add(name + ":start"); }
    void onFixedUpdate() override {
        if (frames) journal->add(name + ":fixed");
    }
    void onUpdate() override {
        if (frames) journal->add(name + ":update");
    }
    void onLateUpdate() override {
        if (frames) journal->add(name + ":late");
    }
    void onDisable() override { journal->add(name + ":disable"); }
    void onDestroy() override { journal->add(name + ":destroy"); }
};

/// Exact binary frame step used by tests (1/64 s).
inline constexpr double kStep = 1.0 / 64.0;

}  // namespace test
