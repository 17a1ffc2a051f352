/*
 * Checks the build settings, then makes the social network, the cloud login and the cloud database
 * from them and installs all three for the rest of the game. The global slots get plain pointers
 * while the object returned by Open owns the services, so it must be kept for as long as they are
 * used. Its destructor empties the slots again.
 */
#include "app/NetworkServices.h"

#include <utility>

#include "platform/services/Cloud.h"
#include "platform/services/GraphSocialNetwork.h"
#include "platform/services/RestCloudAuth.h"
#include "platform/services/RestCloudDatabase.h"
#include "social/LocalSignInSheet.h"
#include "state/BuildSettings.h"

namespace orchard {

std::optional<std::string> NetworkServices::SettingsProblem(const BuildSettings& settings) {
    const std::pair<const char*, const std::string*> addresses[] = {
        {"GraphApiBase", &settings.GraphApiBase},
        {"CloudAuthBase", &settings.CloudAuthBase},
        {"CloudTokenBase", &settings.CloudTokenBase},
        {"CloudDatabaseBase", &settings.CloudDatabaseBase}};
    for (const auto& [name, value] : addresses) {
        // Tokens travel in these requests: never in the clear.
        if (!value->starts_with("https://") || value->size() <= 8) {
            return std::string(name) + ": an https:// address, got \"" + *value + "\"";
        }
    }
    const std::pair<const char*, const std::string*> keys[] = {
        {"FacebookAppId", &settings.FacebookAppId},
        {"FacebookClientToken", &settings.FacebookClientToken},
        {"CloudApiKey", &settings.CloudApiKey}};
    // The message names the setting alone, without a value.
    for (const auto& [name, value] : keys) {
        if (value->empty()) {
            return std::string(name) + ": empty; the network's services need it";
        }
    }
    return std::nullopt;
}

std::unique_ptr<NetworkServices> NetworkServices::Open(const BuildSettings& settings,
                                                       std::string& error) {
    if (const auto problem = SettingsProblem(settings)) {
        error = *problem;
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<NetworkServices> services(new NetworkServices);
    GraphSocialNetwork::Settings social;
    social.graphApiBase = settings.GraphApiBase;
    social.appId = settings.FacebookAppId;
    social.clientToken = settings.FacebookClientToken;
    social.sealPassword = settings.SaveFilePassword;
    services->m_social = std::make_unique<GraphSocialNetwork>(std::move(social));
    GraphSocialNetwork::Dialogs dialogs;
    dialogs.showLoginCode = LocalSignInSheet::ShowLoginCode;
    dialogs.hideLoginCode = LocalSignInSheet::HideLoginCode;
    dialogs.pickRecipients = LocalSignInSheet::Dialogs().pickRecipients;
    services->m_social->setDialogs(std::move(dialogs));
    services->m_auth = std::make_unique<RestCloudAuth>(
        RestCloudAuth::Settings{.authBase = settings.CloudAuthBase,
                                .tokenBase = settings.CloudTokenBase,
                                .apiKey = settings.CloudApiKey});
    // The database client is given a reference to the auth client, so auth is made first. Members
    // are destroyed in reverse order of declaration, which lets the database go before the auth it
    // refers to.
    services->m_database = std::make_unique<RestCloudDatabase>(
        RestCloudDatabase::Settings{.databaseBase = settings.CloudDatabaseBase}, *services->m_auth);
    SocialNetwork::Install(services->m_social.get());
    CloudAuth::Install(services->m_auth.get());
    CloudDatabase::Install(services->m_database.get());
    return services;
}

// This body runs before the members are destroyed, so the slots are emptied while the services
// still exist.
NetworkServices::~NetworkServices() {
    SocialNetwork::Install(nullptr);
    CloudAuth::Install(nullptr);
    CloudDatabase::Install(nullptr);
    LocalSignInSheet::HideLoginCode();
}

}  // namespace orchard
