#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace orchard {

// Facebook app events as the game calls them: an event name, no value to
// sum, and an optional dictionary of named values. By default the game calls
// a LocalFacebookAppEvents.
class FacebookAppEvents {
public:
    using Parameter = Analytics::Parameter;
    using Event = Analytics::Event;

    virtual ~FacebookAppEvents() = default;

    // The installed sink, or the process's LocalFacebookAppEvents.
    static FacebookAppEvents& Current();
    // nullptr goes back to the local sink. The caller keeps `events` alive
    // while it is installed.
    static void Install(FacebookAppEvents* events);

    // An empty dictionary is an event without one.
    virtual void LogAppEvent(const std::string& name, const std::vector<Parameter>& details) = 0;
};

// App events kept on the device: every event goes to the debug log and to
// analytics/facebook.jsonl in the save folder (AnalyticsJournal); the latest
// stay in memory for the tests.
class LocalFacebookAppEvents : public FacebookAppEvents {
public:
    static constexpr std::size_t MAX_KEPT_EVENTS = 1000;

    void LogAppEvent(const std::string& name, const std::vector<Parameter>& details) override;

    const std::deque<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    std::deque<Event> m_events;
};

}  // namespace orchard
