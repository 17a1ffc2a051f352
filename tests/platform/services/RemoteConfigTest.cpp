/*
 * Checks the remote configuration from the single value up to two services behind the same
 * interface: one reads a JSON file, the other asks an HTTP server for a template. The service
 * tests follow one path: fetch, activate what was fetched, then read values by key. Values fetched
 * but not activated must not show, and a failed fetch must leave the activated ones in place.
 * Answers arrive through a callback on another thread, so a shared helper turns each fetch into a
 * blocking call. Both fixtures build their source anew for each test.
 */
#include "platform/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/RemoteConfigValue.h"
#include "platform/services/RestRemoteConfig.h"
#include "tests/platform/ScratchFile.h"
#include "tests/platform/services/LoopbackServer.h"

namespace orchard {
namespace {

// What a fetch's callback reported, carried from its thread to the test. It starts as Faulted, so
// success has to be reported explicitly.
struct Fetched {
    CloudTaskEnd end = CloudTaskEnd::Faulted;
    std::string error;
};

// Fetches and waits for the answer (which comes on the service's thread).
Fetched fetch(RemoteConfig& config, double cacheExpirationSeconds = 0) {
    // The callback writes to this local promise by reference, so the function must not return
    // before the answer is in. A late answer only records a failure at the EXPECT; get() then goes
    // on waiting. The default expiration of 0 matters to the callers: tests that expect a second
    // fetch to fail would otherwise be answered from the first one's result.
    std::promise<Fetched> answer;
    config.FetchAsync(cacheExpirationSeconds, [&](CloudTaskEnd end, const std::string& error) {
        answer.set_value(Fetched{end, error});
    });
    auto future = answer.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return future.get();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends, and a fetch started on the next line finds the full text.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The service reads what the server wrote as the type the game asks for;
// what cannot be read as that type is its empty value.
TEST(RemoteConfigValueTest, TextsReadAsEachType) {
    struct Case {
        const char* text;
        bool boolean;
        std::int64_t whole;
        double number;
    };
    // Each text is read as all three types, independently of each other. "-2.9" gives the whole
    // number -2, cut toward zero rather than rounded, and "1e3" gives 1000. "9223372036854775807"
    // is the largest 64-bit whole number; one more no longer fits, so it reads as 0 there while
    // the floating-point reading keeps it. Among the numbers listed only "1" is true, not "5". "5
    // apples" gives 0, not 5: the text must be a number to its end, though surrounding spaces are
    // accepted.
    const Case cases[] = {
        {"5", false, 5, 5},
        {"1", true, 1, 1},
        {" 42 ", false, 42, 42},
        {"+7", false, 7, 7},
        {"-3", false, -3, -3},
        {"0.15", false, 0, 0.15},
        {"-2.9", false, -2, -2.9},
        {"1e3", false, 1000, 1000},
        {"9223372036854775807", false, INT64_MAX, 9223372036854775807.0},
        {"9223372036854775808", false, 0, 9223372036854775808.0},
        {"1e300", false, 0, 1e300},
        {"true", true, 0, 0},
        {"TRUE", true, 0, 0},
        {"yes", true, 0, 0},
        {"On", true, 0, 0},
        {"t", true, 0, 0},
        {"y", true, 0, 0},
        {"false", false, 0, 0},
        {"nan", false, 0, 0},
        {"inf", false, 0, 0},
        {"0x10", false, 0, 0},
        {"5 apples", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RemoteConfigValue value{std::string(c.text)};
        // A value made from a text counts as Remote even when the text is empty, as the last case
        // has it. The source is therefore what tells a key defined as empty from one not defined.
        EXPECT_EQ(value.source(), RemoteConfigValue::Source::Remote);
        EXPECT_EQ(value.StringValue(), c.text);
        EXPECT_EQ(value.BooleanValue(), c.boolean);
        EXPECT_EQ(value.LongValue(), c.whole);
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.number);
    }
    // A value made from nothing reads as empty in each type, just as "" does, but its source is
    // Static. The tests below rely on this to recognise a key without a value.
    const RemoteConfigValue undefined;
    EXPECT_EQ(undefined.source(), RemoteConfigValue::Source::Static);
    EXPECT_EQ(undefined.StringValue(), "");
    EXPECT_FALSE(undefined.BooleanValue());
    EXPECT_EQ(undefined.LongValue(), 0);
    EXPECT_EQ(undefined.DoubleValue(), 0);
}

// Gives each test its own scratch folder and a file service reading from it. The file does not
// exist until a test writes it. Members are initialised in the order they are declared, so the
// folder, the file path and the service must stay in this order.
class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.empty());
        m_config.setLatency(0);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Made first: the file and the service below are named from it.
    const std::filesystem::path m_dir = test::ScratchFolder("remote-config");
    std::filesystem::path m_file = m_dir / LocalRemoteConfig::kFileName;
    LocalRemoteConfig m_config{m_file};
};

// A fetch reads the file; its values count once activated, and a key the
// file leaves out reads as the empty value.
TEST_F(LocalRemoteConfigTest, AFetchedFileIsTheConfigurationOnceActivated) {
    // One key for each readable type, plus "Gone" with null. Null does not fail the fetch; the key
    // is simply left undefined, like one the file never mentions.
    write(m_file, R"({"ABSegment": "b", "AdsShowLevel": 5, "MoveStepTime": 0.2,
                      "ContinueForceShowAds": true, "Gone": null})");
    const Fetched fetched = fetch(m_config);
    EXPECT_EQ(fetched.end, CloudTaskEnd::Completed) << fetched.error;
    EXPECT_EQ(m_config.GetValue("AdsShowLevel").source(), RemoteConfigValue::Source::Static)
        << "fetched values wait for the activation";
    EXPECT_TRUE(m_config.ActivateFetched());
    // Activation returns true only when it puts newly fetched values in force, so a second call
    // without a fetch between them returns false.
    EXPECT_FALSE(m_config.ActivateFetched()) << "nothing new since";
    EXPECT_EQ(m_config.GetValue("ABSegment").StringValue(), "b");
    EXPECT_EQ(m_config.GetValue("AdsShowLevel").LongValue(), 5);
    EXPECT_DOUBLE_EQ(m_config.GetValue("MoveStepTime").DoubleValue(), 0.2);
    EXPECT_TRUE(m_config.GetValue("ContinueForceShowAds").BooleanValue());
    for (const char* key : {"Gone", "TimeShowInterstitial"}) {
        EXPECT_EQ(m_config.GetValue(key).source(), RemoteConfigValue::Source::Static) << key;
    }
}

