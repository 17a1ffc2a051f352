#pragma once

#include <filesystem>
#include <string>

namespace orchard {

// A folder of this run alone under the system's folder for temporary files
// ($TMPDIR, else /tmp), removed with everything in it at the end.
//
//     TemporaryFolder scratch("orchard-replay");
//     if (!scratch.made()) { std::cerr << scratch.problem() << '\n'; }
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& stem);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool made() const { return !m_path.empty(); }
    const std::filesystem::path& path() const { return m_path; }
    // Why the folder could not be made, naming the folder it was tried in.
    const std::string& problem() const { return m_problem; }

private:
    std::filesystem::path m_path;
    std::string m_problem;
};

}  // namespace orchard
