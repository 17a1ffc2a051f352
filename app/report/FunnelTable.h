#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/report/LevelFunnel.h"

namespace orchard {

// The funnel as text: one row per level, the same columns on the terminal
// (aligned, with a legend) and in a CSV file for a spreadsheet.
class FunnelTable {
public:
    explicit FunnelTable(std::vector<LevelFunnel::Row> rows);

    // The aligned table and, under it, what each column counts.
    void Print(std::ostream& out) const;
    // The table as CSV, a header line first. False, with the reason in
    // `error`, when the file cannot be written.
    bool WriteCsv(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<std::vector<std::string>> cells() const;

    std::vector<LevelFunnel::Row> m_rows;
};

}  // namespace orchard
