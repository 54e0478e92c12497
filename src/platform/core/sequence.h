#pragma once
// Timed sequences: C++20 coroutines started on a component and resumed by the world's runner.
//
//   hr::Sequence<> Blink() {
//       for (;;) { co_await hr::wait(1.0f); ... }      // one second of game time
//   }
//   startSequence("Blink", Blink());                   // in a component
//
// Awaitables: wait(gameSeconds), nextFrame(), another Sequence<T> (runs nested at once, the caller
// resumes when it ends and receives its result), a SequenceHandle (waits for an already started
// sequence) and a Completion (an outside event such as an HTTP fetch).
//
// Rules (g++ 12 and the runner):
// - A sequence runs when started, up to its first wait, and never resumes twice in one frame.
// - Waits are polled once a frame, after onUpdate, against one sampled game time; game time is
//   scaled, so time scale 0.0001 holds a wait(1) for ~10,000 real seconds.
// - The runner alone resumes and destroys coroutines and destroys only roots: a root's frame owns
//   the awaiter that owns its child, so one destroy tears down the whole chain. A stop requested
//   while a sequence runs (it stops itself, or deactivates its own object) is carried out after the
//   resume returns. A stopped sequence is never resumed again.
// - Never write a lambda, a braced initialiser or a std::function temporary inside a co_await
//   expression (g++ 12 destroys some such temporaries twice): name it in a local first. Take
//   sequence parameters by value; never make a capturing lambda a coroutine.
// - A sequence ends when its component's object is deactivated or destroyed or its scene unloads.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hr {

class Component;

/// An outside event a sequence can wait for. The producer keeps a shared_ptr and calls complete();
/// a sequence that died meanwhile is simply never resumed, so the producer touches only this state.
struct Completion {
    bool done = false;
    void complete() { done = true; }
};

namespace detail {

enum class WaitKind { Ready, GameTime, Frame, Child, Started, Outside };

struct SequenceState;

struct PromiseBase {
    WaitKind wait = WaitKind::Ready;
    double until = 0;                        // GameTime: resume at or after this game time
    uint64_t frame = 0;                      // the frame in which the wait began (never resume in it)
    PromiseBase* parent = nullptr;           // the sequence awaiting this one
    PromiseBase* child = nullptr;            // the nested sequence this one awaits (WaitKind::Child)
    std::shared_ptr<SequenceState> started;  // WaitKind::Started
    std::shared_ptr<Completion> outside;     // WaitKind::Outside
    SequenceState* root = nullptr;
    std::coroutine_handle<> handle;
    bool done = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        done = true;
        return {};
    }
    void unhandled_exception() noexcept;
    void clearWait() {
        wait = WaitKind::Ready;
        started.reset();
        outside.reset();
    }
};

/// One started (root) sequence.
struct SequenceState {
    std::string name;
    Component* owner = nullptr;
    std::coroutine_handle<> rootHandle;
    PromiseBase* leaf = nullptr;  // the innermost suspended sequence of the chain
    bool finished = false;        // ran to its end or was stopped
    bool running = false;         // being resumed right now
    bool stopRequested = false;
};

/// Tells the owner about its new sequence before the sequence first runs (so a sequence that
/// deactivates its own object on its first run is stopped like any other).
void registerWithOwner(Component* owner, const std::shared_ptr<SequenceState>& state);

/// Frame number and game clock of the running world (read when a wait begins).
uint64_t currentFrame();
double currentGameTime();

}  // namespace detail

template <class T = void>
class Sequence;

namespace detail {
template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    std::shared_ptr<std::optional<T>> sink;  // set when started as a root with a typed handle
    Sequence<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
        if (sink) *sink = *value;
    }
};
template <>
struct Promise<void> : PromiseBase {
    Sequence<void> get_return_object() noexcept;
    void return_void() noexcept {}
};
}  // namespace detail

/// A timed sequence returning T. Owns its coroutine until it is started (handed to the runner) or
/// awaited (owned by the awaiting frame).
template <class T>
class [[nodiscard]] Sequence {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return bool(h_); }
    /// Gives up ownership (the runner takes it).
    Handle release() { return std::exchange(h_, {}); }
    Handle handle() const { return h_; }

    // Awaiting a sequence runs it nested: it starts at once and the caller resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) noexcept;
    T await_resume() {
        if constexpr (!std::is_void_v<T>) {
            if (h_ && h_.promise().value) return std::move(*h_.promise().value);
            return T{};
        }
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
template <class T>
Sequence<T> Promise<T>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<T>>::from_promise(*this);
    handle = h;
    return Sequence<T>(h);
}
inline Sequence<void> Promise<void>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
    handle = h;
    return Sequence<void>(h);
}
void linkChild(PromiseBase& parent, PromiseBase& child);
void beginWait(PromiseBase& p, WaitKind kind, double seconds);
}  // namespace detail

