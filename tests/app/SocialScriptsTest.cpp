#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayCommand.h"
#include "platform/engine/Log.h"
#include "tests/platform/ScratchFile.h"

namespace orchard {
namespace {

using Json = nlohmann::json;

const std::filesystem::path kScripts =
    std::filesystem::path(ORCHARD_SOURCE_DIR) / "tests/app/scripts/social";

// Two players on one computer, then one of them on a second device: the
// social scripts in their order, each on its player's save folder, all on
// one services folder.
struct Turn {
    const char* script;
    const char* save;
};
constexpr Turn kTurns[] = {
    {"ask", "ada"}, {"send", "bo"}, {"receive", "ada"}, {"second-device", "ada-second-device"}};
constexpr std::size_t kAsk = 0, kSend = 1, kReceive = 2, kSecondDevice = 3;

std::vector<Json> linesOf(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

// A line without what the frame length moves: the life countdown, as the
// README says of every whole-game script.
Json withoutLifeClock(Json line) {
    if (line.contains("header")) {
        line["header"].erase("timer");
    }
    if (line.contains("player")) {
        line["player"].erase("LifeTimer");
        line["player"].erase("LifeExitDateTime");
    }
    return line;
}

// The first line after the action `action`.
const Json& after(const std::vector<Json>& lines, const Json& action) {
    for (const Json& line : lines) {
        if (line["action"] == action) {
            return line;
        }
    }
    static const Json none = Json::object();
    ADD_FAILURE() << "no line for " << action.dump();
    return none;
}

class SocialScriptsTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = test::ScratchFolder("social");
        ASSERT_FALSE(m_dir.empty());
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(m_dir);
    }

    // Plays every turn in order on new folders; each script's printed text.
    std::vector<std::string> playAll(bool warp, double dt) {
        std::filesystem::remove_all(m_dir / "run");
        std::vector<std::string> outputs;
        for (const Turn& turn : kTurns) {
            const std::string file = (kScripts / (std::string(turn.script) + ".json")).string();
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            const int code = RunReplay(file, warp, dt, false, (m_dir / "run" / turn.save).string(),
                                       (m_dir / "run" / "services").string());
            outputs.push_back(testing::internal::GetCapturedStdout());
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(code, 0) << turn.script << ": " << err;
        }
        return outputs;
    }

    static std::string expected(const Turn& turn) {
        std::ifstream in(kScripts / (std::string(turn.script) + ".expected"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_dir;
};

// Every line as kept beside the scripts; at 1/60 s a frame the same but
// for the life countdown's seconds.
TEST_F(SocialScriptsTest, EachScriptPrintsItsExpectedLinesInWarpAndInFixedFrames) {
    const std::vector<std::string> warped = playAll(true, 1.0 / 60);
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        EXPECT_EQ(warped[i], expected(kTurns[i])) << kTurns[i].script;
    }
    const std::vector<std::string> fixed = playAll(false, 1.0 / 60);
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        SCOPED_TRACE(kTurns[i].script);
        const std::vector<Json> a = linesOf(expected(kTurns[i]));
        const std::vector<Json> b = linesOf(fixed[i]);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t line = 0; line < a.size(); ++line) {
            EXPECT_EQ(withoutLifeClock(a[line]), withoutLifeClock(b[line])) << "line " << line;
        }
    }
}

// What the two players see: Ada asks Bo through the picker, Bo sees her
// plea and sends a life, Ada accepts it (one life more, once), and on a
// third save folder Ada is asked which progress to keep and finds hers.
TEST_F(SocialScriptsTest, TwoPlayersExchangeALifeAndTheCloudCarriesProgressToASecondDevice) {
    const std::vector<std::string> outputs = playAll(true, 1.0 / 60);
    std::vector<std::vector<Json>> runs;
    for (const std::string& output : outputs) {
        runs.push_back(linesOf(output));
    }
    const std::vector<Json>& ask = runs[kAsk];
    const Json& sheet = after(ask, {{"tap", "Create"}})["sheet"];
    EXPECT_EQ(sheet["title"], "Friends");
    const Json& picker = after(ask, {{"tap", "Recipient Bo"}})["sheet"];
    EXPECT_EQ(picker["name"], "Local Recipient Picker");
    EXPECT_EQ(picker["rows"], Json::array({"Recipient Bo: on"}));
    EXPECT_FALSE(ask.back().contains("sheet")) << "the plea went";

    const std::vector<Json>& send = runs[kSend];
    const Json& plea = after(send, {{"tap", "Connect Success Popup/Panel/OK Button"}});
    EXPECT_EQ(plea["menu"]["rows"], Json::array({"Ada asks for a life"}));
    EXPECT_EQ(plea["friends"], Json({{"4", {"Ada"}}})) << "Ada beside her next level";
    EXPECT_EQ(after(send, {{"wait", 1}})["menu"]["messages"], "no requests");

    const std::vector<Json>& receive = runs[kReceive];
    const Json& gift = after(receive, {{"tap", "Messages Button"}});
    EXPECT_EQ(gift["menu"]["rows"], Json::array({"Bo sent you a life"}));
    const int before = gift["player"]["Life"];
    EXPECT_LT(before, 5);
    const Json& accepted = after(receive, {{"tap", "Accept Life From Bo"}});
    EXPECT_EQ(accepted["player"]["Life"], before + 1);
    EXPECT_EQ(accepted["header"]["life"], std::to_string(before + 1));
    EXPECT_EQ(receive.back()["player"]["Life"], before + 1) << "once";

    const std::vector<Json>& second = runs[kSecondDevice];
    EXPECT_EQ(second.front()["player"]["OpenLevel"], 1);
    const Json& asked = after(second, {{"tap", "Continue"}});
    EXPECT_EQ(asked["requested"].back(), "Popup/Firebase Snapshot Ui Warning Popup");
    const Json& kept = after(second, {{"tap", "Load From Cloud Button"}});
    EXPECT_EQ(kept["player"]["OpenLevel"], ask.back()["player"]["OpenLevel"]);
    EXPECT_EQ(second.back()["avatar"], 4);
    EXPECT_EQ(second.back()["popups"], Json::array());
}

}  // namespace
}  // namespace orchard
