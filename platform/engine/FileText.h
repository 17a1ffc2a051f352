#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orchard {

// The whole file as bytes, or nothing (errno says why) when it cannot be
// opened or reading it fails part way.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace orchard
