/*
 * Chooses the network the game talks to and supplies the offline one. Current() returns the
 * installed network or a shared OfflineSocialNetwork, whose methods queue their fixed answers on
 * the Dispatcher. Callers therefore get the same deferred callbacks with or without a network.
 */
#include "platform/services/SocialNetwork.h"

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"

namespace orchard {

namespace {

// Not owned; null selects the offline network.
SocialNetwork* g_installed = nullptr;

// Built on first use and kept for the process, so its initialized state survives installing
// another network and going back.
OfflineSocialNetwork& offline() {
    static OfflineSocialNetwork network;
    return network;
}

// Answers on the next frame, as a network's answer would come.
void later(std::function<void()> answer) {
    Dispatcher::Current().Enqueue(std::move(answer));
}

}  // namespace

SocialNetwork& SocialNetwork::Current() {
    return g_installed ? *g_installed : offline();
}

void SocialNetwork::Install(SocialNetwork* network) {
    g_installed = network;
}

void OfflineSocialNetwork::Init(std::function<void()> onInitComplete) {
    // Set at once, so IsInitialized() is already true when Init returns, before the callback runs.
    // Calling Init again queues its callback again.
    m_initialized = true;
    if (onInitComplete) {
        later(std::move(onInitComplete));
    }
}

void OfflineSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&,
                                                    std::function<void(const LoginResult&)> done) {
    Log::Info(std::string("[SOCIAL] ") + kError + ": not logged in");
    // Tested before queueing, because calling an empty std::function throws. The log line is
    // written either way.
    if (done) {
        later([done = std::move(done)] { done(LoginResult{kError}); });
    }
}

void OfflineSocialNetwork::GraphRequest(const std::string&, GraphMethod,
                                        std::function<void(const GraphResult&)> done) {
    if (done) {
        // The non-empty error makes ok() false; `result` is still an empty object, so looking up a
        // key in it finds nothing.
        later([done = std::move(done)] { done(GraphResult{kError, nlohmann::json::object()}); });
    }
}

void OfflineSocialNetwork::AppRequestDialog(const AppRequestContent&,
                                            std::function<void(bool sent)> done) {
    Log::Warning(std::string("[SOCIAL] ") + kError + ": no request sent");
    if (done) {
        // False tells the caller that no request went out, so nothing should be counted as sent.
        later([done = std::move(done)] { done(false); });
    }
}

void OfflineSocialNetwork::ShareLinkDialog(const ShareLinkContent&,
                                           std::function<void(bool shared)> done) {
    Log::Warning(std::string("[SOCIAL] ") + kError + ": nothing shared");
    if (done) {
        later([done = std::move(done)] { done(false); });
    }
}

void OfflineSocialNetwork::FetchPicture(const std::string&,
                                        std::function<void(std::optional<std::string> png)> done) {
    if (done) {
        // No value is the same answer as for a failed download, so callers need no offline case.
        later([done = std::move(done)] { done(std::nullopt); });
    }
}

}  // namespace orchard
