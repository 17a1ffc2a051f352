#pragma once

#include <functional>

namespace orchard {

// The social network as the map calls it before the social client exists:
// whether the player is logged in, starting a login, and asking the
// player's friends for lives. By default the game calls a LocalSocialLogin,
// which has no network: the player is never logged in and a login answers
// so.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;

    // The installed network, or the process's LocalSocialLogin when none is.
    static SocialLogin& Current();
    // nullptr goes back to the LocalSocialLogin. The caller keeps `social`
    // alive while it is installed.
    static void Install(SocialLogin* social);

    virtual bool IsLoggedIn() = 0;
    // Starts a login; `done` comes once, on the main thread, with whether
    // the player is now logged in.
    virtual void Login(std::function<void(bool loggedIn)> done) = 0;
    // Sends the friends a request for lives (only when logged in).
    virtual void AskFriendsForLives() = 0;
};

// No social network on this device: never logged in.
class LocalSocialLogin : public SocialLogin {
public:
    bool IsLoggedIn() override { return false; }
    void Login(std::function<void(bool loggedIn)> done) override;
    void AskFriendsForLives() override;
};

}  // namespace orchard
