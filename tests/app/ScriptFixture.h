/*
 * Plays a whole-game script through RunReplay and hands a test what came of it: the exit code,
 * both output streams and the parsed JSON lines. Each test gets one temporary folder, which holds
 * the script file and the save folder and is deleted afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayCommand.h"
#include "platform/engine/Log.h"

namespace orchard::scripttest {

// Whole-game scripts played through the replay command, each run on a new
// save folder of this test alone.
class ScriptFixture : public testing::Test {
protected:
    using Json = nlohmann::json;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orchard-scripts-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer itself, so the folder's real name is known
        // only after this call and m_dir is set from it then.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    struct Run {
        int code;
        std::vector<Json> lines;
        std::string out;
        std::string err;
    };

    Run play(const Json& script, bool warp = true, double dt = 1.0 / 60) {
        const std::filesystem::path file = m_dir / "script.json";
        std::ofstream(file) << script.dump();
        // A second play in the same test starts with no progress left over from the first.
        std::filesystem::remove_all(m_dir / "save");
        // The game's log stays off the terminal, as without --verbose.
        Log::SetConsoleEnabled(false);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = RunReplay(file.string(), warp, dt, false, (m_dir / "save").string());
        Run run{code,
                {},
                testing::internal::GetCapturedStdout(),
                testing::internal::GetCapturedStderr()};
        std::istringstream out(run.out);
        // Every printed line must be JSON: Json::parse throws on anything else, an empty line
        // included, which fails the test.
        for (std::string line; std::getline(out, line);) {
            run.lines.push_back(Json::parse(line));
        }
        return run;
    }

    // Plays a whole-game script of tests/app/scripts.
    Run playFile(const std::string& name, bool warp = true, double dt = 1.0 / 60) {
        std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "tests/app/scripts" / name);
        return play(Json::parse(in), warp, dt);
    }

    std::filesystem::path m_dir;
};

}  // namespace orchard::scripttest
