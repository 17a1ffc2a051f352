/*
 * Checks level files and the list of level types that goes with them, and returns what it finds as
 * lines of text, each starting with the path concerned. CheckLevelFile parses one file and adds a
 * search for locks that can hold nothing. CheckLevelDirectory gathers the numbered files, runs
 * that check on each in numeric order, reports gaps in the numbering, and then compares the
 * numbers with the type list. The helpers keep no state; they append to the caller's list or hand
 * back an optional that is empty on failure.
 */
#include "board/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "board/LevelData.h"
#include "board/Tile.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

// The board configuration's default grid.
constexpr int MAX_ROWS = 10;
constexpr int MAX_COLS = 10;

constexpr std::array<std::string_view, 4> LEVEL_TYPE_KEYWORDS = {"Order", "Chocolate", "Ice Cream",
                                                                 "Fighting"};

// The file's text, or why it cannot be had.
std::optional<std::string> readText(const fs::path& path, std::string& why) {
    // Passing an error code keeps the status query from throwing, so a bad path ends as a reason
    // in why. That string is written only when nothing is returned.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        why = "missing";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        why = "not a file";
        return std::nullopt;
    }
    // Binary mode keeps carriage returns in the text, which is why checkLevelTypes deals with them
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    return text;
}

// "12" gives 12; anything but a plain positive decimal number gives nothing,
// since the game asks for the resource "Levels/12" and nothing else.
std::optional<int> levelNumber(const std::string& stem) {
    // The emptiness test must come before stem[0]. At most nine digits means at most 999999999,
    // which fits an int, so std::stoi cannot go out of range. Names such as "0", "07" and "+5" are
    // refused, so no two file names can stand for the same level.
    const bool digits =
        !stem.empty() && stem.size() <= 9 && stem[0] != '0' &&
        std::all_of(stem.begin(), stem.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return digits ? std::optional<int>(std::stoi(stem)) : std::nullopt;
}

// Compares only the start of the line, with case, so "Order" followed by a carriage return or more
// text still counts, while "order" does not.
bool isLevelType(std::string_view line) {
    return std::any_of(LEVEL_TYPE_KEYWORDS.begin(), LEVEL_TYPE_KEYWORDS.end(),
                       [line](std::string_view keyword) { return line.starts_with(keyword); });
}

// Level n takes the n-th line that names a type; returns how many there are,
// or nothing when there is no list.
std::optional<int> checkLevelTypes(const fs::path& path, std::vector<std::string>& errors) {
    const std::string name = path.string();
    std::string why;
    const std::optional<std::string> text = readText(path, why);
    if (!text) {
        errors.push_back(name + ": (file): " + why + "; the levels need their type list");
        return std::nullopt;
    }
    int types = 0;
    int lineNumber = 0;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        if (isLevelType(line)) {
            ++types;
            continue;
        }
        // Keeps the carriage return out of the quoted text. The line is not empty here, so back()
        // is valid.
        if (line.back() == '\r') {
            line.pop_back();
        }
        errors.push_back(name + ": line " + std::to_string(lineNumber) + ": \"" + line +
                         "\" is not a level type (Order, Chocolate, Ice Cream or Fighting); the "
                         "game skips it and the levels after it take the wrong types");
    }
    return types;
}

// A lock is drawn as a cage round its cell's piece. A cell that never
// holds one (no fixed piece, not filled at random, or no resting place)
// shows an empty cage the player can do nothing with.
void checkEmptyLocks(const LevelData& level, const std::string& name,
                     std::vector<std::string>& faults) {
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            const int options = level.tiles[r][c].options;
            if ((options & Tile::LOCK) == 0 || (options & Tile::NONE) != 0) {
                continue;
            }
            // A THROWING cell counts as holding nothing even when it is also FIXED or RANDOM.
            const bool holdsPiece =
                (options & Tile::THROWING) == 0 && (options & (Tile::FIXED | Tile::RANDOM)) != 0;
            if (holdsPiece) {
                continue;
            }
            // The layer's data runs from the top row down while r counts from the bottom. With 4
            // rows of 5 columns, row 0, column 2 is entry 2 + 5 * 3 = 17, and row 3, column 0 is
            // entry 0.
            const int index = c + level.cols * (level.rows - 1 - r);
            faults.push_back(name + ": layers[" + std::to_string(LevelData::LOCK_LAYER) +
                             "].data[" + std::to_string(index) + "]: warning: the lock on row " +
                             std::to_string(r) + ", column " + std::to_string(c) +
                             " can hold nothing: the cell has no fixed piece and is not filled "
                             "at random (background 3), so it stays an empty cage");
        }
    }
}

