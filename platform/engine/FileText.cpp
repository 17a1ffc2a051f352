#include "platform/engine/FileText.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::optional<std::string> WriteFileText(const std::filesystem::path& file,
                                         std::string_view bytes) {
    // Opened without waiting, so a pipe with no reader fails (ENXIO) instead
    // of blocking; the writes then wait as usual.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno == ENXIO ? std::string("a pipe that no program reads")
                              : std::string(std::strerror(errno));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::optional<std::string> problem;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            problem = std::strerror(written < 0 ? errno : EIO);
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // A file system may report a failed write only when the file closes.
    if (::close(fd) != 0 && !problem) {
        problem = std::strerror(errno);
    }
    return problem;
}

}  // namespace orchard
