#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/report/LevelFunnel.h"

namespace orchard {

// The funnel as PNG charts drawn with PLplot, one bar (or group of bars) per
// level: how plays ended, the win rate, the help used and the ads seen.
class FunnelCharts {
public:
    explicit FunnelCharts(const std::vector<LevelFunnel::Row>& rows);

    // Why PLplot cannot write PNG files here (its cairo driver is missing);
    // nothing when it can.
    static std::optional<std::string> DriverProblem();

    // Writes the charts into the folder `dir` (which must exist) and returns
    // their files. Empty, with the reason in `error`, when one cannot be
    // written.
    std::vector<std::filesystem::path> Draw(const std::filesystem::path& dir,
                                            std::string& error) const;

private:
    std::vector<LevelFunnel::Row> m_rows;  // levels only
};

}  // namespace orchard
