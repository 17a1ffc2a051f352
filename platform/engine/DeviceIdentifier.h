#pragma once

#include <string>

namespace orchard {

// A stable identifier of this installation: 32 random hex digits made on
// first use and kept in the preference store, so it changes only when the
// user data folder is wiped.
class DeviceIdentifier {
public:
    static constexpr const char* kPrefsKey = "DeviceUniqueIdentifier";

    static std::string Get();
};

}  // namespace orchard
