/*
 * Events logged through the analytics sinks, or appended to an AnalyticsJournal directly, are read
 * back from the JSON lines files they leave in the save folder. The fixture points the static
 * SaveStore at a scratch folder and sets the device clock, so paths and times are known, and
 * undoes both afterwards. The tests cover the form of a line, the turnover of full files, a run
 * with no folder and text that is not valid UTF-8.
 */
#include "platform/services/AnalyticsJournal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"
#include "platform/services/FacebookAppEvents.h"
#include "platform/services/FirebaseAnalytics.h"
#include "tests/platform/ScratchFile.h"

namespace orchard {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Json::parse throws on a line that is not whole JSON, which fails the test; a file that cannot be
// opened gives no lines, so callers check the count first.
std::vector<Json> linesOf(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

// A save folder of its own, and the device clock at a known moment.
class AnalyticsJournalTest : public ::testing::Test {
protected:
    AnalyticsJournalTest() {
        Log::SetConsoleEnabled(false);
        m_dir = test::ScratchFolder("analytics");
        SaveStore::SetDirectory(m_dir);
        // The token is what the destructor hands back to Restore to end the virtual time.
        m_clock = DeviceClock::StartVirtual(*DateTime::FromCivil(2026, 12, 24, 10, 30, 5));
    }
    // SaveStore, the clock and the console switch are shared by the whole process, so they are
    // reset for the next test. The save folder is unset before it is deleted.
    ~AnalyticsJournalTest() override {
        DeviceClock::Restore(m_clock);
        SaveStore::SetDirectory({});
        fs::remove_all(m_dir);
        Log::SetConsoleEnabled(true);
    }

    Engine engine;
    fs::path m_dir;
    DeviceClock::Token m_clock;
};

TEST_F(AnalyticsJournalTest, EachLocalSinkAppendsOneLinePerEventToItsOwnFile) {
    struct Case {
        const char* sink;
        std::function<void(const Analytics::Event&)> log;
    };
    LocalAnalytics engineSink;
    LocalFirebaseAnalytics firebase;
    LocalFacebookAppEvents facebook;
    // The sinks have different methods, so each is wrapped to take an Event. The name is also the
    // file's stem and the value of the line's "sink".
    const Case cases[] = {
        {"engine", [&](const Analytics::Event& e) { engineSink.LogEvent(e.name, e.parameters); }},
        {"firebase", [&](const Analytics::Event& e) { firebase.LogEvent(e.name, e.parameters); }},
        {"facebook",
         [&](const Analytics::Event& e) { facebook.LogAppEvent(e.name, e.parameters); }},
    };
    const Analytics::Event gameover{"level_gameover_7",
                                    {{"isSuccess", std::string("False")},
                                     {"score", std::int64_t{900}},
                                     {"usedBooster", std::string("HAMMER|VERTICAL")},
                                     {"lifeCount", std::int64_t{4}}}};
    const Analytics::Event bare{"popup_shop_open", {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sink);
        c.log(gameover);
        c.log(bare);
        const std::vector<Json> lines =
            linesOf(m_dir / "analytics" / (std::string(c.sink) + ".jsonl"));
        ASSERT_EQ(lines.size(), 2u);
        // Ordered JSON compares its keys in sequence, so this fixes the order of the fields as
        // well as their values. Numbers must stay numbers: 900, not "900".
        const Json expected = {{"name", "level_gameover_7"},
                               {"parameters",
                                {{"isSuccess", "False"},
                                 {"score", 900},
                                 {"usedBooster", "HAMMER|VERTICAL"},
                                 {"lifeCount", 4}}},
                               {"time", "2026-12-24T10:30:05"},
                               {"session", AnalyticsJournal::SessionId()},
                               {"sink", c.sink}};
        EXPECT_EQ(lines[0], expected) << lines[0].dump();
        EXPECT_EQ(lines[1]["name"], "popup_shop_open");
        // An event without parameters still has the field, as an empty object, so a reader need
        // not test for it.
        EXPECT_EQ(lines[1]["parameters"], Json::object());
    }
    EXPECT_EQ(AnalyticsJournal::SessionId().size(), 16u);
}

TEST_F(AnalyticsJournalTest, AFullFileMovesUpAndOnlyTheNewestFilesAreKept) {
    const AnalyticsJournal journal("engine");
    // Five events fill a file: the sixth starts a new one.
    const std::string filler(AnalyticsJournal::kMaxFileBytes / 5 - 200, 'x');
    // Enough for kKeptFiles + 2 full files and two events in the current one. If three files were
    // kept, 27 events would fill five files; the oldest two go, and 3 * 5 + 2 = 17 events remain,
    // numbered 10 to 26.
    const int total = 5 * (AnalyticsJournal::kKeptFiles + 2) + 2;
    for (int i = 0; i < total; ++i) {
        ASSERT_TRUE(journal.Append({"spin_use_free", {{"n", std::int64_t{i}}, {"f", filler}}}));
    }
    const fs::path folder = m_dir / "analytics";
    std::vector<std::int64_t> kept;
    // The highest number is the oldest file and the one without a number is current, so counting
    // down reads the events in the order they were logged.
    for (int n = AnalyticsJournal::kKeptFiles; n >= 0; --n) {
        const fs::path file =
            folder / (n == 0 ? "engine.jsonl" : "engine." + std::to_string(n) + ".jsonl");
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        EXPECT_LE(fs::file_size(file), AnalyticsJournal::kMaxFileBytes);
        for (const Json& line : linesOf(file)) {
            kept.push_back(line["parameters"]["n"].get<std::int64_t>());
        }
    }
    EXPECT_FALSE(fs::exists(
        folder / ("engine." + std::to_string(AnalyticsJournal::kKeptFiles + 1) + ".jsonl")));
    // The newest events, none twice, in order, up to the current file's last.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), total - 1);
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(5 * AnalyticsJournal::kKeptFiles + 2));
    for (std::size_t i = 1; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], kept[i - 1] + 1);
    }
}

TEST_F(AnalyticsJournalTest, ARunWithoutASaveFolderWritesNothing) {
    // Takes away the folder the fixture set. The scratch folder itself still exists, so the
    // missing "analytics" folder below shows that nothing was written there.
    SaveStore::SetDirectory({});
    LocalAnalytics engineSink;
    engineSink.LogEvent("popup_shop_open");
    EXPECT_TRUE(AnalyticsJournal::Folder().empty());
    EXPECT_FALSE(fs::exists(m_dir / "analytics"));
    EXPECT_EQ(engineSink.events().size(), 1u) << "still kept in memory";
}

TEST_F(AnalyticsJournalTest, TextThatIsNotUtf8StillMakesAReadableLine) {
    // A lone e9 byte is not valid UTF-8, and the JSON library by default throws when asked to
    // write such a string. The event must still be written; what takes the byte's place is left
    // open, and only a string is required.
    AnalyticsJournal("firebase").Append({"installreferrer", {{"source", std::string("caf\xe9")}}});
    const std::vector<Json> lines = linesOf(m_dir / "analytics" / "firebase.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "installreferrer");
    EXPECT_TRUE(lines[0]["parameters"]["source"].is_string());
}

}  // namespace
}  // namespace orchard
