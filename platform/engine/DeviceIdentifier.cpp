/*
 * Returns the stored identifier, or makes one and saves it at once for later calls.
 */
#include "platform/engine/DeviceIdentifier.h"

#include <sodium.h>

#include <array>

#include "platform/engine/Prefs.h"

namespace orchard {

std::string DeviceIdentifier::Get() {
    std::string id = Prefs::GetString(kPrefsKey);
    // Only the length is checked.
    if (id.size() == 32) {
        return id;
    }
    std::array<unsigned char, 16> bytes{};
    if (sodium_init() >= 0) {
        randombytes_buf(bytes.data(), bytes.size());
    }
    // Sixteen bytes make 32 digits, plus the terminating zero.
    char text[33];
    sodium_bin2hex(text, sizeof text, bytes.data(), bytes.size());
    id = text;
    Prefs::SetString(kPrefsKey, id);
    Prefs::Save();
    return id;
}

}  // namespace orchard
