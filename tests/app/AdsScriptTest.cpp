#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScriptFixture.h"

namespace orchard::scripttest {
namespace {

class AdsScriptTest : public ScriptFixture {
protected:
    // The begin boosters the player holds after each step.
    static std::vector<int> Boosters(const Run& run) {
        std::vector<int> held;
        for (const Json& line : run.lines) {
            const Json& player = line["player"];
            held.push_back(player["BeginBoosterBomb"].get<int>() +
                           player["BeginBoosterStripped"].get<int>() +
                           player["BeginBoosterWrapped"].get<int>());
        }
        return held;
    }
};

// The level dialog's video booster through the local network's test videos:
// one closed early by the script's switch pays nothing; one watched to its
// end pays when the player closes it; after a load that came back empty the
// button answers nothing once, and the next tap plays a video again.
TEST_F(AdsScriptTest, TheScriptSwitchesDriveEveryVideoPathAtEveryFrameLength) {
    const Run warped = playFile("ads/videos.json");
    ASSERT_EQ(warped.code, 0) << warped.err;
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    EXPECT_EQ(Boosters(warped), expected);
    for (const double dt : {1.0 / 60, 0.05}) {
        SCOPED_TRACE(dt);
        const Run stepped = playFile("ads/videos.json", false, dt);
        ASSERT_EQ(stepped.code, 0) << stepped.err;
        EXPECT_EQ(stepped.lines, warped.lines);
    }
}

TEST_F(AdsScriptTest, AnUnknownAdsSwitchIsRefused) {
    const Run run = play({{"start", "Map Scene"}, {"actions", {{{"ads", "fail-always"}}}}});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("actions[0].ads: \"fail-next-load\" or \"close-next-video-early\""),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.lines.empty());
}

}  // namespace
}  // namespace orchard::scripttest
