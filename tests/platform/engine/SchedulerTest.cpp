#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace orchard {
namespace {

std::vector<std::string> g_trace;

class Recorder : public Component {
public:
    void Awake() override { g_trace.push_back("awake"); }
    void Start() override { g_trace.push_back("start"); }
    void Update() override {
        g_trace.push_back("update");
        if (!m_routineStarted) {
            m_routineStarted = true;
            StartRoutine(run());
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
    Destroy(object);
    engine.step(0.1);
    EXPECT_FALSE(handle.isRunning());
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
    EXPECT_DOUBLE_EQ(joiner->joinedAt, 2.0);

    joiner->joinedAt = -1;
    joiner->target = joiner->StartRoutine(joiner->slow());
    joiner->StartRoutine(joiner->join());
    joiner->target.stop();
    engine.step(0.1);
    EXPECT_DOUBLE_EQ(joiner->joinedAt, 2.5);
}

}  // namespace
}  // namespace orchard
