#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

// The local analytics of one player as the game wrote them: one JSON line
// per event in analytics/SINK.jsonl of the save folder, older lines in the
// rotated copies SINK.1.jsonl (the most recent), SINK.2.jsonl ... Every sink
// is sent the same events, so one sink's files are read: the engine's when
// it is there, else the first by name.
class AnalyticsLog {
public:
    struct Event {
        std::string name;
        nlohmann::json parameters;  // an object, possibly empty
        std::string time;
        std::string session;
        std::size_t file = 0;  // index into files()
        std::size_t line = 0;  // from 1
    };

    // The sink read when a folder holds it.
    static constexpr const char* PREFERRED_SINK = "engine";

    // Reads `path`: a file of events, an analytics folder or a save folder.
    // A line that is not an event adds "FILE:LINE: problem" to `problems` and
    // is skipped. Nothing, with one line in `error`, when the path does not
    // exist, is a file not named *.jsonl or holds no analytics files.
    static std::optional<AnalyticsLog> Read(const std::filesystem::path& path,
                                            std::vector<std::string>& problems, std::string& error);

    // The events in the order they were logged, oldest first.
    const std::vector<Event>& events() const { return m_events; }
    const std::vector<std::filesystem::path>& files() const { return m_files; }
    // The sink whose files were read, from their names ("engine").
    const std::string& sink() const { return m_sink; }
    // The other sinks the folder holds, left out.
    const std::vector<std::string>& otherSinks() const { return m_otherSinks; }
    // "FILE:LINE" of an event.
    std::string where(const Event& event) const;

private:
    void readFile(const std::filesystem::path& file, std::vector<std::string>& problems);

    std::vector<Event> m_events;
    std::vector<std::filesystem::path> m_files;
    std::string m_sink;
    std::vector<std::string> m_otherSinks;
};

}  // namespace orchard
