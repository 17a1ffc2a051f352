/*
 * Makes a uniquely named folder in the constructor and deletes it in the destructor; a failure
 * leaves the path empty and a reason in m_problem instead of throwing.
 */
#include "app/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace orchard {

TemporaryFolder::TemporaryFolder(const std::string& stem) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        const char* tmpdir = std::getenv("TMPDIR");
        m_problem = std::string("no folder for temporary files") +
                    (tmpdir ? std::string(" (TMPDIR is ") + tmpdir + ")" : std::string()) + ": " +
                    error.message();
        return;
    }
    std::string pattern = (base / (stem + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so the buffer must be writable and holds
    // the real name only after success.
    if (!::mkdtemp(pattern.data())) {
        m_problem =
            "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!m_path.empty()) {
        std::filesystem::remove_all(m_path, ignored);
    }
}

}  // namespace orchard
