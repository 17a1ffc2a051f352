#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"

namespace orchard {

// An asynchronous text load (Resources::LoadTextAsync). It completes on a
// later frame; a routine can wait for it and take the text in one step:
//
//     std::optional<std::string> text = co_await Resources::LoadTextAsync("Levels/3");
class ResourceRequest {
public:
    explicit ResourceRequest(std::string path);

    const std::string& path() const { return m_state->path; }
    bool isDone() const { return m_state->done; }
    float progress() const { return m_state->done ? 1.0f : 0.0f; }
    // The text once done; empty when the resource does not exist.
    const std::optional<std::string>& result() const { return m_state->text; }

    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    std::optional<std::string> await_resume() const { return m_state->text; }

private:
    friend class Resources;

    struct State {
        std::string path;
        bool done = false;
        std::optional<std::string> text;
    };

    void complete(std::optional<std::string> text) const;

    std::shared_ptr<State> m_state;
};

}  // namespace orchard