template <class T>
template <class P>
bool Sequence<T>::await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    detail::linkChild(awaiting.promise(), h_.promise());
    return true;
}

/// A started sequence: tells whether it has ended and, for Sequence<T>, its result.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<detail::SequenceState> s) : state_(std::move(s)) {}
    bool valid() const { return bool(state_); }
    /// True once it ran to its end or was stopped.
    bool finished() const { return !state_ || state_->finished; }
    const std::shared_ptr<detail::SequenceState>& state() const { return state_; }

    bool await_ready() const noexcept { return finished(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        detail::PromiseBase& p = awaiting.promise();
        detail::beginWait(p, detail::WaitKind::Started, 0);
        p.started = state_;
        return true;
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::SequenceState> state_;
};

template <class T>
class TypedSequenceHandle : public SequenceHandle {
public:
    TypedSequenceHandle() = default;
    TypedSequenceHandle(std::shared_ptr<detail::SequenceState> s, std::shared_ptr<std::optional<T>> r)
        : SequenceHandle(std::move(s)), result_(std::move(r)) {}
    /// The value the sequence returned, once it has (empty if it was stopped first).
    const std::optional<T>& result() const {
        static const std::optional<T> none;
        return result_ ? *result_ : none;
    }

private:
    std::shared_ptr<std::optional<T>> result_;
};

/// Suspends for `seconds` of game time (scaled by the time scale). wait(0) resumes next frame.
struct WaitAwaiter {
    detail::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::beginWait(h.promise(), kind, seconds);
        return true;
    }
    void await_resume() const noexcept {}
};
inline WaitAwaiter wait(double gameSeconds) { return {detail::WaitKind::GameTime, gameSeconds}; }
/// Suspends until the next frame.
inline WaitAwaiter nextFrame() { return {detail::WaitKind::Frame, 0}; }

/// Suspends until `c->done`; resumes in the frame it is seen done (at once when already done).
struct CompletionAwaiter {
    std::shared_ptr<Completion> completion;
    bool await_ready() const noexcept { return !completion || completion->done; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        detail::PromiseBase& p = h.promise();
        detail::beginWait(p, detail::WaitKind::Outside, 0);
        p.outside = completion;
        return true;
    }
    void await_resume() const noexcept {}
};
inline CompletionAwaiter waitFor(std::shared_ptr<Completion> c) { return {std::move(c)}; }

/// Resumes started sequences. One per World.
class SequenceRunner {
public:
    SequenceRunner() = default;
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    /// Takes `seq`, runs it up to its first wait and keeps it until it ends or is stopped.
    template <class T>
    TypedSequenceHandle<T> start(Component* owner, std::string name, Sequence<T> seq);
    SequenceHandle start(Component* owner, std::string name, Sequence<void> seq);

    /// Resumes every sequence whose wait is over. Called once a frame.
    void tick();
    /// Stops one sequence: at once, or right after its resume returns when it is running now.
    void stop(const std::shared_ptr<detail::SequenceState>& state);
    /// Stops everything (world teardown).
    void stopAll();
    /// Sequences currently running (not finished).
    /// Test seam: the tests check that stopped and finished sequences are gone.
    size_t runningCount() const;

private:
    std::shared_ptr<detail::SequenceState> adopt(Component* owner, std::string name, std::coroutine_handle<> h,
                                                 detail::PromiseBase& p);
    void drive(const std::shared_ptr<detail::SequenceState>& s);
    void finish(detail::SequenceState& s);
    void compact();

    std::vector<std::shared_ptr<detail::SequenceState>> roots_;
    size_t finishedSinceCompact_ = 0;
};

template <class T>
TypedSequenceHandle<T> SequenceRunner::start(Component* owner, std::string name, Sequence<T> seq) {
    if (!seq.valid()) return {};
    auto h = seq.release();
    auto sink = std::make_shared<std::optional<T>>();
    h.promise().sink = sink;
    auto state = adopt(owner, std::move(name), h, h.promise());
    return TypedSequenceHandle<T>(state, sink);
}

}  // namespace hr