// No file is no server answer; a broken one is a failed fetch that names
// the file and the problem. Either way the values in force stay.
TEST_F(LocalRemoteConfigTest, AMissingOrBrokenFileFailsTheFetchAndKeepsTheValues) {
    // Puts 5 in force before anything breaks. The broken files that carry a number use 6, so a
    // value wrongly taken from them would show up in the last check of the loop.
    write(m_file, R"({"AdsShowLevel": 5})");
    ASSERT_EQ(fetch(m_config).end, CloudTaskEnd::Completed);
    ASSERT_TRUE(m_config.ActivateFetched());
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* problem;
    };
    const Case cases[] = {
        {"no file", nullptr, "no answer: there is no"},
        {"not JSON", R"({"AdsShowLevel": 6,)", "not JSON: parse error"},
        {"empty", "", "not JSON"},
        {"a list", "[1, 2]", "not a JSON object"},
        {"a nested object", R"({"AdsShowLevel": {"value": 6}})",
         "\"AdsShowLevel\": a text, a number, true or false, got object"},
        {"a list value", R"({"ABSegment": ["a"]})", "got array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file left by the baseline or the case before. With no file there, as after
        // the first case, remove() just returns false, so the loop needs no check.
        std::filesystem::remove(m_file);
        if (c.text) {
            write(m_file, c.text);
        }
        const Fetched fetched = fetch(m_config);
        EXPECT_EQ(fetched.end, CloudTaskEnd::Faulted);
        EXPECT_NE(fetched.error.find(m_file.string()), std::string::npos) << fetched.error;
        EXPECT_NE(fetched.error.find(c.problem), std::string::npos) << fetched.error;
        // A failed fetch must leave nothing behind to activate, not even the part of the file read
        // before the problem.
        EXPECT_FALSE(m_config.ActivateFetched());
        EXPECT_EQ(m_config.GetValue("AdsShowLevel").LongValue(), 5);
    }
}

