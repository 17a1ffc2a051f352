/*
 * Reads in binary mode so line endings stay untouched; an empty file gives an empty string,
 * distinct from one that cannot be opened.
 */
#include "platform/engine/FileText.h"

#include <fstream>
#include <iterator>

namespace orchard {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace orchard
