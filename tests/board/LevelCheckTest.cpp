/*
 * Runs CheckLevelFile and CheckLevelDirectory on real files in a throwaway folder and compares the
 * lines of text they return. Each test makes its own LevelFolder, writes copies of SMALL_LEVEL or
 * broken files into it and then calls a check. The lines begin with the path of the file or folder
 * concerned, and an empty list means there was nothing to report. Expected lines are compared by
 * position, so a change of wording or order in the checks shows up here.
 */
#include "board/LevelCheck.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orchard {
namespace {

namespace fs = std::filesystem;

// A 3 x 3 level with nothing on it but one fruit order.
constexpr const char* SMALL_LEVEL = R"({
  "height": 3, "width": 3,
  "properties": {"Moves": 15, "ScoreStar1": 500, "ScoreStar2": 1000, "ScoreStar3": 2000,
                 "Randseed": 7, "Weight": "[[1,0,1],[2,0,1],[3,0,1]]", "Targets": "[[1,0,5]]"},
  "layers": [{"data": [1,1,1,1,1,1,1,1,1]}, {"data": [0,0,0,0,0,0,0,0,0]},
             {"data": [0,0,0,0,0,0,0,0,0]}, {"data": [0,0,0,0,0,0,0,0,0]},
             {"data": [0,0,0,0,0,0,0,0,0]}, {"data": [0,0,0,0,0,0,0,0,0]},
             {"data": [0,0,0,0,0,0,0,0,0]}]
})";

// A fresh folder under the system's temporary folder, removed afterwards.
class LevelFolder {
public:
    LevelFolder() {
        // mkdtemp overwrites the six X characters in place with a unique ending, so it needs a
        // writable string, not a literal. Tests that run at the same time get different folders.
        std::string pattern = (fs::temp_directory_path() / "orchard-levels-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    // Also runs when an ASSERT leaves a test early, since that is a plain return.
    ~LevelFolder() { fs::remove_all(m_path); }
    // A copy would remove the folder at the end of its own life, while the other object still uses
    // it.
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

    const fs::path& path() const { return m_path; }
    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps line ends as given, which the type list tests depend on. The temporary
        // stream closes at the end of the statement, so the text is written before a check reads
        // it. Writing the same name again replaces the old text.
        std::ofstream(m_path / name, std::ios::binary) << text;
    }

private:
    fs::path m_path;
};

TEST(LevelCheckTest, FolderProblemsComeInLevelOrderWithTheirFiles) {
    const LevelFolder folder;
    folder.write("1.json", SMALL_LEVEL);
    folder.write("3.json", SMALL_LEVEL);
    // With its opening brace turned into a bracket, the text is a list with a colon in it, which
    // is not valid JSON.
    folder.write("10.json", std::string(SMALL_LEVEL).replace(0, 1, "["));
    folder.write("01.json", SMALL_LEVEL);
    folder.write("notes.txt", "not a level");
    folder.write("type", "Order\n\nBogus\r\nIce Cream\n");
    const std::string dir = folder.path().string();

    const std::vector<std::string> errors = CheckLevelDirectory(folder.path());
    ASSERT_EQ(errors.size(), 7u);
    // rfind from position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the line open.
    EXPECT_EQ(errors[0].rfind(dir + "/01.json: (file name): not a level number", 0), 0u)
        << errors[0];
    // Levels 2 and 4 to 9 are missing, each gap said once; level 10 is broken.
    EXPECT_EQ(errors[1],
              dir + "/2.json: (file): missing; levels are numbered 1, 2, 3, ... without gaps");
    EXPECT_EQ(errors[2], dir +
                             "/4.json: (file): missing, and so are 5.json to 9.json; levels are "
                             "numbered 1, 2, 3, ... without gaps");
    EXPECT_EQ(errors[3].rfind(dir + "/10.json: (file): not valid JSON", 0), 0u) << errors[3];
    EXPECT_EQ(errors[4].rfind(dir + "/type: line 3: \"Bogus\" is not a level type", 0), 0u)
        << errors[4];
    // A type belongs to a level by number, not by the file's place in the folder: with 2 types,
    // level 1 has one and levels 3 and 10 do not.
    EXPECT_EQ(errors[5], dir + "/type: level 3: has no type line (the list gives 2 types)");
    EXPECT_EQ(errors[6], dir + "/type: level 10: has no type line (the list gives 2 types)");
    // Every line names its file the same way: the path, then a colon.
    for (const std::string& error : errors) {
        EXPECT_EQ(error.rfind(dir + "/", 0), 0u) << error;
    }
}

// A number far beyond the others is one gap: the check neither counts up
// to it nor lists each level in between.
TEST(LevelCheckTest, AGapOfABillionLevelsIsOneLine) {
    const LevelFolder folder;
    folder.write("1.json", SMALL_LEVEL);
    folder.write("2.json", SMALL_LEVEL);
    folder.write("4.json", SMALL_LEVEL);
    folder.write("999999999.json", SMALL_LEVEL);
    folder.write("type", "Order\nOrder\nOrder\nOrder\n");
    const std::string dir = folder.path().string();
    const std::vector<std::string> errors = CheckLevelDirectory(folder.path());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              dir + "/3.json: (file): missing; levels are numbered 1, 2, 3, ... without gaps");
    EXPECT_EQ(errors[1], dir +
                             "/5.json: (file): missing, and so are 6.json to 999999998.json; "
                             "levels are numbered 1, 2, 3, ... without gaps");
    // There are four level files and four types, but the fourth file has the number 999999999, far
    // past the end of the list.
    EXPECT_EQ(errors[2], dir + "/type: level 999999999: has no type line (the list gives 4 types)");
}

