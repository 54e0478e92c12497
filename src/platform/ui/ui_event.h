#pragma once
// UiEvent: the list of actions a UI control runs (a button's click, a slider's value change). The
// scene builder binds the game's operations here, as an editor would.
//
// Listeners run in the order they were added. A listener may add or remove listeners: the change
// takes effect from the next invoke.

#include <functional>
#include <vector>

namespace hr {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void removeAllListeners() { listeners_.clear(); }
    /// Test seam: the tests check that listeners are added and dropped once.
    int listenerCount() const { return int(listeners_.size()); }
    void invoke(Args... args) {
        auto snapshot = listeners_;
        for (auto& fn : snapshot) fn(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace hr
