/*
 * Keeps int, float and text settings in memory under string keys and mirrors them to one JSON file
 * with a table for each type. The static getters and setters work on the store that s_current
 * points to, so a Prefs object must exist before they are called. Setting or deleting changes only
 * the map and marks it dirty; the disk is written by Save(), a change of folder, or the
 * destructor. Loading tells three cases apart: a missing file means an empty store, a damaged one
 * is renamed aside, and an unreadable one blocks saving until it can be read and merged.
 */
#include "platform/engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/engine/FileText.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace orchard {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

Prefs* s_current = nullptr;

// The folder lives outside any store, so it can be chosen before the first Prefs is constructed,
// and the next one picks it up.
fs::path& chosenDirectory() {
    static fs::path directory;
    return directory;
}

// The unsigned case must come first, because is_number_integer() is also true for unsigned values:
// 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass the range check.
// 3000000000 is above 2147483647, so it gives nullopt, as does 1.0, which JSON holds as a float.
std::optional<int> asInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(v);
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    }
    return std::nullopt;
}

// Reads errno, so it has to run straight after the failing call, before anything else can change
// it.
std::string failure(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

// write() may take fewer bytes than asked: with 100 bytes to go and 60 taken, the loop moves on by
// 60 and tries the other 40. A call interrupted by a signal is simply repeated. On false, errno
// still tells why.
bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes `text` to `file` so that `file` always holds either its old content
// or all of the new: a temp file beside it, flushed to the disk, renamed over
// it, and the folder flushed so the rename itself survives a power cut.
std::optional<std::string> replaceFile(const fs::path& file, const std::string& text) {
    // The temp file sits in the same folder because a rename is atomic only within one file
    // system. O_TRUNC below drops whatever an interrupted save left in it.
    const fs::path temp = fs::path(file).concat(".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return failure("create");
    }
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        // The reason is taken before close() and unlink(), which may overwrite errno.
        std::string why = failure("write");
        ::close(fd);
        ::unlink(temp.c_str());
        return why;
    }
    if (::close(fd) != 0) {
        std::string why = failure("close");
        ::unlink(temp.c_str());
        return why;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string why = failure("rename");
        ::unlink(temp.c_str());
        return why;
    }
    // By now the new file is in place, so a folder that cannot be opened or flushed does not count
    // as a failed save.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace

// Stores nest: each remembers the one that was current before it and the destructor puts that one
// back, so they must be destroyed in the reverse order of their construction.
Prefs::Prefs() : m_previous(s_current) {
    s_current = this;
    open(chosenDirectory());
}

Prefs::~Prefs() {
    if (m_dirty) {
        write();
    }
    s_current = m_previous;
}

Prefs& Prefs::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

void Prefs::SetDirectory(fs::path directory) {
    chosenDirectory() = std::move(directory);
    if (s_current) {
        s_current->open(chosenDirectory());
    }
}

const fs::path& Prefs::Directory() {
    return chosenDirectory();
}

int Prefs::GetInt(std::string_view key, int fallback) {
    const auto& values = Current().m_values;
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                         : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    const auto& values = Current().m_values;
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<float>(it->second)
               ? std::get<float>(it->second)
               : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const auto& values = Current().m_values;
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : std::string(fallback);
}

// Setting replaces a value of another type too, so a key has one type at a time and lands in just
// one table of the file.
void Prefs::SetInt(std::string_view key, int value) {
    Current().set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    // The key keeps the value it had. JSON has no way to write these numbers.
    if (!std::isfinite(value)) {
        Log::Warning("[PREFS] \"" + std::string(key) + "\" not stored: not a finite number");
        return;
    }
    Current().set(key, value);
}

void Prefs::SetString(std::string_view key, std::string value) {
    Current().set(key, std::move(value));
}

// True for a value of any type, so a getter of a different type may still return its fallback for
// this key.
bool Prefs::HasKey(std::string_view key) {
    return Current().m_values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Prefs& prefs = Current();
    if (const auto it = prefs.m_values.find(key); it != prefs.m_values.end()) {
        prefs.m_values.erase(it);
        prefs.m_dirty = true;
    }
}

void Prefs::DeleteAll() {
    Prefs& prefs = Current();
    // Changes not yet saved keep the store dirty even when the map is already empty, for example
    // after DeleteKey took the last key.
    prefs.m_dirty = prefs.m_dirty || !prefs.m_values.empty();
    prefs.m_values.clear();
}

bool Prefs::Save() {
    Prefs& prefs = Current();
    // With nothing to write, a store with a folder reports success without touching the disk, and
    // one without a folder reports false, as write() would.
    return prefs.m_dirty ? prefs.write() : !prefs.m_directory.empty();
}

void Prefs::set(std::string_view key, Value value) {
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_dirty = true;
}

void Prefs::open(fs::path directory) {
    // Must come before m_directory changes, or the old folder's changes would be written into the
    // new one. load() then empties the map.
    if (m_dirty) {
        write();
    }
    m_directory = std::move(directory);
    load();
}

void Prefs::load() {
    m_values.clear();
    m_dirty = false;
    m_unreadable = false;
    if (m_directory.empty()) {
        return;
    }
    const fs::path file = m_directory / kFileName;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) {
        return;
    }
    std::optional<std::string> text;
    if (fs::is_regular_file(status)) {
        text = ReadFileText(file);
    }
    if (!text) {
        // Not damaged, only out of reach (a folder in its place, no read
        // permission, a failing disk): it stays as it is, and every save
        // first tries to read it again.
        m_unreadable = true;
        Log::Error("[PREFS] " + file.string() + " cannot be read (" +
                   (fs::is_regular_file(status) ? std::string(std::strerror(errno))
                                                : std::string("it is not a file")) +
                   "); starting with the default settings");
        return;
    }
    const JsonReader::Result read =
        JsonReader::Parse(*text, JsonReader::kMaxDepth, JsonReader::OutOfRange::AsNull);
    if (!read.value || !read.value->is_object()) {
        keepDamagedFile(file, read.error ? read.error->problem : std::string("not a JSON object"));
        return;
    }
    // The document is const, and operator[] on a const object must not be given a missing key,
    // hence the contains() checks. An absent table counts as empty.
    const json& document = *read.value;
    const json none = json::object();
    const json& ints = document.contains("ints") ? document["ints"] : none;
    const json& floats = document.contains("floats") ? document["floats"] : none;
    const json& strings = document.contains("strings") ? document["strings"] : none;
    if (!ints.is_object() || !floats.is_object() || !strings.is_object()) {
        keepDamagedFile(file, "a value table is missing its braces");
        return;
    }
    // One bad value is dropped with a warning; the others are kept.
    const auto refuse = [&file](const std::string& key, const char* why) {
        Log::Warning("[PREFS] " + file.string() + ": \"" + key + "\" " + why +
                     "; it reads as its default");
    };
    // The tables are read in turn into one map, so a key found in several ends up with the last
    // valid one: strings win over floats, and floats over ints.
    for (const auto& [key, value] : ints.items()) {
        if (const std::optional<int> number = asInt(value)) {
            m_values.insert_or_assign(key, *number);
        } else {
            refuse(key, "is not a 32-bit integer");
        }
    }
    for (const auto& [key, value] : floats.items()) {
        // Compared as a double before narrowing: 1e39 is beyond the float maximum of about 3.4e38
        // and is refused, while a whole number such as 5 is accepted. A null fails is_number().
        const bool fits =
            value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
        if (fits) {
            m_values.insert_or_assign(key, static_cast<float>(value.get<double>()));
        } else {
            refuse(key, "is not a number a float can hold");
        }
    }
    for (const auto& [key, value] : strings.items()) {
        if (value.is_string()) {
            m_values.insert_or_assign(key, value.get<std::string>());
        } else {
            refuse(key, "is not a text");
        }
    }
}

