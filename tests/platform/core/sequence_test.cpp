/*
 * Checks the coroutine sequences that components run: waiting, nesting, stopping and ending with
 * their owner. A test starts a coroutine of Seq, steps the world by fixed frames and reads the log
 * the coroutine wrote. Next to the log, the alive counter shows whether the frames of a stopped or
 * finished chain were really destroyed. Starting runs the body at once up to its first wait; after
 * that the world's frames resume it.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "support/probe.h"

namespace {

using test::kStep;

// Counts live coroutine frames so tests can prove that stopped chains were torn down.
struct Alive {
    int* n;
    explicit Alive(int* c) : n(c) { ++*n; }
    // A copy would count down a second time without having counted up.
    Alive(const Alive&) = delete;
    // Runs when the body ends and also when a suspended frame is destroyed, so both ways out are
    // counted.
    ~Alive() { --*n; }
};

// A component whose coroutines report through log and alive. Their frames point into the
// component, so they must be gone before it is.
class Seq : public hr::Component {
public:
    std::vector<std::string> log;
    int alive = 0;

    // The tag is taken by value because it is used after the wait: the frame then owns its copy,
    // while a reference could outlive the caller's string.
    hr::Sequence<> Waiter(double seconds, std::string tag) {
        Alive a(&alive);
        log.push_back(tag + ":begin");
        co_await hr::wait(seconds);
        log.push_back(tag + ":end");
    }
    hr::Sequence<int> Answer(double seconds) {
        Alive a(&alive);
        co_await hr::wait(seconds);
        co_return 42;
    }
    // Takes 0.75 s in all: 0.5 for the answer and 0.25 for the inner wait. While either runs, two
    // frames are alive.
    hr::Sequence<> Outer() {
        Alive a(&alive);
        log.push_back("outer:begin");
        int v = co_await Answer(0.5);
        log.push_back("outer:got " + std::to_string(v));
        co_await Waiter(0.25, "inner");
        log.push_back("outer:end");
    }
    hr::Sequence<> Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame " + std::to_string(hr::Time::frameCount()));
            co_await hr::nextFrame();
        }
    }
    hr::Sequence<> SelfStopper() {
        Alive a(&alive);
        log.push_back("self:before");
        // The stop comes while this very body is running, so its frame can only go once control
        // has returned at the next wait.
        stopSequence("self");
        co_await hr::nextFrame();
        log.push_back("self:after");
    }
    hr::Sequence<> Deactivator() {
        Alive a(&alive);
        co_await hr::nextFrame();
        // The code after this line still runs up to the next wait; the sequence ends there.
        gameObject().setActive(false);
        log.push_back("deact:still running");
        co_await hr::nextFrame();
        log.push_back("deact:resumed");
    }
};

struct SeqFixture : ::testing::Test {
    hr::World world;
    Seq* seq = nullptr;
    void SetUp() override { seq = &world.create("seq").addComponent<Seq>(); }
    void run(double seconds) { world.runFor(seconds, kStep); }
};

TEST_F(SeqFixture, WaitResumesAfterGameSecondsAndNotBefore) {
    seq->startSequence("w", seq->Waiter(1.0, "w"));
    EXPECT_EQ(seq->log, (std::vector<std::string>{"w:begin"}));
    // One step short of the full second, so the next single step has to end the wait.
    run(1.0 - kStep);
    EXPECT_EQ(seq->log.size(), 1u);
    run(kStep);
    EXPECT_EQ(seq->log.back(), "w:end");
    EXPECT_EQ(seq->alive, 0);
}

TEST_F(SeqFixture, TimeScaleHoldsGameTimeWaits) {
    seq->startSequence("w", seq->Waiter(1.0, "w"));
    hr::Time::setTimeScale(0.0001f);
    // Ten real seconds at this scale are only 0.001 game seconds.
    run(10.0);
    EXPECT_EQ(seq->log.size(), 1u);
    hr::Time::setTimeScale(1.0f);
    run(1.0);
    EXPECT_EQ(seq->log.back(), "w:end");
}

TEST_F(SeqFixture, NestedSequencesReturnResultsAndRunInOrder) {
    seq->startSequence("outer", seq->Outer());
    run(0.5);
    // Outer takes the answer and starts the inner wait within the same frame, without losing one
    // between them.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"outer:begin", "outer:got 42", "inner:begin"}));
    run(0.25);
    EXPECT_EQ(seq->log.back(), "outer:end");
    EXPECT_EQ(seq->alive, 0);
}

TEST_F(SeqFixture, StartedSequenceRunsAtOnceButNeverTwiceInOneFrame) {
    // Brings the frame count to 1 before the start, so the first entry has a known number.
    world.frame(kStep);
    seq->startSequence(seq->Frames(3));
    ASSERT_EQ(seq->log.size(), 1u);
    // The first entry was written by the start itself. The next frame must add one entry, not two.
    EXPECT_EQ(seq->log[0], "frame 1");
    world.frame(kStep);
    world.frame(kStep);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(SeqFixture, StopByNameEndsOnlyThatNameAndDestroysTheWholeChain) {
    seq->startSequence("outer", seq->Outer());
    seq->startSequence("keep", seq->Waiter(2.0, "keep"));
    run(0.25);
    EXPECT_EQ(seq->alive, 3);  // outer, its nested Answer, keep
    seq->stopSequence("outer");
    EXPECT_EQ(seq->alive, 1);
    run(2.0);
    EXPECT_EQ(seq->log.back(), "keep:end");
    // Outer would have had its answer at 0.5 s, and 2.25 s have passed.
    EXPECT_EQ(std::count(seq->log.begin(), seq->log.end(), "outer:got 42"), 0);
}

TEST_F(SeqFixture, SequenceThatStopsItselfEndsAfterItsResumeReturns) {
    seq->startSequence("self", seq->SelfStopper());
    run(0.5);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"self:before"}));
    EXPECT_EQ(seq->alive, 0);
}

TEST_F(SeqFixture, DeactivatingItsOwnObjectEndsTheSequenceWithoutFurtherResumes) {
    seq->startSequence("d", seq->Deactivator());
    run(0.5);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"deact:still running"}));
    EXPECT_EQ(seq->alive, 0);
    // Switching the object on again must not bring back a sequence that ended when it was switched
    // off.
    seq->gameObject().setActive(true);
    run(0.5);
    EXPECT_EQ(seq->log.size(), 1u);
}

TEST_F(SeqFixture, DestroyAndSceneUnloadEndEverySequence) {
    world.registerScene(0, "A", [](hr::World&) {});
    seq->startSequence("w", seq->Waiter(5.0, "w"));
    seq->startSequence("o", seq->Outer());
    // One frame for the waiter and two for Outer with its nested Answer.
    EXPECT_EQ(seq->alive, 3);
    world.loadSceneNow(0);
    // The scene load destroyed the component, so seq may no longer be read; the world is asked
    // instead.
    EXPECT_EQ(world.sequences().runningCount(), 0u);
}

TEST_F(SeqFixture, TypedHandleExposesTheResultAndCanBeAwaited) {
    auto h = seq->startSequence("answer", seq->Answer(0.25));
    EXPECT_FALSE(h.finished());
    // Until the sequence has finished there is no value, rather than a zero that looks like one.
    EXPECT_FALSE(h.result().has_value());
    run(0.25);
    ASSERT_TRUE(h.finished());
    EXPECT_EQ(h.result().value(), 42);
}

TEST_F(SeqFixture, InactiveObjectCannotStartSequences) {
    hr::LogCapture logs;
    seq->gameObject().setActive(false);
    auto h = seq->startSequence("w", seq->Waiter(1.0, "w"));
    EXPECT_FALSE(h.valid());
    // No waiter frame is left behind by the refused start.
    EXPECT_EQ(seq->alive, 0);
    EXPECT_TRUE(logs.contains("not started"));
}

TEST_F(SeqFixture, OutsideCompletionResumesTheFrameItIsSeenDone) {
    struct Fetcher : hr::Component {
        std::shared_ptr<hr::Completion> c = std::make_shared<hr::Completion>();
        bool resumed = false;
        hr::Sequence<> Go() {
            // The local copy lives in the coroutine frame and keeps the completion alive for the
            // length of the wait.
            auto done = c;
            co_await hr::waitFor(done);
            resumed = true;
        }
    };
    auto& f = world.create("f").addComponent<Fetcher>();
    f.startSequence(f.Go());
    run(1.0);
    // Time alone never ends this wait; only complete() does.
    EXPECT_FALSE(f.resumed);
    f.c->complete();
    world.frame(kStep);
    EXPECT_TRUE(f.resumed);
}

TEST_F(SeqFixture, CompletionArrivingAfterItsOwnerDiedTouchesNothing) {
    struct Fetcher : hr::Component {
        std::shared_ptr<hr::Completion> c = std::make_shared<hr::Completion>();
        hr::Sequence<> Go() {
            auto done = c;
            co_await hr::waitFor(done);
            ADD_FAILURE() << "resumed after its owner died";
        }
    };
    auto& f = world.create("f").addComponent<Fetcher>();
    // Holds the completion beyond its component, so that it can still be completed after the owner
    // is gone. From the destroy on, f must not be used.
    std::shared_ptr<hr::Completion> keep = f.c;
    f.startSequence(f.Go());
    hr::destroy(f.gameObject());
    world.frame(kStep);
    // The waiting frame is gone by now; resuming it would reach the ADD_FAILURE above.
    keep->complete();
    world.frame(kStep);
    EXPECT_EQ(world.sequences().runningCount(), 0u);
}

}  // namespace
