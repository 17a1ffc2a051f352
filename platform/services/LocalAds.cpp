/*
 * Plays the part of an ad network on the device: loads succeed or fail as the settings say, and
 * shows go to screens the game supplies. Each ad keeps its listeners and its loaded flag in a
 * Shared block that the posted events hold too, so an event may arrive after the ad object has
 * gone. Load copies the listeners into the block and posts the outcome; Show uses up the loaded
 * ad, posts the opening event and hands the screen callbacks that post the rest. The block's mutex
 * is held while state is read or changed, not while a listener runs.
 */
#include "platform/services/LocalAds.h"

#include <cmath>
#include <mutex>
#include <utility>

#include "platform/engine/Screen.h"

namespace orchard {

namespace {

// The state an ad object shares with the events the network's thread raises
// for it: once the object is destroyed, nothing more reaches its listener.
template <class Events>
struct Shared {
    // Guards the fields below, which the ad's methods and the posted events both use.
    std::mutex mutex;
    bool alive = true;
    bool loaded = false;
    Events events;
};

// Raises one event of an ad on the network's thread.
template <class Events, class Pick, class... Args>
void Raise(LocalWorker& worker, std::shared_ptr<Shared<Events>> shared, Pick pick, Args... args) {
    // The work itself is trivial; the event is raised by the second function, which takes the
    // result.
    worker.Post<bool>([] { return true; },
                      [shared, pick, args...](bool) {
                          std::function<void(Args...)> handler;
                          {
                              const std::lock_guard lock(shared->mutex);
                              if (!shared->alive) {
                                  return;
                              }
                              // The listener is picked on delivery, not when the event is posted,
                              // so a Load in between replaces it. It is copied out and called
                              // after the lock is released, so it may call the ad's own methods,
                              // which lock the same mutex.
                              handler = pick(shared->events);
                          }
                          if (handler) {
                              handler(args...);
                          }
                      });
}

// Loads on the network's thread: filled, or failed with no fill.
template <class Events, class Loaded, class Failed>
void LoadAd(LocalAds& ads, std::shared_ptr<Shared<Events>> shared, bool fails, Loaded loaded,
            Failed failed) {
    ads.worker().Post<bool>([] { return true; },
                            [shared, fails, loaded, failed](bool) {
                                std::function<void()> onLoaded;
                                std::function<void(const std::string&)> onFailed;
                                {
                                    const std::lock_guard lock(shared->mutex);
                                    if (!shared->alive) {
                                        return;
                                    }
                                    // A failed load also clears an ad that an earlier load had
                                    // left ready.
                                    shared->loaded = !fails;
                                    onLoaded = loaded(shared->events);
                                    onFailed = failed(shared->events);
                                }
                                if (fails && onFailed) {
                                    onFailed("No fill");
                                } else if (!fails && onLoaded) {
                                    onLoaded();
                                }
                            });
}

// Reads and clears the flag in one locked step, so one load pays for one show: a second Show
// without another Load finds false.
template <class Events>
bool TakeLoaded(Shared<Events>& shared) {
    const std::lock_guard lock(shared.mutex);
    const bool loaded = shared.loaded;
    shared.loaded = false;
    return loaded;
}

struct InterstitialEvents {
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const std::string&)> failedToLoad;
};

class LocalInterstitial final : public Ads::Interstitial {
public:
    explicit LocalInterstitial(LocalAds& ads) : m_ads(ads) {}
    ~LocalInterstitial() override { Destroy(); }