// A fetch within the cache expiration answers from what was fetched last;
// an expiration of zero always reads the file again.
TEST_F(LocalRemoteConfigTest, TheCacheExpirationDecidesWhetherTheFileIsReadAgain) {
    write(m_file, R"({"AdsShowLevel": 5})");
    ASSERT_EQ(fetch(m_config).end, CloudTaskEnd::Completed);
    ASSERT_TRUE(m_config.ActivateFetched());
    // From here the file and the values in force differ, 6 against 5, so the number read back
    // tells whether the file was read again.
    write(m_file, R"({"AdsShowLevel": 6})");
    // The last fetch is far less than 3600 seconds old, so this one completes without reading the
    // file. Completed therefore does not imply that there is something to activate.
    ASSERT_EQ(fetch(m_config, 3600).end, CloudTaskEnd::Completed);
    EXPECT_FALSE(m_config.ActivateFetched()) << "nothing new fetched";
    EXPECT_EQ(m_config.GetValue("AdsShowLevel").LongValue(), 5);
    ASSERT_EQ(fetch(m_config, 0).end, CloudTaskEnd::Completed);
    EXPECT_TRUE(m_config.ActivateFetched());
    EXPECT_EQ(m_config.GetValue("AdsShowLevel").LongValue(), 6);
}

// The dependency check answers what the device is set to report, on the
// service's thread.
TEST_F(LocalRemoteConfigTest, TheDependencyCheckAnswersTheStatusSet) {
    for (const auto status : {RemoteConfig::DependencyStatus::Available,
                              RemoteConfig::DependencyStatus::UnavailableMissing}) {
        m_config.setDependencyStatus(status);
        // A promise can be set only once, so each status gets its own.
        std::promise<RemoteConfig::DependencyStatus> answer;
        m_config.CheckAndFixDependenciesAsync(
            [&](RemoteConfig::DependencyStatus got) { answer.set_value(got); });
        auto future = answer.get_future();
        ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_EQ(future.get(), status) << RemoteConfig::DescribeStatus(status);
    }
    EXPECT_TRUE(m_config.IsNetworkReachable());
    m_config.setNetworkReachable(false);
    EXPECT_FALSE(m_config.IsNetworkReachable());
    EXPECT_FALSE(OfflineRemoteConfig().IsNetworkReachable());
}

// The network client on a loopback server serving the Remote Config REST
// template.
class RestRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The route is added before the server starts. It offers each request to the fault first
        // and serves the template only if the fault declines, which an empty slot does. Both are
        // looked up at request time, so a test can change the fault between fetches.
        m_loopback.server().Get("/v1/projects/orchard/remoteConfig",
                                [this](const httplib::Request& req, httplib::Response& res) {
                                    if (m_fault(req, res)) {
                                        return;
                                    }
                                    res.set_content(m_template, "application/json");
                                });
        m_loopback.start();
    }
    // A function rather than a member, because the address holds the port, which is known only
    // once SetUp has started the server.
    RestRemoteConfig::Settings settings(double timeoutSeconds = 10) {
        return {m_loopback.address() + "/v1/projects/orchard/remoteConfig", timeoutSeconds};
    }

    // Holds the cases a reader of templates can get wrong: a default beside a conditional value
    // ("b" must win over "c"), a default that defers to the app, a parameter with no default, and
    // parameters nested in a group. Numbers and booleans are written as texts, as the service
    // sends them.
    std::string m_template = R"({
        "conditions": [{"name": "ios", "expression": "device.os == 'ios'"}],
        "parameters": {
            "ABSegment": {"defaultValue": {"value": "b"}, "conditionalValues":
                          {"ios": {"value": "c"}}, "valueType": "STRING"},
            "AdsShowLevel": {"defaultValue": {"value": "5"}, "valueType": "NUMBER"},
            "AdsForLife": {"defaultValue": {"useInAppDefault": true}},
            "UnlockLevelCoinBonus": {"conditionalValues": {"ios": {"value": "9"}}}
        },
        "parameterGroups": {
            "Continue": {"description": "the continue popup", "parameters": {
                "ContinueForceShowAds": {"defaultValue": {"value": "true"}},
                "ContinueTimeWait": {"defaultValue": {"value": "7.5"}}}}
        },
        "version": {"versionNumber": "12"}
    })";
    // The server is declared after the template and the fault, so it is destroyed first: its
    // destructor stops it and joins its thread while the members its route uses still exist.
    LoopbackServer::FaultSlot m_fault;
    LoopbackServer m_loopback;
};

