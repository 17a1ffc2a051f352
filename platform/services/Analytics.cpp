/*
 * Turns the game's calls into named events and passes them all to the one virtual LogEvent that
 * takes a parameter list. The shorter overloads wrap a single value, while the level and referrer
 * helpers build event names and lists, so an implementation overrides just that one method. The
 * override in LocalAnalytics appends to a bounded deque and logs the event through Describe; last
 * searches the same deque.
 */
#include "platform/services/Analytics.h"

#include "platform/engine/Log.h"

namespace orchard {

namespace {

// Borrowed, not owned: Install neither copies nor deletes what it is given.
Analytics* g_installed = nullptr;

LocalAnalytics& local() {
    static LocalAnalytics analytics;
    return analytics;
}

}  // namespace

Analytics& Analytics::Current() {
    return g_installed ? *g_installed : local();
}

void Analytics::Install(Analytics* analytics) {
    g_installed = analytics;
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterValue) {
    LogEvent(name, INDEX, parameterValue);
}

void Analytics::LogEvent(const std::string& name, std::int64_t parameterValue) {
    LogEvent(name, INDEX, parameterValue);
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue) {
    LogEvent(name, std::vector<Parameter>{{parameterName, parameterValue}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                         std::int64_t parameterValue) {
    LogEvent(name, std::vector<Parameter>{{parameterName, parameterValue}});
}

// Both values go out as text, under the parameter name INDEX. PlayLevel(7, 2) logs level_play with
// "7", then level_play_7 with "2"; PlayLevel(100, 3) logs just level_play with "100".
void Analytics::PlayLevel(int level, int star) {
    LogEvent("level_play", std::to_string(level));
    if (level < 100) {
        LogEvent("level_play_" + std::to_string(level), std::to_string(star));
    }
}

void Analytics::GameoverLevel(const std::string& levelName, const std::string& isSuccess,
                              std::int64_t score, std::int64_t moveLeft,
                              const std::string& usedBooster, std::int64_t boughtMove,
                              std::int64_t lifeCount) {
    // Text arguments stay text and the std::int64_t ones stay integers in the variant, which
    // decides whether Describe quotes them.
    LogEvent("level_gameover_" + levelName, std::vector<Parameter>{{"isSuccess", isSuccess},
                                                                   {"score", score},
                                                                   {"moveLeft", moveLeft},
                                                                   {"usedBooster", usedBooster},
                                                                   {"boughtMove", boughtMove},
                                                                   {"lifeCount", lifeCount}});
}

void Analytics::InstallReferrer(const std::string& source, const std::string& medium,
                                const std::string& campaign, const std::string& term,
                                const std::string& content) {
    LogEvent("installreferrer", std::vector<Parameter>{{"source", source},
                                                       {"medium", medium},
                                                       {"campaign", campaign},
                                                       {"term", term},
                                                       {"content", content}});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    m_events.push_back({name, parameters});
    // One event comes in per call, so dropping one is enough to hold the limit: the 1001st pushes
    // out the first. The new event stays at the back for the log line below.
    if (m_events.size() > MAX_KEPT_EVENTS) {
        m_events.pop_front();
    }
    Log::Info("[ANALYTICS] " + Describe(m_events.back()));
}

// Searches from the newest event backwards. The pointer refers into m_events and holds until that
// event is dropped from the front or clear() is called; later additions do not move it.
const Analytics::Event* LocalAnalytics::last(const std::string& name) const {
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        if (it->name == name) {
            return &*it;
        }
    }
    return nullptr;
}

std::string Describe(const Analytics::Event& event) {
    std::string text = event.name;
    for (const Analytics::Parameter& parameter : event.parameters) {
        text += " " + parameter.name + "=";
        // The variant holds either text or an integer, so the std::get in the other branch cannot
        // throw. A text "2" gives index="2", an integer 2 gives index=2.
        if (const auto* value = std::get_if<std::string>(&parameter.value)) {
            text += Quoted(*value);
        } else {
            text += std::to_string(std::get<std::int64_t>(parameter.value));
        }
    }
    return text;
}

}  // namespace orchard
