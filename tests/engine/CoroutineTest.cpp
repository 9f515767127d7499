// Enumerator (the step-sequence type) and engine coroutines hosted by scene components.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"

using namespace Engine;
using namespace EngineTest;
using ::testing::ElementsAre;

namespace {

// Yields 0, 10, 20 and so on, and counts each stretch of the body that runs, including the one
// after the last yield: two steps leave `ran` at 3. `ran` is held by reference, so the caller's
// variable must outlive the sequence.
Enumerator Count(int& ran, int steps) {
    for (int i = 0; i < steps; ++i) {
        ++ran;
        co_yield i * 10;
    }
    ++ran;
}

TEST(EnumeratorTest, StartsLazilyAndNeverResumesAFinishedFrame) {
    int ran = 0;
    Enumerator steps = Count(ran, 2);
    EXPECT_EQ(ran, 0) << "nothing runs before the first MoveNext";
    EXPECT_TRUE(steps.Current().IsNothing());
    ASSERT_TRUE(steps.MoveNext());
    EXPECT_EQ(steps.Current().Number(), 0.0f);
    ASSERT_TRUE(steps.MoveNext());
    EXPECT_EQ(steps.Current().Number(), 10.0f);
    EXPECT_FALSE(steps.MoveNext());
    // Asked again on purpose: resuming a finished C++ coroutine is undefined, so MoveNext has to
    // answer false without touching the frame. `ran` staying at 3 shows the body did not run
    // again.
    EXPECT_FALSE(steps.MoveNext());
    EXPECT_EQ(ran, 3) << "the body after the last yield ran once";
    EXPECT_TRUE(steps.IsFinished());
}

Enumerator FailSecond() {
    co_yield nullptr;
    throw std::logic_error("second step failed");
}

TEST(EnumeratorTest, AnExceptionIsRethrownByMoveNextAndEndsTheSequence) {
    Enumerator steps = FailSecond();
    EXPECT_TRUE(steps.MoveNext());
    // The exception comes out of the call that resumed the body. Afterwards the sequence counts as
    // finished, so the next call returns false instead of throwing again.
    EXPECT_THROW(steps.MoveNext(), std::logic_error);
    EXPECT_FALSE(steps.MoveNext());
}

Enumerator Inner() {
    co_yield WaitSeconds{0.5f};
}
// Yields a whole sequence as its first value. Advancing Outer does not advance Inner; whoever
// walks it by hand has to step the nested one, as the engine does for hosted coroutines.
Enumerator Outer() {
    co_yield Inner();
    co_yield Yield::Frame;
}

// A hand-written sequence: yields 1, 2, 3.
class ThreeSteps final : public IEnumerator {
public:
    // Once `next_` has reached 4, every call returns false and changes nothing, so asking past the
    // end is harmless and Current keeps the last value.
    bool MoveNext() override {
        if (next_ > 3) return false;
        current_ = YieldValue(static_cast<float>(next_++));
        return true;
    }
    YieldValue& Current() override { return current_; }

private:
    int next_ = 1;
    YieldValue current_;
};

TEST(EnumeratorTest, CallersCanWalkNestedAndHandWrittenSequences) {
    Enumerator outer = Outer();
    ASSERT_TRUE(outer.MoveNext());
    // The nested sequence is reached through outer's current value, so it is walked to its end
    // before outer moves on and replaces that value.
    Enumerator* nested = outer.Current().Nested();
    ASSERT_NE(nested, nullptr);
    ASSERT_TRUE(nested->MoveNext());
    EXPECT_TRUE(nested->Current().IsWait());
    EXPECT_EQ(nested->Current().Number(), 0.5f);
    EXPECT_FALSE(nested->MoveNext());
    EXPECT_TRUE(outer.MoveNext());
    EXPECT_TRUE(outer.Current().IsNothing());

    Enumerator hand(std::make_unique<ThreeSteps>());
    std::vector<float> seen;
    while (hand.MoveNext()) seen.push_back(hand.Current().Number());
    EXPECT_THAT(seen, ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(hand.MoveNext());
}

// Hosts the coroutines of the tests below and writes their progress to the journal.
class CoroutineHost : public SceneComponent {
public:
    // Filled from the return value of StartCoroutine, so it is still unset while the coroutine's
    // first stretch runs inside that call.
    CoroutineHandle handle;

    Enumerator Waiter(float seconds) {
        Journal().push_back("before@" + std::to_string(Time::FrameCount()));
        co_yield WaitSeconds{seconds};
        Journal().push_back("after@" + std::to_string(Time::FrameCount()));
    }
    Enumerator Looper() {
        // Endless, but each pass suspends at the yield, so it writes one line per resume until the
        // engine stops it.
        for (;;) {
            Journal().push_back("loop@" + std::to_string(Time::FrameCount()));
            co_yield nullptr;
        }
    }
    Enumerator SelfStopper() {
        Journal().push_back("running");
        // This yield must come before the stop: the first stretch runs before StartCoroutine has
        // returned the handle.
        co_yield nullptr;
        // Stopping does not cut off the stretch that is running. The next line is still written,
        // and the coroutine ends at the following yield.
        StopCoroutine(handle);
        Journal().push_back("after stop, same step");
        co_yield nullptr;
        Journal().push_back("never");
    }
    Enumerator NestedParent() {
        Journal().push_back("parent@" + std::to_string(Time::FrameCount()));
        co_yield Child();
        Journal().push_back("parent again@" + std::to_string(Time::FrameCount()));
    }
    Enumerator Child() {
        Journal().push_back("child@" + std::to_string(Time::FrameCount()));
        co_yield nullptr;
        Journal().push_back("child ends@" + std::to_string(Time::FrameCount()));
    }
    Enumerator Failing() {
        co_yield nullptr;
        throw std::runtime_error("coroutine failed");
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        host.Step();  // frame 1 done: coroutines below start in frame 1's aftermath
        object = GameObject::Create("host");
        component = object->AddComponent<CoroutineHost>();
    }
    // A step of 0.125 s is exact in binary floating point, so four steps add up to exactly 0.5 s
    // and the wait tests do not depend on rounding.
    Testing::Host host{[] {
        auto options = TestHostOptions();
        options.dt = 0.125f;
        return options;
    }()};
    GameObject* object = nullptr;
    CoroutineHost* component = nullptr;
};

TEST_F(CoroutineTest, WaitSecondsResumesAfterThatMuchTimeFromTheNextFrameOn) {
    component->StartCoroutine(component->Waiter(0.5f));
    EXPECT_THAT(Journal(), ElementsAre("before@1")) << "the first advance runs inside StartCoroutine";
    // Frames 2 to 4 add up to 0.375 s, still short of the 0.5 s wait.
    host.Step(3);
    EXPECT_THAT(Journal(), ElementsAre("before@1"));
    host.Step();
    EXPECT_THAT(Journal(), ElementsAre("before@1", "after@5")) << "the 4th frame after the start (4 x 0.125 s)";
}

TEST_F(CoroutineTest, StoppingFromInsideIsSafe) {
    component->handle = component->StartCoroutine(component->SelfStopper());
    host.Step(3);
    EXPECT_THAT(Journal(), ElementsAre("running", "after stop, same step"));
}

TEST_F(CoroutineTest, DestroyingOrDeactivatingTheHostStopsIt) {
    component->StartCoroutine(component->Looper());
    host.Step();
    // Deactivation comes before frame 3, so "loop@3" is missing. Frame 4 runs with the object
    // active again but resumes nothing; "loop@4" comes from the second StartCoroutine, which runs
    // its first stretch at once.
    object->SetActive(false);
    host.Step();
    object->SetActive(true);  // a stopped coroutine stays stopped
    host.Step();
    component->StartCoroutine(component->Looper());
    Destroy(object);
    host.Step(2);  // the destroying frame still resumes it: the host lives until the end of that frame
    EXPECT_THAT(Journal(), ElementsAre("loop@1", "loop@2", "loop@4", "loop@5"));
}

TEST_F(CoroutineTest, NestedSequencesRunFirstAndTheParentGoesOnInTheSameFrame) {
    component->StartCoroutine(component->NestedParent());
    // The child starts within the parent's first stretch in frame 1 and ends in frame 2, where the
    // parent also finishes. The second step shows that nothing more is written.
    host.Step(2);
    EXPECT_THAT(Journal(), ElementsAre("parent@1", "child@1", "child ends@2", "parent again@2"));
}

TEST_F(CoroutineTest, AFailingCoroutineIsLoggedAndStops) {
    component->StartCoroutine(component->Failing());
    component->StartCoroutine(component->Looper());
    host.Step(2);
    EXPECT_EQ(host.LogLinesContaining("coroutine failed", LogType::Exception).size(), 1u);
    // The looper writes once at its start and once in each of the two frames. The single log line
    // shows that the failed coroutine was not resumed after its exception.
    EXPECT_EQ(Journal().size(), 3u) << "the other coroutine goes on";
}

TEST_F(CoroutineTest, InactiveHostsRefuseToStart) {
    object->SetActive(false);
    // The returned handle tests as false, and the empty journal shows that even the first stretch,
    // which normally runs inside StartCoroutine, was skipped.
    EXPECT_FALSE(component->StartCoroutine(component->Looper()));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(host.LogLinesContaining("is inactive", LogType::Error).size(), 1u);
}

}  // namespace
