/*
 * Tests the order of work inside an engine frame and the timing and lifetime of routines and
 * delayed calls. Small components start coroutines that wait on time, frames, conditions, children
 * or handles and write down when they resume. The tests step the engine by chosen amounts and
 * compare those notes with moments worked out by hand, which often fall in the middle of a frame.
 * Later tests stop or destroy things in awkward orders and check that the scheduler keeps no
 * timers, waiters or records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace orchard {
namespace {

// Collects the events of the whole test in order. The test clears it itself, as there is no
// fixture to do so.
std::vector<std::string> g_trace;

class Recorder : public Component {
public:
    void Awake() override { g_trace.push_back("awake"); }
    void Start() override { g_trace.push_back("start"); }
    void Update() override {
        g_trace.push_back("update");
        // Update runs in both frames of the test, and a second routine or delayed call would add
        // entries to the trace.
        if (!m_routineStarted) {
            m_routineStarted = true;
            StartRoutine(run());
            // A delay of 0 does not call at once: the call runs later in the same frame, after
            // Update and after the routine has begun.
            Invoke([] { g_trace.push_back("invoke"); }, 0.0f);
        }
    }
    void OnDestroy() override { g_trace.push_back("destroy"); }

private:
    Routine run() {
        g_trace.push_back("routine-begin");
        co_await wait::frame();
        g_trace.push_back("routine-frame");
    }
    bool m_routineStarted = false;
};

TEST(SchedulerTest, FrameOrderIsInputUpdateRoutinesDestruction) {
    g_trace.clear();
    Engine engine;
    GameObject* object = GameObject::Create("recorder");
    object->AddComponent<Recorder>();
    engine.step(0.016);
    // Destroy only asks. The object still gets its Update and its routine in the next frame and
    // goes at the end of it, so "destroy" comes last.
    Destroy(object);
    g_trace.push_back("destroy-asked");
    engine.step(0.016);
    const std::vector<std::string> expected = {"awake",         "start",         "update",
                                               "routine-begin", "invoke",        "destroy-asked",
                                               "update",        "routine-frame", "destroy"};
    EXPECT_EQ(g_trace, expected);
}

class Waiter : public Component {
public:
    std::vector<std::pair<std::string, double>> log;
    bool flag = false;

    Routine child(float s) {
        co_await wait::seconds(s);
        log.emplace_back("child", Time::time());
    }
    // With no delay at the start the notes fall at 0.5, then at 0.75 for the child, and at 0.75
    // again for the parent, which goes on at the moment its child ends. The last wait depends on
    // `flag` alone.
    Routine parent() {
        co_await wait::seconds(0.5f);
        log.emplace_back("half", Time::time());
        co_await child(0.25f);
        log.emplace_back("after-child", Time::time());
        co_await wait::until([this] { return flag; });
        log.emplace_back("flag", Time::time());
    }
};

TEST(SchedulerTest, WaitsResumeAtTheirScheduledMomentWhateverTheFrameRate) {
    // Frames of 0.3 s end at 0.3, 0.6 and 0.9, so none ends at a due time. The routine must still
    // read 0.5 inside the frame that ends at 0.6, and the child's wait must count from 0.5, giving
    // 0.75 and not 0.85.
    for (double dt : {1.0 / 60.0, 0.3}) {
        Engine engine;
        auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
        waiter->StartRoutine(waiter->parent());
        while (engine.clock().now() < 1.0) {
            engine.step(dt);
        }
        ASSERT_EQ(waiter->log.size(), 3u) << "dt " << dt;
        EXPECT_DOUBLE_EQ(waiter->log[0].second, 0.5);
        EXPECT_DOUBLE_EQ(waiter->log[1].second, 0.75);
        EXPECT_DOUBLE_EQ(waiter->log[2].second, 0.75);
        EXPECT_EQ(waiter->log[2].first, "after-child");
        // The condition has been false so far, which is why there were exactly three notes. One
        // step is enough for it to be looked at again.
        waiter->flag = true;
        engine.step(dt);
        ASSERT_EQ(waiter->log.size(), 4u);
        EXPECT_EQ(waiter->log[3].first, "flag");
    }
}

TEST(SchedulerTest, RoutinesAndDelayedCallsStopWithTheirOwner) {
    Engine engine;
    GameObject* object = GameObject::Create("owner");
    auto* waiter = object->AddComponent<Waiter>();
    RoutineHandle handle = waiter->StartRoutine(waiter->parent());
    bool called = false;
    waiter->Invoke([&called] { called = true; }, 0.2f);
    engine.step(0.1);
    ASSERT_TRUE(handle.isRunning());
    // Asked for at 0.1 s, while the delayed call is still to come at 0.2 s and the routine waits
    // until 0.5 s.
    Destroy(object);
    engine.step(0.1);
    EXPECT_FALSE(handle.isRunning());
    // Takes the clock to about 2.2 s, well past both moments, so a call or wait that outlived its
    // owner would show.
    for (int i = 0; i < 20; ++i) {
        engine.step(0.1);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

class Joiner : public Component {
public:
    RoutineHandle target;
    double joinedAt = -1;
    Routine slow() { co_await wait::seconds(2.0f); }
    Routine join() {
        // Waits on whatever handle `target` holds when the routine gets here, so the tests set it
        // before they start join().
        co_await target;
        joinedAt = Time::time();
    }
};

TEST(SchedulerTest, AwaitingAHandleResumesWhenItEndsOrStops) {
    Engine engine;
    auto* joiner = GameObject::Create("j")->AddComponent<Joiner>();
    joiner->target = joiner->StartRoutine(joiner->slow());
    joiner->StartRoutine(joiner->join());
    engine.step(1.0);
    EXPECT_LT(joiner->joinedAt, 0);
    engine.step(1.5);
    // The frame runs from 1.0 to 2.5, but the target ends at 2.0 inside it, and the joiner resumes
    // at that moment and not at the end of the frame.
    EXPECT_DOUBLE_EQ(joiner->joinedAt, 2.0);

    joiner->joinedAt = -1;
    joiner->target = joiner->StartRoutine(joiner->slow());
    joiner->StartRoutine(joiner->join());
    // Stopped at 2.5, long before its natural end at 4.5. A stop must wake the joiner too, and the
    // joiner sees 2.5, the moment of the stop, although it is noted during the next step.
    joiner->target.stop();
    engine.step(0.1);
    EXPECT_DOUBLE_EQ(joiner->joinedAt, 2.5);
}

class Sleeper : public Component {
public:
    RoutineHandle target;
    Routine sleep(float s) { co_await wait::seconds(s); }
    Routine nextFrame() { co_await wait::frame(); }
    Routine never() {
        co_await wait::until([] { return false; });
    }
    Routine join() { co_await target; }
    Routine quick() { co_return; }
};

// A routine stopped while it waits (a timer, a frame, a condition, another
// routine) ends at once, and its record goes once nothing points at it any
// more, whatever the order in which things end.
TEST(SchedulerTest, StoppedRoutinesLetTheirRecordsGo) {
    Engine engine;
    GameObject* object = GameObject::Create("s");
    auto* sleeper = object->AddComponent<Sleeper>();
    // One handle for each kind of wait: a timer, the next frame and a condition that stays false.
    const std::vector<RoutineHandle> handles = {
        sleeper->StartRoutine(sleeper->sleep(0.5f)),
        sleeper->StartRoutine(sleeper->nextFrame()),
        sleeper->StartRoutine(sleeper->never()),
    };
    sleeper->target = sleeper->StartRoutine(sleeper->sleep(2.0f));
    const RoutineHandle joiner = sleeper->StartRoutine(sleeper->join());
    // The three above, the target and its joiner. Starting a routine counts at once, with no step
    // in between.
    EXPECT_EQ(engine.scheduler().runningCount(), 5u);
    for (const RoutineHandle& handle : handles) {
        handle.stop();
        EXPECT_FALSE(handle.isRunning());
    }
    joiner.stop();  // the target still names it as a joiner
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
    EXPECT_TRUE(sleeper->hasRunningRoutines());
    engine.step(1.0);
    EXPECT_TRUE(sleeper->target.isRunning());
    // Moves to 2.5, past the target's end at 2.0. The target ends here while a joiner that was
    // stopped long ago had been waiting on it, and that must do no harm.
    engine.step(1.5);
    EXPECT_FALSE(sleeper->target.isRunning());
    EXPECT_FALSE(sleeper->hasRunningRoutines());
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    // The wait of 0.5 s that was stopped must leave no timer behind, nor the frame wait a waiter.
    EXPECT_FALSE(engine.scheduler().hasTimers());
    EXPECT_FALSE(engine.scheduler().hasFrameWaiters());

    // Once the component lets go of its list too, nothing is left.
    const RoutineHandle target = sleeper->target;
    // Frees the component, so `sleeper` must not be used from here on; the target's handle was
    // copied out just before for that reason.
    Destroy(object);
    engine.step(0.1);
    for (const RoutineHandle& handle : handles) {
        // A handle refers to its record without keeping it alive, so `expired` can turn true while
        // the handle still exists.
        EXPECT_TRUE(handle.state().expired());
    }
    EXPECT_TRUE(joiner.state().expired());
    EXPECT_TRUE(target.state().expired());
}

// A component's list of routines lets ended ones go when it starts another.
TEST(SchedulerTest, AComponentForgetsItsEndedRoutines) {
    Engine engine;
    auto* sleeper = GameObject::Create("s")->AddComponent<Sleeper>();
    const RoutineHandle first = sleeper->StartRoutine(sleeper->sleep(0.5f));
    engine.step(1.0);
    EXPECT_FALSE(first.isRunning());
    const RoutineHandle second = sleeper->StartRoutine(sleeper->sleep(0.5f));
    // The first routine ended at 0.5, and starting the second has dropped it from the list, the
    // last thing that held its record.
    EXPECT_TRUE(first.state().expired());
    EXPECT_TRUE(second.isRunning());
    EXPECT_TRUE(sleeper->hasRunningRoutines());
    // One that ends in its first run is never listed.
    EXPECT_FALSE(sleeper->StartRoutine(sleeper->quick()).isRunning());
    // The list is tidied only when a routine starts, yet the answer must be right straight after a
    // stop.
    second.stop();
    EXPECT_FALSE(sleeper->hasRunningRoutines());
}

// Delayed calls keep their moments and, at equal moments, the order they
// were made in, while cancelled and fired calls hand their places on to
// new ones.
TEST(SchedulerTest, DelayedCallsRunInTimeThenCallOrder) {
    Engine engine;
    auto* owner = GameObject::Create("o")->AddComponent<Waiter>();
    std::vector<std::string> order;
    struct Case {
        const char* name;
        float delay;
        bool cancel;
    };
    // The order of entry differs from the order of the delays, and "x" is cancelled between two
    // calls due at the same moment as itself, so removing it must not disturb "a1" and "a2".
    const std::vector<Case> cases = {
        {"b1", 0.2f, false}, {"a1", 0.1f, false}, {"x", 0.1f, true},
        {"b2", 0.2f, false}, {"a2", 0.1f, false}, {"c", 0.3f, false},
    };
    std::vector<DelayedCall> calls;
    for (const Case& c : cases) {
        calls.push_back(owner->Invoke([&order, name = c.name] { order.push_back(name); }, c.delay));
        if (c.cancel) {
            calls.back().cancel();
        }
    }
    engine.step(0.15);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2"}));
    // Made after the first ones went: they take over their places.
    owner->Invoke([&order] { order.push_back("d"); }, 0.1f);
    // These are made at 0.15, so "d" is due at 0.25, and "e" and "f" at 0.35. That places "d"
    // between the calls at 0.2 and "c" at 0.3.
    owner->Invoke([&order] { order.push_back("e"); }, 0.2f);
    owner->Invoke([&order] { order.push_back("f"); }, 0.2f);
    engine.step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b1", "b2", "d", "c", "e", "f"}));
    // A fired call and a cancelled one both read as not pending.
    for (const DelayedCall& call : calls) {
        EXPECT_FALSE(call.pending());
    }
    EXPECT_FALSE(engine.scheduler().hasTimers());
}

}  // namespace
}  // namespace orchard
