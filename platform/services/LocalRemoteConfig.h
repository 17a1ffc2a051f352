#pragma once

#include <atomic>
#include <filesystem>

#include "platform/services/LocalWorker.h"
#include "platform/services/RemoteConfig.h"

namespace orchard {

// The remote configuration kept on this computer: an editable JSON file, a
// flat object of key → value (texts, numbers, true or false), read at every
// fetch after a short delay, as a server answers. No file is no answer from
// the server (the fetch fails); a file that cannot be read, is not JSON or
// holds a value that is no text, number or boolean fails the fetch with a
// message naming the file and the problem. Answers come on the services'
// own thread.
class LocalRemoteConfig : public RemoteConfig {
public:
    // The file's name in the player's save folder.
    static constexpr const char* kFileName = "remote_config.json";
    // How long an answer takes by default, in seconds.
    static constexpr double kDefaultLatency = 0.5;
    // Longest file read; a longer one fails the fetch.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // An empty `file` is a device whose server has nothing to say.
    explicit LocalRemoteConfig(std::filesystem::path file);

    const std::filesystem::path& file() const { return m_file; }
    // Seconds each answer takes (0: the next frame).
    void setLatency(double seconds) { m_worker.setLatency(seconds); }
    // What the device and the SDK report from now on (tests and tools).
    void setNetworkReachable(bool reachable) { m_reachable = reachable; }
    void setDependencyStatus(DependencyStatus status) { m_status = status; }

    bool IsNetworkReachable() override { return m_reachable; }
    void WaitIdle() override { m_worker.WaitIdle(); }

    // The values of a file's text, or nothing with the problem in `error`.
    static std::optional<Values> Parse(const std::string& text, std::string& error);

protected:
    void RunOnServiceThread(std::function<void()> task) override;
    DependencyStatus CheckDependencies() override { return m_status; }
    Download DownloadValues() override;

private:
    const std::filesystem::path m_file;
    std::atomic<bool> m_reachable = true;
    std::atomic<DependencyStatus> m_status = DependencyStatus::Available;
    // Last: its thread stops before the members its jobs use go.
    LocalWorker m_worker;
};

}  // namespace orchard
