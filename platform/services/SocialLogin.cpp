/*
 * Routes callers to the installed social network, or to a built-in one that turns down every
 * login.
 */
#include "platform/services/SocialLogin.h"

#include "platform/engine/Log.h"

namespace orchard {

namespace {

SocialLogin* g_installed = nullptr;

LocalSocialLogin& local() {
    static LocalSocialLogin social;
    return social;
}

}  // namespace

SocialLogin& SocialLogin::Current() {
    return g_installed ? *g_installed : local();
}

void SocialLogin::Install(SocialLogin* social) {
    g_installed = social;
}

void LocalSocialLogin::Login(std::function<void(bool loggedIn)> done) {
    Log::Info("[SOCIAL] no social network on this device: not logged in");
    // The answer arrives before Login returns, so callers need their own state ready beforehand.
    // An empty function is skipped.
    if (done) {
        done(false);
    }
}

void LocalSocialLogin::AskFriendsForLives() {
    Log::Warning("[SOCIAL] no social network on this device: no friends to ask for lives");
}

}  // namespace orchard
