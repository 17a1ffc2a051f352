#pragma once

#include <memory>
#include <string>

#include "platform/services/GraphSocialNetwork.h"
#include "platform/services/RestCloudAuth.h"
#include "platform/services/RestCloudDatabase.h"

namespace orchard {

// The social network and the cloud over the network, made from the build's
// settings in one call: what the app installs instead of the local services
// when the build names the network's addresses.
class NetworkServices {
public:
    struct Settings {
        std::string graphApiBase;
        std::string facebookAppId;
        std::string facebookClientToken;
        std::string cloudAuthBase;
        std::string cloudTokenBase;
        std::string cloudApiKey;
        std::string cloudDatabaseBase;
        // The save's password: it seals the social network's token.
        std::string sealPassword;
        double timeoutSeconds = 15;
    };

    // Nothing, with the first unusable setting named in `error`, when a
    // setting is missing or an address is not https.
    static std::unique_ptr<NetworkServices> Open(const Settings& settings, std::string& error);

    GraphSocialNetwork& social() { return m_social; }
    RestCloudAuth& auth() { return m_auth; }
    RestCloudDatabase& database() { return m_database; }

private:
    explicit NetworkServices(const Settings& settings);

    GraphSocialNetwork m_social;
    RestCloudAuth m_auth;
    // After the sign-in it asks for tokens.
    RestCloudDatabase m_database;
};

}  // namespace orchard
