#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/IAdsController.h"
#include "platform/engine/MainThreadMailbox.h"
#include "platform/engine/Routine.h"
#include "platform/services/Ads.h"

namespace orchard {

// The ad component over the mobile ad network (Ads::Current()): consent and
// non-personalised requests, one interstitial and one rewarded video kept
// loaded and recreated after every use, and the banner. Every event of the
// network is handed to the main thread before it touches anything here.
class GoogleMobileAdsController : public IAdsController {
public:
    // After a video closes, how long a late reward still counts.
    static constexpr float kRewardGraceSeconds = 0.1f;
    // How long after a video the next one is asked for.
    static constexpr float kRewardReloadSeconds = 1.68f;

    // A banner's height in pixels and the size it is asked for.
    struct BannerMetrics {
        int height = 0;
        Ads::BannerSize size = Ads::BannerSize::Banner;
    };
    // On a screen of `width` × `height` pixels at `dpi`: large devices
    // (sides closer than 2 : 1 and more than 6.5 inches across) get 90 dp,
    // the others 50 dp.
    static BannerMetrics BannerMetricsFor(int width, int height, float dpi, int bannerType);

    void Initialize(const std::string& appID, const std::string& interstitialID,
                    const std::string& rewardeID, const std::string& bannerID, bool hasUserConsent,
                    const std::string& abSegment, int bannerPos, int bannerType) override;
    void UpdateAdsConsent(bool hasUserConsent) override;
    bool IsInterstitialAdsLoaded() override;
    void ShowInterstitialAds() override;
    void RequestInterstitialAds() override;
    bool IsRewardedVideoLoaded() override;
    void ShowRewardedVideo(std::function<void()> showSuccess,
                           std::function<void()> showFailed) override;
    void UpdateBannerOption(int bannerPos, int bannerType) override;
    void LoadBanner() override;
    bool IsBannerLoaded() override { return m_isBannerLoaded; }
    void ShowBanner() override;
    void HideBanner() override;
    int GetBannerHeight() override;

    void OnDestroy() override;

    // Every ad request: "npa" is "0" with the player's consent, else "1".
    Ads::Request GetAdRequest() const;
    Routine RequestRewardBasedVideo(float delaySeconds);

    bool IsInit() const { return m_isInit; }

private:
    // Main thread: the network's answers.
    void OnInitializationComplete();
    void HandleInterstitialClosed(const Ads::Interstitial* ad);
    void HandleInterstitialFailedToLoad(const Ads::Interstitial* ad);
    void HandleRewardedFailedToLoad(const Ads::Rewarded* ad);
    void HandleRewardedFailedToShow(const Ads::Rewarded* ad);
    void HandleUserEarnedReward(const Ads::Rewarded* ad);
    void HandleRewardedClosed(const Ads::Rewarded* ad);
    Routine CloseRewardedVideo();
    // Calls one of the shown video's two callbacks, once per show.
    void DeliverRewardOutcome(bool success);
    void DestroyBanner();
    void ComputeBannerHeight();
    // `action` on the main thread, while this component lives.
    std::function<void()> OnMain(std::function<void(GoogleMobileAdsController&)> action);

    std::string m_appId;
    std::string m_interstitialAdsID;
    std::string m_rewardVideoID;
    std::string m_bannerID;
    std::function<void()> ShowRewardVideoSuccess;
    std::function<void()> ShowRewardVideoFailue;
    std::unique_ptr<Ads::Interstitial> m_interstitialAd;
    std::unique_ptr<Ads::Rewarded> m_rewardedAd;
    std::unique_ptr<Ads::BannerView> m_bannerView;
    bool m_isInit = false;
    bool m_hasUserConsent = true;
    bool m_isCompletedReward = false;
    bool m_isCompletedCloseRewardVideo = false;
    int m_targetBannerPos = 0;
    int m_currentBannerPos = 0;
    int m_targetBannerType = -1;
    int m_currentBannerType = -1;
    int m_bannerHeight = 0;
    Ads::BannerSize m_bannerAdSize = Ads::BannerSize::Banner;
    bool m_isBannerLoaded = false;
    bool m_allowBannerShow = false;
    bool m_isBannerFailedLoad = false;
    // Answers of the ad network's threads on their way to the main thread;
    // closed when this goes.
    std::shared_ptr<MainThreadMailbox> m_mailbox = MainThreadMailbox::Opened();
};

}  // namespace orchard
