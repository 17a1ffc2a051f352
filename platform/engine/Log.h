#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// The debug log. Messages start with an upper-case tag in brackets
// ("[WORLD CLOCK] ..."). Tests capture what was written with LogCapture.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Entry {
        Level level;
        std::string message;
    };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);
    // Silences the console (the headless tools print JSON on stdout).
    static void SetConsoleEnabled(bool enabled);
    // Also writes every entry to this file, replacing an earlier one; false
    // when it cannot be opened. An empty path closes the file.
    static bool SetFile(const std::string& path);
};

// `text` in double quotes, for messages that name a key, a file or a clip.
std::string Quoted(std::string_view text);

// While alive, records every log entry (in addition to the console).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Log::Entry>& entries() const { return m_entries; }
    bool contains(Log::Level level, std::string_view fragment) const;

private:
    friend class Log;
    std::vector<Log::Entry> m_entries;
    LogCapture* m_previous;
};

}  // namespace orchard