    void Load(const Ads::Request& request) override {
        {
            const std::lock_guard lock(m_shared->mutex);
            // Listeners are copied at this point; one assigned to the ad later takes effect with
            // the next Load.
            m_shared->events = {OnAdOpening, OnAdClosed, OnAdFailedToLoad};
        }
        // An interstitial has no loaded event, so an empty function stands in its place and the
        // game learns of success through IsLoaded. Whether this load fails is settled now, before
        // the outcome is posted.
        LoadAd(
            m_ads, m_shared, m_ads.takeLoadFailure(request),
            [](InterstitialEvents&) { return std::function<void()>(); },
            [](InterstitialEvents& events) { return events.failedToLoad; });
    }
    bool IsLoaded() const override {
        const std::lock_guard lock(m_shared->mutex);
        return m_shared->alive && m_shared->loaded;
    }
    void Show() override {
        const auto& screen = m_ads.screens().interstitial;
        // The screen is tested first, so without one the loaded ad is not used up. Either way Show
        // returns without raising an event, unlike the rewarded ad's.
        if (!screen || !TakeLoaded(*m_shared)) {
            return;
        }
        // Posted before the screen is called, so the opening event is queued ahead of the closed
        // one even when the screen closes at once.
        Raise(m_ads.worker(), m_shared, [](InterstitialEvents& events) { return events.opening; });
        // The callback holds the shared block and the worker instead of this ad, which may be
        // destroyed while the screen is up. The worker is held by plain pointer, so the LocalAds
        // must still exist when the screen closes.
        screen([worker = &m_ads.worker(), shared = m_shared] {
            Raise(*worker, shared, [](InterstitialEvents& events) { return events.closed; });
        });
    }
    void Destroy() override {
        const std::lock_guard lock(m_shared->mutex);
        // Nothing sets this back to true, so outcomes of later loads are dropped too. Calling it
        // twice is harmless, as the destructor does after an explicit Destroy.
        m_shared->alive = false;
    }

private:
    LocalAds& m_ads;
    std::shared_ptr<Shared<InterstitialEvents>> m_shared =
        std::make_shared<Shared<InterstitialEvents>>();
};

struct RewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string&)> failedToShow;
    std::function<void()> earned;
    std::function<void()> closed;
};

class LocalRewarded final : public Ads::Rewarded {
public:
    explicit LocalRewarded(LocalAds& ads) : m_ads(ads) {}
    ~LocalRewarded() override {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->alive = false;
    }

    void Load(const Ads::Request& request) override {
        {
            const std::lock_guard lock(m_shared->mutex);
            // The order must match the fields of RewardedEvents: several share a type, so a swap
            // would compile and call the wrong listener.
            m_shared->events = {OnAdLoaded,       OnAdFailedToLoad,   OnAdOpening,
                                OnAdFailedToShow, OnUserEarnedReward, OnAdClosed};
        }
        LoadAd(
            m_ads, m_shared, m_ads.takeLoadFailure(request),
            [](RewardedEvents& events) { return events.loaded; },
            [](RewardedEvents& events) { return events.failedToLoad; });
    }
    bool IsLoaded() const override {
        const std::lock_guard lock(m_shared->mutex);
        return m_shared->loaded;
    }
    void Show() override {
        const auto& screen = m_ads.screens().rewarded;
        // A refused show is reported through failedToShow, with text that tells a missing screen
        // from an ad not loaded. With no screen the loaded ad stays available.
        if (!screen || !TakeLoaded(*m_shared)) {
            Raise(
                m_ads.worker(), m_shared,
                [](RewardedEvents& events) { return events.failedToShow; },
                std::string(screen ? "The ad is not loaded" : "No screen to show the ad on"));
            return;
        }
        Raise(m_ads.worker(), m_shared, [](RewardedEvents& events) { return events.opening; });
        LocalWorker* worker = &m_ads.worker();
        // The screen gets whether to close early, then the callbacks for the reward and for
        // closing. The early-close choice is taken only here, so a refused show does not spend it.
        screen(
            m_ads.takeCloseEarly(),
            [worker, shared = m_shared] {
                Raise(*worker, shared, [](RewardedEvents& events) { return events.earned; });
            },
            [worker, shared = m_shared] {
                Raise(*worker, shared, [](RewardedEvents& events) { return events.closed; });
            });
    }

private:
    LocalAds& m_ads;
    std::shared_ptr<Shared<RewardedEvents>> m_shared = std::make_shared<Shared<RewardedEvents>>();
};

struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const std::string&)> failedToLoad;
};

