/*
 * Plays the social network for tests by installing itself as the current one for as long as it
 * lives. A call is recorded at once, while its answer is built from the fields a test has filled
 * in and queued by later(). Graph answers and pictures are looked up during the call, but the
 * login outcome is read only when its answer runs. A test therefore sets the answers first, then
 * calls the game code and lets frames pass before reading results.
 */
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Dispatcher.h"
#include "platform/services/SocialNetwork.h"

namespace orchard::test {

// A social network whose answers a test writes: graph answers by path
// (unknown paths fail), a login outcome, picture bytes by address. Every
// answer comes on the next frame through the Dispatcher, as the interface
// promises; what the game asked for is written down.
class FakeSocialNetwork : public SocialNetwork {
public:
    // Three outcomes fit in here: logsIn for a success, a text in error for a failure, and neither
    // of them for a cancelled login.
    struct Login {
        bool logsIn = true;
        std::string error;
    };

    FakeSocialNetwork() { SocialNetwork::Install(this); }
    ~FakeSocialNetwork() override { SocialNetwork::Install(nullptr); }
    // The installed pointer refers to this very object, so a copy would uninstall the network when
    // it was destroyed.
    FakeSocialNetwork(const FakeSocialNetwork&) = delete;
    FakeSocialNetwork& operator=(const FakeSocialNetwork&) = delete;

    // What the graph answers for a path: the JSON, or an error text.
    std::map<std::string, GraphResult> graph;
    // An address missing here is answered with std::nullopt.
    std::map<std::string, std::string> pictures;
    // Paths the graph never answers.
    std::vector<std::string> silent;
    Login login;
    bool loggedIn = false;
    bool initialized = false;
    std::string token = "secret-token-1234";
    std::string userId = "1000000000000001";

    // Written before the answer is looked up, so silent and unknown paths appear here too.
    std::vector<std::string> requested;  // "GET path" / "DELETE path"
    std::vector<AppRequestContent> appRequests;
    std::vector<ShareLinkContent> shares;
    int initCalls = 0;
    int activations = 0;

    // The player's profile, picture, no requests and no friends.
    void answerProfile(const std::string& id, const std::string& name) {
        // Keeps the user id in the access token equal to the id in the profile answer.
        userId = id;
        graph["/me?fields=id,name"] = {"", {{"id", id}, {"name", name}}};
        // Gives only the picture's address; a test that wants the image must also put its bytes
        // into pictures under that address.
        graph["/me/picture?&width=100&height=100&redirect=false"] = {
            "", {{"data", {{"url", "local://picture/" + id}}}}};
        graph["/me/apprequests"] = {"", {{"data", nlohmann::json::array()}}};
        graph["/me/friends"] = {"", {{"data", nlohmann::json::array()}}};
    }

    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> onInitComplete) override {
        ++initCalls;
        // Turns true during the call, before the completion callback has run.
        initialized = true;
        later(std::move(onInitComplete));
    }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const LoginResult&)> done) override {
        later([this, done = std::move(done)] {
            // Set before done runs, so a callback that asks IsLoggedIn() sees the new state.
            loggedIn = login.logsIn;
            done(LoginResult{login.error});
        });
    }
    void LogOut() override { loggedIn = false; }
    void GraphRequest(const std::string& path, GraphMethod method,
                      std::function<void(const GraphResult&)> done) override {
        const bool get = method == GraphMethod::Get;
        requested.push_back((get ? "GET " : "DELETE ") + path);
        // The request stays recorded but its callback is dropped, as with an answer that never
        // arrives.
        if (std::find(silent.begin(), silent.end(), path) != silent.end()) {
            return;
        }
        const auto it = graph.find(path);
        GraphResult result =
            it != graph.end() ? it->second : GraphResult{"unknown path", nlohmann::json::object()};
        // A DELETE without an entry succeeds, where a GET fails. Entries are keyed by path alone,
        // so a test can make a delete fail by adding an error under its path.
        if (!get && it == graph.end()) {
            result = GraphResult{"", {{"success", true}}};
        }
        // The answer is copied into the task, so later changes to graph do not reach a request
        // already under way.
        later([done = std::move(done), result] { done(result); });
    }
    void AppRequestDialog(const AppRequestContent& content,
                          std::function<void(bool sent)> done) override {
        appRequests.push_back(content);
        later([done = std::move(done)] { done(true); });
    }
    void ShareLinkDialog(const ShareLinkContent& content,
                         std::function<void(bool shared)> done) override {
        shares.push_back(content);
        later([done = std::move(done)] { done(true); });
    }
    std::optional<AccessToken> CurrentAccessToken() override {
        if (!loggedIn) {
            return std::nullopt;
        }
        return AccessToken{token, userId};
    }
    void FetchPicture(const std::string& url,
                      std::function<void(std::optional<std::string> png)> done) override {
        const auto it = pictures.find(url);
        std::optional<std::string> png;
        if (it != pictures.end()) {
            png = it->second;
        }
        later([done = std::move(done), png] { done(png); });
    }

private:
    static void later(std::function<void()> answer) {
        Dispatcher::Current().Enqueue(std::move(answer));
    }
};

}  // namespace orchard::test
