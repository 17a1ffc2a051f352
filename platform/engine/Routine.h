#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace orchard {

class Scheduler;
struct RoutineState;

// A routine is a C++20 coroutine that runs across frames:
//
//     Routine Board::fillItems2() {
//         co_await wait::seconds(maxCrushingTime * 0.001f);
//         co_await dropItems();      // runs a nested routine to its end
//     }
//
// A Routine value owns its coroutine until a component starts it
// (`StartRoutine`) or another routine awaits it. A routine stops with its
// owner: when the owning component is destroyed or its object deactivated.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come and go with every routine: they are kept for reuse.
        static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            block_pool::Free(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a Routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

// A checked handle to a running routine; empty or finished reads as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}

    bool isRunning() const;
    void stop() const;

    // Awaiting a handle waits until that routine has finished or stopped.
    bool await_ready() const noexcept { return !isRunning(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> waiter) const;
    void await_resume() const noexcept {}

    const std::weak_ptr<RoutineState>& state() const { return m_state; }

private:
    std::weak_ptr<RoutineState> m_state;
};

namespace wait {

// Resume after `s` seconds of game time, counted from the moment the wait
// begins (the scheduled moment, not the frame that happened to run it).
struct seconds {
    float s;
    explicit seconds(float value) : s(value) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resume at the routine step of the next frame.
struct frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resume at the first routine step at which `pred` holds; no wait when it
// already holds.
struct until {
    std::function<bool()> pred;
    explicit until(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace wait

}  // namespace orchard