// The local network's banners are never drawn (the game places none); they
// load and answer their height like the real ones.
class LocalBanner final : public Ads::BannerView {
public:
    LocalBanner(LocalAds& ads, Ads::BannerSize size) : m_ads(ads), m_size(size) {}
    ~LocalBanner() override { Destroy(); }

    void Load(const Ads::Request& request) override {
        {
            const std::lock_guard lock(m_shared->mutex);
            m_shared->events = {OnAdLoaded, OnAdFailedToLoad};
        }
        // The outcome is posted as for the other ads, though no screen is ever involved.
        LoadAd(
            m_ads, m_shared, m_ads.takeLoadFailure(request),
            [](BannerEvents& events) { return events.loaded; },
            [](BannerEvents& events) { return events.failedToLoad; });
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->alive = false;
    }
    int GetHeightInPixels() const override {
        const int dp = m_size == Ads::BannerSize::Leaderboard ? 90 : 50;
        // Converts density-independent pixels, where 160 dpi is one to one: at 320 dpi a height of
        // 50 gives 100 pixels and a leaderboard's 90 gives 180. The result is rounded to the
        // nearest pixel.
        return static_cast<int>(std::lround(dp * Screen::dpi() / 160.0f));
    }

private:
    LocalAds& m_ads;
    Ads::BannerSize m_size;
    std::shared_ptr<Shared<BannerEvents>> m_shared = std::make_shared<Shared<BannerEvents>>();
};

}  // namespace

LocalAds::LocalAds() {
    m_worker.setLatency(kDefaultLoadSeconds);
}

LocalAds::~LocalAds() = default;

void LocalAds::Initialize(std::function<void()> completion) {
    // The completion is posted even though there is nothing to set up, so it does not run inside
    // the caller's own call. It may be empty.
    m_worker.Post<bool>([] { return true; },
                        [completion = std::move(completion)](bool) {
                            if (completion) {
                                completion();
                            }
                        });
}

// The unit id is ignored, so all units behave alike. The ad keeps a reference to this network for
// Load and Show, so the network must outlive their use.
std::unique_ptr<Ads::Interstitial> LocalAds::CreateInterstitial(const std::string& /*unitId*/) {
    return std::make_unique<LocalInterstitial>(*this);
}

std::unique_ptr<Ads::Rewarded> LocalAds::CreateRewarded(const std::string& /*unitId*/) {
    return std::make_unique<LocalRewarded>(*this);
}

std::unique_ptr<Ads::BannerView> LocalAds::CreateBanner(const std::string& /*unitId*/,
                                                        BannerSize size,
                                                        BannerPosition /*position*/) {
    return std::make_unique<LocalBanner>(*this, size);
}

// The local network serves test ads only: consent changes nothing it shows.
void LocalAds::SetConsent(Mediation /*network*/, bool /*consent*/) {}
void LocalAds::SetConsentText(Mediation /*network*/, const std::string& /*consent*/) {}

// An ad looks its screen up when it is shown, so ads created earlier use the new screens too.
void LocalAds::setScreens(LocalAdScreens screens) {
    m_screens = std::move(screens);
}

void LocalAds::setLatency(double seconds) {
    m_worker.setLatency(seconds);
}

void LocalAds::WaitIdle() {
    m_worker.WaitIdle();
}

// Called once per Load of any ad kind, since it counts the load and spends the one-time failure.
bool LocalAds::takeLoadFailure(const Request& request) {
    ++m_loadsAsked;
    const auto npa = request.extras.find("npa");
    // Empty both when the request has no such entry and when its value is empty.
    m_lastNpa = npa == request.extras.end() ? std::string() : npa->second;
    // The exchange comes first, so the one-time failure is spent even while m_noFill is set. With
    // only the one-time flag set, the next load fails and the one after it fills.
    return m_failNextLoad.exchange(false) || m_noFill;
}

bool LocalAds::takeCloseEarly() {
    // Same pattern as for loads: the one-time flag is cleared by the video that reads it, while
    // m_closeVideosEarly holds until it is changed.
    return m_closeNextVideoEarly.exchange(false) || m_closeVideosEarly;
}

}  // namespace orchard
