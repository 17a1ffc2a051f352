#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orchard {

// An HTTP server on 127.0.0.1 at a port the system picks, for the network
// clients' tests: add routes to server(), then start(). A route can stall
// (a service that never answers, until the server goes) or drop the
// connection in the middle of its answer.
class LoopbackServer {
public:
    // What a route answers instead of its normal answer; false: no fault,
    // answer normally.
    using Fault = std::function<bool(const httplib::Request&, httplib::Response&)>;
    // Where a test puts a route's fault while the server runs: a route
    // runs its own copy, so the test may replace it while an earlier
    // request still stalls in the old one.
    class FaultSlot {
    public:
        FaultSlot& operator=(Fault fault) {
            const std::lock_guard lock(m_mutex);
            m_fault = std::move(fault);
            return *this;
        }
        // Whether the fault answered the request.
        bool operator()(const httplib::Request& req, httplib::Response& res) {
            Fault fault;
            {
                const std::lock_guard lock(m_mutex);
                fault = m_fault;
            }
            return fault && fault(req, res);
        }

    private:
        std::mutex m_mutex;
        Fault m_fault;
    };

    LoopbackServer() = default;
    ~LoopbackServer() {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return m_server; }

    void start() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Holds the calling route until the server goes.
    void stall() {
        std::unique_lock lock(m_mutex);
        m_release.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
    }
    // Announces a longer answer than it sends: `head`, then the connection
    // closes.
    static void dropMidBody(httplib::Response& res, std::string head) {
        res.set_content_provider(head.size() + 100, "application/json",
                                 [head](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset == 0) {
                                         sink.write(head.data(), head.size());
                                     }
                                     return false;
                                 });
    }

    // Faults for tables of cases: an answer of `status` with `body`; no
    // answer (until the server goes); `head` and then the connection closes.
    static Fault answer(int status, std::string body) {
        return [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
            return true;
        };
    }
    Fault stalling() {
        return [this](const httplib::Request&, httplib::Response&) {
            stall();
            return true;
        };
    }
    static Fault dropping(std::string head) {
        return [head](const httplib::Request&, httplib::Response& res) {
            dropMidBody(res, head);
            return true;
        };
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
};

}  // namespace orchard
