/*
 * Sends ad calls to the installed object or, when there is none, to a LocalAds built on first use.
 */
#include "platform/services/Ads.h"

#include "platform/engine/Log.h"

namespace orchard {

namespace {

Ads* g_installed = nullptr;

LocalAds& local() {
    static LocalAds ads;
    return ads;
}

}  // namespace

Ads& Ads::Current() {
    return g_installed ? *g_installed : local();
}

void Ads::Install(Ads* ads) {
    g_installed = ads;
}

void LocalAds::ViewRewardedVideo(std::function<void()> onSuccess,
                                 std::function<void()> /*onFailed*/) {
    // Counted before the callback runs, so onSuccess already sees this video in videosPlayed().
    ++m_videosPlayed;
    Log::Info("[ADS] the local test video played to the end; its reward is given");
    if (onSuccess) {
        onSuccess();
    }
}

void LocalAds::ShowInterstitialAds(bool /*force*/) {
    ++m_interstitialsAsked;
}

}  // namespace orchard
