#pragma once
// SequenceWithData: runs another timed sequence as a sequence of its own on an owner component and
// records the value it produced, so that the creator can wait on the wrapper and read the value
// afterwards.
//
//   SequenceWithData<bool> download(*this, downloadImage(i));
//   co_await download.coroutine;          // a named member: no temporary inside the co_await
//   if (!download.result().value_or(false)) ...
//
// The wrapper belongs to the owner like any of its sequences: it ends when the owner's object is
// deactivated or destroyed, and the value is then never produced.

#include <memory>
#include <optional>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

template <class T>
class SequenceWithData {
public:
    /// Starts the wrapper on `owner` at once; `target` runs up to its first wait before this
    /// returns. On an inactive owner nothing starts and the wrapper counts as ended with no value.
    SequenceWithData(hr::Component& owner, hr::Sequence<T> target) : state_(std::make_shared<State>()) {
        hr::Sequence<> wrapper = run(state_, std::move(target));
        coroutine = owner.startSequence("SequenceWithData", std::move(wrapper));
    }

    /// The value the wrapped sequence produced; none while it runs or when it was cut off.
    const std::optional<T>& result() const { return state_->result; }

    /// The wrapper's own running sequence: the creator awaits it.
    hr::SequenceHandle coroutine;

private:
    struct State {
        std::optional<T> result;
    };

    // Shared state and the wrapped sequence are taken by value: the coroutine frame owns them.
    static hr::Sequence<> run(std::shared_ptr<State> state, hr::Sequence<T> target) {
        T value = co_await target;
        state->result = std::move(value);
    }

    std::shared_ptr<State> state_;
};
