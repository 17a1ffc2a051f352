#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ads/FirebaseController.h"
#include "app/GameRuntime.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalRemoteConfig.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"
#include "tests/platform/ScratchFile.h"
#include "tests/platform/services/LoopbackServer.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

// The game as the player runs it, on a save folder of its own: the remote
// configuration comes from the file beside the save, or from the template
// at the build settings' address.
class RemoteConfigRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.empty());
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        BuildSettings::Override(m_settings);
        Log::SetConsoleEnabled(true);
        fs::remove_all(m_dir);
    }

    void writeFile(const std::string& text) {
        std::ofstream(m_dir / LocalRemoteConfig::kFileName, std::ios::trunc) << text;
    }
    // Plays frames until the game's configuration satisfies `done`, for at
    // most five seconds of real time (a network answer takes real time).
    static bool playUntil(GameRuntime& runtime, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            runtime.headless().stepFixed(0.05);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static const RemoteConfigDataModel& config() {
        return GameManager::Instance()->RemoteConfigData();
    }

    const fs::path m_dir = test::ScratchFolder("remote-config-runtime");
    const BuildSettings m_settings = BuildSettings::Current();
};

// The file beside the save is fetched at start; what it leaves out takes the
// empty value, and the next start begins with the saved result even when
// the file has gone.
TEST_F(RemoteConfigRuntimeTest, TheFileBesideTheSaveIsTheServer) {
    writeFile(R"({"ABSegment": "b", "AdsShowLevel": 5, "MoveStepTime": 0.2})");
    GameRuntime runtime(GameRuntime::Options{.saveDir = m_dir});
    GameManager::Instance();
    ASSERT_TRUE(playUntil(runtime, [] { return config().AdsShowLevel == 5; }));
    EXPECT_EQ(config().ABSegment, "b");
    EXPECT_EQ(config().MoveStepTime, 0.2f);
    EXPECT_EQ(config().TimeShowInterstitial, 0) << "left out of the file";
    EXPECT_TRUE(FirebaseController::SafeUseFirebase);

    fs::remove(m_dir / LocalRemoteConfig::kFileName);
    LogCapture log;
    runtime.restart(std::nullopt);
    GameManager::Instance();
    runtime.headless().runFor(1, HeadlessBackend::Mode::Fixed(0.05));
    EXPECT_EQ(config().AdsShowLevel, 5);
    EXPECT_EQ(config().ABSegment, "b");
    EXPECT_TRUE(log.contains(Log::Level::Warning, "no answer: there is no"));
}

// A broken file is one warning naming the file and the problem; the shipped
// configuration stays in force.
TEST_F(RemoteConfigRuntimeTest, ABrokenFileIsNamedAndChangesNothing) {
    writeFile(R"({"AdsShowLevel": 5,)");
    LogCapture log;
    GameRuntime runtime(GameRuntime::Options{.saveDir = m_dir});
    GameManager::Instance();
    runtime.headless().runFor(1, HeadlessBackend::Mode::Fixed(0.05));
    EXPECT_EQ(config().AdsShowLevel, 2) << "the shipped value";
    const std::string file = (m_dir / LocalRemoteConfig::kFileName).string();
    EXPECT_TRUE(log.contains(Log::Level::Warning, "\"" + file + "\": not JSON"));
}

// With an address in the build settings the template is fetched over HTTP;
// a server that fails leaves the configuration in force.
TEST_F(RemoteConfigRuntimeTest, TheBuildSettingsAddressServesTheTemplate) {
    LoopbackServer server;
    LoopbackServer::FaultSlot fault;
    server.server().Get("/template", [&](const httplib::Request& req, httplib::Response& res) {
        if (fault(req, res)) {
            return;
        }
        res.set_content(R"({"parameters": {"AdsShowLevel": {"defaultValue": {"value": "6"}},
                                           "ABSegment": {"defaultValue": {"value": "net"}}}})",
                        "application/json");
    });
    server.start();
    BuildSettings settings = m_settings;
    settings.RemoteConfigURL = server.address() + "/template";
    settings.RemoteConfigTimeoutSeconds = 2;
    BuildSettings::Override(settings);
    {
        GameRuntime runtime(GameRuntime::Options{.saveDir = m_dir});
        GameManager::Instance();
        ASSERT_TRUE(playUntil(runtime, [] { return config().AdsShowLevel == 6; }));
        EXPECT_EQ(config().ABSegment, "net");
    }
    fault = LoopbackServer::answer(500, R"({"error": {"code": 500, "message": "INTERNAL"}})");
    LogCapture log;
    GameRuntime runtime(GameRuntime::Options{.saveDir = m_dir});
    GameManager::Instance();
    ASSERT_TRUE(playUntil(runtime, [&] { return log.contains(Log::Level::Warning, "INTERNAL"); }));
    EXPECT_EQ(config().AdsShowLevel, 6) << "the saved configuration stays";
}

}  // namespace
}  // namespace orchard
