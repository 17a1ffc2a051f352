/*
 * Tests tweens and sequences by running them on an engine and comparing positions, callback
 * moments and handle states with values worked out by hand. Rig drives the frames, with a fixed
 * length or by jumping from one wake-up to the next, and the same expectations must hold for each
 * frame length a test tries. Callbacks note the clock and the state they see, so an event handled
 * late, early or out of order shows up. Most tests set a linear ease first to keep the numbers
 * simple. Others cover loops, paths, killing, destroyed targets, freeing of ended tweens and
 * running with nothing shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/World.h"

namespace orchard {
namespace {

struct Rig {
    // Must stay the first member: the three references below are set from it, in the order of
    // declaration.
    Engine engine;
    Clock& clock = engine.clock();
    Scheduler& scheduler = engine.scheduler();
    TweenManager& tweens = engine.tweens();

    void step(double dt) { engine.step(dt); }
    // Frames of `dt` up to `until`, the last one shortened to land on it;
    // `dt` 0 jumps from one wake-up to the next, as the headless time-warp.
    void runTo(double until, double dt) {
        // The small tolerance ends the loop when sums of floating-point steps stop just short of
        // `until`. Without it a further frame of almost no length would run.
        for (int guard = 0; clock.now() < until - 1e-12; ++guard) {
            // In jump mode a wake-up due right now gives a step of length 0. The guard turns
            // endless steps of that kind into a failure and returns.
            ASSERT_LT(guard, 100000) << "time does not advance";
            // With no wake-up before `until` this gives `until` itself, so jump mode reaches the
            // end in one step.
            const double wake = std::min(scheduler.nextWakeTime(), until);
            // From 0.9 towards 1.0 with `dt` 0.25 the step is 0.1. With `dt` 0, at 0.2 with the
            // next wake-up at 0.5, it is 0.3.
            step(std::min(dt > 0 ? dt : wake - clock.now(), until - clock.now()));
        }
    }
};

struct Mark {
    std::string what;
    double time;
    Vec2 position;
    Vec2 scale;
};

void expectMarks(const std::vector<Mark>& actual, const std::vector<Mark>& expected) {
    // Stops here when the counts differ, since the loop reads both lists with the same index.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(actual[i].what, expected[i].what);
        // Times are held far tighter than positions. A callback that got the end of its frame as
        // its time would miss by whole milliseconds.
        EXPECT_NEAR(actual[i].time, expected[i].time, 1e-9);
        EXPECT_NEAR(actual[i].position.x, expected[i].position.x, 1e-5);
        EXPECT_NEAR(actual[i].position.y, expected[i].position.y, 1e-5);
        EXPECT_NEAR(actual[i].scale.x, expected[i].scale.x, 1e-5);
    }
}

TEST(TweenTest, SequenceEventsFireAtTheirOwnMomentsInOrderWhateverTheFrameRate) {
    for (double dt : {1.0 / 60.0, 0.25, 0.0}) {
        SCOPED_TRACE(dt);
        Rig rig;
        // Moves the clock off 0 first, so that times measured from 0 and not from the start of the
        // sequence would fail.
        rig.step(0.1);
        const double t0 = rig.clock.now();
        tween::SetDefaultEase(Ease::Linear);
        GameObject* a = GameObject::Create("a");
        GameObject* b = GameObject::Create("b");
        Transform& ta = a->transform();
        std::vector<Mark> marks;
        // Makes a callback that notes the clock and the state of `ta` when it fires, not when it
        // is made. The label is copied because the parameter is gone by then.
        auto mark = [&](std::string what) {
            return [&marks, &rig, &ta, what] {
                marks.push_back({what, rig.clock.now(), ta.localPosition, ta.localScale});
            };
        };
        auto markB = [&marks, &rig, b](std::string what) {
            return [&marks, &rig, b, what] {
                marks.push_back({what, rig.clock.now(), b->transform().localPosition, {}});
            };
        };

        Sequence sequence = tween::Sequence();
        // Timeline from t0: the move takes 0 to 0.5, and the scale joins at 0 but waits 0.1, so it
        // runs from 0.1 to 0.4. The first appended callback stands at 0.5, the interval lasts
        // until 0.75 and the second move until 1.0. Inserted callbacks take absolute times and do
        // not lengthen anything, so the whole lasts 1.0.
        sequence.Append(tween::LocalMove(ta, {1, 0}, 0.5f).OnComplete(mark("move done")))
            .Join(tween::Scale(ta, 2.0f, 0.3f).SetDelay(0.1f))
            .AppendCallback([&, markB] {
                mark("after move")();
                // Started from a callback: timed from the callback's moment.
                tween::LocalMoveX(b->transform(), 3.0f, 0.3f).OnComplete(markB("b done"));
            })
            .AppendInterval(0.25f)
            .Append(tween::LocalMove(ta, {1, 1}, 0.25f))
            .InsertCallback(0.2f, mark("at 0.2"))
            .InsertCallback(0.875f, mark("halfway up"))
            .AppendCallback([&, mark] {
                mark("last")();
                rig.scheduler.invoke(mark("invoked"), 0.05f, nullptr);
            })
            .OnComplete(mark("sequence done"));
        EXPECT_EQ(rig.tweens.runningCount(), 1u);  // the nested tweens run inside it
        EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

        rig.runTo(t0 + 2.0, dt);
        // The sequence was given a float, and 0.2f differs from 0.2 by about 3e-9, which is more
        // than the 1e-9 allowed for times. The expected value has to go through float as well.
        const double at02 = t0 + static_cast<double>(0.2f);
        // At 0.2 the scale has done 0.1 of its 0.3 s, so it has grown from 1 by a third. The move
        // has done 0.2 of 0.5 s, hence x 0.4.
        const float scaleAt02 = 1.0f + static_cast<float>(0.1f / 0.3f);
        // "b done" belongs to a tween outside the sequence, started at 0.5 and ending at 0.8, and
        // has to be sorted in before "halfway up" at 0.875. "invoked" comes from the scheduler,
        // timed from the callback at 1.0.
        expectMarks(marks, {
                               {"at 0.2", at02, {0.4f, 0}, {scaleAt02, scaleAt02}},
                               {"move done", t0 + 0.5, {1, 0}, {2, 2}},
                               {"after move", t0 + 0.5, {1, 0}, {2, 2}},
                               {"b done", t0 + 0.5 + static_cast<double>(0.3f), {3, 0}, {}},
                               {"halfway up", t0 + 0.875, {1, 0.5f}, {2, 2}},
                               {"last", t0 + 1.0, {1, 1}, {2, 2}},
                               {"sequence done", t0 + 1.0, {1, 1}, {2, 2}},
                               {"invoked", t0 + 1.0 + static_cast<double>(0.05f), {1, 1}, {2, 2}},
                           });
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_EQ(rig.tweens.runningCount(), 0u);
    }
}

TEST(TweenTest, AdvancingTheManagerFiresEachEventWithTheClockAtItsMoment) {
    // Uses the manager without an engine. The clock comes first because the manager refers to it
    // and must not outlive it.
    Clock clock;
    TweenManager tweens{clock};
    World world;
    Transform& t = GameObject::Create("piece")->transform();
    std::vector<std::pair<std::string, double>> fired;
    auto at = [&](std::string what) {
        return [&, what] { fired.emplace_back(what, clock.now()); };
    };
    tween::LocalMoveX(t, 1.0f, 2.0f).OnComplete(at("long"));
    // Ends at 0.75, the delay of 0.25 plus 0.5. The tween started inside its callback counts from
    // 0.75 and so ends at 1.25, although a single frame covers all of it.
    tween::LocalMoveY(t, 1.0f, 0.5f).SetDelay(0.25f).OnComplete([&] {
        at("short")();
        tween::Scale(t, 2.0f, 0.5f).OnComplete(at("chained"));
    });
    tween::Sequence().InsertCallback(1.0f, at("callback"));
    EXPECT_EQ(tweens.nextEventTime(), 0.0);  // the first tween starts now

    // One frame of 5 seconds holds every event. The manager has to set the clock to each event's
    // moment in turn, including one that appears on the way, and leave it at 5.0.
    tweens.advanceTo(clock.beginFrame(5.0));
    const std::vector<std::pair<std::string, double>> expected = {
        {"short", 0.75}, {"callback", 1.0}, {"chained", 1.25}, {"long", 2.0}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.now(), 5.0);
    // With nothing left to run the answer is the scheduler's "no wake-up" value, not some time in
    // the past.
    EXPECT_EQ(tweens.nextEventTime(), Scheduler::kNever);
    EXPECT_EQ(t.localScale, Vec2(2, 2));
}

// One looping move of x from 0 to 10, each pass taking 1 s. `samples` must go forwards in time,
// because the clock cannot go back, and `endX` matters only when the tween completes.
struct LoopCase {
    int loops;
    LoopType type;
    std::vector<std::pair<double, float>> samples;  // time, x
    double completesAt;                             // < 0: never
    float endX;
};

TEST(TweenTest, LoopsRestartYoyoAndRunForever) {
    // A Yoyo loop runs each second pass backwards: at 1.25 it is a quarter of the way back, at
    // 7.5, where Restart gives 2.5. Two Yoyo passes therefore end at 0 and three at 10. In the
    // endless case 5.25 lies in the sixth pass, which goes backwards, so x is 7.5 again.
    const LoopCase cases[] = {
        {3, LoopType::Restart, {{0.25, 2.5f}, {1.25, 2.5f}, {2.5, 5.0f}}, 3.0, 10.0f},
        {2, LoopType::Yoyo, {{0.25, 2.5f}, {1.25, 7.5f}, {1.9, 1.0f}}, 2.0, 0.0f},
        {3, LoopType::Yoyo, {{1.5, 5.0f}, {2.25, 2.5f}}, 3.0, 10.0f},
        {-1, LoopType::Restart, {{5.25, 2.5f}, {9.75, 7.5f}}, -1.0, 0.0f},
        {-1, LoopType::Yoyo, {{5.25, 7.5f}, {6.25, 2.5f}}, -1.0, 0.0f},
    };
    for (const LoopCase& c : cases) {
        // Packs both settings into one number for the failure message: 3 is three Restart loops,
        // 30 is three Yoyo loops.
        SCOPED_TRACE(c.loops * (c.type == LoopType::Yoyo ? 10 : 1));
        Rig rig;
        tween::SetDefaultEase(Ease::Linear);
        Transform& t = GameObject::Create("looper")->transform();
        std::vector<double> completions;
        Tween looping = tween::LocalMoveX(t, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] {
            completions.push_back(rig.clock.now());
        });
        for (const auto& [time, x] : c.samples) {
            rig.runTo(time, 0.1);
            EXPECT_NEAR(t.localPosition.x, x, 1e-4) << "at " << time;
        }
        // Frames of 0.3 s do not land on the whole seconds where the loops end, yet the completion
        // must carry the exact moment.
        rig.runTo(10.0, 0.3);
        if (c.completesAt < 0) {
            // An endless tween does not report completion, not even at the end of a pass.
            EXPECT_TRUE(completions.empty());
            EXPECT_TRUE(looping.IsActive());
            EXPECT_EQ(looping.Duration(), std::numeric_limits<float>::infinity());
        } else {
            ASSERT_EQ(completions.size(), 1u);
            EXPECT_NEAR(completions[0], c.completesAt, 1e-9);
            EXPECT_FLOAT_EQ(t.localPosition.x, c.endX);
            EXPECT_FALSE(looping.IsActive());
        }
    }
}

TEST(TweenTest, AYoyoSequencePlaysBackwardsAndFiresOnlyOnTheWayForwards) {
    Rig rig;
    tween::SetDefaultEase(Ease::Linear);
    Transform& t = GameObject::Create("piece")->transform();
    std::vector<double> calls;
    // One pass lasts 2 s: x goes from 0 to 5 and back to 0. Three Yoyo passes run forwards from 0
    // to 2, backwards from 2 to 4 and forwards again from 4 to 6.
    tween::Sequence()
        .Append(tween::LocalMoveX(t, 5.0f, 1.0f))
        .Append(tween::LocalMoveX(t, 0.0f, 1.0f))
        .InsertCallback(0.5f, [&] { calls.push_back(rig.clock.now()); })
        .SetLoops(3, LoopType::Yoyo);
    // Whole-second frames cross from the second move into the first on the
    // way back: the first must win.
    const std::pair<double, float> samples[] = {{0.25, 1.25f}, {1.25, 3.75f}, {2.25, 1.25f},
                                                {3.25, 3.75f}, {4.25, 1.25f}, {5.25, 3.75f}};
    // At 2.25 the sequence is 0.25 into the way back and so stands at its own time 1.75, three
    // quarters through the second move: x is 1.25. At 3.25 it stands at 0.75, inside the first
    // move: x is 3.75.
    for (const auto& [time, x] : samples) {
        rig.runTo(time, 1.0);
        EXPECT_NEAR(t.localPosition.x, x, 1e-4) << "at " << time;
    }
    rig.runTo(7.0, 1.0);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    // The callback sits at 0.5 of a pass. The forward passes reach it at 0.5 and 4.5, while the
    // backward one crosses it at 3.5 without firing it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0], 0.5, 1e-9);
    EXPECT_NEAR(calls[1], 4.5, 1e-9);
}

TEST(TweenTest, ANestedSequenceLoopsInsideItsParent) {
    for (double dt : {0.25, 0.0}) {
        SCOPED_TRACE(dt);
        Rig rig;
        tween::SetDefaultEase(Ease::Linear);
        Transform& t = GameObject::Create("piece")->transform();
        std::vector<Mark> marks;
        auto mark = [&](std::string what) {
            return [&, what] { marks.push_back({what, rig.clock.now(), t.localPosition, {1, 1}}); };
        };
        // One pass lasts 0.25 s and it plays twice, so it fills 0.5 s of its parent.
        Sequence inner = tween::Sequence()
                             .Append(tween::LocalMoveX(t, 1.0f, 0.25f))
                             .AppendCallback(mark("inner"))
                             .SetLoops(2)
                             .OnComplete(mark("inner done"));
        Sequence outer = tween::Sequence()
                             .AppendInterval(0.1f)
                             .Append(inner)
                             .AppendCallback(mark("outer"))
                             .OnComplete(mark("outer done"));
        // 0.1 of waiting plus both passes of the inner sequence, not just one.
        EXPECT_NEAR(outer.Duration(), 0.6f, 1e-6);
        // Stops inside the second pass: 0.45 less the wait of 0.1 is 0.35, which is 0.1 into a
        // pass of 0.25, hence x 0.4.
        rig.runTo(0.45, dt);
        EXPECT_NEAR(t.localPosition.x, 0.4f, 1e-5);  // the second loop restarted from 0
        EXPECT_TRUE(inner.IsActive());
        rig.runTo(1.0, dt);
        // At the moment a loop restarts, its callbacks see it finished.
        const double start = static_cast<double>(0.1f);
        // Four events share the moment 0.6, and their order goes from the inside out: the inner
        // callback, the inner completion, the parent's callback and the parent's completion.
        expectMarks(marks, {{"inner", start + 0.25, {1, 0}, {1, 1}},
                            {"inner", start + 0.5, {1, 0}, {1, 1}},
                            {"inner done", start + 0.5, {1, 0}, {1, 1}},
                            {"outer", start + 0.5, {1, 0}, {1, 1}},
                            {"outer done", start + 0.5, {1, 0}, {1, 1}}});
        EXPECT_FALSE(inner.IsActive());
    }
}

TEST(TweenTest, CompleteJumpsToTheEndOnceAndKillFiresNothing) {
    Rig rig;
    tween::SetDefaultEase(Ease::Linear);
    Transform& t = GameObject::Create("piece")->transform();
    int completions = 0;
    auto count = [&completions] { ++completions; };

    Tween completed = tween::LocalMoveX(t, 10.0f, 1.0f).OnComplete(count);
    rig.runTo(0.5, 0.1);
    // Acts at once, without a step: the end value and the callback are there when the call
    // returns.
    completed.Complete();
    EXPECT_FLOAT_EQ(t.localPosition.x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completed.IsActive());
    // Both calls reach a tween that has ended and must do nothing, so the count stays at 1.
    completed.Complete();
    completed.Kill(true);
    rig.runTo(2.0, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10.0f);

    // Starts at 2.0 from x 10 and is stopped half-way, so x stays at 5 with no jump to the end and
    // no callback.
    Tween killed = tween::LocalMoveX(t, 0.0f, 1.0f).OnComplete(count);
    rig.runTo(2.5, 0.1);
    killed.Kill();
    const float stoppedAt = t.localPosition.x;
    EXPECT_NEAR(stoppedAt, 5.0f, 1e-4);
    rig.runTo(4.0, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localPosition.x, stoppedAt);

    // Kill(true) completes before it kills. The tween is still in its delay, so it has not read
    // its start value when it is asked to end.
    tween::LocalMoveX(t, 20.0f, 1.0f).SetDelay(3.0f).OnComplete(count).Kill(true);
    EXPECT_FLOAT_EQ(t.localPosition.x, 20.0f);  // not started yet: starts, then ends
    EXPECT_EQ(completions, 2);

    // A sequence completes item by item: the second move starts where the
    // first one ended; its inner callbacks are skipped.
    int inner = 0;
    // Starts from (20, 0). The first move ends at (5, 5), and the second changes x alone, giving
    // (-3, 5). Although it is set to loop endlessly, Complete plays to the end of a forward pass
    // and counts as one completion.
    Sequence sequence = tween::Sequence()
                            .Append(tween::LocalMove(t, {5, 5}, 1.0f))
                            .AppendCallback([&inner] { ++inner; })
                            .Append(tween::LocalMoveX(t, -3.0f, 1.0f))
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete(count);
    sequence.Complete();
    EXPECT_EQ(t.localPosition, Vec2(-3, 5));
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(completions, 3);
    // The clock goes on to 6.0 to show that the completed sequence neither loops on nor fires
    // again.
    rig.runTo(6.0, 0.1);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(rig.tweens.runningCount(), 0u);
}

TEST(TweenTest, KillingAtTheSameMomentStopsWhatIsStillDue) {
    for (double dt : {0.25, 0.0}) {
        Rig rig;
        Transform& t = GameObject::Create("piece")->transform();
        std::vector<std::string> fired;
        // Declared empty first, because the callback below captures them by reference and needs
        // the values assigned later.
        Tween second;
        Sequence sequence;
        // Ends at 1.0, the same moment as the second tween and the sequence's callback. Created
        // first, it fires first, and what it kills must stay silent although its event is already
        // due.
        tween::LocalMoveX(t, 1.0f, 1.0f).OnComplete([&] {
            fired.push_back("first");
            second.Kill();
            sequence.Kill();
        });
        second = tween::LocalMoveY(t, 1.0f, 1.0f).OnComplete([&] { fired.push_back("second"); });
        sequence = tween::Sequence().AppendInterval(1.0f).AppendCallback(
            [&] { fired.push_back("sequence"); });
        Sequence selfKill;
        // Two callbacks share the moment 0.5, and the first kills the sequence that is running
        // them. Neither the second one nor the completion may follow.
        selfKill = tween::Sequence()
                       .InsertCallback(0.5f,
                                       [&] {
                                           fired.push_back("self-kill");
                                           selfKill.Kill();
                                       })
                       .InsertCallback(0.5f, [&] { fired.push_back("after self-kill"); })
                       .OnComplete([&] { fired.push_back("self-kill done"); });
        Tween nested = tween::Scale(t, 2.0f, 1.0f);
        // Appended after the interval, the scale would start at 1.0. The sequence is killed at
        // that moment, so the scale must still be 1 at the end.
        sequence.Append(nested);
        {
            LogCapture capture;
            // A nested tween belongs to its sequence and cannot be killed on its own, so the call
            // only logs a warning.
            nested.Kill();
            EXPECT_TRUE(capture.contains(Log::Level::Warning, "sequence"));
        }
        rig.runTo(3.0, dt);
        EXPECT_EQ(fired, (std::vector<std::string>{"self-kill", "first"}));
        EXPECT_EQ(t.localScale, Vec2(1, 1));
    }
}

class Fader : public Component {
public:
    float alpha = 1.0f;
};

TEST(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    Rig rig;
    GameObject* piece = GameObject::Create("piece");
    GameObject* other = GameObject::Create("other");
    auto* fader = other->AddComponent<Fader>();
    bool fired = false;
    auto fire = [&fired] { fired = true; };
    Tween move = tween::LocalMove(piece->transform(), {3, 3}, 1.0f).OnComplete(fire);
    // Goes through a getter and a setter that both use the `fader` pointer. Running on after the
    // component is gone would touch freed memory, so the tween is given `fader` as its target and
    // must end with it.
    Tween fade = tween::To(
                     fader, [fader] { return fader->alpha; },
                     [fader](float a) { fader->alpha = a; }, 0.0f, 1.0f)
                     .OnComplete(fire);
    // Its scale is not due until 0.5, but the object it needs goes at 0.25. The whole sequence has
    // to end then, callbacks included.
    Sequence sequence = tween::Sequence()
                            .AppendInterval(0.5f)
                            .Append(tween::Scale(piece->transform(), 2.0f, 0.5f))
                            .AppendCallback(fire)
                            .OnComplete(fire);
    rig.runTo(0.25, 0.05);
    Destroy(piece);
    // Destroys only the component. The object "other" lives on, so the tween must watch its actual
    // target and not just the object.
    Destroy(fader);
    rig.runTo(2.0, 0.05);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(rig.tweens.runningCount(), 0u);
    // Handles stay usable after their tween has ended: completing, or setting loops and a
    // callback, has no effect.
    move.Complete();
    sequence.SetLoops(2).OnComplete(fire);
    EXPECT_FALSE(fired);
}

TEST(TweenTest, KillByTargetStopsOnlyThatObjectsTweens) {
    Rig rig;
    GameObject* piece = GameObject::Create("piece");
    GameObject* other = GameObject::Create("other");
    int completions = 0;
    auto count = [&completions] { ++completions; };
    tween::LocalMove(piece->transform(), {1, 1}, 1.0f).OnComplete(count);
    tween::Scale(piece->transform(), 2.0f, 1.0f).OnComplete(count);
    Tween kept = tween::LocalMove(other->transform(), {1, 1}, 1.0f).OnComplete(count);
    rig.runTo(0.5, 0.1);
    // The result is the number of tweens stopped, here the move and the scale. Both are dropped
    // without their callbacks.
    EXPECT_EQ(tween::Kill(piece->transform()), 2);
    // Asks for the whole object and not its transform. Nothing of it runs any more, so there is
    // nothing to complete either.
    EXPECT_EQ(tween::Kill(*piece, true), 0);
    rig.runTo(2.0, 0.1);
    // Only the tween of the other object reached its end.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other->transform().localPosition, Vec2(1, 1));
    EXPECT_EQ(tween::Kill(other->transform(), true), 0);
}

TEST(TweenTest, KillByTargetFindsEachObjectsTweensAfterEndedOnesAreFreed) {
    Rig rig;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    GameObject* third = GameObject::Create("third");
    // This one and the next end at 0.1 and 0.2, so they are freed while later entries for the same
    // and other objects stay in the manager.
    tween::LocalMoveX(first->transform(), 1.0f, 0.1f);
    tween::LocalMoveX(third->transform(), 1.0f, 0.2f);
    const Tween long2 = tween::LocalMoveY(second->transform(), 1.0f, 5.0f);
    const Sequence sequence =
        tween::Sequence().Append(tween::Scale(third->transform(), 2.0f, 5.0f));
    const Tween long3 = tween::LocalMoveY(third->transform(), 1.0f, 5.0f);
    // The short tweens end and are freed, and the frames go on.
    rig.runTo(1.0, 0.1);
    // Added after the freeing, for an object whose earlier tween has gone, so the search by target
    // must work for old and new entries together.
    const Tween late1 = tween::LocalMoveY(first->transform(), 2.0f, 5.0f);
    rig.runTo(1.5, 0.1);
    // Counts just long3. The scale of the same object is nested in a sequence, so it is left alone
    // and the sequence goes on.
    EXPECT_EQ(tween::Kill(third->transform()), 1);
    EXPECT_FALSE(long3.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_TRUE(long2.IsActive());
    EXPECT_EQ(tween::Kill(first->transform()), 1);
    EXPECT_FALSE(late1.IsActive());
    EXPECT_EQ(tween::Kill(second->transform()), 1);
    // What remains is the sequence with the nested scale.
    EXPECT_EQ(rig.tweens.runningCount(), 1u);
}

// Ended tweens are freed at a frame end while the manager may still hold a
// wake or a pending recomputation of theirs; the others' events must keep
// their moments and order (and nothing freed is touched: see the sanitizer
// build).
TEST(TweenTest, FreeingEndedTweensKeepsTheOthersEventsOnTime) {
    for (const double dt : {1.0 / 60.0, 0.1, 0.0}) {
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(std::string(shown ? "shown" : "simulation") + ", frames of " +
                         std::to_string(dt));
            Rig rig;
            // The expected list is the same whether or not anything is shown, so drawing must not
            // decide when events fire.
            rig.engine.presentation().setShown(shown);
            Transform& t = GameObject::Create("piece")->transform();
            // No handle is kept to the tweens killed below, so their records
            // are freed for good.
            Transform& waiting = GameObject::Create("waiting")->transform();
            Transform& changed = GameObject::Create("changed")->transform();
            std::vector<std::pair<std::string, double>> fired;
            const auto mark = [&](std::string what) {
                return [&fired, &rig, what] { fired.emplace_back(what, rig.clock.now()); };
            };
            // Its end waits on the heap when it is killed.
            tween::LocalMoveX(waiting, 1.0f, 2.0f).OnComplete(mark("killed"));
            tween::Scale(t, 2.0f, 0.5f).OnComplete(mark("short"));
            tween::LocalMoveY(t, 1.0f, 1.5f).OnComplete(mark("long"));
            const Sequence later = tween::Sequence()
                                       .AppendInterval(1.0f)
                                       .AppendCallback(mark("callback"))
                                       .OnComplete(mark("sequence"));
            // Long enough for the tweens to be running and their end times to be known to the
            // manager, but before the first of them ends.
            rig.runTo(0.25, dt);
            EXPECT_EQ(tween::Kill(waiting), 1);
            // Changed and killed before anything recomputes it.
            tween::LocalRotate(changed, 90.0f, 0.3f).OnComplete(mark("changed"));
            // No frame passes between making this tween and killing it, so it is still waiting for
            // its first computation when it goes.
            EXPECT_EQ(tween::Kill(changed), 1);
            rig.runTo(0.75, dt);
            // By now the short tween has ended at 0.5 and could be freed. This one starts at 0.75
            // and must end at 1.25, before the older long one at 1.5.
            tween::LocalMoveX(t, 3.0f, 0.5f).OnComplete(mark("late"));
            rig.runTo(3.0, dt);
            // The labels "killed" and "changed" must not appear. "callback" and "sequence" share
            // the moment 1.0 and keep that order.
            const std::vector<std::pair<std::string, double>> expected = {{"short", 0.5},
                                                                          {"callback", 1.0},
                                                                          {"sequence", 1.0},
                                                                          {"late", 1.25},
                                                                          {"long", 1.5}};
            ASSERT_EQ(fired.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(fired[i].first, expected[i].first);
                EXPECT_NEAR(fired[i].second, expected[i].second, 1e-9) << expected[i].first;
            }
            EXPECT_FALSE(later.IsActive());
            EXPECT_EQ(rig.tweens.runningCount(), 0u);
        }
    }
}

// A path to fly in 3 s and where the object must be on the way. The points leave out the start,
// which is the object's own position, (0, 0) here. Samples go forwards in time.
struct PathCase {
    PathType type;
    std::vector<Vec2> points;
    std::vector<std::pair<double, Vec2>> samples;  // fraction of the time, position
};

TEST(TweenTest, APathPassesThroughEveryPointAtItsShareOfTheTime) {
    // From (0, 0) the first two cases have three segments of length 1, so each takes a third of
    // the time; on the linear path a sixth of the time is half a segment, (0.5, 0). With segments
    // of length 3 and 1, the first point is reached at 0.75.
    const PathCase cases[] = {
        {PathType::CatmullRom,
         {{1, 0}, {1, 1}, {0, 1}},
         {{1.0 / 3, {1, 0}}, {2.0 / 3, {1, 1}}, {1.0, {0, 1}}}},
        {PathType::Linear,
         {{1, 0}, {1, 1}, {0, 1}},
         {{1.0 / 6, {0.5f, 0}}, {1.0 / 3, {1, 0}}, {2.0 / 3, {1, 1}}, {1.0, {0, 1}}}},
        // Time is shared by segment length.
        {PathType::CatmullRom, {{3, 0}, {3, 1}}, {{0.75, {3, 0}}, {1.0, {3, 1}}}},
        // Evenly spaced points in a line: the curve is the line, at an even
        // speed; wrong end tangents would bend the speed near the ends.
        {PathType::CatmullRom,
         {{1, 0}, {2, 0}, {3, 0}},
         {{1.0 / 12, {0.25f, 0}}, {0.25, {0.75f, 0}}, {1.0 / 3, {1, 0}}, {11.0 / 12, {2.75f, 0}}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const PathCase& c = cases[i];
        Rig rig;
        tween::SetDefaultEase(Ease::Linear);
        Transform& t = GameObject::Create("flyer")->transform();
        tween::LocalPath(t, c.points, 3.0f, c.type);
        for (const auto& [fraction, position] : c.samples) {
            rig.runTo(3.0 * fraction, 0.05);
            EXPECT_NEAR(t.localPosition.x, position.x, 1e-4) << "at " << fraction;
            EXPECT_NEAR(t.localPosition.y, position.y, 1e-4) << "at " << fraction;
        }
    }
    // Between points a Catmull-Rom path curves; a linear one does not.
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        Rig rig;
        tween::SetDefaultEase(Ease::Linear);
        Transform& t = GameObject::Create("flyer")->transform();
        tween::LocalPath(t, {{1, 0}, {1, 1}}, 2.0f, type);
        // Half-way through the first of two equal segments. The linear path is then at (0.5, 0),
        // while the curve, which already bends towards (1, 1), must have left the x axis.
        rig.runTo(0.5, 0.05);
        EXPECT_NEAR(t.localPosition.x, 0.5f, type == PathType::Linear ? 1e-5 : 0.2);
        if (type == PathType::Linear) {
            EXPECT_NEAR(t.localPosition.y, 0.0f, 1e-5);
        } else {
            EXPECT_GT(std::abs(t.localPosition.y), 0.01f);
        }
    }
    // A world path under a moved parent.
    Rig rig;
    Transform& parent = GameObject::Create("board")->transform();
    parent.localPosition = {10, 0};
    Transform& child = GameObject::Create("piece", &parent)->transform();
    // The points are in world space. The parent stands at x 10, so arriving at world x 14 means
    // local x 4.
    tween::Path(child, {{12, 2}, {14, 0}}, 1.0f);
    rig.runTo(1.0, 0.1);
    EXPECT_NEAR(child.position().x, 14.0f, 1e-4);
    EXPECT_NEAR(child.localPosition.x, 4.0f, 1e-4);
}

TEST(TweenTest, StartValuesAreReadWhenTheTweenStartsAndEasesApply) {
    Rig rig;
    Transform& t = GameObject::Create("piece")->transform();
    tween::LocalMoveX(t, 10.0f, 1.0f).SetDelay(1.0f).SetEase(Ease::Linear);
    rig.runTo(0.5, 0.1);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    // Changed during the delay. The tween must start from 4 and not from the 0 it was created at:
    // half-way between 4 and 10 is 7.
    t.localPosition.x = 4.0f;
    rig.runTo(1.5, 0.1);
    EXPECT_NEAR(t.localPosition.x, 7.0f, 1e-4);

    // A nested tween that has ended lets go of what it moved, and a
    // completion asked for afterwards does not fire late.
    Tween lift = tween::LocalMoveY(t, 1.0f, 0.5f);
    // Both start at 1.5. `lift` ends at 2.0 while the scale keeps the sequence running until 2.5,
    // which leaves time to see whether the ended part still writes.
    tween::Sequence().Append(tween::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear)).Join(lift);
    rig.runTo(2.1, 0.1);
    EXPECT_EQ(t.localPosition.y, 1.0f);
    // A sequence that went on applying the ended move would put y back to 1 in the next frame.
    t.localPosition.y = 42.0f;
    bool late = false;
    // The tween ended at 2.0, so this callback comes too late and must be ignored, even though the
    // sequence around it still runs.
    lift.OnComplete([&late] { late = true; });
    rig.runTo(2.3, 0.1);
    EXPECT_EQ(t.localPosition.y, 42.0f);
    EXPECT_NEAR(t.localScale.x, 1.8f, 1e-4);
    EXPECT_FALSE(late);
    rig.runTo(2.5, 0.1);

    // The library default is OutQuad; the default changes later tweens only.
    Transform& u = GameObject::Create("eased")->transform();
    // Made at 2.5 before the default changes, and it keeps the ease it was made with. Half-way,
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75, so x is 7.5, while the linear one is at 5.
    Tween outQuad = tween::LocalMoveX(u, 10.0f, 1.0f);
    tween::SetDefaultEase(Ease::Linear);
    Transform& v = GameObject::Create("linear")->transform();
    tween::LocalMoveX(v, 10.0f, 1.0f);
    Transform& w = GameObject::Create("curved")->transform();
    // The curve covers times 0 to 4 but the tween lasts 2 s, so the tween's progress has to be
    // stretched over the curve's span.
    tween::LocalMoveX(w, 10.0f, 2.0f).SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 4.0f, 1.0f));
    rig.runTo(3.0, 0.1);
    EXPECT_NEAR(u.localPosition.x, 7.5f, 1e-4);
    EXPECT_NEAR(v.localPosition.x, 5.0f, 1e-4);
    // A quarter of the tween is a quarter of the curve's span: time 1 of 4.
    const float s = 0.25f;
    // With flat ends the curve is the cubic 3s² - 2s³. At 0.25 that is 0.1875 - 0.03125 = 0.15625,
    // so x is 1.5625.
    EXPECT_NEAR(w.localPosition.x, 10.0f * (3 * s * s - 2 * s * s * s), 1e-4);
    EXPECT_NEAR(outQuad.Elapsed(), 0.5f, 1e-6);
}

}  // namespace
}  // namespace orchard

namespace orchard {
namespace {

// With nothing shown (a simulation) the tweens move only when something is
// about to look, yet a callback and a tween reading its start value see
// every tween exactly where it would be with everything shown, at any frame
// rate; the ends land where they do with everything shown.
TEST(TweenTest, WithNothingShownCallbacksAndStartValuesSeeTheTweensAsTheyAreThen) {
    struct Seen {
        double time;
        float x;
    };
    for (const double dt : {1.0 / 60.0, 0.0}) {
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(std::string(shown ? "shown" : "simulation") + ", frames of " +
                         std::to_string(dt));
            Rig rig;
            rig.engine.presentation().setShown(shown);
            // Starts the tweens at 0.1, so the times below are 0.1 later than the durations
            // suggest.
            rig.step(0.1);
            Transform& a = GameObject::Create("a")->transform();
            Transform& b = GameObject::Create("b")->transform();
            std::vector<Seen> seen;
            // Reads `a` through its plain field, so the position must already be up to date when a
            // callback runs, without the test asking for it.
            const auto look = [&] { seen.push_back({rig.clock.now(), a.localPosition.x}); };
            // Runs from 0.1 to 1.1. The second tween takes over x at 0.6, when this one has
            // brought it to 5.
            tween::LocalMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear);
            // Starts half-way, from wherever the first tween has taken a by then.
            tween::LocalMoveX(a, 0.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
            tween::LocalMove(b, {0, 5}, 0.75f).SetEase(Ease::Linear).OnComplete(look);
            tween::Sequence().AppendInterval(0.3f).AppendCallback(look);
            rig.runTo(1.5, dt);
            ASSERT_EQ(seen.size(), 2u);
            // The sequence's callback at 0.1 + 0.3: the first tween has done 0.3 of its second, so
            // x is 3.
            EXPECT_NEAR(seen[0].time, 0.4, 1e-6);
            EXPECT_NEAR(seen[0].x, 3.0f, 1e-4);
            // The later tween wins where both move x: 5 down to 0 in 0.5 s.
            EXPECT_NEAR(seen[1].time, 0.85, 1e-6);
            // At 0.85 the second tween is half-way down from 5, hence 2.5, while the first one
            // alone would give 7.5.
            EXPECT_NEAR(seen[1].x, 2.5f, 1e-4);
            // Both tweens of x end at 1.1, one at 10 and the other at 0. The later one must have
            // the last word there too.
            EXPECT_NEAR(a.localPosition.x, 0.0f, 1e-6);
            EXPECT_NEAR(b.localPosition.y, 5.0f, 1e-6);
        }
    }
}

}  // namespace
}  // namespace orchard
