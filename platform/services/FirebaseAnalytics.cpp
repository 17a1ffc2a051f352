/*
 * Routes analytics calls to the installed sink or to a process-wide local one. The
 * single-parameter forms of LogEvent wrap their value in a one-element list and pass it to the
 * virtual form, which in the local sink stores, logs and journals the event. User properties are
 * held apart from the events, in memory only.
 */
#include "platform/services/FirebaseAnalytics.h"

#include "platform/engine/Log.h"
#include "platform/services/AnalyticsJournal.h"

namespace orchard {

namespace {

FirebaseAnalytics* g_installed = nullptr;

LocalFirebaseAnalytics& local() {
    static LocalFirebaseAnalytics analytics;
    return analytics;
}

}  // namespace

FirebaseAnalytics& FirebaseAnalytics::Current() {
    return g_installed ? *g_installed : local();
}

void FirebaseAnalytics::Install(FirebaseAnalytics* analytics) {
    g_installed = analytics;
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    LogEvent(name, std::vector<Parameter>{{parameterName, parameterValue}});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 std::int64_t parameterValue) {
    LogEvent(name, std::vector<Parameter>{{parameterName, parameterValue}});
}

void LocalFirebaseAnalytics::LogEvent(const std::string& name,
                                      const std::vector<Parameter>& parameters) {
    m_events.push_back({name, parameters});
    // The new event is already at the back, so dropping from the front at 1001 events does not
    // remove the one logged below.
    if (m_events.size() > MAX_KEPT_EVENTS) {
        m_events.pop_front();
    }
    Log::Info("[FIREBASE] " + Describe(m_events.back()));
    AnalyticsJournal("firebase").Append(m_events.back());
}

void LocalFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    // Setting a known name overwrites its value in place, so a name occurs at most once and
    // userProperty can stop at the first match.
    for (auto& [known, value] : m_userProperties) {
        if (known == name) {
            value = property;
            return;
        }
    }
    m_userProperties.emplace_back(name, property);
}

std::string LocalFirebaseAnalytics::userProperty(const std::string& name) const {
    for (const auto& [known, value] : m_userProperties) {
        if (known == name) {
            return value;
        }
    }
    return {};
}

}  // namespace orchard
