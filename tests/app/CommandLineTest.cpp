/*
 * Checks what the command line accepts, what it refuses and in which words, and how the commands
 * report a failure. The parsing tests build a fresh CLI11 app from the same command table that the
 * help and README tests walk, so a new command or option is held to all of them. The other tests
 * run a command in process, with its output captured, and compare the exit code and the messages.
 * Those that need files make a folder named after the process id and remove it at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckLevelsCommand.h"
#include "app/Command.h"
#include "app/PlayCommand.h"

namespace orchard {
namespace {

// Parses `args` for the named command as main() would; the error text, or
// empty when the line is accepted.
std::string parse(const std::string& command, std::vector<std::string> args) {
    // A new app for each call, so no option keeps a value from the case before.
    CLI::App app;
    // The options live as long as what a command runs holds them.
    std::vector<Command::Run> runs;
    // Only the named command is added to the app, so a case depends on that command's options
    // alone.
    for (const auto& entry : Command::All()) {
        if (entry.name == command) {
            runs.push_back(entry.setUp(*app.add_subcommand(entry.name, entry.description)));
        }
    }
    // The command's own name leads the words, since CLI11 has to meet it before it can hand the
    // rest to the subcommand.
    args.insert(args.begin(), command);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    try {
        app.parse(args);
    } catch (const CLI::ParseError& error) {
        // Only parse errors are turned into text; another kind of exception goes on to the test
        // and fails it.
        return error.what();
    }
    return {};
}

// One command line and what parsing it must say.
struct ParseCase {
    // The command and its arguments are kept apart because the name also chooses which subcommand
    // is set up.
    std::string command;
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

// A refused line needs only to contain the expected words, so a case may give just the telling
// part of a message. An accepted line must give no error text at all.
void expectParses(const std::vector<ParseCase>& cases) {
    for (const ParseCase& c : cases) {
        const std::string error = parse(c.command, c.args);
        // The line is put together again only to name the failing case in the test's output.
        std::string line = c.command;
        for (const std::string& arg : c.args) {
            line += " " + arg;
        }
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << line;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << line << " gave " << error;
        }
    }
}

TEST(CommandLineTest, NumbersOutOfTheirRangeAreRefusedPlainly) {
    // The same spelling can be right for one option and wrong for another: 1e1 is a number of
    // seconds but not a level number, and 0 is a valid wait but not a frame length. Hexadecimal,
    // nan and inf are listed because common number parsers accept them, and 99999999999 because it
    // does not fit a 32-bit int.
    expectParses({
        {"play", {"--level", "3"}, ""},
        {"play", {"--level", "0"}, "a level number is a whole number from 1, got 0"},
        {"play", {"--level", "-2"}, "a level number is a whole number from 1, got -2"},
        {"play", {"--level", "1e1"}, "a level number is a whole number from 1, got 1e1"},
        {"screenshot", {"--level", "99999999999"}, "a level number is a whole number from 1"},
        {"screenshot", {"--seconds", "2.5"}, ""},
        {"screenshot", {"--seconds", "0"}, ""},
        {"screenshot", {"--seconds", "nan"}, "seconds from 0 to 3600, got nan"},
        {"screenshot", {"--seconds", "inf"}, "seconds from 0 to 3600, got inf"},
        {"screenshot", {"--seconds", "-1"}, "seconds from 0 to 3600, got -1"},
        {"screenshot", {"--seconds", "1e30"}, "seconds from 0 to 3600, got 1e30"},
        {"replay", {"x.json", "--dt", "0.01"}, ""},
        {"replay", {"x.json", "--dt", "0"}, "a frame length from 0.0001 to 1 second, got 0"},
        {"replay", {"x.json", "--dt", "nan"}, "a frame length from 0.0001 to 1 second, got nan"},
        {"replay", {"x.json", "--dt", "0x0.1"}, "a frame length from 0.0001 to 1 second"},
        {"screenshot", {"--seconds", "0x10"}, "seconds from 0 to 3600, got 0x10"},
        {"screenshot", {"--seconds", "1e1"}, ""},
        {"screenshot", {"--seconds", ".5"}, ""},
        {"screenshot", {"--seconds", "2."}, ""},
        {"screenshot", {"--seconds", " 2"}, "seconds from 0 to 3600"},
        {"screenshot", {"--seconds", "1,5"}, "seconds from 0 to 3600"},
    });
}

// Each of these would be silently dropped or misread: the command line is
// refused instead, naming what is wrong.
TEST(CommandLineTest, OptionsThatCannotBeHonouredAreRefused) {
    // The options that choose what is shown exclude one another in these pairs, while --seconds
    // may go with --replay. The picture's ending is matched without regard to case, so x.PNG
    // passes and a name with no ending does not.
    expectParses({
        {"screenshot", {"--scene", ""}, "the name of a scene (\"Map Scene\"), got nothing"},
        {"play", {"--scene", ""}, "the name of a scene"},
        {"screenshot", {"--scene", "Map Scene"}, ""},
        {"screenshot", {"--level", "3", "--demo"}, "excludes"},
        {"screenshot", {"--level", "3", "--replay", "x.json"}, "excludes"},
        {"screenshot", {"--demo", "--replay", "x.json"}, "excludes"},
        {"screenshot", {"--scene", "Map Scene", "--level", "2"}, "excludes"},
        {"play", {"--level", "3", "--demo"}, "excludes"},
        {"play", {"--scene", "Map Scene", "--demo"}, "excludes"},
        {"screenshot", {"--replay", "x.json", "--seconds", "1"}, ""},
        {"screenshot", {"--out", "x.jpg"}, "the picture is written as a PNG: name it FILE.png"},
        {"screenshot", {"--out", "x"}, "name it FILE.png, got x"},
        {"screenshot", {"--out", "shots/x.PNG"}, ""},
        {"play", {"--screenshot", "x.bmp"}, "name it FILE.png, got x.bmp"},
    });
}

TEST(CommandLineTest, AnUnknownCommandNamesTheCommandsAndTheOneMeant) {
    EXPECT_EQ(UnknownCommandProblem("replay"), std::nullopt);
    EXPECT_EQ(UnknownCommandProblem("check-levels"), std::nullopt);
    const auto slip = UnknownCommandProblem("replya");
    ASSERT_TRUE(slip.has_value());
    // Finding the text at position 0 makes this a test of the beginning only, so commands may be
    // added after play without touching it.
    EXPECT_EQ(
        slip->rfind("no command \"replya\": did you mean \"replay\"? The commands are play, ", 0),
        0u)
        << *slip;
    const auto far = UnknownCommandProblem("bake");
    ASSERT_TRUE(far.has_value());
    // A word unlike the commands gets no suggestion, but the message still has to list every
    // command.
    EXPECT_EQ(far->find("did you mean"), std::string::npos) << *far;
    for (const auto& command : Command::All()) {
        EXPECT_NE(far->find(command.name), std::string::npos) << *far;
    }
}

TEST(CommandLineTest, OptionsWithoutACommandAreThoseOfPlay) {
    using Words = std::vector<std::string>;
    struct Case {
        Words given;
        std::optional<Words> parsed;
    };
    // The word play goes in after a leading --verbose and before the first option of its own, as
    // in the third case. Help, or --verbose alone, gets no command added, and a misspelt command
    // gives no words at all.
    const std::vector<Case> cases = {
        {{}, Words{}},
        {{"--level", "3"}, Words{"play", "--level", "3"}},
        {{"--verbose", "--demo"}, Words{"--verbose", "play", "--demo"}},
        {{"--help"}, Words{"--help"}},
        {{"--verbose"}, Words{"--verbose"}},
        {{"replay", "x.json", "--warp"}, Words{"replay", "x.json", "--warp"}},
        {{"--verbose", "replya"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(CommandWords(c.given, problem), c.parsed) << testing::PrintToString(c.given);
        // The problem text is set exactly when no words come back, so a caller may test either
        // one.
        EXPECT_EQ(problem.empty(), c.parsed.has_value()) << problem;
    }
}

// A picture that cannot reach its file is an error naming why, never a
// success; a pipe nobody reads is refused at once instead of waiting.
TEST(CommandLineTest, APictureThatCannotBeWrittenIsAnError) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-out-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // On Linux /dev/full opens normally and fails each write for lack of space, so this case
    // reaches an error that comes after the file was opened.
    std::filesystem::create_symlink("/dev/full", dir / "full.png");
    // Opening a pipe for writing normally blocks until a reader comes, so a plain open would hang
    // the test here.
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    struct Case {
        std::string file;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"full.png", "No space left on device"},
        {"pipe.png", "a pipe that no program reads"},
        {"no-such-folder/x.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        ScreenshotOptions shot;
        // No waiting and a tiny picture keep each case short; only the writing matters here.
        shot.seconds = 0;
        shot.width = 64;
        shot.height = 64;
        shot.path = (dir / c.file).string();
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunScreenshot(shot), 1) << c.file;
        // Nothing may go to standard output when the picture fails, since a script could take it
        // for a success.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.file;
        // The log, on the terminal in a test, comes first.
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string expected =
            shot.path + ": the screenshot could not be written: " + c.reason + "\n";
        // The newline in front makes the message a line of its own at the very end of the output.
        EXPECT_TRUE(err.ends_with("\n" + expected)) << err;
    }
    // The same settings with a writable name must succeed, which shows that the failures above
    // come from the files and not from the drawing.
    ScreenshotOptions shot;
    shot.seconds = 0;
    shot.width = 64;
    shot.height = 64;
    shot.path = (dir / "fine.png").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunScreenshot(shot), 0);
    // Ends the capture and drops the text, which is not checked.
    testing::internal::GetCapturedStdout();
    std::ifstream png(shot.path, std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    // These are the eight bytes that open every PNG file. None of them is zero, so the literal is
    // compared in full.
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
    std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, HelpShowsEachDefaultAndBothCommandsShareThePictureName) {
    CLI::App app;
    std::vector<Command::Run> runs;
    for (const auto& entry : Command::All()) {
        runs.push_back(entry.setUp(*app.add_subcommand(entry.name, entry.description)));
    }
    const std::string play = app.get_subcommand("play")->help();
    const std::string shot = app.get_subcommand("screenshot")->help();
    // Without --level the game starts at its splash screen: no default level.
    EXPECT_NE(play.find("splash"), std::string::npos) << play;
    // The space after the number keeps =1 from matching a longer default that merely begins with
    // that digit.
    EXPECT_NE(shot.find("=1 "), std::string::npos) << shot;
    EXPECT_NE(play.find(std::string("=") + kDefaultScreenshot), std::string::npos) << play;
    EXPECT_NE(shot.find(std::string("=") + kDefaultScreenshot), std::string::npos) << shot;
    EXPECT_NE(shot.find("=4 "), std::string::npos) << shot;
    // Each command has an options struct with its own default name, so the two are compared
    // directly as well as through the help text.
    EXPECT_EQ(PlayOptions{}.screenshotPath, ScreenshotOptions{}.path);
}

// The README's table of commands is --help in other words: the same
// commands in the same order, each row naming every option of its command
// and no other.
TEST(CommandLineTest, TheReadmesTableOfCommandsAgreesWithHelp) {
    std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "README.md");
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    // The table is found by its exact header, so rewording that header in the README stops the
    // test at the assertion below.
    const size_t table = readme.find("| Command | What it does |");
    ASSERT_NE(table, std::string::npos);
    std::vector<std::string> names;
    std::istringstream rows(readme.substr(table));
    std::string row;
    std::getline(rows, row);
    std::getline(rows, row);  // the rule under the header
    // The table ends at the first line that does not begin with an orchard command, so a row
    // written in another form would cut off those after it.
    while (std::getline(rows, row) && row.starts_with("| `orchard")) {
        // Only the first cell is searched, so an option mentioned in the description does not
        // count as documented.
        const std::string usage = row.substr(0, row.find(" | "));
        // The last orchard command in the cell is the one kept, if it shows more than one. The
        // match holds iterators into the usage text, so that string has to outlive it.
        const std::smatch command = [&usage] {
            static const std::regex name("`orchard ([a-z-]+)");
            std::smatch match;
            std::string::const_iterator last = usage.begin();
            std::smatch found;
            while (std::regex_search(last, usage.end(), match, name)) {
                found = match;
                // The search goes on behind the last match; starting again from the beginning
                // would find the same one forever.
                last = match.suffix().first;
            }
            return found;
        }();
        ASSERT_FALSE(command.empty()) << row;
        names.push_back(command[1]);
        std::set<std::string> written;
        static const std::regex option("--[a-z-]+");
        for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
            // A set, because a usage may write the same option twice.
            written.insert(it->str());
        }
        CLI::App app;
        std::vector<Command::Run> runs;
        std::set<std::string> declared;
        for (const auto& entry : Command::All()) {
            if (entry.name == names.back()) {
                // The command is set up on the app itself and not on a subcommand, so the app's
                // option list is the command's own plus the help option that CLI11 adds.
                runs.push_back(entry.setUp(app));
            }
        }
        for (const CLI::Option* declaredOption : app.get_options()) {
            for (const std::string& longName : declaredOption->get_lnames()) {
                if (longName != "help") {
                    // CLI11 gives long names without their dashes, so they are put back to match
                    // the README's spelling.
                    declared.insert("--" + longName);
                }
            }
        }
        // Equal sets catch both an option missing from the README and one that it names but the
        // command does not have.
        EXPECT_EQ(written, declared) << names.back();
    }
    std::vector<std::string> commands;
    for (const auto& entry : Command::All()) {
        commands.push_back(entry.name);
    }
    // Lists are compared here, not sets, so a row out of order or written twice fails too.
    EXPECT_EQ(names, commands);
}

// A level without a file is an error naming it and the levels there are,
// before any window or picture.
TEST(CommandLineTest, ALevelThatDoesNotExistIsAnErrorNamingTheRange) {
    EXPECT_EQ(MissingLevel(1), std::nullopt);
    const std::optional<std::string> missing = MissingLevel(9999);
    ASSERT_TRUE(missing.has_value());
    // Only the beginning is fixed, so adding levels does not break the test.
    EXPECT_EQ(missing->rfind("level 9999 does not exist: the levels are 1 to ", 0), 0u) << *missing;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ScreenshotOptions shot;
    shot.level = 9999;
    EXPECT_EQ(RunScreenshot(shot), 1);
    PlayOptions play;
    play.level = 9999;
    EXPECT_EQ(RunPlay(play), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string err = testing::internal::GetCapturedStderr();
    // Each command prints the message once and nothing else, which also shows that both stop
    // before anything that would write to the log.
    EXPECT_EQ(err, *missing + "\n" + *missing + "\n");
}

// The game and its tools read the source tree's levels, so an edit is seen
// without a rebuild.
TEST(CommandLineTest, TheResourcesBesideTheGameAreTheSourceTreesOwn) {
    const std::filesystem::path beside = std::filesystem::path(ORCHARD_RUNTIME_DIR) / "resources";
    const std::filesystem::path source = std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources";
    // This asks whether both paths lead to the same folder on disk, following links, so a copy
    // with equal contents fails.
    EXPECT_TRUE(std::filesystem::equivalent(beside, source)) << beside << " vs " << source;
}

// check-levels starts every level that passes its file checks, as the game
// would: a 1 x 3 board of two fruits can never open with a move and no
// ready line, which only the opening fill finds out.
TEST(CommandLineTest, CheckLevelsReportsALevelTheGameDoesNotStart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources/Levels/1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    // The first level is an unchanged good one, so the check has something it must stay silent
    // about.
    std::ofstream(dir / "1.json") << level.dump();
    level["height"] = 1;
    level["width"] = 3;
    for (size_t i = 0; i < level["layers"].size(); ++i) {
        // Three cells now, so each layer's data is cut to 1 x 3 = 3 entries to match the new size;
        // otherwise the file checks could object before the level is started.
        level["layers"][i]["data"] = std::vector<int>(3, i == 0 ? 1 : 0);
    }
    // A swap only reorders the three cells, so a filling such as 1, 2, 1 stays mixed and no swap
    // can make a line of three.
    level["properties"]["Weight"] = "[[1,0,10],[2,0,10]]";
    std::ofstream(dir / "2.json") << level.dump();
    std::ofstream(dir / "type") << "Order\nOrder\n";

    testing::internal::CaptureStdout();
    const int code = RunCheckLevels(dir.string());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    const std::string prefix =
        (dir / "2.json").string() + ": layers: the game does not start this level: ";
    // The message must name the file and the layers first; the reason after it is left open and
    // only has to be there.
    EXPECT_EQ(out.rfind(prefix, 0), 0u) << out;
    EXPECT_GT(out.size(), prefix.size() + 2) << "the reason is given: " << out;
    // The good level's file name must not appear anywhere in the output.
    EXPECT_EQ(out.find("1.json"), std::string::npos) << out;

    // A level that plays but cannot be won is a warning, and fails the check.
    level = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources/Levels/1.json"));
    // Taken afresh from the good level, with this one value changed, so nothing of the small board
    // is left to cause another message.
    level["properties"]["ScoreStar1"] = 0;
    std::ofstream(dir / "2.json", std::ios::trunc) << level.dump();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCheckLevels(dir.string()), 1);
    // The whole output is compared, so this warning has to be the only thing printed.
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        (dir / "2.json").string() + ": properties.ScoreStar1: warning: must be positive, got 0\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orchard
