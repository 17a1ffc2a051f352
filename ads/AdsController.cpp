#include "ads/AdsController.h"

#include <utility>

#include "ads/GoogleMobileAdsController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"

namespace orchard {

IAdsController::Hook AdsController::OnMain(std::function<void(AdsController&)> action) {
    return m_handoff.Wrap([self = Ref<AdsController>(this), action = std::move(action)] {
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
    controller->Initialize(APP_ID, INTERSTITIAL_ID, REWARDED_ID, BANNER_ID, HasUserConsent, "", 0,
                           0);
    SetHooks(*controller);
}

void AdsController::SetHooks(IAdsController& controller) {
    controller.m_rewardVideoShow = OnMain([](AdsController&) { LogEvent(kVideoShow); });
    controller.m_interstitialClicked = OnMain([](AdsController&) { LogEvent(kInterstitialClick); });
    controller.m_interstitialShow = OnMain([](AdsController&) { LogEvent(kInterstitialShow); });
    controller.m_interstitialShowFailed =
        OnMain([](AdsController&) { LogEvent(kInterstitialFailed); });
    controller.m_interstitialShowSuccess =
        OnMain([](AdsController&) { LogEvent(kInterstitialSuccess); });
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
    if (game->PlayingLevel() <= config.AdsShowLevel) {
        return false;
    }
    const float t = Time::time();
    if (!m_isFirstTimeShowAds) {
        if (t - m_countTimeInterstitialAds >= config.TimeShowFirstInterstitial &&
            controller->IsInterstitialAdsLoaded()) {
            controller->ShowInterstitialAds();
            m_isFirstTimeShowAds = true;
            return true;
        }
        return false;
    }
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
    LogEvent(kVideoRequest);
    IAdsController* controller = CurrentAdsController();
    if (!controller || !controller->IsRewardedVideoLoaded()) {
        LogEvent(kVideoFailed, "not_ready");
        return;
    }
    auto success = OnMain([OnViewAdsSuccess = std::move(OnViewAdsSuccess)](AdsController& self) {
        if (OnViewAdsSuccess) {
            OnViewAdsSuccess();
        }
        LogEvent(kVideoSuccess);
        self.m_countTimeRewardedAds = Time::time();
    });
    auto failure = OnMain([OnViewAdsFailure = std::move(OnViewAdsFailure)](AdsController& self) {
        if (OnViewAdsFailure) {
            OnViewAdsFailure();
        }
        LogEvent(kVideoFailed, "show_failed");
        self.m_countTimeRewardedAds = Time::time();
    });
    controller->ShowRewardedVideo(std::move(success), std::move(failure));
}

void AdsController::UpdateConsentAds() {
    if (IAdsController* controller = CurrentAdsController()) {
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

void AdsController::LogEvent(const std::string& name) {
    Analytics::Current().LogEvent(name);
}

void AdsController::LogEvent(const std::string& name, const std::string& value) {
    Analytics::Current().LogEvent(name, value);
}

}  // namespace orchard