// Every default value of the template counts, grouped or not; the in-app
// default and a parameter with conditional values only are not defined.
TEST_F(RestRemoteConfigTest, TheTemplatesDefaultValuesAreTheConfiguration) {
    RestRemoteConfig config(settings());
    EXPECT_TRUE(config.IsNetworkReachable());
    const Fetched fetched = fetch(config);
    ASSERT_EQ(fetched.end, CloudTaskEnd::Completed) << fetched.error;
    ASSERT_TRUE(config.ActivateFetched());
    EXPECT_EQ(config.GetValue("ABSegment").StringValue(), "b");
    EXPECT_EQ(config.GetValue("AdsShowLevel").LongValue(), 5);
    EXPECT_TRUE(config.GetValue("ContinueForceShowAds").BooleanValue());
    EXPECT_DOUBLE_EQ(config.GetValue("ContinueTimeWait").DoubleValue(), 7.5);
    // Three ways to be undefined: the in-app default, conditional values only, and a key the
    // template does not have at all.
    for (const char* key : {"AdsForLife", "UnlockLevelCoinBonus", "MoveStepTime"}) {
        EXPECT_EQ(config.GetValue(key).source(), RemoteConfigValue::Source::Static) << key;
    }
}

// A server error, a time-out, an answer cut off and anything that is not a
// template fail the fetch; the values fetched before stay in force.
TEST_F(RestRemoteConfigTest, AFailedFetchLeavesTheValuesInForce) {
    // Half a second lets the stalled case time out long before the 20 seconds that fetch() and
    // stall() allow. The first fetch runs without a fault, to put 5 in force.
    RestRemoteConfig config(settings(0.5));
    ASSERT_EQ(fetch(config).end, CloudTaskEnd::Completed);
    ASSERT_TRUE(config.ActivateFetched());
    struct Case {
        const char* what;
        LoopbackServer::Fault fault;
        const char* problem;
    };
    // Each case pairs a fault with a part of the error it must cause. For "cut off" the server
    // sends the 16 characters of the text but announces 116, so the connection closes early and
    // the client reports no answer. "malformed JSON" arrives complete with status 200, and it is
    // the parsing that fails. The last cases are valid JSON of the wrong shape.
    const Case cases[] = {
        {"server error",
         LoopbackServer::answer(500, R"({"error": {"code": 500, "message": "INTERNAL"}})"),
         "refused: INTERNAL (HTTP 500)"},
        {"time-out", m_loopback.stalling(), "did not answer"},
        {"cut off", LoopbackServer::dropping(R"({"parameters": {)"), "did not answer"},
        {"malformed JSON", LoopbackServer::answer(200, R"({"parameters": {"AdsShowLevel": )"),
         "garbled its answer: the answer is not JSON"},
        {"not an object", LoopbackServer::answer(200, "[]"), "not a template"},
        {"parameters not an object", LoopbackServer::answer(200, R"({"parameters": 3})"),
         "\"parameters\" is not an object"},
        {"a number for a text", LoopbackServer::answer(200, R"({"parameters": {"AdsShowLevel":
                                          {"defaultValue": {"value": 6}}}})"),
         "the default value of \"AdsShowLevel\" is not a text"},
        {"a bad group", LoopbackServer::answer(200, R"({"parameterGroups": {"Ads": {"parameters":
                                          {"AdsShowLevel": 6}}}})"),
         "in the group \"Ads\": the parameter \"AdsShowLevel\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The request that timed out may still be held in its stall when the next fault is set; it
        // runs its own copy, so replacing the fault here does not disturb it.
        m_fault = c.fault;
        const Fetched fetched = fetch(config);
        EXPECT_EQ(fetched.end, CloudTaskEnd::Faulted);
        EXPECT_NE(fetched.error.find(c.problem), std::string::npos) << fetched.error;
        EXPECT_NE(fetched.error.find(m_loopback.address()), std::string::npos) << fetched.error;
        EXPECT_EQ(fetched.error.find("/v1/projects"), std::string::npos)
            << "only the server's origin is named: " << fetched.error;
        EXPECT_FALSE(config.ActivateFetched());
        EXPECT_EQ(config.GetValue("AdsShowLevel").LongValue(), 5);
    }
}

// An address that is not a web address is refused before anything is sent.
TEST(RestRemoteConfigAddressTest, OnlyWebAddressesAreAsked) {
    // No server is needed, as the refusal depends on the address alone. It still comes through the
    // callback as a faulted fetch, so callers handle it like any other failure.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/template"}) {
        RestRemoteConfig config({url, 1});
        const Fetched fetched = fetch(config);
        EXPECT_EQ(fetched.end, CloudTaskEnd::Faulted) << url;
        EXPECT_NE(fetched.error.find("not an http or https address"), std::string::npos)
            << fetched.error;
    }
}

}  // namespace
}  // namespace orchard
