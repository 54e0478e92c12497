/*
 * Passes a component's requests on to its object and world: a change of the enabled flag is
 * reported to the World, and timed sequences start and stop through the World's sequence runner.
 * The component also keeps its own list of sequence states, filled by detail::registerWithOwner(),
 * from which it stops them by name or all together and counts the running ones. Most of this goes
 * through object_, so the component must be attached to a GameObject first.
 */
#include "platform/core/component.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace hr {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Sent after enabled_ has changed, so isActiveAndEnabled() already gives the new answer.
    object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !dead_ && object_->activeInHierarchy(); }

SequenceRunner& sequenceRunnerOf(const Component& c) { return c.world().sequences(); }

// enabled_ plays no part here: a disabled component on an active object may still start sequences.
bool Component::canStartSequence() const {
    if (dead_ || !object_->activeInHierarchy()) {
        Log::warning("timed sequence not started: " + object_->name() + " is inactive");
        return false;
    }
    return true;
}

void detail::registerWithOwner(Component* owner, const std::shared_ptr<SequenceState>& state) {
    auto& list = owner->sequences_;
    // Forget ended ones now and then so a component that starts many short sequences stays small.
    if (list.size() >= 16) std::erase_if(list, [](auto& s) { return s->finished; });
    list.push_back(state);
}

SequenceHandle Component::startSequence(std::string name, Sequence<void> seq) {
    if (!canStartSequence()) return {};
    return world().sequences().start(this, std::move(name), std::move(seq));
}

void Component::stopSequence(std::string_view name) {
    auto list = sequences_;  // stopping may run destructors that start or stop others
    for (auto& s : list)
        if (!s->finished && s->name == name) world().sequences().stop(s);
}

void Component::stopSequence(const SequenceHandle& handle) {
    if (handle.state() && handle.state()->owner == this) world().sequences().stop(handle.state());
}

void Component::stopAllSequences() {
    if (sequences_.empty()) return;
    // Taken out first, so a state registered while these stop goes into the emptied list and
    // cannot disturb the loop.
    auto list = std::move(sequences_);
    sequences_.clear();
    for (auto& s : list) world().sequences().stop(s);
}

int Component::runningSequenceCount() const {
    return int(std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->finished; }));
}

}  // namespace hr