// "DIR/4.json: (file): missing ..." for the levels first to last.
std::string missingLevels(const fs::path& dir, int first, int last) {
    const std::string name = std::to_string(first) + ".json";
    std::string line = (dir / name).string() + ": (file): missing";
    if (last == first + 1) {
        line += ", and so is " + std::to_string(last) + ".json";
    } else if (last > first) {
        line += ", and so are " + std::to_string(first + 1) + ".json to " + std::to_string(last) +
                ".json";
    }
    return line + "; levels are numbered 1, 2, 3, ... without gaps";
}

}  // namespace

// A file that cannot be read yields a single line. Otherwise the parser's errors come first, then
// its warnings, then the lock warnings, all in one list, so a non-empty result need not mean a
// broken level.
std::vector<std::string> CheckLevelFile(const fs::path& path) {
    const std::string name = path.string();
    std::string why;
    const std::optional<std::string> text = readText(path, why);
    if (!text) {
        return {name + ": (file): " + why};
    }
    LevelData level = LevelData::Parse(*text, name, MAX_ROWS, MAX_COLS);
    std::vector<std::string> faults = std::move(level.errors);
    faults.insert(faults.end(), level.warnings.begin(), level.warnings.end());
    if (level.isValid()) {
        checkEmptyLocks(level, name, faults);
    }
    return faults;
}

std::vector<std::string> CheckLevelDirectory(const fs::path& dir) {
    const std::string dirName = dir.string();
    std::error_code error;
    if (!fs::is_directory(dir, error)) {
        return {dirName +
                ": (folder): " + (fs::exists(dir, error) ? "not a folder" : "no such folder")};
    }
    std::vector<std::string> errors;
    // Ordered by number, since a folder is listed in no set order and by name "10" would come
    // before "2". The gap search below depends on this.
    std::map<int, fs::path> levels;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        const fs::path& path = entry.path();
        // Files with another extension, the type list among them, are passed over silently; a
        // .json file without a level number is reported.
        if (path.extension() != ".json") {
            continue;
        }
        if (const std::optional<int> number = levelNumber(path.stem().string())) {
            levels[*number] = path;
        } else {
            errors.push_back(path.string() +
                             ": (file name): not a level number; level files are named 1.json, "
                             "2.json, ...");
        }
    }
    if (error) {
        errors.push_back(dirName + ": (folder): cannot be listed: " + error.message());
    }
    // Stops before the type list is looked at, as there are no levels to match it with.
    if (levels.empty()) {
        errors.push_back(dirName + ": (folder): holds no level files (1.json, 2.json, ...)");
        return errors;
    }

    // One line per gap, however long: a folder holding only 999999999.json
    // is one fault, not a billion.
    int expected = 1;
    // expected is the lowest number not yet accounted for. With levels 1, 2 and 5 it reaches 3,
    // the jump to 5 reports 3 to 4 as missing, and it goes on at 6.
    for (const auto& [number, path] : levels) {
        if (number > expected) {
            errors.push_back(missingLevels(dir, expected, number - 1));
        }
        const std::vector<std::string> levelErrors = CheckLevelFile(path);
        errors.insert(errors.end(), levelErrors.begin(), levelErrors.end());
        expected = number + 1;
    }

    const fs::path typePath = dir / "type";
    const std::optional<int> types = checkLevelTypes(typePath, errors);
    for (const auto& [number, path] : levels) {
        // Without a list the one line from checkLevelTypes is enough, and no level is blamed. With
        // 3 types, level 3 passes and level 4 is reported; types left over are not.
        if (types && number > *types) {
            errors.push_back(typePath.string() + ": level " + std::to_string(number) +
                             ": has no type line (the list gives " + std::to_string(*types) +
                             " types)");
        }
    }
    return errors;
}

}  // namespace orchard
