#include "app/Command.h"

#include <algorithm>
#include <filesystem>

#include "platform/sdl/SdlBackend.h"

namespace orchard {

namespace {

std::vector<Command::Entry>& registry() {
    static std::vector<Command::Entry> entries;
    return entries;
}

}  // namespace

Command::Command(std::string name, std::string description, SetUp setUp) {
    auto& entries = registry();
    Entry entry{std::move(name), std::move(description), std::move(setUp)};
    if (entry.name == "play") {
        entries.insert(entries.begin(), std::move(entry));
    } else {
        entries.push_back(std::move(entry));
    }
}

const std::vector<Command::Entry>& Command::All() {
    return registry();
}

std::string LogFilePath() {
    const std::string folder = SdlBackend::userDataPath();
    return folder.empty() ? std::string()
                          : (std::filesystem::path(folder) / "orchard.log").string();
}

}  // namespace orchard
