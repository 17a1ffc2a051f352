#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace orchard::test {

// A path in the test temp folder that no other test process shares: ctest
// runs the cases of one test binary side by side, so a fixed name is
// written by one case while another reads it.
inline std::string ScratchFile(const std::string& name) {
    return testing::TempDir() + "orchard_" + std::to_string(getpid()) + "_" + name;
}

}  // namespace orchard::test
