#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orchard {

// The preference store: small per-device values (switches, timestamps,
// counters) by key. Values set are visible at once; Save() writes them to
// prefs.json in the user data folder, atomically, so a crash or a kill while
// saving leaves either the old file or the new one. Unsaved changes are also
// written when the store goes away. Without a folder the store lives in
// memory only (tests, tools).
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Opens the folder chosen with SetDirectory, if any.
    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    static Prefs& Current();

    // The user data folder (the backend passes the platform's own). The
    // running store saves its changes where it was, then loads the new folder.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& Directory();

    // A key of another type reads as the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    // Infinities and NaN are refused (with a warning).
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes unsaved changes; false when they could not be written (or there
    // is no folder to write to).
    static bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    void open(std::filesystem::path directory);
    void load();
    bool retryUnreadable();
    void keepDamagedFile(const std::filesystem::path& file, const std::string& reason);
    bool write();
    void set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> m_values;
    std::filesystem::path m_directory;
    bool m_dirty = false;
    // The file is there but could not be read: it is not written over.
    bool m_unreadable = false;
    Prefs* m_previous;
};

}  // namespace orchard