// Reads a file the store could not read before. Values set since then win
// over the ones it holds.
bool Prefs::retryUnreadable() {
    const fs::path file = m_directory / kFileName;
    std::error_code error;
    // A file that has gone away in the meantime passes: load() then finds nothing to lose and the
    // save can proceed.
    if (fs::exists(file, error) && (!fs::is_regular_file(file, error) || !ReadFileText(file))) {
        return false;
    }
    // load() clears both the values and the dirty flag, so they are put by first and restored
    // after. If the file holds a=1 and b=2 and a was set to 9 since, the result is a=9 and b=2.
    auto mine = std::move(m_values);
    const bool dirty = m_dirty;
    load();
    for (auto& [key, value] : mine) {
        m_values.insert_or_assign(key, std::move(value));
    }
    m_dirty = dirty;
    // load() reads the file anew and may fail where the check above succeeded.
    return !m_unreadable;
}

void Prefs::keepDamagedFile(const fs::path& file, const std::string& reason) {
    // An earlier copy may hold what the player had before; never replace it.
    fs::path copy = fs::path(file).concat(".corrupt");
    std::error_code error;
    // Tries .corrupt, then .corrupt.1, .corrupt.2 and so on until a name is free, since a rename
    // would replace an existing file. symlink_status does not follow links, so a link with a
    // missing target also counts as taken.
    for (int n = 1; fs::exists(fs::symlink_status(copy, error)); ++n) {
        copy = fs::path(file).concat(".corrupt." + std::to_string(n));
    }
    fs::rename(file, copy, error);
    if (error) {
        Log::Warning("[PREFS] " + file.string() + " is damaged (" + reason +
                     ") and could not be set aside (" + error.message() +
                     "); starting with no preferences");
        return;
    }
    Log::Warning("[PREFS] " + file.string() + " is damaged (" + reason + "); kept it as " +
                 copy.string() + " and starting with no preferences");
}

bool Prefs::write() {
    if (m_directory.empty()) {
        return false;
    }
    // Runs before the tables are built, because a successful retry merges the file's values into
    // m_values and they have to be part of what is written.
    if (m_unreadable && !retryUnreadable()) {
        Log::Error("[PREFS] not saving over " + (m_directory / kFileName).string() +
                   ": it still cannot be read, and what it holds would be lost; the values stay "
                   "in memory");
        return false;
    }
    json ints = json::object();
    json floats = json::object();
    json strings = json::object();
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            floats[key] = *f;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    const json document = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Invalid UTF-8 in a text is written as U+FFFD rather than failing the save.
    const std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::error_code error;
    // The error is not looked at here: without the folder, replaceFile() fails to create its temp
    // file and reports that.
    fs::create_directories(m_directory, error);
    const fs::path file = m_directory / kFileName;
    if (const auto why = replaceFile(file, text)) {
        Log::Error("[PREFS] could not save " + file.string() + " (" + *why +
                   "); the values stay in memory");
        return false;
    }
    // Cleared only once the file is in place, so after a failed save the next Save() or the
    // destructor tries again.
    m_dirty = false;
    return true;
}

}  // namespace orchard
