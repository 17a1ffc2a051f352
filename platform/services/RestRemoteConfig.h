#pragma once

#include <string>

#include "platform/services/HttpClient.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/RequestThread.h"

namespace orchard {

// The remote configuration over HTTP: a fetch reads the Remote Config
// template at one address (GET, JSON) and takes every parameter's default
// value, those in parameter groups included:
//
//   {"parameters": {"AdsShowLevel": {"defaultValue": {"value": "5"}}, ...},
//    "parameterGroups": {"Ads": {"parameters": {...}}}, ...}
//
// A parameter whose default is the in-app default ("useInAppDefault") or
// that has no default is not defined. Conditions are the server's to
// evaluate; their values are not read. Anything but a whole 2xx answer
// holding such a template (an error status, a time-out, an answer cut off,
// not JSON, a value that is not a text) fails the fetch, and the values in
// force stay. Answers come on this client's own thread.
class RestRemoteConfig : public RemoteConfig {
public:
    struct Settings {
        // The template's address, http or https.
        std::string templateUrl;
        double timeoutSeconds = 10;
    };

    explicit RestRemoteConfig(Settings settings, HttpClient& http = HttpClient::Default());

    // The device is taken to be online; a fetch that cannot reach the
    // server fails on its own.
    bool IsNetworkReachable() override { return true; }

    // The values of a template, or nothing with the problem in `error`.
    static std::optional<Values> ParseTemplate(const nlohmann::json& body, std::string& error);

protected:
    void RunOnServiceThread(std::function<void()> task) override;
    // Nothing to install or update off a phone.
    DependencyStatus CheckDependencies() override { return DependencyStatus::Available; }
    Download DownloadValues() override;

private:
    const Settings m_settings;
    HttpClient& m_http;
    // Last: its thread stops before the members it uses go.
    RequestThread m_thread;
};

}  // namespace orchard
