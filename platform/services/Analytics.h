#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace orchard {

// The engine's analytics service: custom events, each a name and an optional
// dictionary of named text or integer values. GameAnalyser is its one caller
// (beside Firebase and Facebook). By default that is a LocalAnalytics,
// which keeps the events on the device.
class Analytics {
public:
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t> value;

        bool operator==(const Parameter&) const = default;
    };
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;

        bool operator==(const Event&) const = default;
    };

    virtual ~Analytics() = default;

    // The installed analytics, or the process's LocalAnalytics when none is.
    static Analytics& Current();
    // nullptr goes back to the LocalAnalytics. The caller keeps `analytics`
    // alive while it is installed.
    static void Install(Analytics* analytics);

    // An empty dictionary is an event without one.
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;

    void LogEvent(const std::string& name) { LogEvent(name, std::vector<Parameter>{}); }
};

// Analytics kept on the device: every event goes to the debug log and to
// analytics/engine.jsonl in the save folder (AnalyticsJournal), and the
// most recent ones stay in memory, where the tests read them.
class LocalAnalytics : public Analytics {
public:
    // Older events are forgotten beyond this many, so a long session does
    // not grow without bound.
    static constexpr std::size_t MAX_KEPT_EVENTS = 1000;

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    using Analytics::LogEvent;

    const std::deque<Event>& events() const { return m_events; }
    // The latest event of that name, or nullptr.
    const Event* last(const std::string& name) const;
    void clear() { m_events.clear(); }

private:
    std::deque<Event> m_events;
};

// "name=value" pairs joined by spaces, texts in double quotes.
std::string Describe(const Analytics::Event& event);

}  // namespace orchard
