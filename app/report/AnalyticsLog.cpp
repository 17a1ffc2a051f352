/*
 * Loads analytics events from JSON lines files, given one file or a folder of them. Read finds the
 * files and settles on one sink, readFile goes through each file line by line, and eventProblem
 * checks and converts a single line. A path that yields no log sets `error` and returns nothing,
 * while an unreadable file or line adds to `problems` and the reading goes on.
 */
#include "app/report/AnalyticsLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>

namespace orchard {

namespace {

namespace fs = std::filesystem;

struct SinkFile {
    std::string sink;
    int rotation = 0;  // 0 for the file being written, 1 for the most recent copy ...
};

// "engine.jsonl" is the engine sink's current file, "engine.2.jsonl" its
// second rotated copy.
std::optional<SinkFile> sinkFile(const fs::path& file) {
    // At most six digits, so std::stoi below cannot overflow. The sink part allows no dot, so
    // "engine.old.jsonl" does not match at all.
    static const std::regex name(R"(([A-Za-z0-9_-]+)(\.([0-9]{1,6}))?\.jsonl)");
    std::smatch match;
    const std::string text = file.filename().string();
    if (!std::regex_match(text, match, name)) {
        return std::nullopt;
    }
    return SinkFile{match[1].str(), match[3].matched ? std::stoi(match[3].str()) : 0};
}

bool blank(const std::string& line) {
    // Takes unsigned char because std::isspace is undefined for negative values, which bytes of
    // UTF-8 text can be as plain char. An empty line counts as blank too.
    return std::all_of(line.begin(), line.end(), [](unsigned char ch) { return std::isspace(ch); });
}

// Why `line` is not an event; empty when it is one, then in `event`.
std::string eventProblem(const std::string& line, AnalyticsLog::Event& event) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(line);
    } catch (const nlohmann::json::parse_error& error) {
        return "not JSON (broken at character " + std::to_string(error.byte) + ")";
    }
    if (!json.is_object()) {
        return "not an event: a JSON object is expected";
    }
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) {
        return "no event name (\"name\" must be a text)";
    }
    // Set before the remaining checks so their messages can name the event; on a later problem it
    // stays half filled and the caller must drop it.
    event.name = name->get<std::string>();
    const auto parameters = json.find("parameters");
    if (parameters != json.end() && !parameters->is_object()) {
        return event.name + ": \"parameters\" must be an object";
    }
    event.parameters = parameters == json.end() ? nlohmann::json::object() : *parameters;
    // Both fields are optional: a missing one becomes an empty text, a value of another type is a
    // problem.
    for (auto [key, field] :
         {std::pair{"time", &event.time}, std::pair{"session", &event.session}}) {
        const auto value = json.find(key);
        if (value != json.end() && !value->is_string()) {
            return event.name + ": \"" + key + "\" must be a text";
        }
        *field = value == json.end() ? std::string() : value->get<std::string>();
    }
    return {};
}

}  // namespace

std::optional<AnalyticsLog> AnalyticsLog::Read(const fs::path& path,
                                               std::vector<std::string>& problems,
                                               std::string& error) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (!fs::exists(status)) {
        error = path.string() + ": no such file or folder";
        return std::nullopt;
    }
    AnalyticsLog log;
    if (!fs::is_directory(status)) {
        // Another file given by mistake (the save database) would be a
        // line of complaint per line of it.
        if (path.extension() != ".jsonl") {
            error = path.string() + ": not an analytics file (the game writes SINK.jsonl)";
            return std::nullopt;
        }
        // "engine.2.jsonl" belongs to sink "engine"; a name outside the pattern, such as
        // "old.copy.jsonl", gives its stem "old.copy". Other rotations beside the file are not
        // read.
        const auto named = sinkFile(path);
        log.m_sink = named ? named->sink : path.stem().string();
        log.readFile(path, problems);
        return log;
    }
    // A save folder keeps its analytics in a folder of their own.
    const fs::path folder = fs::is_directory(path / "analytics", code) ? path / "analytics" : path;
    // Files by sink and rotation, with std::greater putting high rotations first: 2, 1, 0.
    std::map<std::string, std::map<int, fs::path, std::greater<>>> sinks;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        // A folder that happens to be named like a sink file is passed over.
        if (const auto named = sinkFile(entry.path()); named && entry.is_regular_file(code)) {
            sinks[named->sink][named->rotation] = entry.path();
        }
    }
    if (sinks.empty()) {
        error = path.string() + ": no analytics files here (SINK.jsonl, in an analytics folder)";
        return std::nullopt;
    }
    // One sink is read, the others are just listed by name. Without the preferred one the first in
    // alphabetical order is taken.
    const auto chosen = sinks.contains(PREFERRED_SINK) ? sinks.find(PREFERRED_SINK) : sinks.begin();
    log.m_sink = chosen->first;
    for (const auto& [sink, files] : sinks) {
        if (sink != log.m_sink) {
            log.m_otherSinks.push_back(sink);
        }
    }
    // The oldest rotated copy first, the file being written last.
    for (const auto& [rotation, file] : chosen->second) {
        log.readFile(file, problems);
    }
    return log;
}

void AnalyticsLog::readFile(const fs::path& file, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file.string() + ": cannot be read: " + std::strerror(errno));
        return;
    }
    // Added before the first event, because events refer to their file by its index in this list.
    m_files.push_back(file);
    std::size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts blank and broken lines as well, so the number matches what an editor shows.
        ++number;
        // The file is opened as binary, so a Windows line ending leaves its carriage return here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (blank(line)) {
            continue;
        }
        Event event;
        event.file = m_files.size() - 1;
        event.line = number;
        if (const std::string problem = eventProblem(line, event); !problem.empty()) {
            problems.push_back(file.string() + ":" + std::to_string(number) + ": " + problem);
            continue;
        }
        m_events.push_back(std::move(event));
    }
}

// Gives "path:line", the same form the messages in `problems` begin with.
std::string AnalyticsLog::where(const Event& event) const {
    return m_files[event.file].string() + ":" + std::to_string(event.line);
}

}  // namespace orchard
