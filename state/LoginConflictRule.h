#pragma once

#include <string_view>

#include "state/CloudSnapshot.h"

namespace orchard {

// What to do with local and cloud progress once the player's cloud document
// has been asked for after a login.
class LoginConflictRule {
public:
    enum class Decision {
        // Same session id: both hold the same progress; nothing is copied.
        InSync,
        // Both exist and differ: the player chooses (the warning popup).
        AskPlayer,
        // Only the cloud has progress: it is copied here without asking.
        TakeCloud,
        // Only this device has progress: it is uploaded.
        UploadLocal,
        // The cloud could not be read: nothing is copied either way.
        KeepBoth,
    };

    // `localExists`: the player record is saved on this device.
    static Decision Decide(const CloudSnapshot& cloud, bool localExists,
                           std::string_view localSessionId);
    // Whether the friends' documents are loaded right after (not while the
    // player is asked).
    static bool LoadsFriendsNext(Decision decision) { return decision != Decision::AskPlayer; }
};

}  // namespace orchard
