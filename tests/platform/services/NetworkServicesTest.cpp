/*
 * Checks how the network services open and how two of them are wired together. The first test
 * spoils one setting at a time in a usable set and expects the opening to fail with that setting
 * named. The second opens the usable set and reads from the database without a sign-in, so the
 * answer shows that the database consulted the sign-in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/services/NetworkServices.h"

namespace orchard {
namespace {

// The baseline Open accepts, so a case that spoils one field can fail for that field only. The
// database address is plain http on the loopback, while a plain http graph address is refused
// below.
NetworkServices::Settings usable() {
    NetworkServices::Settings settings;
    settings.graphApiBase = "https://graph.example.com/v18.0";
    settings.facebookAppId = "424242";
    settings.facebookClientToken = "CLIENT-TOKEN-8a7f";
    settings.cloudAuthBase = "https://auth.example.com";
    settings.cloudTokenBase = "https://token.example.com";
    settings.cloudApiKey = "KEY-0f3a9c";
    settings.cloudDatabaseBase = "http://127.0.0.1:9/db";
    settings.sealPassword = "seal";
    return settings;
}

TEST(NetworkServicesTest, AnUnusableSettingIsNamedAndNothingStarts) {
    struct Case {
        // Lambdas without captures convert to this plain function pointer, which also fixes the
        // type their auto& stands for.
        void (*spoil)(NetworkServices::Settings&);
        const char* error;
    };
    const Case cases[] = {
        {[](auto& s) { s.facebookAppId.clear(); }, "FacebookAppId: not set"},
        {[](auto& s) { s.facebookClientToken.clear(); }, "FacebookClientToken: not set"},
        {[](auto& s) { s.cloudApiKey.clear(); }, "CloudApiKey: not set"},
        {[](auto& s) { s.graphApiBase = "http://graph.example.com"; },
         "GraphApiBase: not an https address"},
        {[](auto& s) { s.cloudAuthBase.clear(); }, "CloudAuthBase: not set"},
        {[](auto& s) { s.cloudTokenBase = "ftp://token.example.com"; },
         "CloudTokenBase: not an https address"},
        {[](auto& s) { s.cloudDatabaseBase.clear(); }, "CloudDatabaseBase: not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh copy for each case keeps one case's spoiled field out of the next.
        NetworkServices::Settings settings = usable();
        c.spoil(settings);
        std::string error;
        EXPECT_FALSE(NetworkServices::Open(settings, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(NetworkServicesTest, TheDatabaseAsksTheSignInForItsTokens) {
    std::string error;
    const auto services = NetworkServices::Open(usable(), error);
    ASSERT_TRUE(services) << error;
    EXPECT_EQ(error, "");
    EXPECT_FALSE(services->social().IsLoggedIn());
    EXPECT_FALSE(services->auth().CurrentUser());
    std::promise<CloudDatabase::ReadResult> read;
    services->database().Read("1000000000000001",
                              [&](const CloudDatabase::ReadResult& r) { read.set_value(r); });
    auto future = read.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const CloudDatabase::ReadResult result = future.get();
    // The read ends as a fault delivered through the callback, not as a refused call.
    EXPECT_EQ(result.end, CloudTaskEnd::Faulted);
    EXPECT_EQ(result.error, "not signed in to the cloud");
}

}  // namespace
}  // namespace orchard
