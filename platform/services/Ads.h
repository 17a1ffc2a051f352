#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orchard {

// The mobile ad network as the game calls it: initialise, then ad objects
// the game creates for an ad unit, loads with a request and shows. Every
// event of an ad object is raised on the network's own thread; whoever
// listens hands it to the main thread. Set an object's events before
// loading it; destroying an object silences it.
class Ads {
public:
    // What goes with every load: extras such as "npa" (non-personalised ads).
    struct Request {
        std::map<std::string, std::string> extras;
    };

    class Interstitial {
    public:
        virtual ~Interstitial() = default;
        virtual void Load(const Request& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        virtual void Destroy() = 0;

        std::function<void()> OnAdOpening;
        std::function<void()> OnAdClosed;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdLeavingApplication;
    };

    class Rewarded {
    public:
        virtual ~Rewarded() = default;
        virtual void Load(const Request& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;

        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdOpening;
        std::function<void(const std::string& message)> OnAdFailedToShow;
        std::function<void()> OnUserEarnedReward;
        std::function<void()> OnAdClosed;
    };

    // Banner sizes: the standard banner (50 dp high), the leaderboard (90 dp)
    // and the anchored adaptive size for the full width held upright.
    enum class BannerSize { Banner, Leaderboard, AnchoredAdaptive };
    enum class BannerPosition { Top, Bottom };

    class BannerView {
    public:
        virtual ~BannerView() = default;
        virtual void Load(const Request& request) = 0;
        virtual void Show() = 0;
        virtual void Hide() = 0;
        virtual void Destroy() = 0;
        virtual int GetHeightInPixels() const = 0;

        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdOpening;
    };

    // The mediation networks whose consent the game passes on.
    enum class Mediation { AppLovin, Chartboost, AdColony, Tapjoy, Vungle };

    virtual ~Ads() = default;

    // The installed ads, or the process's LocalAds when none is.
    static Ads& Current();
    // nullptr goes back to the LocalAds. The caller keeps `ads` alive while
    // it is installed.
    static void Install(Ads* ads);

    // `completion` is called once, on the network's thread.
    virtual void Initialize(std::function<void()> completion) = 0;
    virtual std::unique_ptr<Interstitial> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<Rewarded> CreateRewarded(const std::string& unitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                                     BannerPosition position) = 0;

    // Whether a mediation network takes its consent as the text "1" or "0"
    // rather than as a flag.
    static bool TakesConsentText(Mediation network) { return network == Mediation::AdColony; }
    virtual void SetConsent(Mediation network, bool consent) = 0;
    virtual void SetConsentText(Mediation network, const std::string& consent) = 0;
};

}  // namespace orchard
