#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orchard::test {

// A path in the test temp folder that no other test process shares: ctest
// runs the cases of one test binary side by side, so a fixed name is
// written by one case while another reads it.
inline std::string ScratchFile(const std::string& name) {
    return testing::TempDir() + "orchard_" + std::to_string(getpid()) + "_" + name;
}

// A new empty folder in the system's temp folder, named after `prefix`; the
// empty path when none can be made. The caller removes it.
inline std::filesystem::path ScratchFolder(const std::string& prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("orchard-" + prefix + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace orchard::test
