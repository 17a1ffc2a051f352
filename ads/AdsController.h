#pragma once

#include <functional>
#include <string>

#include "ads/IAdsController.h"
#include "meta/scenes/Singleton.h"
#include "platform/engine/MainThreadMailbox.h"
#include "platform/engine/Object.h"

namespace orchard {

// The game's ads service: decides whether an interstitial may show between
// levels, plays rewarded videos with their analytics and timing, and keeps
// the ad network behind IAdsController. Times are seconds of game time since
// the run started; nothing of them is saved.
class AdsController : public Singleton<AdsController> {
public:
    ~AdsController() override;
    // Once per run: brings up the ad component with the build's ids.
    void Initialize();
    // Shows an interstitial when the rules allow one now; whether it showed.
    bool ShowInterstitialAds(bool forceShowAds);
    // Whether a rewarded video is ready (asks for one when not).
    bool HasVideoRewawrded();
    // Plays a rewarded video: `OnViewAdsSuccess` once it was watched to the
    // end, `OnViewAdsFailure` when it failed to show or was closed early;
    // neither when no video is ready. `showAdsNotAvailable` changes nothing.
    void ViewRewardedVideo(std::function<void()> OnViewAdsSuccess,
                           std::function<void()> OnViewAdsFailure = nullptr,
                           bool showAdsNotAvailable = false);
    void UpdateConsentAds();
    void ChangeAdsSegment();

    // The active ad component, none until initialised.
    static IAdsController* CurrentAdsController() { return s_currentAdsController.get(); }

    bool IsInit() const { return m_isInit; }
    float CountTimeInterstitialAds() const { return m_countTimeInterstitialAds; }
    float CountTimeRewardedAds() const { return m_countTimeRewardedAds; }

    bool HasUserConsent = true;

private:
    void SetHooks(IAdsController& controller);
    // `action` on the main thread, while this service lives.
    IAdsController::Hook OnMain(std::function<void(AdsController&)> action);

    std::string APP_ID;
    std::string INTERSTITIAL_ID;
    std::string REWARDED_ID;
    std::string BANNER_ID;
    bool m_isInit = false;
    static inline Ref<IAdsController> s_currentAdsController;
    bool m_isFirstTimeShowAds = false;
    float m_countTimeInterstitialAds = 0;
    float m_countTimeRewardedAds = 0;
    // Answers of the ad network's threads on their way to the main thread;
    // closed when this goes.
    std::shared_ptr<MainThreadMailbox> m_mailbox = MainThreadMailbox::Opened();
};

}  // namespace orchard
