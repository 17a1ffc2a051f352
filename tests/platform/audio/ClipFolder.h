#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orchard {

// A scratch folder for one test, holding a clips.json index (when given one)
// and any files the test writes; removed when the test ends.
class ClipFolder {
public:
    explicit ClipFolder(std::string_view index = {}) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("orchard-audio-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        if (!index.empty()) {
            write("clips.json", index);
        }
    }
    ~ClipFolder() { std::filesystem::remove_all(m_path); }
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace orchard
