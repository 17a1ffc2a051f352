#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/Cloud.h"
#include "platform/services/RemoteConfigValue.h"

namespace orchard {

// The cloud SDK as the remote configuration relies on it: the device's
// network reachability, the SDK's dependency check, and Remote Config's
// fetch, activate and get-value. Fetched values wait until they are
// activated; until then (and after a failed fetch) the active values stay.
// Answers come on a service thread (never the caller's stack): the caller
// hands them to the main thread itself. With nothing installed the game
// talks to an OfflineRemoteConfig.
//
// An implementation supplies the service thread, the dependency check and
// the download; the values and the cache are kept here.
class RemoteConfig {
public:
    // The SDK's answer to the dependency check.
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdaterequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    using Values = std::map<std::string, std::string>;
    // What a download brought: the values of every key the server defines
    // (Completed), or why there are none.
    struct Download {
        CloudTaskEnd end = CloudTaskEnd::Faulted;
        std::string error;
        Values values;
    };
    using FetchDone = std::function<void(CloudTaskEnd end, const std::string& error)>;

    virtual ~RemoteConfig() = default;

    static RemoteConfig& Current();
    // nullptr goes back to the OfflineRemoteConfig; the caller keeps
    // `config` alive while it is installed.
    static void Install(RemoteConfig* config);

    // Whether the device reports any internet reachability.
    virtual bool IsNetworkReachable() = 0;
    // Checks (and, where it can, fixes) what the SDK needs; answers once.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Asks the server for its values unless the last fetch is younger than
    // `cacheExpirationSeconds` (0: always ask); answers once. A fetch that
    // did not complete keeps the values fetched before.
    void FetchAsync(double cacheExpirationSeconds, FetchDone done);
    // Makes the fetched values the active ones; false when nothing new was
    // fetched since the last activation.
    bool ActivateFetched();
    // The active value of `key`; the empty value when the server does not
    // define it.
    RemoteConfigValue GetValue(const std::string& key);

    // Blocks until every answer asked for so far has been given (a replay
    // waits on it before each frame). Services whose answers depend on the
    // network do not wait.
    virtual void WaitIdle() {}

    static const char* DescribeStatus(DependencyStatus status);

protected:
    using Clock = std::chrono::steady_clock;

    // Runs `task` on the service's thread.
    virtual void RunOnServiceThread(std::function<void()> task) = 0;
    // Service thread.
    virtual DependencyStatus CheckDependencies() = 0;
    // Service thread: the values as the server has them now.
    virtual Download DownloadValues() = 0;

private:
    std::mutex m_mutex;
    std::optional<Values> m_fetched;
    Values m_active;
    std::optional<Clock::time_point> m_lastFetch;
};

// A device without the SDK: no network, so the game never asks.
class OfflineRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kError = "the device is offline";

    bool IsNetworkReachable() override { return false; }

protected:
    void RunOnServiceThread(std::function<void()> task) override;
    DependencyStatus CheckDependencies() override { return DependencyStatus::UnavailableOther; }
    Download DownloadValues() override { return Download{CloudTaskEnd::Faulted, kError, {}}; }
};

}  // namespace orchard
