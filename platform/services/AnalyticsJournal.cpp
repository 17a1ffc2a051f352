/*
 * Turns events into JSON lines and appends them to one file per sink, opening that file anew for
 * each event. Append builds the line first, because its length decides whether the files are
 * rotated before the write. Failures are logged, and a line that could not be written is answered
 * with false.
 */
#include "platform/services/AnalyticsJournal.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"

namespace orchard {

namespace {

std::string randomHex(int digits) {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string text;
    for (int i = 0; i < digits; ++i) {
        text += "0123456789abcdef"[nibble(device)];
    }
    return text;
}

}  // namespace

std::filesystem::path AnalyticsJournal::Folder() {
    const std::filesystem::path& save = SaveStore::Directory();
    return save.empty() ? std::filesystem::path{} : save / "analytics";
}

std::filesystem::path AnalyticsJournal::File() const {
    const std::filesystem::path folder = Folder();
    return folder.empty() ? folder : folder / (m_sink + ".jsonl");
}

// Drawn on first use and then fixed, so the journals of all sinks in one run share it.
const std::string& AnalyticsJournal::SessionId() {
    static const std::string id = randomHex(16);
    return id;
}

std::string AnalyticsJournal::Line(const Analytics::Event& event) const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const Analytics::Parameter& parameter : event.parameters) {
        // Stores whichever type the variant holds, so integers stay JSON numbers. A repeated
        // parameter name overwrites the earlier value.
        std::visit([&](const auto& value) { parameters[parameter.name] = value; }, parameter.value);
    }
    nlohmann::ordered_json line;
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    line["time"] = DeviceClock::Now().ToString();
    line["session"] = SessionId();
    line["sink"] = m_sink;
    // Texts from outside (product names, referrers) may not be UTF-8; they
    // are kept readable rather than losing the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsJournal::Append(const Analytics::Event& event) const {
    const std::filesystem::path folder = Folder();
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning("[ANALYTICS] cannot make " + folder.string() + ": " + error.message());
        return false;
    }
    const std::string line = Line(event) + "\n";
    const std::filesystem::path file = File();
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A missing file sets the error and skips rotation; an empty one is never rotated, even for an
    // oversized line. At 1,048,500 bytes a 76-byte line just fits, while a 100-byte line rotates
    // first.
    if (!error && size > 0 && size + line.size() > kMaxFileBytes) {
        rotate(folder);
    }
    // Binary mode keeps the line break one byte on Windows too, matching the length counted above.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line;
    // Flushed before the check, since a failed write may show only once the buffer is emptied.
    out.flush();
    if (!out) {
        Log::Warning("[ANALYTICS] cannot write " + file.string());
        return false;
    }
    return true;
}

void AnalyticsJournal::rotate(const std::filesystem::path& folder) const {
    auto numbered = [&](int n) {
        return folder / (m_sink + (n == 0 ? "" : "." + std::to_string(n)) + ".jsonl");
    };
    std::error_code error;
    std::filesystem::remove(numbered(kKeptFiles), error);
    // Goes from the highest number down so that each target name is free: .3 is already removed,
    // then .2 becomes .3, .1 becomes .2 and the current file .1.
    for (int n = kKeptFiles - 1; n >= 0; --n) {
        if (std::filesystem::exists(numbered(n), error)) {
            std::filesystem::rename(numbered(n), numbered(n + 1), error);
            if (error) {
                Log::Warning("[ANALYTICS] cannot rotate " + numbered(n).string() + ": " +
                             error.message());
            }
        }
    }
}

}  // namespace orchard
