#pragma once

#include <memory>
#include <optional>
#include <string>

namespace orchard {

struct BuildSettings;
class GraphSocialNetwork;
class RestCloudAuth;
class RestCloudDatabase;

// The social network and the cloud over their published web interfaces,
// made from the build settings and installed for as long as this lives.
// The login code of the network's device login is shown over the game.
class NetworkServices {
public:
    // Why the settings cannot reach the network's services (an address that
    // is missing or not https, an id or key left empty), naming the setting;
    // nothing when they can.
    static std::optional<std::string> SettingsProblem(const BuildSettings& settings);
    // Nothing, with SettingsProblem in `error`, when the settings are unusable.
    static std::unique_ptr<NetworkServices> Open(const BuildSettings& settings, std::string& error);
    ~NetworkServices();
    NetworkServices(const NetworkServices&) = delete;
    NetworkServices& operator=(const NetworkServices&) = delete;

private:
    NetworkServices() = default;

    std::unique_ptr<GraphSocialNetwork> m_social;
    std::unique_ptr<RestCloudAuth> m_auth;
    std::unique_ptr<RestCloudDatabase> m_database;
};

}  // namespace orchard
