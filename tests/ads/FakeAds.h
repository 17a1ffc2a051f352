/*
 * Answers the ads service without a real network and records what it was asked. The ads it creates
 * hold a reference back to it: its switches decide how they answer and its counters collect what
 * they do, so it must outlive them. Loads and unheld videos fire their events inside the call,
 * while the close of an interstitial and both events of a held video are kept here until the test
 * fires them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Ads.h"

namespace orchard {

// An ad network for tests, on the calling thread: loads answer at once (or
// come back empty), and a shown video plays through, closes early, fails to
// show, or waits for the test to give its events.
class FakeAds : public Ads {
public:
    enum class Video { PlaysThrough, ClosesEarly, FailsToShow, Held };

    // Read when a load is made, so a change affects the next load and not an ad already loaded;
    // `ready` is read at every question instead.
    bool fill = true;
    // Off: loaded videos say they are not ready.
    bool ready = true;
    Video video = Video::PlaysThrough;
    // Counts interstitials and videos together, and failed loads too.
    int loads = 0;
    int interstitialsShown = 0;
    int videosShown = 0;
    std::string lastNpa;
    std::vector<std::string> consents;

    // A held video's events, given when the test says.
    void earn() { call(m_heldEarned); }
    // Separate from earn(), so a test can give the close first and the reward later.
    void close() { call(m_heldClosed); }
    // The shown interstitial closes.
    void closeInterstitial() { call(m_interstitialClosed); }

    // The completion runs before this returns, so the caller must be ready for it.
    void Initialize(std::function<void()> completion) override { completion(); }
    std::unique_ptr<Interstitial> CreateInterstitial(const std::string&) override {
        return std::make_unique<FakeInterstitial>(*this);
    }
    std::unique_ptr<Rewarded> CreateRewarded(const std::string&) override {
        return std::make_unique<FakeRewarded>(*this);
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string&, BannerSize,
                                             BannerPosition) override {
        // No view is given, so a test that places a banner needs another network.
        return nullptr;
    }
    void SetConsent(Mediation, bool consent) override {
        consents.push_back(consent ? "true" : "false");
    }
    void SetConsentText(Mediation, const std::string& consent) override {
        // Texts join the flags in one list, in the order of the calls, as in "true", "true", "1".
        consents.push_back(consent);
    }

private:
    static void call(std::function<void()>& event) {
        // The slot is emptied before the handler runs: a second call does nothing, and a handler
        // that shows another ad can fill the slot again without losing it.
        if (auto taken = std::exchange(event, nullptr)) {
            taken();
        }
    }
    bool load(const Request& request) {
        ++loads;
        const auto npa = request.extras.find("npa");
        // A request without the key leaves "", which differs from an explicit "0". It is recorded
        // even if the load then fails.
        lastNpa = npa == request.extras.end() ? "" : npa->second;
        return fill;
    }

    class FakeInterstitial : public Interstitial {
    public:
        explicit FakeInterstitial(FakeAds& ads) : m_ads(ads) {}
        void Load(const Request& request) override {
            m_loaded = m_ads.load(request);
            // Only a failure is announced; a loaded interstitial is found through IsLoaded.
            if (!m_loaded && OnAdFailedToLoad) {
                OnAdFailedToLoad("No fill");
            }
        }
        bool IsLoaded() const override { return m_loaded; }
        void Show() override {
            ++m_ads.interstitialsShown;
            // One load serves one show. It is cleared before the handlers run, so a load made from
            // one of them stays valid.
            m_loaded = false;
            // The handler is copied now, so it must be set before the show, and a later show
            // replaces it.
            m_ads.m_interstitialClosed = OnAdClosed;
            if (OnAdOpening) {
                OnAdOpening();
            }
        }
        void Destroy() override {}

    private:
        FakeAds& m_ads;
        bool m_loaded = false;
    };

    class FakeRewarded : public Rewarded {
    public:
        explicit FakeRewarded(FakeAds& ads) : m_ads(ads) {}
        void Load(const Request& request) override {
            m_loaded = m_ads.load(request);
            if (!m_loaded && OnAdFailedToLoad) {
                OnAdFailedToLoad("No fill");
            } else if (m_loaded && OnAdLoaded) {
                OnAdLoaded();
            }
        }
        bool IsLoaded() const override { return m_loaded && m_ads.ready; }
        void Show() override {
            // A video that fails to show is not counted and keeps its loaded state.
            if (!m_loaded || m_ads.video == Video::FailsToShow) {
                OnAdFailedToShow("cannot show");
                return;
            }
            ++m_ads.videosShown;
            // Cleared before the events, as the close may lead to a new load whose result must
            // stand.
            m_loaded = false;
            OnAdOpening();
            switch (m_ads.video) {
                case Video::PlaysThrough:
                    // The reward comes before the close, so the controller knows of it when the
                    // video ends.
                    OnUserEarnedReward();
                    OnAdClosed();
                    break;
                case Video::ClosesEarly:
                    OnAdClosed();
                    break;
                // Held videos have opened and been counted; the rest waits for earn() and close().
                default:
                    m_ads.m_heldEarned = OnUserEarnedReward;
                    m_ads.m_heldClosed = OnAdClosed;
                    break;
            }
        }

    private:
        FakeAds& m_ads;
        bool m_loaded = false;
    };

    std::function<void()> m_heldEarned;
    std::function<void()> m_heldClosed;
    std::function<void()> m_interstitialClosed;
};

}  // namespace orchard
