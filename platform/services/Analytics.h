#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace orchard {

// What the game tells its analytics: level starts and ends, popups, purchases
// and ads, as named events with a few named text or integer parameters. The
// game calls the installed Analytics; by default that is a LocalAnalytics,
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

    // The parameter name of single-value events.
    static constexpr const char* INDEX = "index";

    virtual ~Analytics() = default;

    // The installed analytics, or the process's LocalAnalytics when none is.
    static Analytics& Current();
    // nullptr goes back to the LocalAnalytics. The caller keeps `analytics`
    // alive while it is installed.
    static void Install(Analytics* analytics);

    // Every form below ends here.
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;

    void LogEvent(const std::string& name) { LogEvent(name, std::vector<Parameter>{}); }
    void LogEvent(const std::string& name, const std::string& parameterValue);
    void LogEvent(const std::string& name, std::int64_t parameterValue);
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue);

    // "level_play" with the level; for levels below 100 also "level_play_N"
    // with the stars already held on it.
    void PlayLevel(int level, int star);
    // "level_gameover_N" with its six parameters, in this order.
    void GameoverLevel(const std::string& levelName, const std::string& isSuccess,
                       std::int64_t score, std::int64_t moveLeft, const std::string& usedBooster,
                       std::int64_t boughtMove, std::int64_t lifeCount);
    void InstallReferrer(const std::string& source, const std::string& medium,
                         const std::string& campaign, const std::string& term,
                         const std::string& content);
};

// Analytics kept on the device: every event goes to the debug log and the
// most recent ones stay in memory, where the game's reports and the tests
// read them.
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
