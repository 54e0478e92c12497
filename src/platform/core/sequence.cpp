/*
 * Runs coroutines as timed sequences, polled on one thread of control. A starting sequence is
 * driven at once to its first unmet wait; after that, each tick resumes those whose wait is over.
 * Awaiting code records a wait in its promise, and only the innermost coroutine of a chain, the
 * leaf, is resumed. Ending a sequence destroys its root frame, at once or, if it is running, when
 * it next suspends.
 */
#include "platform/core/sequence.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace hr {
namespace detail {

uint64_t currentFrame() { return Time::frameCount(); }
double currentGameTime() { return Time::frameTime(); }

// Rethrows the active exception to read its text; one not derived from std::exception keeps the
// default text. The error is logged under the root's name, even from a nested sequence, and does
// not leave resume().
void PromiseBase::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("timed sequence " + (root ? "\"" + root->name + "\"" : std::string("?")) +
               " ended by an error: " + what);
}

void beginWait(PromiseBase& p, WaitKind kind, double seconds) {
    p.clearWait();
    p.wait = kind;
    p.frame = currentFrame();
    // A 0.5 s wait begun at game time 2.0 in frame 10 gives 2.5, and ready() also asks for frame
    // 11 or later, so even a zero wait lasts until another frame.
    if (kind == WaitKind::GameTime) p.until = currentGameTime() + seconds;
}

void linkChild(PromiseBase& parent, PromiseBase& child) {
    parent.clearWait();
    parent.wait = WaitKind::Child;
    parent.frame = currentFrame();
    parent.child = &child;
    child.parent = &parent;
    child.root = parent.root;
    child.wait = WaitKind::Ready;
    // Moving the leaf makes the loop in drive() run the child next, in the same pass.
    if (parent.root) parent.root->leaf = &child;
}

namespace {
// The clock sampled once per poll, so every sequence of a frame sees the same time.
struct Clock {
    uint64_t frame = currentFrame();
    double game = currentGameTime();
};

// A wait whose target is null counts as over, so it cannot hold its sequence for ever.
bool ready(const PromiseBase& p, const Clock& c) {
    switch (p.wait) {
        case WaitKind::Ready:
            return true;
        case WaitKind::GameTime:
            return c.frame > p.frame && c.game >= p.until;
        case WaitKind::Frame:
            return c.frame > p.frame;
        case WaitKind::Child:
            return p.child == nullptr || p.child->done;
        case WaitKind::Started:
            return !p.started || p.started->finished;
        case WaitKind::Outside:
            return !p.outside || p.outside->done;
    }
    return true;
}
}  // namespace
}  // namespace detail

using detail::PromiseBase;
using detail::SequenceState;

SequenceRunner::~SequenceRunner() { stopAll(); }

std::shared_ptr<SequenceState> SequenceRunner::adopt(Component* owner, std::string name, std::coroutine_handle<> h,
                                                     PromiseBase& p) {
    auto state = std::make_shared<SequenceState>();
    state->name = std::move(name);
    state->owner = owner;
    state->rootHandle = h;
    state->leaf = &p;
    p.root = state.get();
    p.wait = detail::WaitKind::Ready;
    roots_.push_back(state);
    if (owner) detail::registerWithOwner(owner, state);
    // Runs the first step now, so the sequence may already be finished when the caller gets its
    // handle.
    drive(state);
    return state;
}

SequenceHandle SequenceRunner::start(Component* owner, std::string name, Sequence<void> seq) {
    if (!seq.valid()) return {};
    auto h = seq.release();
    return SequenceHandle(adopt(owner, std::move(name), h, h.promise()));
}

void SequenceRunner::drive(const std::shared_ptr<SequenceState>& s) {
    // A sequence that reaches itself again from its own code must not be resumed while it is not
    // suspended.
    if (s->finished || s->running) return;
    s->running = true;
    const detail::Clock clock;
    for (;;) {
        PromiseBase* leaf = s->leaf;
        if (!detail::ready(*leaf, clock)) break;
        leaf->clearWait();
        leaf->child = nullptr;
        leaf->handle.resume();
        if (s->stopRequested) break;
        PromiseBase* now = s->leaf;
        if (now->done) {
            if (!now->parent) {
                s->finished = true;
                break;
            }
            // The nested sequence ended: its parent resumes in this same pass and its awaiter
            // destroys the child's frame.
            s->leaf = now->parent;
        }
    }
    s->running = false;
    if (s->stopRequested || s->finished) finish(*s);
}

void SequenceRunner::finish(SequenceState& s) {
    if (s.rootHandle) {
        auto h = s.rootHandle;
        // Cleared before destroy(), because destructors in the frame may call stop() and come back
        // here.
        s.rootHandle = {};
        s.leaf = nullptr;
        s.finished = true;
        h.destroy();
        ++finishedSinceCompact_;
    }
    s.finished = true;
}

void SequenceRunner::tick() {
    compact();
    // Sequences started during this loop were already driven by adopt(), so they wait for the next
    // tick.
    const size_t n = roots_.size();
    const detail::Clock clock;
    for (size_t i = 0; i < n && i < roots_.size(); ++i) {
        SequenceState* raw = roots_[i].get();
        // Most sequences are still waiting: test that before paying for a shared_ptr copy.
        if (raw->finished || raw->running || !raw->leaf || !detail::ready(*raw->leaf, clock)) continue;
        // The copy keeps the state alive if the resumed code grows roots_ and moves its elements.
        std::shared_ptr<SequenceState> s = roots_[i];
        drive(s);
    }
}

void SequenceRunner::stop(const std::shared_ptr<SequenceState>& s) {
    if (!s || s->finished) return;
    if (s->running)
        s->stopRequested = true;
    else
        finish(*s);
}

void SequenceRunner::stopAll() {
    // Indexed with the size read afresh, since destroyed frames may start sequences; those are
    // stopped too.
    for (size_t i = 0; i < roots_.size(); ++i) {
        std::shared_ptr<SequenceState> s = roots_[i];
        if (s->finished) continue;
        if (s->running)
            s->stopRequested = true;
        else
            finish(*s);
    }
}

size_t SequenceRunner::runningCount() const {
    return size_t(std::count_if(roots_.begin(), roots_.end(), [](auto& s) { return !s->finished; }));
}

// Called before tick() starts its loop, so erasing shifts no entry under its index.
void SequenceRunner::compact() {
    if (finishedSinceCompact_ == 0) return;
    std::erase_if(roots_, [](const std::shared_ptr<SequenceState>& s) { return s->finished && !s->running; });
    finishedSinceCompact_ = 0;
}

}  // namespace hr
