/*
 * Ends the login sequence at once, moving only from Initial.
 */
#include "social/LoadManager.h"

namespace orchard {

void LoadManager::Init() {
    if (Status == LoadStatus::Initial) {
        Status = LoadStatus::FacebookIsNotLoggedIn;
    }
}

}  // namespace orchard
