/*
 * Decides when an interstitial may show and runs rewarded videos, while an ad component added by
 * Initialize talks to the network. Requests go down to that component through the shared current
 * controller, and its answers come back through hooks wrapped by OnMain, which log analytics and
 * stamp two times. ShowInterstitialAds measures its waits against those stamps, so each finished
 * ad delays the next interstitial. Before Initialize there is no component and no ad can show.
 */
#include "ads/AdsController.h"

#include <utility>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "ads/GoogleMobileAdsController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

void LogEvent(const std::string& name) {
    if (GameAnalyser* analyser = GameAnalyser::Instance()) {
        analyser->LogEvent(name);
    }
}

// The value travels under the analyser's single-value parameter name, "index".
void LogEvent(const std::string& name, const std::string& value) {
    if (GameAnalyser* analyser = GameAnalyser::Instance()) {
        analyser->LogEvent(name, value);
    }
}

}  // namespace

AdsController::~AdsController() {
    m_mailbox->Close();
}

IAdsController::Hook AdsController::OnMain(std::function<void(AdsController&)> action) {
    // The reference is tested when the hook runs, not when it is made, so an answer arriving after
    // this object has gone is dropped.
    return m_mailbox->Wrap([self = Ref<AdsController>(this), action = std::move(action)] {
        if (self) {
            action(*self);
        }
    });
}

void AdsController::Initialize() {
    if (m_isInit) {
        return;
    }
    m_isInit = true;
    const BuildSettings& settings = BuildSettings::Current();
    APP_ID = settings.AdsAppId;
    INTERSTITIAL_ID = settings.AdsInterstitialId;
    REWARDED_ID = settings.AdsRewardedId;
    BANNER_ID = settings.AdsBannerId;
    auto* controller = gameObject().AddComponent<GoogleMobileAdsController>();
    s_currentAdsController = controller;
    // Banner position 0 makes the component's LoadBanner return at once, so no banner appears
    // until UpdateBannerOption names another position.
    controller->Initialize(APP_ID, INTERSTITIAL_ID, REWARDED_ID, BANNER_ID, HasUserConsent, "", 0,
                           0);
    SetHooks(*controller);
}

void AdsController::SetHooks(IAdsController& controller) {
    controller.m_rewardVideoShow =
        OnMain([](AdsController&) { LogEvent(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_SHOW); });
    controller.m_interstitialClicked =
        OnMain([](AdsController&) { LogEvent(AnalyticsEventID::VIEW_ADS_INTERSTITIAL_CLICK); });
    controller.m_interstitialShow =
        OnMain([](AdsController&) { LogEvent(AnalyticsEventID::VIEW_ADS_INTERSTITIAL_SHOW); });
    controller.m_interstitialShowFailed =
        OnMain([](AdsController&) { LogEvent(AnalyticsEventID::VIEW_ADS_INTERSTITIAL_FAILED); });
    controller.m_interstitialShowSuccess =
        OnMain([](AdsController&) { LogEvent(AnalyticsEventID::VIEW_ADS_INTERSTITIAL_SUCCESS); });
    // Stamped on closing rather than on showing, so the time the player spends in the ad does not
    // count towards the next wait.
    controller.m_interstitialClosed =
        OnMain([](AdsController& self) { self.m_countTimeInterstitialAds = Time::time(); });
}

bool AdsController::ShowInterstitialAds(bool forceShowAds) {
    IAdsController* controller = CurrentAdsController();
    GameManager* game = GameManager::Instance();
    if (!controller || !game) {
        return false;
    }
    if (game->ShowAd() == 0) {
        return false;
    }
    const RemoteConfigDataModel& config = game->RemoteConfigData();
    // The limit itself is still free of ads: with AdsShowLevel 5, level 6 is the first that can
    // show one.
    if (game->PlayingLevel() <= config.AdsShowLevel) {
        return false;
    }
    const float t = Time::time();
    if (!m_isFirstTimeShowAds) {
        // The stamp starts at 0, so the first wait normally runs from the start of the run.
        // forceShowAds does not shorten it, and the component is not asked for an ad until it is
        // over.
        if (t - m_countTimeInterstitialAds >= config.TimeShowFirstInterstitial &&
            controller->IsInterstitialAdsLoaded()) {
            controller->ShowInterstitialAds();
            m_isFirstTimeShowAds = true;
            return true;
        }
        return false;
    }
    // Both waits must be over. With 90 s after an interstitial closed at 100 and 60 s after a
    // video ended at 160, 200 is too early for the second wait and 220 satisfies both.
    if (!forceShowAds && (t - m_countTimeInterstitialAds < config.TimeShowInterstitial ||
                          t - m_countTimeRewardedAds < config.TimeShowRewardedVideo)) {
        return false;
    }
    if (controller->IsInterstitialAdsLoaded()) {
        controller->ShowInterstitialAds();
        return true;
    }
    controller->RequestInterstitialAds();
    return false;
}

bool AdsController::HasVideoRewawrded() {
    IAdsController* controller = CurrentAdsController();
    return controller && controller->IsRewardedVideoLoaded();
}

void AdsController::ViewRewardedVideo(std::function<void()> OnViewAdsSuccess,
                                      std::function<void()> OnViewAdsFailure,
                                      bool /*showAdsNotAvailable*/) {
    LogEvent(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_REQUEST);
    IAdsController* controller = CurrentAdsController();
    if (!controller || !controller->IsRewardedVideoLoaded()) {
        // The refused query has already started a load in GoogleMobileAdsController, so a later
        // attempt can succeed.
        LogEvent(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_FAILED, "not_ready");
        return;
    }
    // The game's callback runs before the event and the stamp. The stamp holds back the next
    // unforced interstitial, and a failed show stamps it too.
    auto success = OnMain([OnViewAdsSuccess = std::move(OnViewAdsSuccess)](AdsController& self) {
        if (OnViewAdsSuccess) {
            OnViewAdsSuccess();
        }
        LogEvent(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_SUCCESS);
        self.m_countTimeRewardedAds = Time::time();
    });
    auto failure = OnMain([OnViewAdsFailure = std::move(OnViewAdsFailure)](AdsController& self) {
        if (OnViewAdsFailure) {
            OnViewAdsFailure();
        }
        LogEvent(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_FAILED, "show_failed");
        self.m_countTimeRewardedAds = Time::time();
    });
    controller->ShowRewardedVideo(std::move(success), std::move(failure));
}

void AdsController::UpdateConsentAds() {
    if (IAdsController* controller = CurrentAdsController()) {
        // Changing HasUserConsent alone reaches nobody: it is passed on here, or by Initialize if
        // that has not run yet.
        controller->UpdateAdsConsent(HasUserConsent);
    }
}

void AdsController::ChangeAdsSegment() {
    IAdsController* controller = CurrentAdsController();
    GameManager* game = GameManager::Instance();
    if (controller && game) {
        controller->ChangeAdsSegment(game->RemoteConfigData().ABSegment);
    }
}

}  // namespace orchard
