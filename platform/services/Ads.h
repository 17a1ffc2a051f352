#pragma once

#include <functional>

namespace orchard {

// The ad network as the game calls it: a rewarded video that pays only
// when watched to the end, and interstitials between levels. By default
// the game calls a LocalAds, which has a video ready at all times and
// plays it through, so every offer of a reward works with no network.
class Ads {
public:
    virtual ~Ads() = default;

    // The installed ads, or the process's LocalAds when none is.
    static Ads& Current();
    // nullptr goes back to the LocalAds. The caller keeps `ads` alive while
    // it is installed.
    static void Install(Ads* ads);

    // Whether a rewarded video is loaded and can play now.
    virtual bool HasVideoRewawrded() = 0;
    // Plays a rewarded video; exactly one of the two answers comes, on the
    // main thread.
    virtual void ViewRewardedVideo(std::function<void()> onSuccess,
                                   std::function<void()> onFailed) = 0;
    // Asks for an interstitial; the network decides whether one plays.
    virtual void ShowInterstitialAds(bool force) = 0;
};

// Ads kept on the device: the test video is always ready and always
// watched through; interstitials are counted, never shown.
class LocalAds : public Ads {
public:
    bool HasVideoRewawrded() override { return true; }
    void ViewRewardedVideo(std::function<void()> onSuccess,
                           std::function<void()> onFailed) override;
    void ShowInterstitialAds(bool force) override;

    int videosPlayed() const { return m_videosPlayed; }
    int interstitialsAsked() const { return m_interstitialsAsked; }

private:
    int m_videosPlayed = 0;
    int m_interstitialsAsked = 0;
};

}  // namespace orchard
