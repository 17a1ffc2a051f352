#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/SaveStore.h"
#include "platform/services/LocalDatabase.h"
#include "platform/services/LocalServices.h"
#include "platform/services/LocalWorker.h"

namespace orchard {

// The social network of this computer: profiles, friends and app requests in
// the services database, answered on the worker and handed to the main
// thread like a real SDK's answers. Each save folder remembers which profile
// it is logged in as: the profile and its token, sealed in the folder's save
// store (services.db keeps only a hash of the token). Main thread only.
class LocalSocialNetwork : public SocialNetwork {
public:
    // The save store key of the remembered login.
    static constexpr const char* kLoginKey = "LocalServicesLogin";
    static constexpr const char* kNotLoggedIn = "not logged in to the local social network";
    static constexpr const char* kInvalidToken = "the access token is not valid";
    static constexpr const char* kNoSignInSheet = "the local sign-in sheet is not available";
    static constexpr const char* kPictureScheme = "local://picture/";

    LocalSocialNetwork(LocalDatabase& database, LocalWorker& worker);
    ~LocalSocialNetwork() override;
    LocalSocialNetwork(const LocalSocialNetwork&) = delete;
    LocalSocialNetwork& operator=(const LocalSocialNetwork&) = delete;

    void setDialogs(LocalSocialDialogs dialogs) { m_dialogs = std::move(dialogs); }
    // How the remembered login is sealed in the save store.
    void setSaveSettings(const SaveSettings& settings) { m_saveSettings = settings; }

    bool IsInitialized() override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override {}
    bool IsLoggedIn() override { return m_session.has_value(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void LogOut() override;
    void GraphRequest(const std::string& path, GraphMethod method,
                      std::function<void(const GraphResult&)> done) override;
    void AppRequestDialog(const AppRequestContent& content,
                          std::function<void(bool sent)> done) override;
    void ShareLinkDialog(const ShareLinkContent& content,
                         std::function<void(bool shared)> done) override;
    std::optional<AccessToken> CurrentAccessToken() override;
    void FetchPicture(const std::string& url,
                      std::function<void(std::optional<std::string> png)> done) override;

private:
    struct Session {
        std::string profileId;
        std::string token;
    };

    std::string token() const { return m_session ? m_session->token : std::string(); }
    void signInAs(std::string profileId, std::function<void(const LoginResult&)> done);
    void remember(const Session& session);
    void forget();
    void sendRequests(const AppRequestContent& content, std::vector<std::string> to,
                      std::function<void(bool sent)> done);
    // Main thread, the next frame.
    void later(std::function<void()> action);

    LocalDatabase& m_database;
    LocalWorker& m_worker;
    LocalSocialDialogs m_dialogs;
    SaveSettings m_saveSettings{true, ""};
    std::optional<Session> m_session;
    bool m_initialized = false;
    // Dialog answers come back through this: none after the network is gone.
    std::shared_ptr<LocalSocialNetwork*> m_self;
};

}  // namespace orchard
