#include "platform/services/NetworkServices.h"

namespace orchard {

namespace {

GraphSocialNetwork::Settings socialSettings(const NetworkServices::Settings& settings) {
    GraphSocialNetwork::Settings social;
    social.graphApiBase = settings.graphApiBase;
    social.appId = settings.facebookAppId;
    social.clientToken = settings.facebookClientToken;
    social.sealPassword = settings.sealPassword;
    social.timeoutSeconds = settings.timeoutSeconds;
    return social;
}

RestCloudAuth::Settings authSettings(const NetworkServices::Settings& settings) {
    RestCloudAuth::Settings auth;
    auth.authBase = settings.cloudAuthBase;
    auth.tokenBase = settings.cloudTokenBase;
    auth.apiKey = settings.cloudApiKey;
    auth.timeoutSeconds = settings.timeoutSeconds;
    return auth;
}

}  // namespace

std::unique_ptr<NetworkServices> NetworkServices::Open(const Settings& settings,
                                                       std::string& error) {
    const std::pair<const char*, const std::string*> required[] = {
        {"FacebookAppId", &settings.facebookAppId},
        {"FacebookClientToken", &settings.facebookClientToken},
        {"CloudApiKey", &settings.cloudApiKey},
    };
    for (const auto& [name, value] : required) {
        if (value->empty()) {
            error = std::string(name) + ": not set";
            return nullptr;
        }
    }
    const std::pair<const char*, const std::string*> addresses[] = {
        {"GraphApiBase", &settings.graphApiBase},
        {"CloudAuthBase", &settings.cloudAuthBase},
        {"CloudTokenBase", &settings.cloudTokenBase},
        {"CloudDatabaseBase", &settings.cloudDatabaseBase},
    };
    for (const auto& [name, value] : addresses) {
        if (!HttpClient::IsSecureAddress(*value)) {
            error = std::string(name) + ": " +
                    (value->empty() ? std::string("not set") : "not an https address");
            return nullptr;
        }
    }
    return std::unique_ptr<NetworkServices>(new NetworkServices(settings));
}

NetworkServices::NetworkServices(const Settings& settings)
    : m_social(socialSettings(settings)),
      m_auth(authSettings(settings)),
      m_database(RestCloudDatabase::Settings{settings.cloudDatabaseBase, settings.timeoutSeconds},
                 m_auth) {}

}  // namespace orchard