TEST(LevelCheckTest, GoodFolderWithWindowsLineEndsPasses) {
    const LevelFolder folder;
    folder.write("1.json", SMALL_LEVEL);
    folder.write("2.json", SMALL_LEVEL);
    folder.write("type", "Order\r\nChocolate level, blockers first\r\n");
    const std::vector<std::string> errors = CheckLevelDirectory(folder.path());
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(LevelCheckTest, MissingFilesAreReportedNotThrown) {
    const LevelFolder folder;
    const std::string dir = folder.path().string();
    EXPECT_EQ(CheckLevelFile(folder.path() / "5.json"),
              std::vector<std::string>{dir + "/5.json: (file): missing"});
    EXPECT_EQ(CheckLevelDirectory(folder.path() / "nowhere"),
              std::vector<std::string>{dir + "/nowhere: (folder): no such folder"});
    // An empty folder gives this single line. That the type list is missing too is said only once
    // there is a level, as at the end of this test.
    EXPECT_EQ(
        CheckLevelDirectory(folder.path()),
        std::vector<std::string>{dir + ": (folder): holds no level files (1.json, 2.json, ...)"});
    folder.write("notes.txt", "");
    EXPECT_EQ(CheckLevelDirectory(folder.path() / "notes.txt"),
              std::vector<std::string>{dir + "/notes.txt: (folder): not a folder"});

    folder.write("1.json", SMALL_LEVEL);
    EXPECT_EQ(
        CheckLevelDirectory(folder.path()),
        std::vector<std::string>{dir + "/type: (file): missing; the levels need their type list"});
}

// A file that can be read but holds nothing is not "unreadable"; a folder
// where a level should be is not a file.
TEST(LevelCheckTest, FilesThatHoldNoLevelSayWhatTheyHold) {
    const LevelFolder folder;
    const std::string dir = folder.path().string();
    folder.write("1.json", "");
    // Line breaks count as spaces, so this file gets another message than the empty one.
    folder.write("2.json", "\n\n");
    std::filesystem::create_directory(folder.path() / "3.json");
    EXPECT_EQ(CheckLevelFile(folder.path() / "1.json"),
              std::vector<std::string>{dir + "/1.json: (file): the file is empty"});
    EXPECT_EQ(CheckLevelFile(folder.path() / "2.json"),
              std::vector<std::string>{dir + "/2.json: (file): the file holds only spaces"});
    EXPECT_EQ(CheckLevelFile(folder.path() / "3.json"),
              std::vector<std::string>{dir + "/3.json: (file): not a file"});
}

// A lock cages the piece of its cell: a cell that never gets one is an empty
// cage, whatever else the level gets right.
TEST(LevelCheckTest, ALockOverACellThatHoldsNoPieceIsWarnedAbout) {
    struct Case {
        const char* what;
        int background;
        int item;
        bool warned;
    };
    const Case cases[] = {
        {"plain cell, no piece", 1, 0, true},
        {"pieces fall through", 2, 0, true},
        {"filled at random", 3, 0, false},
        {"a fixed red fruit", 1, 60, false},
    };
    const LevelFolder folder;
    const std::string file = (folder.path() / "1.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so nothing set for one case stays for the next.
        nlohmann::json level = nlohmann::json::parse(SMALL_LEVEL);
        // The middle cell, row 1, column 1.
        level["layers"][0]["data"][4] = c.background;
        level["layers"][5]["data"][4] = c.item;
        level["layers"][6]["data"][4] = 1;
        folder.write("1.json", level.dump());
        const std::vector<std::string> faults = CheckLevelFile(file);
        if (c.warned) {
            EXPECT_EQ(faults,
                      std::vector<std::string>{
                          file + ": layers[6].data[4]: warning: the lock on row 1, column 1 "
                                 "can hold nothing: the cell has no fixed piece and is not "
                                 "filled at random (background 3), so it stays an empty "
                                 "cage"});
        } else {
            // Compared with an empty list, so the changed cell must not cause some other message
            // either.
            EXPECT_EQ(faults, std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace orchard
