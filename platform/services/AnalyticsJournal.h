#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/Analytics.h"

namespace orchard {

// The local sinks' file: one JSON line per event appended to
// analytics/<sink>.jsonl in the save folder,
//   {"name":..., "parameters":{...}, "time":"2026-12-24T10:00:00",
//    "session":..., "sink":...}
// with texts as strings and integers as numbers, the time from the device
// clock in local time and the session the id of this run. A file that would
// grow past kMaxFileBytes is renamed <sink>.1.jsonl (the older ones move up
// to <sink>.kKeptFiles.jsonl, the oldest goes) and a new one begun. A run
// without a save folder writes nothing.
class AnalyticsJournal {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
    static constexpr int kKeptFiles = 3;

    explicit AnalyticsJournal(std::string sink) : m_sink(std::move(sink)) {}

    // False (logged) when the line could not be written.
    bool Append(const Analytics::Event& event) const;

    // analytics/ in the save folder; empty when the run has none.
    static std::filesystem::path Folder();
    // Where this sink's current file is; empty without a save folder.
    std::filesystem::path File() const;
    // The id every line of this run carries.
    static const std::string& SessionId();
    // The event as its line, without the line break.
    std::string Line(const Analytics::Event& event) const;

private:
    void rotate(const std::filesystem::path& folder) const;

    std::string m_sink;
};

}  // namespace orchard
