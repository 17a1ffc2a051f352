#include "platform/services/RemoteConfig.h"

#include <utility>

#include "platform/engine/Dispatcher.h"

namespace orchard {

namespace {

RemoteConfig* g_installed = nullptr;

OfflineRemoteConfig& offline() {
    static OfflineRemoteConfig config;
    return config;
}

}  // namespace

RemoteConfig& RemoteConfig::Current() {
    return g_installed ? *g_installed : offline();
}

void RemoteConfig::Install(RemoteConfig* config) {
    g_installed = config;
}

void RemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    RunOnServiceThread([this, done = std::move(done)] {
        const DependencyStatus status = CheckDependencies();
        if (done) {
            done(status);
        }
    });
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, FetchDone done) {
    const Clock::time_point asked = Clock::now();
    RunOnServiceThread([this, asked, cacheExpirationSeconds, done = std::move(done)] {
        bool fresh = false;
        {
            const std::lock_guard lock(m_mutex);
            fresh = cacheExpirationSeconds > 0 && m_lastFetch &&
                    asked - *m_lastFetch < std::chrono::duration<double>(cacheExpirationSeconds);
        }
        Download download = fresh ? Download{CloudTaskEnd::Completed, {}, {}} : DownloadValues();
        if (!fresh && download.end == CloudTaskEnd::Completed) {
            const std::lock_guard lock(m_mutex);
            m_fetched = std::move(download.values);
            m_lastFetch = Clock::now();
        }
        if (done) {
            done(download.end, download.error);
        }
    });
}

bool RemoteConfig::ActivateFetched() {
    const std::lock_guard lock(m_mutex);
    if (!m_fetched) {
        return false;
    }
    m_active = std::move(*m_fetched);
    m_fetched.reset();
    return true;
}

RemoteConfigValue RemoteConfig::GetValue(const std::string& key) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_active.find(key);
    return it == m_active.end() ? RemoteConfigValue() : RemoteConfigValue(it->second);
}

const char* RemoteConfig::DescribeStatus(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::UnavailableDisabled:
            return "unavailable (disabled)";
        case DependencyStatus::UnavailableInvalid:
            return "unavailable (invalid)";
        case DependencyStatus::UnavailableMissing:
            return "unavailable (missing)";
        case DependencyStatus::UnavailablePermission:
            return "unavailable (permission)";
        case DependencyStatus::UnavailableUpdaterequired:
            return "unavailable (update required)";
        case DependencyStatus::UnavailableUpdating:
            return "unavailable (updating)";
        case DependencyStatus::UnavailableOther:
            return "unavailable (other)";
    }
    return "unavailable (other)";
}

void OfflineRemoteConfig::RunOnServiceThread(std::function<void()> task) {
    // Offline there is no service thread: the answer comes with the next
    // frame's queue instead, never on the caller's stack.
    Dispatcher::Current().Enqueue(std::move(task));
}

}  // namespace orchard
