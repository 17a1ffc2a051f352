/*
 * Resolves game paths to files or to registered builders. The chosen folders and the template
 * registry are process-wide and work without a Resources instance; asynchronous loading needs a
 * current one. LoadTextAsync queues a request there, and completePending later reads it through
 * LoadText and fills the state shared with the caller. File paths must pass staysInside first,
 * while template paths are plain map keys. Instances nest through s_current, so they must be
 * destroyed in reverse order of creation.
 */
#include "platform/engine/Resources.h"

#include <cassert>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "platform/engine/FileText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace orchard {

namespace {

namespace fs = std::filesystem;

Resources* s_current = nullptr;

struct Folders {
    fs::path resources;
    fs::path assets;
};

Folders& folders() {
    static Folders chosen;
    return chosen;
}

// Function-local so templates registered from other files' static
// initialisers find it constructed.
std::map<std::string, Resources::Builder, std::less<>>& templates() {
    static std::map<std::string, Resources::Builder, std::less<>> registry;
    return registry;
}

// Looked up once, on first use. If the link cannot be read, the working directory of that moment
// is taken and kept, even if the process changes it later.
const fs::path& executableDirectory() {
    static const fs::path directory = [] {
        std::error_code error;
        const fs::path exe = fs::read_symlink("/proc/self/exe", error);
        return error ? fs::current_path(error) : exe.parent_path();
    }();
    return directory;
}

// Game paths are relative and stay inside their folder.
bool staysInside(std::string_view path) {
    // An embedded NUL would cut the path short once it reaches a C-string file call, so the file
    // opened would not be the one named.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const fs::path relative(path);
    // Testing for a root path rather than is_absolute() also catches forms such as "C:x" on
    // Windows, which have a drive but are not absolute.
    if (relative.has_root_path()) {
        return false;
    }
    // Whole components are compared: "a..b" passes, while "a/../b" is refused although it would
    // end up inside.
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

Resources::Resources() : m_previous(s_current) {
    s_current = this;
}

Resources::~Resources() {
    s_current = m_previous;
}

Resources& Resources::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

void Resources::SetRoot(fs::path directory) {
    folders().resources = std::move(directory);
}

fs::path Resources::Root() {
    const fs::path& chosen = folders().resources;
    return chosen.empty() ? executableDirectory() / "resources" : chosen;
}

void Resources::SetAssetRoot(fs::path directory) {
    folders().assets = std::move(directory);
}

std::string Resources::AssetPath(std::string_view relative) {
    if (!staysInside(relative)) {
        Log::Error("[RESOURCES] refused asset path \"" + std::string(relative) +
                   "\": it must be relative and stay inside the assets folder");
        return {};
    }
    const fs::path& chosen = folders().assets;
    const fs::path root = chosen.empty() ? executableDirectory() / "assets" : chosen;
    return (root / relative).string();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!staysInside(path)) {
        Log::Error("[RESOURCES] refused resource path \"" + std::string(path) +
                   "\": it must be relative and stay inside the resources folder");
        return std::nullopt;
    }
    const fs::path base = Root() / path;
    // The exact name wins over the extensions. A folder called Levels/12 is not a regular file, so
    // the search moves on to Levels/12.json. The extension is appended with +=, because / would
    // add a new path component.
    for (const char* extension : {"", ".json", ".txt"}) {
        fs::path candidate = base;
        candidate += extension;
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) {
            continue;
        }
        if (auto text = ReadFileText(candidate)) {
            return text;
        }
        Log::Error("[RESOURCES] could not read \"" + candidate.string() + "\"");
        // A file that exists but cannot be read ends the search, so a .txt never quietly stands in
        // for a broken .json.
        return std::nullopt;
    }
    return std::nullopt;
}

ResourceRequest Resources::LoadTextAsync(std::string path) {
    ResourceRequest request(std::move(path));
    Current().m_pending.push_back(request);
    return request;
}

void Resources::completePending() {
    std::vector<ResourceRequest> due;
    // Taking the list first keeps the loop's vector untouched: a load requested while these finish
    // lands in m_pending and waits for the next call.
    due.swap(m_pending);
    for (const auto& request : due) {
        // A missing or refused path completes too, with no text, so a routine waiting for it still
        // wakes.
        request.complete(LoadText(request.path()));
    }
}

void Resources::RegisterTemplate(std::string path, Builder builder) {
    if (!builder) {
        Log::Error("[RESOURCES] template \"" + path + "\" has no builder");
        return;
    }
    auto [it, added] = templates().insert_or_assign(std::move(path), std::move(builder));
    if (!added) {
        // The path may have been moved from above, so the message takes the name from the map
        // entry.
        Log::Warning("[RESOURCES] template \"" + it->first +
                     "\" registered twice; the later one is used");
    }
}

bool Resources::HasTemplate(std::string_view path) {
    return templates().find(path) != templates().end();
}

Resources::Builder Resources::FindTemplate(std::string_view path) {
    const auto it = templates().find(path);
    return it == templates().end() ? Builder{} : it->second;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    const auto it = templates().find(path);
    if (it == templates().end()) {
        Log::Error("[RESOURCES] no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    // A copy: the builder may register templates itself.
    const Builder builder = it->second;
    GameObject* made = builder(parent);
    if (!made) {
        Log::Error("[RESOURCES] template \"" + std::string(path) + "\" built nothing");
    }
    return made;
}

}  // namespace orchard
