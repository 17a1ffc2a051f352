#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orchard {

// The whole file as bytes, or nothing (errno says why) when it cannot be
// opened or reading it fails part way.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

// Writes `bytes` as the whole file. Nothing when every byte reached the
// file, else why not ("No space left on device"). A pipe that no program
// reads is refused at once instead of waiting for a reader.
std::optional<std::string> WriteFileText(const std::filesystem::path& file, std::string_view bytes);

}  // namespace orchard
