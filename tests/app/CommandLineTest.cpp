#include <gtest/gtest.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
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
    CLI::App app;
    // The options live as long as what a command runs holds them.
    std::vector<Command::Run> runs;
    for (const auto& entry : Command::All()) {
        if (entry.name == command) {
            runs.push_back(entry.setUp(*app.add_subcommand(entry.name, entry.description)));
        }
    }
    args.insert(args.begin(), command);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    try {
        app.parse(args);
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    return {};
}

TEST(CommandLineTest, NumbersOutOfTheirRangeAreRefusedPlainly) {
    struct Case {
        std::string command;
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    const std::vector<Case> cases = {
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
    };
    for (const Case& c : cases) {
        const std::string error = parse(c.command, c.args);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.command << " " << c.args.back();
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos)
                << c.command << " " << c.args.back() << " gave " << error;
        }
    }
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
    EXPECT_NE(shot.find("=1 "), std::string::npos) << shot;
    EXPECT_NE(play.find(std::string("=") + kDefaultScreenshot), std::string::npos) << play;
    EXPECT_NE(shot.find(std::string("=") + kDefaultScreenshot), std::string::npos) << shot;
    EXPECT_NE(shot.find("=4 "), std::string::npos) << shot;
    EXPECT_EQ(PlayOptions{}.screenshotPath, ScreenshotOptions{}.path);
}

// A level without a file is an error naming it and the levels there are,
// before any window or picture.
TEST(CommandLineTest, ALevelThatDoesNotExistIsAnErrorNamingTheRange) {
    EXPECT_EQ(MissingLevel(1), std::nullopt);
    const std::optional<std::string> missing = MissingLevel(9999);
    ASSERT_TRUE(missing.has_value());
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
    EXPECT_EQ(err, *missing + "\n" + *missing + "\n");
}

// The game and its tools read the source tree's levels, so an edit is seen
// without a rebuild.
TEST(CommandLineTest, TheResourcesBesideTheGameAreTheSourceTreesOwn) {
    const std::filesystem::path beside = std::filesystem::path(ORCHARD_RUNTIME_DIR) / "resources";
    const std::filesystem::path source = std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources";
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
    std::ofstream(dir / "1.json") << level.dump();
    level["height"] = 1;
    level["width"] = 3;
    for (size_t i = 0; i < level["layers"].size(); ++i) {
        level["layers"][i]["data"] = std::vector<int>(3, i == 0 ? 1 : 0);
    }
    level["properties"]["Weight"] = "[[1,0,10],[2,0,10]]";
    std::ofstream(dir / "2.json") << level.dump();
    std::ofstream(dir / "type") << "Order\nOrder\n";

    testing::internal::CaptureStdout();
    const int code = RunCheckLevels(dir.string());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    const std::string prefix =
        (dir / "2.json").string() + ": layers: the game does not start this level: ";
    EXPECT_EQ(out.rfind(prefix, 0), 0u) << out;
    EXPECT_GT(out.size(), prefix.size() + 2) << "the reason is given: " << out;
    EXPECT_EQ(out.find("1.json"), std::string::npos) << out;

    // A level that plays but cannot be won is a warning, and fails the check.
    level = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources/Levels/1.json"));
    level["properties"]["ScoreStar1"] = 0;
    std::ofstream(dir / "2.json", std::ios::trunc) << level.dump();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCheckLevels(dir.string()), 1);
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        (dir / "2.json").string() + ": properties.ScoreStar1: warning: must be positive, got 0\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orchard
