/*
 * Turns funnel rows into text: an aligned table with a legend, or a CSV file. One list of columns
 * drives both: each entry pairs a header and its meaning with a function that makes the cell for a
 * row, and cells() runs that list over the rows to build a grid of strings with the headers as its
 * first line. Print and WriteCsv each build the grid anew and differ only in layout. A value that
 * does not exist is an empty string in the grid, which the terminal shows as a dash and the CSV
 * leaves empty.
 */
#include "app/report/FunnelTable.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace orchard {

namespace {

using Row = LevelFunnel::Row;

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// No value gives an empty text, not "0", so that a level without wins is not taken for one whose
// mean is 0. The number of decimals is fixed: 4 with one place is "4.0".
std::string decimal(const std::optional<double>& value, int places) {
    if (!value) {
        return {};
    }
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(places);
    text << *value;
    return text.str();
}

// A new entry in columns() appears in the table, the legend and the CSV at once; its place in the
// list is its place in all three.
struct Column {
    const char* header;
    const char* meaning;
    std::function<std::string(const Row&)> cell;
};

// Built on the first call and shared by later ones, so the returned reference stays valid between
// calls.
const std::vector<Column>& columns() {
    static const std::vector<Column> all = {
        {"level", "the level; \"outside\" holds the ads logged between plays",
         [](const Row& row) {
             return row.level == LevelFunnel::OUTSIDE ? std::string("outside") : number(row.level);
         }},
        {"players", "players who played it",
         [](const Row& row) { return number(static_cast<std::int64_t>(row.players.size())); }},
        {"started", "plays started", [](const Row& row) { return number(row.started); }},
        {"won", "plays won (goals completed)", [](const Row& row) { return number(row.won); }},
        {"lost", "plays lost: not won, no moves left",
         [](const Row& row) { return number(row.lost); }},
        {"quit", "plays left from the pause dialog: not won, moves left",
         [](const Row& row) { return number(row.quit); }},
        {"no_end", "plays with no game-over in their session (the app was closed)",
         [](const Row& row) { return number(row.unfinished); }},
        {"win_%", "won / (won + lost + quit)",
         [](const Row& row) {
             // The rate is a fraction: 2 wins in 3 ended plays are 0.667, shown as "67". With no
             // ended play the cell stays empty.
             const auto rate = row.winRate();
             return decimal(rate ? std::optional<double>(*rate * 100) : std::nullopt, 0);
         }},
        {"moves_mean", "moves left on wins, mean",
         [](const Row& row) { return decimal(row.meanMovesLeft(), 1); }},
        {"moves_med", "moves left on wins, median",
         [](const Row& row) { return decimal(row.medianMovesLeft(), 1); }},
        {"boosters", "in-play boosters used", [](const Row& row) { return number(row.boosters); }},
        {"begin_boost", "begin boosters bought or given for a video",
         [](const Row& row) { return number(row.beginBoosters); }},
        {"continues", "times moves were added when they ran out",
         [](const Row& row) { return number(row.continues); }},
        {"by_video", "continues given for a video",
         [](const Row& row) { return number(row.videoContinues); }},
        {"videos_asked", "rewarded videos asked for during its plays",
         [](const Row& row) { return number(row.videosAsked); }},
        {"watched", "rewarded videos watched to the reward during its plays",
         [](const Row& row) { return number(row.videosWatched); }},
        {"interstitials", "interstitial ads shown during its plays",
         [](const Row& row) { return number(row.interstitials); }},
    };
    return all;
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    // Quotes inside are doubled and the whole field is wrapped: a"b becomes "a""b".
    std::string quoted = "\"";
    for (char ch : text) {
        quoted += ch == '"' ? "\"\"" : std::string(1, ch);
    }
    return quoted + "\"";
}

}  // namespace

FunnelTable::FunnelTable(std::vector<LevelFunnel::Row> rows) : m_rows(std::move(rows)) {}

std::vector<std::vector<std::string>> FunnelTable::cells() const {
    std::vector<std::vector<std::string>> table(1);
    for (const Column& column : columns()) {
        table[0].push_back(column.header);
    }
    for (const Row& row : m_rows) {
        // This reference holds only until the table grows again, so the line is filled before the
        // next one is added.
        std::vector<std::string>& line = table.emplace_back();
        for (const Column& column : columns()) {
            line.push_back(column.cell(row));
        }
    }
    return table;
}

void FunnelTable::Print(std::ostream& out) const {
    const auto table = cells();
    std::vector<std::size_t> widths(columns().size());
    for (const auto& line : table) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // At least 1, the width of the dash that stands for an empty cell. The padding below
            // is an unsigned subtraction and would wrap round if a cell were wider than its
            // column.
            widths[i] = std::max({widths[i], line[i].size(), std::size_t{1}});
        }
    }
    for (const auto& line : table) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The level on the left, the counts right-aligned under their heads.
            // An empty cell (no win, no mean) shows as a dash.
            const std::string cell = line[i].empty() ? "-" : line[i];
            const std::string pad(widths[i] - cell.size(), ' ');
            text += (i == 0 ? "" : "  ") + (i == 0 ? cell + pad : pad + cell);
        }
        out << text << '\n';
    }
    out << '\n';
    std::size_t headerWidth = 0;
    for (const Column& column : columns()) {
        // The longest header decides where the meanings start: "interstitials" has 13 letters, so
        // "won" is followed by 12 spaces.
        headerWidth = std::max(headerWidth, std::strlen(column.header));
    }
    for (const Column& column : columns()) {
        out << "  " << column.header
            << std::string(headerWidth + 2 - std::strlen(column.header), ' ') << column.meaning
            << '\n';
    }
}

bool FunnelTable::WriteCsv(const std::filesystem::path& file, std::string& error) const {
    // Binary mode keeps "\n" as the line end on every platform. A failed open needs no test here:
    // the stream stays failed, ignores the writes and is caught at the end.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : cells()) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            out << (i == 0 ? "" : ",") << csvField(line[i]);
        }
        out << '\n';
    }
    // Text still in the buffer can fail to reach the disk, so it is pushed out before the stream
    // is tested.
    out.flush();
    if (!out) {
        error = file.string() + ": cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace orchard
