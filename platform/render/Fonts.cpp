/*
 * Turns font names into file paths and remembers each answer by the name asked for. Resolve looks
 * in the cache and probes the disk on a miss; changing the folder empties the cache, because its
 * paths may point into the old folder.
 */
#include "platform/render/Fonts.h"

#include <array>
#include <filesystem>
#include <unordered_map>

namespace orchard {

namespace {

std::string& folder() {
    static std::string path = "assets/fonts";
    return path;
}

// Text asks every frame; the file system is asked once per font.
std::unordered_map<std::string, std::string>& resolved() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

std::string findDefault() {
    const std::filesystem::path own = folder();
    const std::array<std::filesystem::path, 4> candidates = {
        own / "Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        own / "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // Order matters: a system copy of Comfortaa wins over DejaVu Sans in the fonts folder.
    for (const auto& candidate : candidates) {
        if (isFile(candidate)) {
            return candidate.string();
        }
    }
    // Nothing found: the backend reports the missing font when it opens it.
    return candidates.front().string();
}

std::string findNamed(std::string_view font) {
    const std::filesystem::path asGiven(font);
    if (isFile(asGiven)) {
        return asGiven.string();
    }
    // Not checked for existence: "Title" becomes "assets/fonts/Title.ttf" under the default
    // folder, whether or not that file is there.
    std::filesystem::path inFolder = std::filesystem::path(folder()) / asGiven;
    if (!inFolder.has_extension()) {
        inFolder += ".ttf";
    }
    return inFolder.string();
}

}  // namespace

void Fonts::SetFolder(std::string path) {
    folder() = std::move(path);
    resolved().clear();
}

const std::string& Fonts::Folder() {
    return folder();
}

std::string Fonts::DefaultPath() {
    return Resolve({});
}

std::string Fonts::Resolve(std::string_view font) {
    auto& cache = resolved();
    const std::string key(font);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    std::string path = font.empty() ? findDefault() : findNamed(font);
    // Failed lookups are kept too, so a font file added later goes unnoticed until SetFolder.
    cache.emplace(key, path);
    return path;
}

}  // namespace orchard
