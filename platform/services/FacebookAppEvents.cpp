/*
 * Routes app events to the installed sink or to a process-wide local one, which keeps the latest
 * events in memory, logs each and appends it to a journal.
 */
#include "platform/services/FacebookAppEvents.h"

#include "platform/engine/Log.h"
#include "platform/services/AnalyticsJournal.h"

namespace orchard {

namespace {

FacebookAppEvents* g_installed = nullptr;

LocalFacebookAppEvents& local() {
    static LocalFacebookAppEvents events;
    return events;
}

}  // namespace

FacebookAppEvents& FacebookAppEvents::Current() {
    return g_installed ? *g_installed : local();
}

void FacebookAppEvents::Install(FacebookAppEvents* events) {
    g_installed = events;
}

void LocalFacebookAppEvents::LogAppEvent(const std::string& name,
                                         const std::vector<Parameter>& details) {
    m_events.push_back({name, details});
    // Trimming after the push keeps the new event at the back for the lines below: event 1001
    // drops the first.
    if (m_events.size() > MAX_KEPT_EVENTS) {
        m_events.pop_front();
    }
    Log::Info("[FACEBOOK] " + Describe(m_events.back()));
    AnalyticsJournal("facebook").Append(m_events.back());
}

}  // namespace orchard
