#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Analytics.h"

namespace orchard {

// Firebase Analytics as the game calls it: an event with no parameter, one
// named text or 64-bit integer parameter, or an array of them; and user
// properties (the A/B segment). By default the game calls a
// LocalFirebaseAnalytics.
class FirebaseAnalytics {
public:
    using Parameter = Analytics::Parameter;
    using Event = Analytics::Event;

    virtual ~FirebaseAnalytics() = default;

    // The installed sink, or the process's LocalFirebaseAnalytics.
    static FirebaseAnalytics& Current();
    // nullptr goes back to the local sink. The caller keeps `analytics`
    // alive while it is installed.
    static void Install(FirebaseAnalytics* analytics);

    // Every form below ends here.
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;

    void LogEvent(const std::string& name) { LogEvent(name, std::vector<Parameter>{}); }
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue);
};

// Firebase Analytics kept on the device: every event goes to the debug log
// and to analytics/firebase.jsonl in the save folder (AnalyticsJournal); the
// latest events and the user properties stay in memory for the tests.
class LocalFirebaseAnalytics : public FirebaseAnalytics {
public:
    static constexpr std::size_t MAX_KEPT_EVENTS = 1000;

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    using FirebaseAnalytics::LogEvent;

    const std::deque<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    // The last value set for `name`; empty when none was.
    std::string userProperty(const std::string& name) const;

private:
    std::deque<Event> m_events;
    std::vector<std::pair<std::string, std::string>> m_userProperties;
};

}  // namespace orchard
