#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Cloud.h"

namespace orchard::test {

// A cloud whose answers come on a thread of its own, as the interfaces
// promise. The test decides how each task ends and may hold the writes to
// answer them one by one; waitIdle() returns once every answer due has
// been given, so what a frame sees does not depend on timing.
class FakeCloud : public CloudAuth, public CloudDatabase {
public:
    FakeCloud() : m_worker([this] { work(); }) {
        CloudAuth::Install(this);
        CloudDatabase::Install(this);
    }
    ~FakeCloud() override {
        CloudAuth::Install(nullptr);
        CloudDatabase::Install(nullptr);
        {
            std::lock_guard guard(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
    FakeCloud(const FakeCloud&) = delete;
    FakeCloud& operator=(const FakeCloud&) = delete;

    // Set before the tasks they decide; read after waitIdle().
    CloudTaskEnd signInEnd = CloudTaskEnd::Completed;
    // How the next reads end, in turn; Completed once the list is used up.
    std::deque<CloudTaskEnd> readEnds;
    std::deque<CloudTaskEnd> writeEnds;
    bool holdWrites = false;
    // Reads that never answer, by document name.
    std::vector<std::string> silentReads;

    std::map<std::string, nlohmann::json> documents;
    std::vector<std::string> tokens;
    std::vector<std::string> reads;
    // Every write as it arrived, and how many were in flight at most.
    std::vector<std::pair<std::string, nlohmann::json>> writes;
    int mostInFlight = 0;
    int signOuts = 0;

    void SignInWithFacebookToken(const std::string& facebookToken,
                                 std::function<void(const SignInResult&)> done) override {
        std::lock_guard guard(m_lock);
        tokens.push_back(facebookToken);
        const CloudTaskEnd end = signInEnd;
        post([done = std::move(done), end] {
            done(SignInResult{end, end == CloudTaskEnd::Completed ? "" : "sign-in refused",
                              User{"cloud-user"}});
        });
    }
    void SignOut() override {
        std::lock_guard guard(m_lock);
        ++signOuts;
    }
    std::optional<User> CurrentUser() override { return std::nullopt; }

    void Read(const std::string& child, std::function<void(const ReadResult&)> done) override {
        std::lock_guard guard(m_lock);
        reads.push_back(child);
        if (std::find(silentReads.begin(), silentReads.end(), child) != silentReads.end()) {
            return;
        }
        const CloudTaskEnd end = next(readEnds);
        ReadResult result{end, end == CloudTaskEnd::Completed ? "" : "read failed", std::nullopt};
        if (const auto it = documents.find(child);
            it != documents.end() && end == CloudTaskEnd::Completed) {
            result.value = it->second;
        }
        post([done = std::move(done), result] { done(result); });
    }
    void Write(const std::string& child, const nlohmann::json& document,
               std::function<void(const WriteResult&)> done) override {
        std::lock_guard guard(m_lock);
        writes.emplace_back(child, document);
        ++m_inFlight;
        mostInFlight = std::max(mostInFlight, m_inFlight);
        const CloudTaskEnd end = next(writeEnds);
        auto answer = [this, done = std::move(done), end, child, document] {
            {
                std::lock_guard inner(m_lock);
                --m_inFlight;
                if (end == CloudTaskEnd::Completed) {
                    documents[child] = document;
                }
            }
            done(WriteResult{end, end == CloudTaskEnd::Completed ? "" : "write failed"});
        };
        if (holdWrites) {
            m_held.push_back(std::move(answer));
        } else {
            post(std::move(answer));
        }
    }

    // Answers the oldest held write.
    bool releaseWrite() {
        std::lock_guard guard(m_lock);
        if (m_held.empty()) {
            return false;
        }
        post(std::move(m_held.front()));
        m_held.pop_front();
        return true;
    }
    std::size_t heldWrites() {
        std::lock_guard guard(m_lock);
        return m_held.size();
    }
    void waitIdle() {
        std::unique_lock guard(m_lock);
        m_idle.wait(guard, [this] { return m_tasks.empty() && !m_busy; });
    }

private:
    static CloudTaskEnd next(std::deque<CloudTaskEnd>& ends) {
        if (ends.empty()) {
            return CloudTaskEnd::Completed;
        }
        const CloudTaskEnd end = ends.front();
        ends.pop_front();
        return end;
    }
    // Called with m_lock held.
    void post(std::function<void()> task) {
        m_tasks.push_back(std::move(task));
        m_wake.notify_all();
    }
    void work() {
        std::unique_lock guard(m_lock);
        while (true) {
            m_wake.wait(guard, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty()) {
                return;
            }
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            m_busy = true;
            guard.unlock();
            task();
            guard.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_tasks;
    std::deque<std::function<void()>> m_held;
    bool m_busy = false;
    bool m_stopping = false;
    int m_inFlight = 0;
    std::thread m_worker;
};

}  // namespace orchard::test
