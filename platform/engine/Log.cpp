/*
 * Sends each log entry to as many as three places in turn: the active LogCapture, the optional
 * file and the console. Info, Warning and Error all go through Write, which checks the places
 * independently, so silencing the console leaves the other two working. Captures form a stack
 * through m_previous, and the newest one alone records.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace orchard {

namespace {

// Services log from their own threads: the capture takes one entry at a
// time.
std::mutex s_captureMutex;
// Read and changed under s_captureMutex, which also covers adding an entry to the capture.
LogCapture* s_capture = nullptr;
bool s_consoleEnabled = true;
std::shared_ptr<spdlog::logger> s_fileLogger;

spdlog::logger& consoleLogger() {
    // stderr keeps stdout free for the tools' machine-readable output.
    static std::shared_ptr<spdlog::logger> logger = [] {
        // spdlog registers this logger by name and throws if the name is taken, so it is created
        // once, on first use, and kept in the static.
        auto made = spdlog::stderr_color_mt("orchard");
        made->set_pattern("%^%l%$ %v");
        return made;
    }();
    return *logger;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(Level::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(Level::Error, message);
}

void Log::SetConsoleEnabled(bool enabled) {
    s_consoleEnabled = enabled;
}

bool Log::SetFile(const std::string& path) {
    // The old file is let go before the new one is opened, so a failed open leaves file logging
    // off instead of continuing in the old file.
    s_fileLogger.reset();
    if (path.empty()) {
        return true;
    }
    try {
        // The true argument empties an existing file on opening.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        s_fileLogger = std::make_shared<spdlog::logger>("orchard-file", std::move(sink));
        s_fileLogger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        // Info is the lowest level written here, so every entry is flushed at once and survives a
        // later crash of the program.
        s_fileLogger->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
    return true;
}

void Log::Write(Level level, std::string_view message) {
    {
        const std::lock_guard lock(s_captureMutex);
        if (s_capture) {
            s_capture->m_entries.push_back({level, std::string(message)});
        }
    }
    if (s_fileLogger) {
        const auto fileLevel = level == Level::Info      ? spdlog::level::info
                               : level == Level::Warning ? spdlog::level::warn
                                                         : spdlog::level::err;
        // The message is passed as an argument and not as the format, so braces in it are printed
        // as they are.
        s_fileLogger->log(fileLevel, "{}", message);
    }
    if (!s_consoleEnabled) {
        return;
    }
    switch (level) {
        case Level::Info:
            consoleLogger().info("{}", message);
            break;
        case Level::Warning:
            consoleLogger().warn("{}", message);
            break;
        case Level::Error:
            consoleLogger().error("{}", message);
            break;
    }
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

LogCapture::LogCapture() {
    const std::lock_guard lock(s_captureMutex);
    m_previous = s_capture;
    s_capture = this;
}

// Restores the capture that was active before, so nested captures must end in reverse order of
// creation.
LogCapture::~LogCapture() {
    const std::lock_guard lock(s_captureMutex);
    s_capture = m_previous;
}

// The level must match exactly; the fragment may stand anywhere in the message, and an empty one
// matches any entry of that level.
bool LogCapture::contains(Log::Level level, std::string_view fragment) const {
    for (const auto& entry : m_entries) {
        if (entry.level == level && entry.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace orchard
