#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace orchard {

class Dispatcher;

// Hands actions from the ad network's threads to the main thread, through
// the dispatcher of the engine it was made in. Once it is gone (its owner
// destroyed), nothing more is handed over, and what was handed but has not
// run yet never runs: an answer arriving late cannot reach a dead owner or
// a dead engine.
class MainThreadHandoff {
public:
    // Main thread.
    MainThreadHandoff();
    ~MainThreadHandoff();
    MainThreadHandoff(const MainThreadHandoff&) = delete;
    MainThreadHandoff& operator=(const MainThreadHandoff&) = delete;

    // Any thread: `action` runs on the main thread at the next frame.
    void Post(std::function<void()> action) const;
    // A callable for any thread that posts `action`.
    std::function<void()> Wrap(std::function<void()> action) const;

private:
    struct State {
        std::mutex mutex;
        Dispatcher* dispatcher = nullptr;
    };
    static void post(const std::shared_ptr<State>& state, std::function<void()> action);

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace orchard
