/*
 * Takes the rating dialog from opening to removal and checks what each choice leaves behind:
 * stored preferences, analytics events, the popup registry and the pages the application was asked
 * to open. The fixture owns an engine and a local analytics recorder, opens the dialog through the
 * popup manager and moves time on by frames. The first press comes after the slide-in, and results
 * that wait for the slide-out are checked once it is over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ads/GameAnalyser.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/settings/RatePopup.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/render/UIImage.h"
#include "platform/services/Analytics.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "tests/meta/popups/DialogButtons.h"

namespace orchard {
namespace {

using dialogtest::press;

constexpr double kFrame = 1.0 / 60;

// The rating dialog as the map or the pause menu opens it.
class RatePopupTest : public testing::Test {
protected:
    RatePopupTest() {
        Log::SetConsoleEnabled(false);
        Analytics::Install(&analytics);
    }
    ~RatePopupTest() override {
        // Uninstalled before the members go: the recorder is destroyed ahead of the engine, which
        // is declared before it, so a pointer left installed would dangle while the engine shuts
        // down.
        Analytics::Install(nullptr);
        Log::SetConsoleEnabled(true);
    }

    RatePopup* open(const char* path = ResourcePrefab::ResourceRateAutoPopup) {
        GameObject* root = UIPopupManager::Instance()->CreatePopup(path);
        popupRoot = root;
        return root ? root->GetComponent<RatePopup>() : nullptr;
    }
    // Runs whole frames until at least the given time has passed, give or take rounding in the
    // sum.
    void runFor(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            engine.step(kFrame);
        }
    }
    static bool registered() {
        return GameManager::Instance()->GetPopupObject(PopupObjectType::RatePopup) != nullptr;
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const Analytics::Event& event : analytics.events()) {
            names.push_back(event.name);
        }
        return names;
    }
    const std::vector<std::string>& opened() { return engine.application().openedURLs(); }

    Engine engine;
    LocalAnalytics analytics;
    // Turns false once the dialog's object is destroyed, which is how the tests see that it is
    // gone.
    Ref<GameObject> popupRoot;
};

TEST_F(RatePopupTest, AStarStoresTheRatingAndOnlyAHappyOneOpensTheStorePageOnceSlidOut) {
    for (int rate = 1; rate <= RatePopup::kStars; ++rate) {
        SCOPED_TRACE(rate);
        Prefs::DeleteAll();
        analytics.clear();
        // The list of opened pages grows over the whole test, so each round looks only at what was
        // added after this count.
        const std::size_t openedBefore = opened().size();
        RatePopup* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(eventNames(), std::vector<std::string>{"rate_us_show"});
        EXPECT_TRUE(registered());
        runFor(PopupManager::kSlideSeconds + 0.1);

        press(popup, "Star " + std::to_string(rate));
        EXPECT_EQ(Prefs::GetInt(ResourcePrefab::PrefsRateLocal), rate);
        EXPECT_EQ(popup->OpenStoreURL, rate >= 4);
        // For a rating of 3, stars 0, 1 and 2 are full and the rest are empty.
        for (int k = 0; k < RatePopup::kStars; ++k) {
            EXPECT_EQ(popup->Stars[static_cast<std::size_t>(k)]->sprite.name,
                      k < rate ? "UI/Star" : "UI/StarEmpty");
        }
        const Analytics::Event rated{"rate_us_rate",
                                     {{GameAnalyser::INDEX, static_cast<std::int64_t>(rate)}}};
        ASSERT_NE(analytics.last("rate_us_rate"), nullptr);
        EXPECT_EQ(*analytics.last("rate_us_rate"), rated);
        // Nothing opens while the dialog is still on its way out.
        runFor(PopupManager::kSlideSeconds - 0.1);
        EXPECT_EQ(opened().size(), openedBefore);
        // Crosses the end of the slide: the check above ran 0.1 seconds short of it, the ones
        // below run 0.1 seconds beyond it.
        runFor(0.2);
        EXPECT_FALSE(popupRoot);
        EXPECT_FALSE(registered());
        const std::vector<std::string> fresh(opened().begin() + static_cast<long>(openedBefore),
                                             opened().end());
        EXPECT_EQ(fresh, rate >= 4 ? std::vector<std::string>{GameConfig::GoogleStoreURL()}
                                   : std::vector<std::string>{});
        EXPECT_EQ(Prefs::GetInt(ResourcePrefab::PrefsRateAutoDisable), 0);
    }
}

TEST_F(RatePopupTest, NeverAgainAndCloseLogTheirChoiceAndNeitherRatesNorOpensTheStore) {
    struct Case {
        const char* button;
        const char* event;
        int autoDisable;
    };
    for (const Case c : {Case{"Dont Show Again Button", "rate_us_never_show_again", 1},
                         Case{"Close Button", "rate_us_close", 0}}) {
        SCOPED_TRACE(c.button);
        Prefs::DeleteAll();
        analytics.clear();
        RatePopup* popup = open(ResourcePrefab::ResourceRatePopup);
        ASSERT_NE(popup, nullptr);
        runFor(PopupManager::kSlideSeconds + 0.1);
        press(popup, c.button);
        // A star tapped while the dialog slides out is not a rating.
        press(popup, "Star 5");
        runFor(PopupManager::kSlideSeconds + 0.1);
        // The whole list is compared, so a rating logged for the late star tap would fail here.
        EXPECT_EQ(eventNames(), (std::vector<std::string>{"rate_us_show", c.event}));
        EXPECT_EQ(Prefs::GetInt(ResourcePrefab::PrefsRateAutoDisable), c.autoDisable);
        // Asks for the key itself, since GetInt gives 0 for an absent value and could not tell it
        // from a stored 0.
        EXPECT_FALSE(Prefs::HasKey(ResourcePrefab::PrefsRateLocal));
        EXPECT_TRUE(opened().empty());
        EXPECT_FALSE(popupRoot);
        EXPECT_FALSE(registered());
    }
}

}  // namespace
}  // namespace orchard
