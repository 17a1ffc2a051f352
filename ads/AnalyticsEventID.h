/*
 * Holds the text that reaches the analytics sinks, as plain constants without state. Most are
 * complete event names, while those ending in an underscore are beginnings that the sender
 * completes. The values are what the sinks see, so a constant can be renamed freely, but changing
 * its text starts a new event.
 */
#pragma once

namespace orchard {

// Every analytics event name the game logs, in one place. Some names are
// spelled as they were first shipped ("beginer_bunde"): dashboards and
// funnels already key on them, so they stay. A few are declared but never
// logged; they keep their names reserved.
struct AnalyticsEventID {
    static constexpr const char* LEVEL_PLAY = "level_play";
    // PlayLevel appends the level number, so level 12 gives "level_play_12". It does so just for
    // levels below 100, which bounds the number of distinct names.
    static constexpr const char* LEVEL_PLAY_PREFIX = "level_play_";
    // Also a beginning, though its constant does not say so: GameoverLevel appends the level name
    // it is given.
    static constexpr const char* LEVEL_GAMEOVER = "level_gameover_";
    static constexpr const char* POPUP_LIFE_SHOW = "popup_life_show";
    static constexpr const char* POPUP_LIFE_CLOSE = "popup_life_close";
    static constexpr const char* POPUP_LIFE_BOUGHT = "popup_life_bought";
    // Written as one word, unlike its neighbours. It is sent with five text parameters that
    // describe where the install came from.
    static constexpr const char* INSTALL_REFERRER = "installreferrer";
    static constexpr const char* RATE_US_SHOW = "rate_us_show";
    static constexpr const char* RATE_US_RATE = "rate_us_rate";
    static constexpr const char* RATE_US_CLOSE = "rate_us_close";
    static constexpr const char* RATE_US_NEVER_SHOW_AGAIN = "rate_us_never_show_again";
    static constexpr const char* POPUP_SPIN_SHOW = "popup_spin_show";
    static constexpr const char* POPUP_SPIN_CLOSE = "popup_spin_close";
    static constexpr const char* SPIN_USE_FREE = "spin_use_free";
    static constexpr const char* SPIN_USE_COIN = "spin_use_coin";
    static constexpr const char* BOOSTER_USE = "booster_use";
    static constexpr const char* BOOSTER_BUY = "booster_buy";
    static constexpr const char* BOOSTER_POPUP_SHOW = "booster_popup_show";
    static constexpr const char* BOOSTER_POPUP_CLOSE = "booster_popup_close";
    static constexpr const char* BEGIN_BOOSTER_POPUP_SHOW = "begin_booster_popup_show";
    static constexpr const char* BEGIN_BOOSTER_POPUP_CLOSE = "begin_booster_popup_close";
    static constexpr const char* BEGIN_BOOSTER_POPUP_BUY = "begin_booster_popup_buy";
    static constexpr const char* BEGIN_BOOSTER_POPUP_USE = "begin_booster_popup_use";
    static constexpr const char* TUTORIAL_BUTTON_SKIP = "tutorial_button_skip";
    static constexpr const char* TUTORIAL_BUTTON_NEXT = "tutorial_button_next";
    static constexpr const char* BUY_IAP_PRODUCT = "buy_iap_product";
    // The trailing underscore marks a beginning to be completed, whereas the failure name below is
    // whole.
    static constexpr const char* BUY_IAP_SUCCESS = "buy_iap_success_";
    static constexpr const char* BUY_IAP_FAILED = "buy_iap_failed";
    static constexpr const char* POPUP_PIGGY_SHOW = "popup_piggy_bank_show";
    static constexpr const char* POPUP_PIGGY_CLOSE = "popup_piggy_bank_close";
    static constexpr const char* POPUP_PIGGY_BUY = "popup_piggy_bank_buy";
    static constexpr const char* POPUP_PIGGY_BUY_SUCCESS = "popup_piggy_bank_buy_success";
    static constexpr const char* POPUP_SHOP_OPEN = "popup_shop_open";
    static constexpr const char* POPUP_SHOP_CLICK_BUY = "popup_shop_click_buy";
    static constexpr const char* POPUP_SHOP_CLOSE = "popup_shop_close";
    static constexpr const char* POPUP_BUY_BEGINER_BUNDLE = "popup_buy_beginer_bunde";
    // Repeats the spelling of the name above and adds "_success", so the two stay recognisable as
    // a pair.
    static constexpr const char* POPUP_BUY_BEGINER_BUNDLE_SUCCESS =
        "popup_buy_beginer_bunde_success";
    // Logged before readiness is checked, so requests that end as "not_ready" are counted here as
    // well.
    static constexpr const char* VIEW_ADS_REWARDED_VIDEO_REQUEST =
        "view_ads_rewarded_video_request";
    static constexpr const char* VIEW_ADS_REWARDED_VIDEO_SHOW = "view_ads_rewarded_video_show";
    static constexpr const char* VIEW_ADS_REWARDED_VIDEO_SUCCESS =
        "view_ads_rewarded_video_success";
    // Carries the reason as its value: "not_ready" when no video could start, "show_failed" when a
    // started show ended without a reward.
    static constexpr const char* VIEW_ADS_REWARDED_VIDEO_FAILED = "view_ads_rewarded_video_failed";
    static constexpr const char* VIEW_ADS_TO_CONTINUE = "view_ads_to_continue";
    static constexpr const char* VIEW_ADS_TO_REWARD_LIFE = "view_ads_to_reward_life";
    static constexpr const char* VIEW_ADS_TO_SPIN = "view_ads_to_spin";
    static constexpr const char* VIEW_ADS_TO_BEGIN_BOOSTER = "view_ads_to_begin_booster";
    static constexpr const char* VIEW_ADS_INTERSTITIAL_SHOW = "view_ads_interstitial_show";
    static constexpr const char* VIEW_ADS_INTERSTITIAL_SUCCESS = "view_ads_interstitial_success";
    // Sent when the ad reports that the player is leaving the application, which is what counts as
    // a click.
    static constexpr const char* VIEW_ADS_INTERSTITIAL_CLICK = "view_ads_interstitial_click";
    static constexpr const char* VIEW_ADS_INTERSTITIAL_FAILED = "view_ads_interstitial_failed";
};

}  // namespace orchard
