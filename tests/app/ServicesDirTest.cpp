/*
 * Checks where the social and cloud services of a run live: on a local folder picked by option or
 * script, or on the network as the build settings ask. Some tests call the choosing functions
 * directly, others start a GameRuntime and look at which SocialNetwork it has installed. Build
 * settings, console logging and the current network are shared by the whole process, so the tests
 * put back the settings and logging they change, and let one runtime end before the next begins.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/NetworkServices.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "platform/engine/Log.h"
#include "platform/services/Cloud.h"
#include "platform/services/GraphSocialNetwork.h"
#include "platform/services/LocalServices.h"
#include "platform/services/SocialNetwork.h"
#include "state/BuildSettings.h"
#include "tests/platform/ScratchFile.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() {
    return test::ScratchFolder("services");
}

// The folder comes from the option, else the script's "services" (beside the
// script when relative), else none; one that cannot be used is one line.
TEST(ServicesDirTest, TheOptionWinsOverTheScriptsKeyAndAnUnusableFolderIsOneLine) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder / "file") << "not a folder";
    std::string error;
    // This folder does not exist yet; the later is_directory check depends on that to show that
    // RunServicesDir creates it.
    const std::optional<fs::path> script = folder / "from-script";
    EXPECT_EQ(RunServicesDir((folder / "option").string(), "s.json", script, error),
              folder / "option");
    // An empty option counts as not given, so the script's folder is used.
    EXPECT_EQ(RunServicesDir("", "s.json", script, error), script);
    EXPECT_TRUE(fs::is_directory(*script)) << "made when missing";
    // With neither source the result holds an empty path. That is success without a folder, unlike
    // the nullopt below, which reports a failure.
    EXPECT_EQ(RunServicesDir("", "s.json", std::nullopt, error), fs::path());
    // A usable script folder does not rescue a bad option: the call fails, and the message starts
    // with the source at fault, here the flag and further down the script's name.
    EXPECT_FALSE(RunServicesDir((folder / "file").string(), "s.json", script, error));
    EXPECT_EQ(error, "--services-dir: " + (folder / "file").string() + ": not a folder");
    EXPECT_FALSE(RunServicesDir("", "s.json", folder / "file", error));
    EXPECT_EQ(error, "s.json: services: " + (folder / "file").string() + ": not a folder");
    fs::remove_all(folder);
}

// Profiles made in one run are there in the next on the same folder; a
// script names its folder relative to itself.
TEST(ServicesDirTest, AScriptsServicesFolderIsBesideItAndOutlivesTheRun) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    const fs::path file = folder / "script.json";
    // The relative name "shared" is resolved against the script's own folder, so the services end
    // up in folder / "shared" whatever directory the test runs from.
    std::ofstream(file) << R"({"start": "Main Scene", "services": "shared", "actions": []})";
    Log::SetConsoleEnabled(false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunReplay(file.string(), true, 1.0 / 60), 0);
    testing::internal::GetCapturedStdout();
    Log::SetConsoleEnabled(true);
    ASSERT_TRUE(fs::exists(folder / "shared" / LocalServices::kFileName));
    {
        // The inner scope destroys this runtime before the next one opens the folder, so the
        // profile found later can only have come from disk.
        GameRuntime runtime(GameRuntime::Options{.servicesDir = folder / "shared"});
        ASSERT_NE(runtime.localServices(), nullptr);
        std::string problem;
        ASSERT_TRUE(runtime.localServices()->directory().CreateProfile("Ada", problem)) << problem;
    }
    GameRuntime again(GameRuntime::Options{.servicesDir = folder / "shared"});
    ASSERT_NE(again.localServices(), nullptr);
    ASSERT_EQ(again.localServices()->directory().Profiles().size(), 1u);
    EXPECT_EQ(again.localServices()->directory().Profiles()[0].name, "Ada");
    // Comparing addresses shows that the game talks to this runtime's own object, not merely to
    // one of the same type.
    EXPECT_EQ(&SocialNetwork::Current(), &again.localServices()->social());
    fs::remove_all(folder);
}

BuildSettings networkSettings() {
    // Starts from the current settings, so fields not named here keep their values; together these
    // pass SettingsProblem, and each test then spoils one.
    BuildSettings settings = BuildSettings::Current();
    settings.SocialService = "network";
    settings.GraphApiBase = "https://graph.example.com/v18.0";
    settings.FacebookAppId = "123";
    settings.FacebookClientToken = "client";
    settings.CloudAuthBase = "https://auth.example.com";
    settings.CloudTokenBase = "https://token.example.com";
    settings.CloudApiKey = "key";
    settings.CloudDatabaseBase = "https://db.example.com";
    return settings;
}

TEST(ServicesDirTest, NetworkSettingsThatCannotReachTheServicesNameTheSetting) {
    EXPECT_EQ(NetworkServices::SettingsProblem(networkSettings()), std::nullopt);
    const struct {
        std::string BuildSettings::*member;
        const char* value;
        const char* named;
    } cases[] = {{&BuildSettings::GraphApiBase, "", "GraphApiBase: an https:// address"},
                 {&BuildSettings::CloudAuthBase, "http://auth.example.com",
                  "CloudAuthBase: an https:// address"},
                 {&BuildSettings::CloudDatabaseBase, "https://", "CloudDatabaseBase: an https://"},
                 {&BuildSettings::FacebookAppId, "", "FacebookAppId: empty"},
                 {&BuildSettings::CloudApiKey, "", "CloudApiKey: empty"}};
    for (const auto& c : cases) {
        // A fresh valid copy for each row leaves one setting wrong at a time, so the reported name
        // can come from nothing else.
        BuildSettings settings = networkSettings();
        settings.*c.member = c.value;
        const std::optional<std::string> problem = NetworkServices::SettingsProblem(settings);
        ASSERT_TRUE(problem) << c.named;
        EXPECT_TRUE(problem->starts_with(c.named)) << *problem;
    }
}

// "network" installs the web clients; an unusable choice says so in the log
// and plays on the local services.
TEST(ServicesDirTest, TheBuildSettingsChooseTheNetworkOrFallBackToTheLocalServices) {
    const BuildSettings original = BuildSettings::Current();
    Log::SetConsoleEnabled(false);
    {
        BuildSettings::Override(networkSettings());
        GameRuntime runtime(GameRuntime::Options{});
        // No local services exist when the network is chosen; a null pointer here is the sign of
        // it.
        EXPECT_EQ(runtime.localServices(), nullptr);
        EXPECT_NE(dynamic_cast<GraphSocialNetwork*>(&SocialNetwork::Current()), nullptr);
    }
    EXPECT_NE(dynamic_cast<OfflineSocialNetwork*>(&SocialNetwork::Current()), nullptr)
        << "uninstalled with the run";
    BuildSettings wrong = networkSettings();
    wrong.CloudApiKey.clear();
    // Both entries are built before the loop's first Override, so the second does not inherit the
    // cleared key and fails for its unknown service name alone.
    for (const BuildSettings& settings : {wrong, [] {
                                              BuildSettings other = BuildSettings::Current();
                                              other.SocialService = "carrier pigeon";
                                              return other;
                                          }()}) {
        BuildSettings::Override(settings);
        // The capture has to exist before the runtime, because the services are chosen, and the
        // error logged, while the runtime is being constructed.
        LogCapture log;
        GameRuntime runtime(GameRuntime::Options{});
        ASSERT_NE(runtime.localServices(), nullptr) << settings.SocialService;
        EXPECT_EQ(&SocialNetwork::Current(), &runtime.localServices()->social());
        bool told = false;
        for (const Log::Entry& entry : log.entries()) {
            told = told || (entry.level == Log::Level::Error &&
                            entry.message.find("[SERVICES]") != std::string::npos);
        }
        EXPECT_TRUE(told) << settings.SocialService;
    }
    BuildSettings::Override(original);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace orchard
