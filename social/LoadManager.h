#pragma once

#include "meta/scenes/Singleton.h"
#include "social/LoadStatus.h"

namespace orchard {

// Holds how far the login-and-sync sequence has come; the load and main
// scenes wait on it. No social client is wired in yet, so the sequence
// ends at once the way it does for a player who never logged in.
class LoadManager : public Singleton<LoadManager> {
public:
    LoadStatus Status = LoadStatus::Initial;

    // Starts the sequence once; later calls leave it where it is.
    void Init();
};

}  // namespace orchard
