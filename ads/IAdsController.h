#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace orchard {

// The ad network as the game's ads service sees it. The hooks are set by
// the service and called by the implementation, each optional; every
// operation's base version does nothing and answers false or 0.
class IAdsController : public Component {
public:
    using Hook = std::function<void()>;

    Hook m_initSuccess;
    Hook m_interstitialShow;
    Hook m_interstitialShowSuccess;
    Hook m_interstitialShowFailed;
    Hook m_interstitialClicked;
    Hook m_interstitialClosed;
    Hook m_rewardVideoShow;
    Hook m_bannerClick;

    virtual void Initialize(const std::string& /*appID*/, const std::string& /*interstitialID*/,
                            const std::string& /*rewardeID*/, const std::string& /*bannerID*/,
                            bool /*hasUserConsent*/, const std::string& /*abSegment*/,
                            int /*bannerPos*/, int /*bannerType*/) {}
    virtual void UpdateAdsConsent(bool /*hasUserConsent*/) {}
    virtual void RemoveAds() {}
    virtual bool IsInterstitialAdsLoaded() { return false; }
    virtual void ShowInterstitialAds() {}
    virtual void RequestInterstitialAds() {}
    virtual bool IsRewardedVideoLoaded() { return false; }
    virtual void ShowRewardedVideo(std::function<void()> /*showSuccess*/,
                                   std::function<void()> /*showFailed*/) {}
    virtual void ChangeAdsSegment(const std::string& /*newABSegment*/) {}
    virtual void UpdateBannerOption(int /*bannerPos*/, int /*bannerType*/) {}
    virtual void LoadBanner() {}
    virtual bool IsBannerLoaded() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual int GetBannerHeight() { return 0; }
};

}  // namespace orchard
