#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/Ads.h"
#include "platform/services/LocalWorker.h"

namespace orchard {

// The test ads the game draws over itself for the local ad network. Both are
// called on the main thread; each calls `closed` exactly once.
struct LocalAdScreens {
    // The test interstitial, until the player closes it.
    std::function<void(std::function<void()> closed)> interstitial;
    // The test video: `earned` once it has played to the end, `closed` when
    // it goes (the player closed it, early or not). With `closeEarly` the
    // video closes itself before its end, as a player who gives up would.
    std::function<void(bool closeEarly, std::function<void()> earned, std::function<void()> closed)>
        rewarded;
};

// The ad network kept on this computer, the default: loads take a moment on
// the network's own thread and can come back empty (no fill), every event is
// raised on that thread, and the ads themselves are test ads the game draws
// (LocalAdScreens). Switches make the next load fail or the next video close
// early, so every path of the game can be played and scripted.
class LocalAds final : public Ads {
public:
    // How long a load takes by default, in seconds.
    static constexpr double kDefaultLoadSeconds = 1.0;

    LocalAds();
    ~LocalAds() override;

    void Initialize(std::function<void()> completion) override;
    std::unique_ptr<Interstitial> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<Rewarded> CreateRewarded(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override;
    void SetConsent(Mediation network, bool consent) override;
    void SetConsentText(Mediation network, const std::string& consent) override;

    // Without screens every show fails.
    void setScreens(LocalAdScreens screens);
    // Seconds each load and event takes (0: at once, on the network's thread).
    void setLatency(double seconds);
    // Blocks until every event raised so far has been delivered.
    void WaitIdle();

    // The next load comes back with no fill.
    void FailNextLoad() { m_failNextLoad = true; }
    // The next video closes itself before its end.
    void CloseNextVideoEarly() { m_closeNextVideoEarly = true; }
    // Every load comes back with no fill / every video closes early.
    void setNoFill(bool noFill) { m_noFill = noFill; }
    void setCloseVideosEarly(bool early) { m_closeVideosEarly = early; }

    // What the game asked for: loads (any kind) and the last request's "npa".
    int loadsAsked() const { return m_loadsAsked; }
    const std::string& lastNpa() const { return m_lastNpa; }

    // Main thread, by the ad objects.
    bool takeLoadFailure(const Request& request);
    bool takeCloseEarly();
    const LocalAdScreens& screens() const { return m_screens; }
    LocalWorker& worker() { return m_worker; }

private:
    LocalAdScreens m_screens;
    std::atomic<bool> m_failNextLoad = false;
    std::atomic<bool> m_closeNextVideoEarly = false;
    std::atomic<bool> m_noFill = false;
    std::atomic<bool> m_closeVideosEarly = false;
    int m_loadsAsked = 0;
    std::string m_lastNpa;
    LocalWorker m_worker;
};

}  // namespace orchard
