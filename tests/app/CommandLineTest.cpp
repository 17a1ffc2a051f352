#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace orchard
