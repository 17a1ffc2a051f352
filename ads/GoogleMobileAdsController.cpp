/*
 * Runs interstitials, rewarded videos and a banner over the Ads service, holding at most one ad of
 * each kind. Initialize stores the settings and starts the network; its completion passes on
 * consent and requests the first two kinds. Network callbacks reach the main thread through
 * OnMain, and many compare the ad they came from with the one now held, so a late answer cannot
 * disturb its successor. Asking whether an ad is loaded also requests one when it is not. The
 * banner is separate: it needs a non-zero position and a call to ShowBanner or LoadBanner.
 */
#include "ads/GoogleMobileAdsController.h"

#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"

namespace orchard {

namespace {

// The networks told about the player's consent; one left out of this list is not informed by
// UpdateAdsConsent.
constexpr Ads::Mediation kMediationNetworks[] = {
    Ads::Mediation::AppLovin, Ads::Mediation::Chartboost, Ads::Mediation::AdColony,
    Ads::Mediation::Tapjoy, Ads::Mediation::Vungle};

int PixelsFor(float dpi, int dp) {
    // Density-independent units are defined at 160 dots per inch: 50 dp at 320 dpi gives 100
    // pixels.
    return static_cast<int>(std::lround(dpi * static_cast<float>(dp) / 160.0f));
}

}  // namespace

GoogleMobileAdsController::BannerMetrics GoogleMobileAdsController::BannerMetricsFor(
    int width, int height, float dpi, int bannerType) {
    const float inchesWide = static_cast<float>(width) / dpi;
    const float inchesHigh = static_cast<float>(height) / dpi;
    const float diagonal = std::sqrt(inchesWide * inchesWide + inchesHigh * inchesHigh);
    const float longSide = static_cast<float>(std::max(width, height));
    // At least 1, so that a screen side reported as 0 cannot cause a division by zero in the
    // ratio.
    const float shortSide = static_cast<float>(std::max(1, std::min(width, height)));
    // Large means both squarish and big. 1600x2560 at 320 dpi has ratio 1.6 and a 9.4 inch
    // diagonal, so 90 dp gives 180 pixels. 1080x1920 at 420 dpi measures about 5.2 inches, so 50
    // dp gives 131.
    const bool large = longSide / shortSide < 2.0f && diagonal > 6.5f;
    const int dp = large ? 90 : 50;
    BannerMetrics metrics;
    metrics.height = PixelsFor(dpi, dp);
    // Type 1 changes the size asked for but not the height computed above, which serves as an
    // estimate until a banner reports its own.
    if (bannerType == 1) {
        metrics.size = Ads::BannerSize::AnchoredAdaptive;
    } else {
        metrics.size = large ? Ads::BannerSize::Leaderboard : Ads::BannerSize::Banner;
    }
    return metrics;
}

std::function<void()> GoogleMobileAdsController::OnMain(
    std::function<void(GoogleMobileAdsController&)> action) {
    return m_mailbox->Wrap([self = Ref<GoogleMobileAdsController>(this), action] {
        if (self) {
            action(*self);
        }
    });
}

void GoogleMobileAdsController::Initialize(const std::string& appID,
                                           const std::string& interstitialID,
                                           const std::string& rewardeID,
                                           const std::string& bannerID, bool hasUserConsent,
                                           const std::string& /*abSegment*/, int bannerPos,
                                           int bannerType) {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    m_appId = appID;
    m_interstitialAdsID = interstitialID;
    m_rewardVideoID = rewardeID;
    m_bannerID = bannerID;
    m_hasUserConsent = hasUserConsent;
    m_targetBannerPos = bannerPos;
    m_targetBannerType = bannerType;
    // No ad is requested yet; that waits for the completion callback. The fields must be set first
    // because the completion reads them.
    Ads::Current().Initialize(
        OnMain([](GoogleMobileAdsController& self) { self.OnInitializationComplete(); }));
}

void GoogleMobileAdsController::OnInitializationComplete() {
    Log::Info("[ADS] the ad network is ready");
    // The player's own answer stands; the network never grants consent by
    // itself.
    UpdateAdsConsent(m_hasUserConsent);
    RequestInterstitialAds();
    StartRoutine(RequestRewardBasedVideo(0));
    if (m_initSuccess) {
        m_initSuccess();
    }
}

void GoogleMobileAdsController::UpdateAdsConsent(bool hasUserConsent) {
    m_hasUserConsent = hasUserConsent;
    Ads& ads = Ads::Current();
    for (const Ads::Mediation network : kMediationNetworks) {
        // Some networks take consent as the text "1" or "0" and the others as a bool.
        if (Ads::TakesConsentText(network)) {
            ads.SetConsentText(network, hasUserConsent ? "1" : "0");
        } else {
            ads.SetConsent(network, hasUserConsent);
        }
    }
}

Ads::Request GoogleMobileAdsController::GetAdRequest() const {
    static const std::string kPersonalised = "0";
    static const std::string kNonPersonalised = "1";
    Ads::Request request;
    // "npa" asks for non-personalised ads when it is "1". It is read when a request is built, so
    // an ad already loading keeps the consent it was requested with.
    request.extras.emplace("npa", m_hasUserConsent ? kPersonalised : kNonPersonalised);
    return request;
}

// Interstitials

void GoogleMobileAdsController::RequestInterstitialAds() {
    // A held ad may be loading, loaded or on screen, and in each case a second request is refused.
    // The pointer is cleared on a failed load or on closing.
    if (m_interstitialAd) {
        return;
    }
    m_interstitialAd = Ads::Current().CreateInterstitial(m_interstitialAdsID);
    // Kept only to compare identity in the callbacks and not dereferenced there, since the ad may
    // be gone by then.
    const Ads::Interstitial* ad = m_interstitialAd.get();
    m_interstitialAd->OnAdOpening = OnMain([](GoogleMobileAdsController& self) {
        if (self.m_interstitialShow) {
            self.m_interstitialShow();
        }
    });
    m_interstitialAd->OnAdClosed =
        OnMain([ad](GoogleMobileAdsController& self) { self.HandleInterstitialClosed(ad); });
    // OnMain yields a function without arguments, so this outer lambda takes the error text and
    // discards it.
    m_interstitialAd->OnAdFailedToLoad = [drop = OnMain([ad](GoogleMobileAdsController& self) {
                                              self.HandleInterstitialFailedToLoad(ad);
                                          })](const std::string&) { drop(); };
    m_interstitialAd->OnAdLeavingApplication = OnMain([](GoogleMobileAdsController& self) {
        if (self.m_interstitialClicked) {
            self.m_interstitialClicked();
        }
    });
    // Loading starts after the handlers are attached, so no answer can come before they are in
    // place.
    m_interstitialAd->Load(GetAdRequest());
}

bool GoogleMobileAdsController::IsInterstitialAdsLoaded() {
    if (m_interstitialAd && m_interstitialAd->IsLoaded()) {
        return true;
    }
    RequestInterstitialAds();
    return false;
}

void GoogleMobileAdsController::ShowInterstitialAds() {
    if (m_interstitialAd && m_interstitialAd->IsLoaded()) {
        m_interstitialAd->Show();
    }
}

void GoogleMobileAdsController::HandleInterstitialFailedToLoad(const Ads::Interstitial* ad) {
    if (m_interstitialAd.get() != ad) {
        return;
    }
    m_interstitialAd->Destroy();
    // No retry is started here. The next IsInterstitialAdsLoaded finds nothing held and requests
    // again, which ties retries to demand.
    m_interstitialAd.reset();
}

void GoogleMobileAdsController::HandleInterstitialClosed(const Ads::Interstitial* ad) {
    if (m_interstitialClosed) {
        m_interstitialClosed();
    }
    if (m_interstitialAd.get() == ad) {
        m_interstitialAd->Destroy();
        m_interstitialAd.reset();
    }
    // Prepares the next interstitial straight away; if a different ad is already held, this does
    // nothing.
    RequestInterstitialAds();
}

// Rewarded videos

Routine GoogleMobileAdsController::RequestRewardBasedVideo(float delaySeconds) {
    if (delaySeconds > 0) {
        co_await wait::seconds(delaySeconds);
    } else {
        co_await wait::frame();
    }
    // Checked after the wait because several routines can be pending, for example when
    // IsRewardedVideoLoaded is polled. The first creates the ad and the others end here.
    if (m_rewardedAd) {
        co_return;
    }
    m_rewardedAd = Ads::Current().CreateRewarded(m_rewardVideoID);
    const Ads::Rewarded* ad = m_rewardedAd.get();
    m_rewardedAd->OnAdFailedToLoad = [drop = OnMain([ad](GoogleMobileAdsController& self) {
                                          self.HandleRewardedFailedToLoad(ad);
                                      })](const std::string&) { drop(); };
    m_rewardedAd->OnAdOpening = OnMain([](GoogleMobileAdsController& self) {
        if (self.m_rewardVideoShow) {
            self.m_rewardVideoShow();
        }
    });
    m_rewardedAd->OnAdFailedToShow = [failed = OnMain([ad](GoogleMobileAdsController& self) {
                                          self.HandleRewardedFailedToShow(ad);
                                      })](const std::string&) { failed(); };
    m_rewardedAd->OnUserEarnedReward =
        OnMain([ad](GoogleMobileAdsController& self) { self.HandleUserEarnedReward(ad); });
    m_rewardedAd->OnAdClosed =
        OnMain([ad](GoogleMobileAdsController& self) { self.HandleRewardedClosed(ad); });
    m_rewardedAd->Load(GetAdRequest());
}

bool GoogleMobileAdsController::IsRewardedVideoLoaded() {
    if (m_rewardedAd && m_rewardedAd->IsLoaded()) {
        return true;
    }
    StartRoutine(RequestRewardBasedVideo(0));
    return false;
}

void GoogleMobileAdsController::ShowRewardedVideo(std::function<void()> showSuccess,
                                                  std::function<void()> showFailed) {
    // Clears what an earlier show left behind, so an old reward or close cannot count for this
    // one.
    m_isCompletedReward = false;
    m_isCompletedCloseRewardVideo = false;
    ShowRewardVideoSuccess = std::move(showSuccess);
    ShowRewardVideoFailue = std::move(showFailed);
    if (!m_rewardedAd) {
        // With no ad held the failure callback runs at once, inside this call.
        DeliverRewardOutcome(false);
        return;
    }
    m_rewardedAd->Show();
}

void GoogleMobileAdsController::HandleRewardedFailedToLoad(const Ads::Rewarded* ad) {
    if (m_rewardedAd.get() == ad) {
        m_rewardedAd.reset();
    }
}

void GoogleMobileAdsController::HandleRewardedFailedToShow(const Ads::Rewarded* ad) {
    Log::Warning("[ADS] the rewarded video could not be shown");
    // The player's outcome is delivered whichever ad reported the failure; just the cleanup below
    // depends on the ad still being held.
    DeliverRewardOutcome(false);
    if (m_rewardedAd.get() == ad) {
        m_rewardedAd.reset();
    }
}

void GoogleMobileAdsController::HandleUserEarnedReward(const Ads::Rewarded* ad) {
    if (m_rewardedAd.get() != ad) {
        return;
    }
    m_isCompletedReward = true;
    // Reward and close can come in either order. If the close came first, success is delivered
    // here, during the grace time; otherwise CloseRewardedVideo delivers it later.
    if (m_isCompletedCloseRewardVideo) {
        m_isCompletedReward = false;
        m_isCompletedCloseRewardVideo = false;
        DeliverRewardOutcome(true);
    }
}

void GoogleMobileAdsController::HandleRewardedClosed(const Ads::Rewarded* ad) {
    if (m_rewardedAd.get() != ad) {
        return;
    }
    m_isCompletedCloseRewardVideo = true;
    // The close does not decide the outcome yet, because the reward may still be on its way.
    StartRoutine(CloseRewardedVideo());
}

Routine GoogleMobileAdsController::CloseRewardedVideo() {
    co_await wait::seconds(kRewardGraceSeconds);
    const bool rewarded = m_isCompletedReward && m_isCompletedCloseRewardVideo;
    // Cleared before the outcome is delivered, so a callback that starts another show begins with
    // its own flags.
    m_isCompletedReward = false;
    m_isCompletedCloseRewardVideo = false;
    // A reward that came in the grace time has been delivered already: the
    // show ends with that one outcome.
    DeliverRewardOutcome(rewarded);
    m_rewardedAd.reset();
    StartRoutine(RequestRewardBasedVideo(kRewardReloadSeconds));
}

void GoogleMobileAdsController::DeliverRewardOutcome(bool success) {
    // Both callbacks are taken out before either runs. A second delivery for the same show then
    // finds nothing to call, and a callback may store new ones by starting another show.
    std::function<void()> succeeded = std::exchange(ShowRewardVideoSuccess, nullptr);
    std::function<void()> failed = std::exchange(ShowRewardVideoFailue, nullptr);
    std::function<void()>& outcome = success ? succeeded : failed;
    if (outcome) {
        outcome();
    }
}

// Banner

void GoogleMobileAdsController::UpdateBannerOption(int bannerPos, int bannerType) {
    if (!m_isInit) {
        return;
    }
    m_targetBannerPos = bannerPos;
    m_targetBannerType = bannerType;
    if (!m_isBannerLoaded) {
        return;
    }
    // Takes down a banner that no longer fits, without loading another: LoadBanner or ShowBanner
    // must follow. Before a banner has loaded, the new targets are just remembered.
    if (bannerPos == 0 || m_currentBannerPos != bannerPos || m_currentBannerType != bannerType) {
        DestroyBanner();
    }
}

void GoogleMobileAdsController::ComputeBannerHeight() {
    const BannerMetrics metrics =
        BannerMetricsFor(Screen::width(), Screen::height(), Screen::dpi(), m_targetBannerType);
    m_bannerHeight = metrics.height;
    m_bannerAdSize = metrics.size;
}

void GoogleMobileAdsController::LoadBanner() {
    if (!m_isInit || m_targetBannerPos == 0) {
        return;
    }
    const bool changed =
        m_targetBannerPos != m_currentBannerPos || m_targetBannerType != m_currentBannerType;
    // While a matching banner is loading or up, repeated calls stop here. A failed load lets the
    // same settings be tried again.
    if (!changed && !m_isBannerFailedLoad) {
        return;
    }
    // Must come before the current values are assigned, because DestroyBanner resets them.
    DestroyBanner();
    if (m_bannerHeight == 0) {
        ComputeBannerHeight();
    }
    m_currentBannerPos = m_targetBannerPos;
    m_currentBannerType = m_targetBannerType;
    m_isBannerLoaded = false;
    m_isBannerFailedLoad = false;
    // Position 1 is the bottom, and any other non-zero position is the top.
    m_bannerView = Ads::Current().CreateBanner(
        m_bannerID, m_bannerAdSize,
        m_currentBannerPos == 1 ? Ads::BannerPosition::Bottom : Ads::BannerPosition::Top);
    if (!m_bannerView) {
        Log::Warning("[ADS] the ad network made no banner");
        m_isBannerFailedLoad = true;
        return;
    }
    // The created banner's own height replaces the estimate, and GetBannerHeight reports it from
    // now on.
    m_bannerHeight = m_bannerView->GetHeightInPixels();
    const Ads::BannerView* view = m_bannerView.get();
    m_bannerView->OnAdFailedToLoad = [failed = OnMain([view](GoogleMobileAdsController& self) {
                                          if (self.m_bannerView.get() == view) {
                                              self.m_isBannerFailedLoad = true;
                                          }
                                      })](const std::string&) { failed(); };
    m_bannerView->OnAdLoaded = OnMain([view](GoogleMobileAdsController& self) {
        if (self.m_bannerView.get() != view) {
            return;
        }
        self.m_isBannerLoaded = true;
        // HideBanner may have been called while the load was running, so a banner that arrives
        // then is hidden at once.
        if (!self.m_allowBannerShow) {
            self.m_bannerView->Hide();
        }
    });
    m_bannerView->OnAdOpening = OnMain([](GoogleMobileAdsController& self) {
        if (self.m_bannerClick) {
            self.m_bannerClick();
        }
    });
    m_bannerView->Load(GetAdRequest());
}

void GoogleMobileAdsController::ShowBanner() {
    // Set before loading, so that the loaded callback leaves the banner visible.
    m_allowBannerShow = true;
    if (m_isBannerLoaded && m_bannerView) {
        m_bannerView->Show();
    } else {
        LoadBanner();
    }
}

void GoogleMobileAdsController::HideBanner() {
    m_allowBannerShow = false;
    if (m_bannerView) {
        m_bannerView->Hide();
    }
}

int GoogleMobileAdsController::GetBannerHeight() {
    if (m_bannerHeight == 0) {
        ComputeBannerHeight();
    }
    return m_bannerHeight;
}

void GoogleMobileAdsController::DestroyBanner() {
    if (m_bannerView) {
        m_bannerView->Destroy();
        m_bannerView.reset();
    }
    // Nothing is up any more: the next load asks again.
    m_currentBannerPos = 0;
    // Together with position 0 this matches no banner LoadBanner would make, so its next call sees
    // a change and loads.
    m_currentBannerType = -1;
    m_isBannerLoaded = false;
}

void GoogleMobileAdsController::OnDestroy() {
    // Closed before the banner is destroyed, so callbacks are cut off ahead of the teardown.
    m_mailbox->Close();
    DestroyBanner();
}

}  // namespace orchard
