/*
 * Routes events to the installed analytics, or to a local one built on first use that keeps each
 * event in memory, logs it as text and appends it to the engine's journal.
 */
#include "platform/services/Analytics.h"

#include "platform/engine/Log.h"
#include "platform/services/AnalyticsJournal.h"

namespace orchard {

namespace {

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

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    m_events.push_back({name, parameters});
    // Each call adds one event, so dropping one from the front holds the limit: the 1001st pushes
    // out the first.
    if (m_events.size() > MAX_KEPT_EVENTS) {
        m_events.pop_front();
    }
    Log::Info("[ANALYTICS] " + Describe(m_events.back()));
    AnalyticsJournal("engine").Append(m_events.back());
}

// Searches from the newest back. The pointer leads into the deque, so it lasts only until that
// event is dropped or clear() is called.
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
        if (const auto* value = std::get_if<std::string>(&parameter.value)) {
            text += Quoted(*value);
        } else {
            text += std::to_string(std::get<std::int64_t>(parameter.value));
        }
    }
    return text;
}

}  // namespace orchard
