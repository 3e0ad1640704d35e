/*
 * Checks in which frame coroutines start, resume and end, and how delayed calls follow scaled
 * time. Routine methods on one behaviour append words to a shared step list; a test starts them
 * with StartCoroutine, advances the world with Step or StepSeconds, and compares the list with
 * what should have run by then. A missing, extra or misplaced word therefore shows a resume in the
 * wrong frame or order. The last tests schedule a member function instead and count how often it
 * ran.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // The text before the frame number is seven characters long, and
    // ScaledWaitEndsOnTheFirstFrameAtOrPastItsTime cuts it off with substr(7), so the two must
    // change together.
    Routine Timed(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("scaled@" + std::to_string(Time::frameCount()));
    }
    Routine RealTime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("real");
    }
    Routine Frames() {
        co_await NextFrame{};
        steps.push_back("f1");
        co_await NextFrame{};
        steps.push_back("f2");
    }
    // One flag drives both waits, so a test must keep it true until "until" has been noted, and
    // only then lower it. The lambdas capture this, so the component must live as long as the
    // wait.
    Routine UntilFlag() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("until");
        co_await WaitWhile{[this] { return flag; }};
        steps.push_back("while");
    }
    // Notes its tag on each of the next two frames.
    Routine Tagged(int tag) {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame{};
            steps.push_back(std::to_string(tag));
        }
    }
    Routine Inner() {
        steps.push_back("inner-begin");
        co_await NextFrame{};
        steps.push_back("inner-end");
    }
    // Awaiting a routine runs it as part of this one: the inner part starts without a frame in
    // between, and "outer-end" follows in the same frame as "inner-end".
    Routine Outer() {
        steps.push_back("outer-begin");
        co_await Inner();
        steps.push_back("outer-end");
    }
    // The co_return makes this a coroutine although it waits for nothing, so it is finished by the
    // time StartCoroutine returns.
    Routine Immediate() {
        steps.push_back("ran");
        co_return;
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("tick");
        }
    }
    // Filled by the test from what StartCoroutine returns. StopsItself waits a frame before
    // reading it, because its first part runs inside StartCoroutine, before the assignment has
    // happened.
    RoutineHandle selfHandle{};
    Routine StopsItself() {
        co_await NextFrame{};
        StopCoroutine(selfHandle);
        steps.push_back("after-stop");  // the stop takes effect at the next wait
        co_await NextFrame{};
        steps.push_back("never");
    }
    // The second wait is the one that must not end: the owner is inactive by then, and activating
    // it again later must not bring the routine back.
    Routine DeactivatesOwner() {
        co_await NextFrame{};
        gameObject().SetActive(false);
        co_await NextFrame{};
        steps.push_back("never");
    }
};

// The world has already run one frame with the component when this returns. The scene keeps the
// object, so the reference is good only while the world lives.
Runner& MakeRunner(TestWorld& world) {
    auto& r = world.scene().CreateGameObject("runner").AddComponent<Runner>();
    world.Step();
    return r;
}

int Count(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    // The comparison yields a bool, which adds 0 or 1.
    for (auto& e : v) n += e == s;
    return n;
}

}  // namespace

TEST(Routine, FirstStepRunsInsideStartCoroutine) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    r.StartCoroutine(r.Timed(1));
    EXPECT_EQ(r.steps, std::vector<std::string>{"begin"});
    EXPECT_FALSE(r.StartCoroutine(r.Immediate()).valid());  // finished at once: nothing to stop
    EXPECT_EQ(r.steps.back(), "ran");
}

TEST(Routine, ScaledWaitStandsStillAtTimeScaleZeroRealWaitGoesOn) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    Time::SetTimeScale(0);
    r.StartCoroutine(r.Timed(0.5f));
    r.StartCoroutine(r.RealTime(0.5f));
    // One real second is well past the 0.5 s real wait, while scaled time gains nothing at scale
    // 0.
    world.StepSeconds(1);
    EXPECT_EQ(Count(r.steps, "real"), 1);
    EXPECT_EQ(r.steps.size(), 2u);  // "begin" and "real": the scaled wait is still waiting
    Time::SetTimeScale(1);
    // Slightly more than 0.5 s, so that rounding in the summed frame times cannot leave the scaled
    // wait just short.
    world.StepSeconds(0.55f);
    EXPECT_EQ(r.steps.size(), 3u);
}

TEST(Routine, ScaledWaitEndsOnTheFirstFrameAtOrPastItsTime) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    const auto startFrame = Time::frameCount();
    r.StartCoroutine(r.Timed(0.5f));  // 30 frames of 1/60 s
    // 29 frames are about 0.483 s, still short of 0.5 s. The two frames after that reach 31, which
    // allows for thirty float steps of 1/60 s adding up to a hair less than 0.5.
    world.Step(29);
    EXPECT_EQ(r.steps.size(), 1u);
    world.Step(2);
    // An assertion rather than an expectation, since the next line reads steps[1].
    ASSERT_EQ(r.steps.size(), 2u);
    const auto resumedAt = std::stoll(r.steps[1].substr(7));
    EXPECT_GE(resumedAt - startFrame, 30);
    EXPECT_LE(resumedAt - startFrame, 31);
}

TEST(Routine, NextFrameAndConditions) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    r.StartCoroutine(r.Frames());
    EXPECT_TRUE(r.steps.empty());  // never resumes in the frame it began
    world.Step();
    EXPECT_EQ(r.steps, std::vector<std::string>{"f1"});
    world.Step();
    EXPECT_EQ(r.steps.back(), "f2");

    r.steps.clear();
    r.StartCoroutine(r.UntilFlag());
    world.Step(3);
    EXPECT_TRUE(r.steps.empty());
    // Raised between frames; the condition is seen in the next Step, not at the assignment.
    r.flag = true;
    world.Step();
    EXPECT_EQ(r.steps, std::vector<std::string>{"until"});
    r.flag = false;
    world.Step();
    EXPECT_EQ(r.steps.back(), "while");
}

TEST(Routine, NestedRoutineRunsAtOnceAndOuterContinuesWhenItEnds) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    r.StartCoroutine(r.Outer());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    world.Step();
    EXPECT_EQ(r.steps, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    EXPECT_EQ(world.scene().routines().ActiveCount(), 0u);
}

TEST(Routine, StopByHandleAndStaleHandleIsHarmless) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    RoutineHandle h = r.StartCoroutine(r.Forever());
    world.Step(3);
    r.StopCoroutine(h);
    world.Step(3);
    EXPECT_EQ(Count(r.steps, "tick"), 3);
    r.StopCoroutine(h);  // stale
    RoutineHandle other = r.StartCoroutine(r.Forever());
    r.StopCoroutine(h);  // a recycled slot must not be hit by the old handle
    world.Step();
    EXPECT_TRUE(world.scene().routines().IsRunning(other));
    // Three ticks came from the first routine before its stop, and the fourth from the second
    // routine, which the old handle left running.
    EXPECT_EQ(Count(r.steps, "tick"), 4);
}

// Task records made ahead are handed out as fresh ones would be: the same handles, and routines
// resume in the same order, through stops and recycled slots.
TEST(Routine, ReservedTaskRecordsKeepHandlesAndResumeOrder) {
    // Plays the same scenario in a new world and returns the step list with the index and
    // generation of each handle, so comparing two results checks resume order and slot reuse
    // together.
    const auto play = [](std::size_t reserved) {
        TestWorld world;
        if (reserved > 0) world.scene().routines().Reserve(reserved);
        Runner& r = MakeRunner(world);
        std::vector<RoutineHandle> handles;
        for (int tag = 0; tag < 6; ++tag) handles.push_back(r.StartCoroutine(r.Tagged(tag)));
        world.Step();
        // Each of the six has noted its tag once by now. Stopping two leaves four with one note to
        // go and frees two slots for the three late starters.
        r.StopCoroutine(handles[2]);
        r.StopCoroutine(handles[4]);
        for (int tag = 6; tag < 9; ++tag) handles.push_back(r.StartCoroutine(r.Tagged(tag)));  // two reuse slots
        world.Step(3);
        std::vector<std::uint32_t> slots;
        for (const RoutineHandle& h : handles) slots.insert(slots.end(), {h.index, h.generation});
        return std::make_pair(r.steps, slots);
    };
    const auto fresh = play(0);
    ASSERT_EQ(fresh.first.size(), 16u);  // 4 routines twice, 2 stopped after once, 3 late ones twice
    // Six routines run at once at the start, so four reserved records run out and more have to be
    // made during the play.
    EXPECT_EQ(play(4), fresh) << "fewer records reserved than used";
    EXPECT_EQ(play(64), fresh);
}

TEST(Routine, StopFromInsideTakesEffectAtNextWait) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    r.selfHandle = r.StartCoroutine(r.StopsItself());
    // The first frame resumes the routine and lets it stop itself; the other two would bring out
    // "never" if the stop had not held.
    world.Step(3);
    EXPECT_EQ(r.steps, std::vector<std::string>{"after-stop"});
    EXPECT_EQ(world.scene().routines().ActiveCount(), 0u);
}

TEST(Routine, DeactivationAndDestructionEndRoutines) {
    TestWorld world;
    Runner& r = MakeRunner(world);
    r.StartCoroutine(r.DeactivatesOwner());
    world.Step(2);
    // Active again, the owner must not revive the routine that ended with its deactivation, though
    // it may start new ones, as the second half does.
    r.gameObject().SetActive(true);
    world.Step(2);
    EXPECT_EQ(Count(r.steps, "never"), 0);

    r.StartCoroutine(r.Forever());
    Destroy(&r.gameObject());
    world.Step(3);
    EXPECT_EQ(world.scene().routines().ActiveCount(), 0u);
}

TEST(Routine, InactiveOwnerRefusesToStart) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "because 'runner' is inactive");
    Runner& r = MakeRunner(world);
    r.gameObject().SetActive(false);
    EXPECT_FALSE(r.StartCoroutine(r.Forever()).valid());
    EXPECT_TRUE(world.log().Contains("could not be started", LogLevel::Warning));
}

namespace {
class Caller : public Behaviour {
public:
    int calls = 0;
    void Ping() { ++calls; }
};
}  // namespace

TEST(DelayedCalls, InvokeRunsOnScaledTimeSurvivesDeactivationNotDestruction) {
    TestWorld world;
    auto& c = world.scene().CreateGameObject("c").AddComponent<Caller>();
    // The member pointer identifies the call: IsInvoking and CancelInvoke are given the same one.
    c.Invoke(&Caller::Ping, 0.5f);
    EXPECT_TRUE(c.IsInvoking(&Caller::Ping));
    c.gameObject().SetActive(false);
    world.StepSeconds(0.4f);
    EXPECT_EQ(c.calls, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(c.calls, 1);  // ran although the object is inactive

    Time::SetTimeScale(0);
    c.Invoke(&Caller::Ping, 0.1f);
    world.StepSeconds(1);
    EXPECT_EQ(c.calls, 1);  // paused time holds it back
    Time::SetTimeScale(1);
    // Destroyed with a call still pending. The component must not be read after this, so the test
    // asks the scene for its pending count and not c for its calls.
    Destroy(&c.gameObject());
    world.StepSeconds(1);
    EXPECT_EQ(world.scene().delayedCalls().PendingCount(), 0u);
}

TEST(DelayedCalls, RepeatingAndCancel) {
    TestWorld world;
    auto& c = world.scene().CreateGameObject("c").AddComponent<Caller>();
    c.InvokeRepeating(&Caller::Ping, 0.1f, 0.25f);
    // The fifth call would be due at 1.1 s, so one second ends clear of both neighbours.
    world.StepSeconds(1.0f);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(c.calls, 4);
    c.CancelInvoke(&Caller::Ping);
    world.StepSeconds(1.0f);
    EXPECT_EQ(c.calls, 4);
    EXPECT_FALSE(c.IsInvoking());
}
