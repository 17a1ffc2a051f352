#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "meta/economy/DailyRewardUI.h"
#include "meta/economy/DailyRewards.h"
#include "meta/economy/DailyRewardsInterface.h"
#include "meta/economy/LuckySpinPopup.h"
#include "meta/economy/PopupBeginBoosterShop.h"
#include "meta/economy/PopupPiggyBank.h"
#include "meta/level/LevelTargetPopup.h"
#include "meta/level/PopupBoosterUnlocked.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Prefs.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/services/Analytics.h"
#include "platform/services/InAppStore.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "store/ShopManager.h"
#include "store/ShopPopup.h"
#include "tests/board/BoardFixture.h"
#include "tests/meta/popups/DialogButtons.h"

namespace orchard {
namespace {

using boardtest::BoardFixture;
using dialogtest::press;

constexpr const char* kWin = "Popup/Win Popup";
constexpr const char* kBoosterUnlocked = "Popup/Popup Booster Unlocked";

// The economy dialogs on a quiet board, their buttons pressed as a player
// presses them.
class EconomyPopupsTest : public BoardFixture {
protected:
    // Both services are reached through a global pointer. The members are already constructed when
    // this body runs, so the installed addresses refer to finished objects.
    EconomyPopupsTest() {
        Analytics::Install(&analytics);
        InAppStore::Install(&store);
    }
    // The destructor body runs before the members are destroyed, so the globals are reset while
    // the services still exist and never point at dead ones.
    ~EconomyPopupsTest() override {
        Analytics::Install(nullptr);
        InAppStore::Install(nullptr);
    }

    // The registry belongs to a singleton and outlives a single test, so it is emptied before the
    // level starts. A failed ASSERT here keeps the test body from running without a board.
    void SetUp() override {
        GameManager::Instance()->PopupObjects().clear();
        ASSERT_TRUE(start(boardtest::quietLevel()));
    }

    template <typename T>
    T* open(const std::string& path) {
        // Null means either that no popup was created or that its root lacks a T, so callers test
        // the result before using it.
        GameObject* root = UIPopupManager::Instance()->CreatePopup(path);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Counts requests for a popup, not popups on screen. The list keeps growing within a test, so
    // loops compare with a count taken earlier.
    long asked(const std::string& popup) {
        return std::count(popups().begin(), popups().end(), popup);
    }
    // Asks the registry, which is not the same as being visible: a paid-out piggy bank stays
    // registered after it has slid away.
    static bool registered(PopupObjectType type) {
        return GameManager::Instance()->GetPopupObject(type) != nullptr;
    }
    // The extra 0.1 s carries time past the end of the slide, so what happens on its completion
    // has happened too.
    void slide() { runFor(PopupManager::kSlideSeconds + 0.1); }

    // Events pile up until analytics.clear(), so tests with several cases clear them at the end of
    // a round to expect 0 or 1 each time.
    long logged(const std::string& event) const {
        return std::count_if(analytics.events().begin(), analytics.events().end(),
                             [&event](const Analytics::Event& e) { return e.name == event; });
    }

    GameManager& game() { return *GameManager::Instance(); }
    // Coins, the three in-play boosters and the three begin boosters owned.
    std::vector<int> ownedCounts() {
        // The order is relied on by position: index 0 is coins, 1 to 3 the hammer, row and column
        // boosters, 4 to 6 the bomb, striped and wrapped begin boosters. The award tables below
        // index into it.
        GameManager& g = game();
        return {g.Coin(),
                g.SingleBooster(),
                g.HorizontalBooster(),
                g.VerticalBooster(),
                g.BeginBoosterBomb(),
                g.BeginBoosterStripped(),
                g.BeginBoosterWrapped()};
    }
    LocalAnalytics analytics;
    LocalInAppStore store;
};

// --- Booster unlocked ---

TEST_F(EconomyPopupsTest, TheUnlockedBoosterIsShownByItsPicturesAndClosingOpensTheWinPopup) {
    struct Case {
        const char* name;
        int view;  // 0 in-play, 1 begin booster
        // Its meaning depends on view: it is cast to BoosterType for 0 and to BeginBoosterType for
        // 1, so type 1 is the hammer in one and the striped fruit in the other.
        int type;
        const char* picture;  // the icon or the begin booster's picture
        const char* title;
    };
    const Case cases[] = {
        {"hammer", 0, 1, "Economy/Hammer", "Hammer"},
        {"horizontal", 0, 2, "Economy/RowRocket", "Row Rocket"},
        {"vertical", 0, 3, "Economy/ColumnRocket", "Column Rocket"},
        {"striped", 1, 1, "Items/Red_StripedH", "Striped Fruit"},
        {"wrapped", 1, 2, "Items/Blue_Wrapped", "Wrapped Fruit"},
        {"bomb", 1, 3, "Items/ColorBomb", "Color Bomb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Known counts above zero, compared again after closing, show that the dialog neither adds
        // to them nor resets them.
        game().setSingleBooster(2);
        game().setBeginBoosterBomb(1);
        auto* popup = open<PopupBoosterUnlocked>(kBoosterUnlocked);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(registered(PopupObjectType::PopupBoosterUnlocked));  // shown by Setup only
        if (c.view == 0) {
            popup->Setup(static_cast<BoosterManager::BoosterType>(c.type));
            EXPECT_EQ(popup->m_imgIcon->sprite.name, c.picture);
            EXPECT_EQ(popup->m_txtTitle->text, c.title);
        } else {
            popup->Setup(static_cast<BeginBoosterType>(c.type));
            EXPECT_EQ(popup->m_imgBeginBooster->sprite.name, c.picture);
            EXPECT_EQ(popup->m_txtBeginTitle->text, c.title);
        }
        EXPECT_EQ(popup->m_objBooster[0]->activeSelf(), c.view == 0);
        EXPECT_EQ(popup->m_objBooster[1]->activeSelf(), c.view == 1);
        EXPECT_TRUE(registered(PopupObjectType::PopupBoosterUnlocked));
        // The state is a set of flags, so the pause is tested as a bit; other flags may be set
        // beside it.
        EXPECT_TRUE(board().state & Board::PAUSED);
        slide();

        // Earlier rounds have already asked for the win popup, so the expected value is one more
        // than this count, even with two taps.
        const long winsBefore = asked(kWin);
        press(popup, "Continue Button");
        press(popup, "Close Button");  // a second tap while it slides out
        slide();
        EXPECT_EQ(asked(kWin), winsBefore + 1);
        EXPECT_FALSE(registered(PopupObjectType::PopupBoosterUnlocked));
        // The unlock is news only.
        EXPECT_EQ(game().SingleBooster(), 2);
        EXPECT_EQ(game().BeginBoosterBomb(), 1);
        // The win popup that closing brought up is removed too, so the next round starts with an
        // empty registry.
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::WinPopup);
        GameManager::Instance()->PopupObjects().clear();
    }
}

// The level that opens the hammer: its first win shows the hammer, then the
// win popup once the news is closed.
TEST_F(EconomyPopupsTest, TheWinThatUnlocksTheHammerReachesTheWinPopupThroughTheNews) {
    // The open level stays one below the level played, which makes this win the first one of the
    // hammer's level.
    game().setOpenLevel(GameConfig::BoosterHammerUnlockedLevel - 1);
    boardtest::Level level = boardtest::quietLevel();
    // With a single move, the swipe that makes the three blues also ends the level, so no further
    // play is needed.
    level.moves = 1;
    level.targets = "[[1,0,3]]";
    ASSERT_TRUE(start(level, GameConfig::BoosterHammerUnlockedLevel));
    // The quiet board's one move makes three blues.
    ASSERT_TRUE(swipeMove({6, 7}, {7, 7}));
    ASSERT_TRUE(runUntil([this] { return asked(kBoosterUnlocked) > 0; }, 60));
    EXPECT_EQ(asked(kWin), 0);
    // Being asked for and being registered are separate moments, as this popup registers only in
    // Setup. The result of the wait is not used here; the null check on the entry below reports a
    // timeout.
    runUntil([] { return registered(PopupObjectType::PopupBoosterUnlocked); }, 5);
    const PopupObject* entry =
        GameManager::Instance()->GetPopupObject(PopupObjectType::PopupBoosterUnlocked);
    ASSERT_NE(entry, nullptr);
    auto* popup = entry->Popup()->Popup->GetComponent<PopupBoosterUnlocked>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_objBooster[0]->activeSelf());
    EXPECT_EQ(popup->m_imgIcon->sprite.name, "Economy/Hammer");
    slide();
    press(popup, "Continue Button");
    ASSERT_TRUE(runUntil([this] { return asked(kWin) == 1; }, 5));
    EXPECT_EQ(asked(kBoosterUnlocked), 1);
    EXPECT_FALSE(registered(PopupObjectType::PopupBoosterUnlocked));
}

// --- Piggy bank ---

constexpr const char* kPiggy = "Popup/Popup Piggy Bank";

// The bank is bought out only from 75 coins, and only a purchase the store
// confirms moves its coins to the player.
TEST_F(EconomyPopupsTest, ThePiggyBankIsBoughtOutFrom75CoinsAndOnlyByASuccessfulPurchase) {
    struct Case {
        const char* name;
        int bank;
        bool storeFails;
        // Kept apart from bought because a declined payment has an enabled button and yet changes
        // nothing.
        bool canBuy;
        bool bought;
    };
    const Case cases[] = {
        {"74 coins: not yet", 74, false, false, false},
        {"75 coins: bought", 75, false, true, true},
        {"full bank: bought", 150, false, true, true},
        {"the purchase fails", 120, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each round, with nullopt for a working store, so a failure never carries over
        // from another case.
        store.setPurchaseFailure(
            c.storeFails ? std::optional(InAppStore::PurchaseFailureReason::PaymentDeclined)
                         : std::nullopt);
        game().setCoin(40);
        game().setPiggyBankCoin(c.bank);
        const std::string session = game().SessionID();
        // The store is shared by the rounds and its counter keeps rising, so only the difference
        // is checked.
        const int purchases = store.purchasesStarted();
        auto* popup = open<PopupPiggyBank>(kPiggy);
        ASSERT_NE(popup, nullptr);
        slide();
        EXPECT_FALSE(popup->IsUnlockedView());
        EXPECT_TRUE(popup->m_objDisplay[0]->activeSelf());
        EXPECT_EQ(popup->m_objTextDisplayStatus[0]->activeSelf(), !c.canBuy);
        EXPECT_EQ(popup->m_objTextDisplayStatus[1]->activeSelf(), c.canBuy);
        EXPECT_EQ(popup->m_vfxPiggyFull->activeSelf(), c.canBuy);
        // Index 0 is the picture for a bank that cannot be bought yet and 1 the one for a buyable
        // bank, the same order as the two status texts.
        EXPECT_EQ(popup->m_btnBuy->sprite.name, PopupPiggyBank::m_sprButtonBuy[c.canBuy ? 1 : 0]);
        // Below the minimum the price looks disabled; the text says why.
        EXPECT_EQ(popup->m_btnBuy->GetComponent<UIButton>()->interactable, c.canBuy);
        EXPECT_NE(popup->m_objTextDisplayStatus[0]->GetComponent<UIText>()->text.find("from 75"),
                  std::string::npos);
        EXPECT_EQ(popup->m_txtCoin->text, std::to_string(c.bank) + " / 150");
        // The store has connected by now: the price is the store's.
        EXPECT_EQ(popup->m_txtPiggyPrice->text, "$2.99");

        // The button is pressed in the 74-coin case as well: being disabled, it must start no
        // purchase and log nothing.
        press(popup, "Buy Button");
        // Covers the shop's own delay and the store's purchase time, with 3 s more for the notes
        // and the closing slide.
        runFor(ShopManager::kPurchaseDelaySeconds + LocalInAppStore::PURCHASE_SECONDS + 3);
        EXPECT_EQ(store.purchasesStarted() - purchases, c.canBuy ? 1 : 0);
        EXPECT_EQ(logged("popup_piggy_bank_buy"), c.canBuy ? 1 : 0);
        // With 75 banked, a purchase gives 40 + 75 = 115 coins and empties the bank. With 120
        // banked and a declined payment, the player keeps 40 and the bank keeps 120.
        EXPECT_EQ(game().Coin(), c.bought ? 40 + c.bank : 40);
        EXPECT_EQ(game().PiggyBankCoin(), c.bought ? 0 : c.bank);
        EXPECT_EQ(game().SessionID() != session, c.bought);
        // A bought bank closes by itself; otherwise it waits for the player.
        EXPECT_EQ(registered(PopupObjectType::PopupPiggyBank), !c.bought);
        if (!c.bought) {
            ASSERT_TRUE(registered(PopupObjectType::PopupPiggyBank)) << "the bank went away";
            press(popup, "Close Button");
            slide();
            EXPECT_FALSE(registered(PopupObjectType::PopupPiggyBank));
        }
        analytics.clear();
    }
}

// Paid out, the bank slides away with the connecting note and is not seen
// again; it stays registered until the success note has gone, so what
// follows its closing still comes after the note.
TEST_F(EconomyPopupsTest, ABoughtBankIsNotShownAgainAfterTheSuccessNote) {
    game().setPiggyBankCoin(100);
    auto* popup = open<PopupPiggyBank>(kPiggy);
    ASSERT_NE(popup, nullptr);
    slide();
    // The panel may be destroyed while the loop below still runs; the Ref then tests false and its
    // position is not read.
    const Ref<PopupManager> panel(popup->Popup);
    press(popup, "Buy Button");
    bool noteShown = false;
    bool bankWithNote = false;
    bool bankShownAfterPurchase = false;
    // Steps frame by frame, because a bank that came back for a moment would be missed by checking
    // only at the end. 900 frames at 60 per second cap the wait at 15 s.
    for (int frame = 0; frame < 900 && registered(PopupObjectType::PopupPiggyBank); ++frame) {
        runFor(1.0 / 60);
        const bool note = registered(PopupObjectType::PurchaseSuccessPopup);
        noteShown = noteShown || note;
        // The registration is read again here, because the loop condition was tested before this
        // frame ran and the bank may have gone during it.
        bankWithNote = bankWithNote || (note && registered(PopupObjectType::PopupPiggyBank));
        // A panel higher than y = -1000 counts as on screen. The test applies only once the note
        // has appeared, since before the purchase the bank is rightly in view.
        if (noteShown && panel && panel->transform().localPosition.y > -1000) {
            bankShownAfterPurchase = true;
        }
    }
    EXPECT_TRUE(noteShown);
    EXPECT_TRUE(bankWithNote);
    EXPECT_FALSE(bankShownAfterPurchase);
    EXPECT_FALSE(registered(PopupObjectType::PopupPiggyBank));
    EXPECT_EQ(game().PiggyBankCoin(), 0);
    // Sliding away after payment is not the player closing the bank, so no close event is
    // expected.
    EXPECT_EQ(logged("popup_piggy_bank_close"), 0);
}

// A bundle grants exactly its table's lines, and any purchase switches the
// interstitials off for the run.
TEST_F(EconomyPopupsTest, ABoughtBundleGrantsItsTableLinesAndStopsInterstitials) {
    ShopManager* shop = ShopManager::Instance();
    // A short run gives the store time to connect; buying is tried only after IsInitialized
    // confirms it.
    runFor(0.1);
    ASSERT_TRUE(shop->IsInitialized());
    // Starting above zero shows that the grant adds instead of overwriting: 10 coins become 510
    // and one of each in-play booster becomes three. The begin boosters go from 0 to 2.
    game().setCoin(10);
    game().setSingleBooster(1);
    game().setHorizontalBooster(1);
    game().setVerticalBooster(1);
    game().setBeginBoosterBomb(0);
    game().setBeginBoosterStripped(0);
    game().setBeginBoosterWrapped(0);
    game().setShowAd(1);
    const std::string session = game().SessionID();
    // The purchase goes straight to the shop manager, so the grant is checked without a dialog in
    // between.
    shop->BuyProductID(PRODUCT_ID::PACK_2);
    runFor(ShopManager::kPurchaseDelaySeconds + LocalInAppStore::PURCHASE_SECONDS + 0.1);
    EXPECT_EQ(game().Coin(), 510);
    EXPECT_EQ(game().SingleBooster(), 3);
    EXPECT_EQ(game().HorizontalBooster(), 3);
    EXPECT_EQ(game().VerticalBooster(), 3);
    EXPECT_EQ(game().BeginBoosterBomb(), 2);
    EXPECT_EQ(game().BeginBoosterStripped(), 2);
    EXPECT_EQ(game().BeginBoosterWrapped(), 2);
    EXPECT_EQ(game().ShowAd(), 0);
    EXPECT_NE(game().SessionID(), session);
    EXPECT_EQ(logged("buy_iap_success_PACK_2"), 1);
}

// At the end of the level that unlocks it, the board shows the bank's news;
// closing it goes on to the win popup, once.
TEST_F(EconomyPopupsTest, TheUnlockedBankShownByTheBoardGoesOnToTheWinPopup) {
    // An empty bank shows that the unlock news does not depend on having enough coins to buy.
    game().setPiggyBankCoin(0);
    board().ShowPopupPiggyUnlocked();
    const PopupObject* entry =
        GameManager::Instance()->GetPopupObject(PopupObjectType::PopupPiggyBank);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(GameManager::Instance()->PopupObjects().size(), 1u);  // shown once
    auto* popup = entry->Popup()->Popup->GetComponent<PopupPiggyBank>();
    EXPECT_TRUE(popup->IsUnlockedView());
    EXPECT_TRUE(popup->m_objDisplay[1]->activeSelf());
    EXPECT_FALSE(popup->m_objDisplay[0]->activeSelf());
    // last() gives a pointer, so the event's existence is asserted before the next line
    // dereferences it.
    ASSERT_NE(analytics.last("popup_piggy_bank_show"), nullptr);
    EXPECT_EQ(*analytics.last("popup_piggy_bank_show"),
              (Analytics::Event{"popup_piggy_bank_show", {{"index", std::string("first_time")}}}));
    slide();
    // Both buttons close the dialog. The second press comes while it is still sliding out and must
    // cause neither a second win popup nor a second close event.
    press(popup, "Ok Button");
    press(popup, "Close Button");
    slide();
    EXPECT_EQ(asked(kWin), 1);
    EXPECT_FALSE(game().IsFirstTimeShowPiggyUnlocked);
    EXPECT_FALSE(registered(PopupObjectType::PopupPiggyBank));
    EXPECT_EQ(logged("popup_piggy_bank_close"), 1);
}

// Shown by itself on the map once the bank first becomes buyable, the bank
// goes on, when closed, to the level the player was about to play.
TEST_F(EconomyPopupsTest, OnTheMapTheFirstBuyableBankGoesOnToTheCurrentLevel) {
    SceneManager::LoadScene("Map Scene");
    // The scene change may take several frames, so it is polled for at most 120, which is 2 s of
    // game time. The assertion after the loop reports a scene that never came.
    for (int frame = 0; frame < 120 && SceneManager::GetActiveScene() != "Map Scene"; ++frame) {
        runtime.headless().stepFixed(1.0 / 60.0);
    }
    ASSERT_EQ(SceneManager::GetActiveScene(), "Map Scene");
    // Not the first time first: the map stays.
    for (const bool firstTime : {false, true}) {
        SCOPED_TRACE(firstTime);
        GameManager::Instance()->PopupObjects().clear();
        // The open level and the playing level are set apart, so a jump to the current level shows
        // as a change from 1, and staying put shows as 1.
        game().setOpenLevel(7);
        game().setPlayingLevel(1);
        game().setPiggyBankCoin(80);
        // This flag alone decides what closing does. It ends up false in both rounds, so the jump
        // to the level happens once.
        game().IsFirstTimeShowPiggyBankSystem = firstTime;
        auto* popup = open<PopupPiggyBank>(kPiggy);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->IsUnlockedView());
        slide();
        press(popup, "Close Button");
        slide();
        EXPECT_FALSE(game().IsFirstTimeShowPiggyBankSystem);
        EXPECT_FALSE(registered(PopupObjectType::PopupPiggyBank));
        // CurrentPlayingLevel is read from the game instead of being written as a number, so the
        // test follows whatever level the game holds as current.
        EXPECT_EQ(game().PlayingLevel(), firstTime ? game().CurrentPlayingLevel() : 1);
        // The current level's button was pressed: its dialog opens.
        EXPECT_EQ(registered(PopupObjectType::LevelTargetPopup), firstTime);
        EXPECT_EQ(SceneManager::GetActiveScene(), "Map Scene");
    }
}

// --- Begin-booster shop ---

// Picking a begin booster the player has none of offers three for coins;
// buying takes the cost, adds three and shows them on the open level
// target dialog; without the coins the shop opens instead.
TEST_F(EconomyPopupsTest, BeginBoostersAreBoughtInThreesForTheirCostOrTheShopOpens) {
    struct Case {
        const char* name;
        const char* button;
        BeginBoosterType type;
        int coins;
        int cost;
        bool bought;
    };
    // The coins sit at or near the price: 15 for 15 leaves 0, 14 is one short, 30 for 25 leaves 5,
    // and 24 is one short. Having exactly the price is enough.
    const Case cases[] = {
        {"striped with exactly 15", "Stripped Button", BeginBoosterType::STRIPED, 15, 15, true},
        {"wrapped with 14", "Wrapped Button", BeginBoosterType::WRAPPED, 14, 15, false},
        {"bomb with 30", "Bomb Button", BeginBoosterType::BOMB, 30, 25, true},
        {"bomb with 24", "Bomb Button", BeginBoosterType::BOMB, 24, 25, false},
    };
    // The default branch stands for the bomb, the one remaining type in the cases above.
    const auto owned = [this](BeginBoosterType type) {
        switch (type) {
            case BeginBoosterType::STRIPED:
                return game().BeginBoosterStripped();
            case BeginBoosterType::WRAPPED:
                return game().BeginBoosterWrapped();
            default:
                return game().BeginBoosterBomb();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().setOpenLevel(20);
        // Level 21 is the one being played; the buy event checked below carries this number as its
        // value.
        game().SetPlayingLevelInfo(21, 0, LevelType::Order);
        // Owning none is what makes the press on the booster offer the shop, so all three counts
        // return to zero in each round.
        game().setBeginBoosterBomb(0);
        game().setBeginBoosterStripped(0);
        game().setBeginBoosterWrapped(0);
        game().setCoin(c.coins);
        const std::string session = game().SessionID();
        // The level target dialog stays open under the shop for the whole round, because its
        // booster slot must show the new count without being reopened.
        GameObject* targetRoot = UIPopupManager::Instance()->CreatePopupPool("Level Target Popup");
        ASSERT_NE(targetRoot, nullptr);
        auto* target = targetRoot->GetComponent<LevelTargetPopup>();
        slide();
        const long shops = asked("Popup/Shop Popup");
        press(target, c.button);
        const PopupObject* entry =
            GameManager::Instance()->GetPopupObject(PopupObjectType::PopupBeginBoosterShop);
        ASSERT_NE(entry, nullptr);
        auto* shop = entry->Popup()->Popup->GetComponent<PopupBeginBoosterShop>();
        EXPECT_EQ(shop->Type(), c.type);
        EXPECT_EQ(shop->GetCost(), c.cost);
        EXPECT_EQ(shop->m_txtCost->text, std::to_string(c.cost));
        EXPECT_EQ(shop->m_txtCoin->text, std::to_string(c.coins));
        slide();

        // Either outcome starts from this one press. With enough coins the booster dialog closes;
        // without them it stays registered and the coin shop is asked for on top of it.
        press(shop, "Buy Button");
        slide();  // a bought booster's dialog is gone after this
        EXPECT_EQ(game().Coin(), c.bought ? c.coins - c.cost : c.coins);
        EXPECT_EQ(owned(c.type), c.bought ? 3 : 0);
        EXPECT_EQ(game().SessionID() != session, c.bought);
        EXPECT_EQ(asked("Popup/Shop Popup") - shops, c.bought ? 0 : 1);
        EXPECT_EQ(registered(PopupObjectType::PopupBeginBoosterShop), !c.bought);
        // Picks the slot of the dialog underneath that belongs to the bought type. Its text must
        // read 3 after a purchase and 0 otherwise.
        const LevelTargetPopup::BoosterSlot& slot =
            c.type == BeginBoosterType::STRIPED   ? target->stripped
            : c.type == BeginBoosterType::WRAPPED ? target->wrapped
                                                  : target->bomb;
        EXPECT_EQ(slot.count->text, c.bought ? "3" : "0");
        EXPECT_FALSE(target->IsChosen(c.type));  // bought, not yet chosen
        if (c.bought) {
            const Analytics::Event* buy = analytics.last("begin_booster_popup_buy");
            ASSERT_NE(buy, nullptr);
            EXPECT_EQ(buy->parameters,
                      (std::vector<Analytics::Parameter>{
                          {c.type == BeginBoosterType::STRIPED ? "STRIPED" : "BOMB", 21}}));
        } else {
            // The coin shop is over it; closed, it leaves the booster's dialog.
            EXPECT_TRUE(registered(PopupObjectType::ShopPopup));
            // The registry entry alone does not prove that a shop exists in the world, so the
            // component itself is looked up before its button is pressed.
            auto* coinShop = World::Current().FindObjectOfType<ShopPopup>();
            ASSERT_NE(coinShop, nullptr) << "the coin shop is not on screen";
            press(coinShop, "Close Button");
            slide();
            EXPECT_FALSE(registered(PopupObjectType::ShopPopup));
            ASSERT_TRUE(registered(PopupObjectType::PopupBeginBoosterShop));
            // The shop pointer taken before the purchase attempt is still usable here, because the
            // assertion above has shown its dialog to be registered.
            press(shop, "Close Button");
            slide();
            EXPECT_FALSE(registered(PopupObjectType::PopupBeginBoosterShop));
        }
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::LevelTargetPopup);
        GameManager::Instance()->PopupObjects().clear();
        analytics.clear();
    }
}

// --- Lucky spin ---

class LuckySpinTest : public EconomyPopupsTest {
protected:
    // The brief run lets the popup's first frames set its timer text and buttons. It does not
    // cover the slide, so tests that press buttons call slide() first.
    LuckySpinPopup* openSpin() {
        auto* popup = open<LuckySpinPopup>("Popup/Lucky Spin Popup");
        runFor(0.05);
        return popup;
    }
    // Every prize the wheel can give, as one sum.
    int prizesOwned() {
        // Coins are not part of the sum, so paying for a turn leaves it unchanged and a won
        // booster raises it by exactly one.
        return game().SingleBooster() + game().HorizontalBooster() + game().VerticalBooster() +
               game().BeginBoosterBomb() + game().BeginBoosterStripped() +
               game().BeginBoosterWrapped();
    }
    // A free turn was taken just now.
    static void freeTurnTakenNow() {
        // The time is stored as a decimal tick count from the device clock. Call this before
        // openSpin, so the popup opens with the free turn already used.
        Prefs::SetString(LuckySpinPopup::LAST_FREE_TURN_TIME_NAME,
                         std::to_string(DeviceClock::Now().ticks()));
    }
    // Plays the turn to its end and the prize's display away.
    void finishTurn() { runFor(LuckySpinPopup::kSpinSeconds + 0.1); }
    void finishReward() {
        // The prize's display has two parts, shown and then going away, and both must pass before
        // the popup stops reporting IsRewarding.
        runFor(LuckySpinPopup::kRewardShownSeconds + LuckySpinPopup::kRewardGoneSeconds + 0.1);
    }
};

TEST_F(LuckySpinTest, TheFirstFreeTurnIsReadyAtOnceAndTheNextTwelveHoursLater) {
    // Without a stored time no free turn has ever been taken, so one is ready at once.
    Prefs::DeleteKey(LuckySpinPopup::LAST_FREE_TURN_TIME_NAME);
    // With no coins, using up the free turn must lead to the not-enough-coins note and not to the
    // paid button.
    game().setCoin(0);
    LuckySpinPopup* popup = openSpin();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsFreeTurnAvailable());
    EXPECT_EQ(popup->NextFreeTurnTimerText->text, " Ready!");
    // A ready turn is told by itself, not as "Free spin in Ready!".
    EXPECT_FALSE(popup->NextFreeTurnLabel->activeSelf());
    EXPECT_TRUE(popup->FreeTurnButton->activeSelf());
    EXPECT_FALSE(popup->PaidTurnButton->activeSelf());
    EXPECT_FALSE(popup->NotEnoughCoin->activeSelf());
    EXPECT_EQ(logged("popup_spin_show"), 1);
    slide();

    const int before = prizesOwned();
    const std::string session = game().SessionID();
    press(popup, "Free Turn Button");
    // Read before another frame is played, so it can serve as the start of the twelve hours
    // checked further down.
    const DateTime taken = DeviceClock::Now();
    EXPECT_TRUE(popup->IsSpinning());
    EXPECT_EQ(logged("spin_use_free"), 1);
    runFor(0.05);
    EXPECT_FALSE(popup->IsFreeTurnAvailable());
    // A little under twelve hours remain after 0.05 s, and the fraction of a second is dropped:
    // 11:59:59.95 shows as 11:59:59.
    EXPECT_EQ(popup->NextFreeTurnTimerText->text, "  11:59:59");
    EXPECT_TRUE(popup->NextFreeTurnLabel->activeSelf());
    EXPECT_FALSE(popup->FreeTurnButton->activeSelf());
    // Closing while the wheel turns would lose the turn: it waits.
    press(popup, "Close Button");
    EXPECT_TRUE(registered(PopupObjectType::LuckySpinPopup));
    finishTurn();
    EXPECT_FALSE(popup->IsSpinning());
    EXPECT_TRUE(popup->IsRewarding());
    // The prize is already owned while it is still being displayed, so it does not depend on the
    // display finishing.
    EXPECT_EQ(prizesOwned(), before + 1);
    EXPECT_NE(game().SessionID(), session);
    finishReward();
    EXPECT_FALSE(popup->IsRewarding());
    EXPECT_TRUE(popup->NotEnoughCoin->activeSelf());

    // The turn comes back exactly twelve hours after it was taken.
    DeviceClock::Set(taken.AddSeconds(12 * 3600.0 - 2.5));
    runFor(0.02);
    EXPECT_FALSE(popup->IsFreeTurnAvailable());
    EXPECT_EQ(popup->NextFreeTurnTimerText->text, "  00:00:02");
    // The limit is inclusive: at exactly twelve hours the turn is ready.
    DeviceClock::Set(taken.AddSeconds(12 * 3600.0));
    // The timer finds the turn ready; the buttons follow the next frame.
    runtime.headless().stepFixed(1.0 / 60);
    runtime.headless().stepFixed(1.0 / 60);
    EXPECT_TRUE(popup->IsFreeTurnAvailable());
    EXPECT_EQ(popup->NextFreeTurnTimerText->text, " Ready!");
    EXPECT_FALSE(popup->NextFreeTurnLabel->activeSelf());
    EXPECT_TRUE(popup->FreeTurnButton->activeSelf());
}

TEST_F(LuckySpinTest, APaidTurnWithExactlyFifteenCoinsLeavesNoneAndNoPaidButton) {
    freeTurnTakenNow();
    // Exactly the cost of one turn, so the payment must be accepted and leave 0.
    game().setCoin(GameConfig::SpinCost);
    LuckySpinPopup* popup = openSpin();
    EXPECT_FALSE(popup->IsFreeTurnAvailable());
    EXPECT_TRUE(popup->PaidTurnButton->activeSelf());
    EXPECT_EQ(popup->PaidCostText->text, "15");
    slide();
    const std::string session = game().SessionID();
    const int before = prizesOwned();
    press(popup, "Paid Turn Button");
    EXPECT_EQ(game().Coin(), 0);
    // The popup keeps a coin amount of its own beside the game's, and the two must agree after
    // paying.
    EXPECT_EQ(popup->CoinsAmount(), 0);
    EXPECT_NE(game().SessionID(), session);
    EXPECT_EQ(popup->DeltaCoinsText->text, "-15");
    EXPECT_EQ(logged("spin_use_coin"), 1);
    press(popup, "Paid Turn Button");  // a second tap spends nothing
    EXPECT_EQ(game().Coin(), 0);
    runFor(0.05);
    EXPECT_FALSE(popup->PaidTurnButton->activeSelf());
    EXPECT_FALSE(popup->NotEnoughCoin->activeSelf());  // not while the wheel turns
    finishTurn();
    EXPECT_EQ(prizesOwned(), before + 1);
    EXPECT_FALSE(popup->PaidTurnButton->activeSelf());
    EXPECT_FALSE(popup->NotEnoughCoin->activeSelf());  // nor while the prize shows
    finishReward();
    EXPECT_FALSE(popup->PaidTurnButton->activeSelf());
    EXPECT_TRUE(popup->NotEnoughCoin->activeSelf());
    press(popup, "Close Button");
    slide();
    EXPECT_FALSE(registered(PopupObjectType::LuckySpinPopup));
    EXPECT_EQ(logged("popup_spin_close"), 1);
}

// The wheel eases over 4 seconds from where it rests to five turns and the
// sector's angle, and the prize is the sector it stops on.
TEST_F(LuckySpinTest, TheWheelStopsOnTheSectorWhosePrizeIsGiven) {
    // With the free turn used up, the paid button is the one offered.
    freeTurnTakenNow();
    game().setCoin(100);
    LuckySpinPopup* popup = openSpin();
    slide();
    // Later turns start from the angle where the previous one stopped, so repeating the spin also
    // covers starts other than the first resting position.
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        const float start = popup->Circle->transform().localRotation;
        const int hammers = game().SingleBooster();
        press(popup, "Paid Turn Button");
        const float target = popup->FinalAngle();
        // Five full turns are -1800 degrees, and the sector adds between -30 and -360, so the
        // target lies between -1830 and -2160.
        EXPECT_LE(target, -1800 - 30);
        EXPECT_GE(target, -1800 - 360);
        runFor(LuckySpinPopup::kSpinSeconds / 2);
        // Halfway in time is halfway in angle: the easing is symmetric.
        EXPECT_NEAR(popup->Circle->transform().localRotation, (start + target) / 2, 20);
        finishTurn();
        const float rest = popup->Circle->transform().localRotation;
        // The whole turns are removed and the sign is kept: -1890 rests at -90, which is sector
        // 10. A target of -2160 rests at -0.0, the reason the table in the next test lists
        // negative zero.
        EXPECT_FLOAT_EQ(rest, std::fmod(target, 360.0f));
        const LUCKY_SPIN_REWARDS prize =
            popup->Sectors[static_cast<std::size_t>(LuckySpinPopup::SectorOfAngle(rest) - 1)];
        if (prize == LUCKY_SPIN_REWARDS::BOOSTER_REWARD_SINGLE) {
            EXPECT_EQ(game().SingleBooster(), hammers + 1);
        }
        finishReward();
    }
    // Three turns at 15 coins bring 100 down to 55.
    EXPECT_EQ(game().Coin(), 100 - 3 * GameConfig::SpinCost);
}

TEST_F(LuckySpinTest, EachEndAngleGivesItsSectorsPrize) {
    LuckySpinPopup* popup = openSpin();
    struct Case {
        float angle;
        int sector;
    };
    // Twelve sectors lie 30 degrees apart. Going from -330 towards -30 the number rises by one per
    // step: (360 - 330) / 30 + 1 = 2, and (360 - 30) / 30 + 1 = 12. Both zeros are sector 1.
    const Case sectors[] = {{0.0f, 1},    {-0.0f, 1},   {-330.0f, 2}, {-300.0f, 3}, {-270.0f, 4},
                            {-240.0f, 5}, {-210.0f, 6}, {-180.0f, 7}, {-150.0f, 8}, {-120.0f, 9},
                            {-90.0f, 10}, {-60.0f, 11}, {-30.0f, 12}};
    for (const Case& c : sectors) {
        EXPECT_EQ(LuckySpinPopup::SectorOfAngle(c.angle), c.sector) << c.angle;
    }
    // Each prize adds to its own count; coins also to the wheel's own amount.
    struct Award {
        LUCKY_SPIN_REWARDS prize;
        std::size_t count;  // index in ownedCounts()
        int added;
    };
    const Award awards[] = {
        {LUCKY_SPIN_REWARDS::COIN_REWARD_20, 0, 20},
        {LUCKY_SPIN_REWARDS::COIN_REWARD_30, 0, 30},
        {LUCKY_SPIN_REWARDS::COIN_REWARD_40, 0, 40},
        {LUCKY_SPIN_REWARDS::BOOSTER_REWARD_SINGLE, 1, 1},
        {LUCKY_SPIN_REWARDS::BOOSTER_REWARD_ROW, 2, 1},
        {LUCKY_SPIN_REWARDS::BOOSTER_REWARD_COLUMN, 3, 1},
        {LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_BOMB, 4, 1},
        {LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_STRIPED, 5, 1},
        {LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_WRAPPED, 6, 1},
    };
    for (const Award& a : awards) {
        SCOPED_TRACE(static_cast<int>(a.prize));
        popup->Sectors[4] = a.prize;  // sector 5, at −240
        // Comparing the full list of counts shows that the prize reached its own count and that
        // the other six stayed as they were.
        std::vector<int> expected = ownedCounts();
        expected[a.count] += a.added;
        const int amount = popup->CoinsAmount();
        runFor(0.01);  // a session id is stamped with the time
        const std::string session = game().SessionID();
        // The award is given by angle without turning the wheel, so each prize can be checked
        // regardless of chance.
        popup->GiveAwardByAngle(-240.0f);
        EXPECT_EQ(ownedCounts(), expected);
        // The popup's own amount moves for coin prizes only: 20 coins raise both it and the game's
        // count by 20, while a hammer leaves it alone.
        EXPECT_EQ(popup->CoinsAmount(), amount + (a.count == 0 ? a.added : 0));
        EXPECT_NE(game().SessionID(), session);  // saved at once, begin boosters too
        EXPECT_EQ(popup->DeltaCoinsText->text, "+" + std::to_string(a.added));
    }
}

// --- Daily reward ---

class DailyRewardTest : public EconomyPopupsTest {
protected:
    DailyRewardsInterface* openDaily() {
        return open<DailyRewardsInterface>("Popup/Daily Reward Popup");
    }
    // The last claim: `day`, `hoursAgo` hours before now.
    static void claimed(int day, double hoursAgo) {
        // Writes the same two keys that a real claim leaves behind, so it must run before the
        // dialog is opened. A negative hoursAgo puts the claim in the future, as if the clock had
        // since been set back.
        Prefs::SetInt(DailyRewards::LAST_REWARD, day);
        Prefs::SetString(
            DailyRewards::LAST_REWARD_TIME,
            DailyRewards::ToRoundTrip(DeviceClock::Now().AddSeconds(-hoursAgo * 3600)));
    }
    static void neverClaimed() {
        Prefs::DeleteKey(DailyRewards::LAST_REWARD);
        Prefs::DeleteKey(DailyRewards::LAST_REWARD_TIME);
    }
};

TEST_F(DailyRewardTest, TheStreakGoesOnTheDayAfterAClaimAndStartsAgainAfterDaySixteenOrAMissedDay) {
    struct Case {
        const char* name;
        int lastDay;  // 0: never claimed
        double hoursAgo;
        int available;
        int lastAfterCheck;
    };
    // Whole days decide: 23.9 hours is still the same day, 24.1 is the next, and 48.5 has skipped
    // one. A claim 25 hours ahead of the clock still continues the streak, from day 5 to day 6.
    // When the streak restarts, the last reward goes back to 0.
    const Case cases[] = {
        {"first opening", 0, 0, 1, 0},
        {"claimed today", 3, 23.9, 0, 3},
        {"claimed yesterday", 3, 24.1, 4, 3},
        {"day 15 yesterday", 15, 30, 16, 15},
        {"day 16 yesterday", 16, 30, 1, 0},
        {"a day skipped", 5, 48.5, 1, 0},
        {"the clock went back a day", 5, -25, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lastDay == 0) {
            neverClaimed();
        } else {
            claimed(c.lastDay, c.hoursAgo);
        }
        DailyRewardsInterface* popup = openDaily();
        ASSERT_NE(popup, nullptr);
        // Fetched after each opening instead of being kept from one round to the next, since the
        // dialog is destroyed at the end of the round.
        const DailyRewards& streak = *DailyRewards::Instance;
        EXPECT_EQ(streak.availableReward, c.available);
        EXPECT_EQ(streak.lastReward, c.lastAfterCheck);
        EXPECT_EQ(popup->btnClaim->activeSelf(), c.available > 0);
        EXPECT_EQ(popup->txtTimeDue->gameObject().activeSelf(), c.available == 0);
        // Each slot is checked, not just the available one. After day 3 was claimed yesterday,
        // days 1 to 3 are ticked and day 4 alone is available; after a restart nothing is ticked.
        for (int day = 1; day <= DailyRewards::kStreakDays; ++day) {
            const DailyRewardUI* slot = popup->Slot(day);
            EXPECT_EQ(slot->isAvailable, day == c.available) << day;
            EXPECT_EQ(slot->tick->activeSelf(), day <= c.lastAfterCheck && day != c.available)
                << day;
        }
        EXPECT_EQ(popup->Slot(DailyRewards::kStreakDays + 1), nullptr);
        // The dialog is removed so that the next round's opening checks the newly written claim,
        // and the short run separates the two.
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::DailyRewardsPopup);
        runFor(0.01);
    }
}

TEST_F(DailyRewardTest, AClaimGivesTheDaysPrizeOnceAndDaySixteenIsFollowedByDayOne) {
    // Day 15 claimed 25 hours ago makes day 16, the last of the streak, available.
    claimed(15, 25);
    DailyRewardsInterface* popup = openDaily();
    DailyRewards& streak = *DailyRewards::Instance;
    ASSERT_EQ(streak.availableReward, 16);
    slide();
    game().setCoin(10);
    const std::string session = game().SessionID();
    press(popup, "Claim Button");
    // The amount is read from the slot, so the test holds for whatever number of coins day 16 is
    // set to give.
    EXPECT_EQ(game().Coin(), 10 + popup->Slot(16)->rewardCount);
    EXPECT_NE(game().SessionID(), session);
    EXPECT_EQ(Prefs::GetInt(DailyRewards::LAST_REWARD), 16);
    const auto stored =
        DailyRewards::ParseRoundTrip(Prefs::GetString(DailyRewards::LAST_REWARD_TIME));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, streak.timer);  // the round trip keeps every tick
    EXPECT_EQ(streak.availableReward, 0);
    EXPECT_FALSE(popup->btnClaim->activeSelf());
    EXPECT_TRUE(popup->rewardedPanel->activeSelf());
    EXPECT_FALSE(popup->txtTimeDue->gameObject().activeSelf());  // the rewarded panel covers it
    // A second claim of the day gives nothing.
    streak.ClaimPrize(16);
    EXPECT_EQ(game().Coin(), 10 + popup->Slot(16)->rewardCount);
    runFor(DailyRewardsInterface::kRewardedSeconds + 0.1);
    EXPECT_FALSE(popup->rewardedPanel->activeSelf());
    EXPECT_TRUE(popup->txtTimeDue->gameObject().activeSelf());
    // Just under a day remains, so the hours read 23. The first 12 characters end with them, and
    // the six that follow are skipped because they change as time runs; the fixed ending starts at
    // index 18.
    EXPECT_EQ(popup->txtTimeDue->text.substr(0, 12), "Return in 23");
    EXPECT_EQ(popup->txtTimeDue->text.substr(18), "\nto claim your reward!");

    // The next day the streak starts again at day 1.
    streak.timer = streak.timer.AddSeconds(24 * 3600.0 + 1);
    runtime.headless().stepFixed(1.0 / 60);
    EXPECT_EQ(streak.availableReward, 1);
    EXPECT_TRUE(popup->btnClaim->activeSelf());
    const int coins = game().Coin();
    press(popup, "Claim Button");
    EXPECT_EQ(game().Coin(), coins + popup->Slot(1)->rewardCount);
    // The stored day goes from 16 to 1, so a finished streak is replaced and not continued to 17.
    EXPECT_EQ(Prefs::GetInt(DailyRewards::LAST_REWARD), 1);
    runFor(DailyRewardsInterface::kRewardedSeconds + 0.1);
    EXPECT_TRUE(popup->Slot(1)->tick->activeSelf());
    EXPECT_FALSE(popup->Slot(16)->tick->activeSelf());  // a new streak

    // Resetting removes the stored claim time, after which the streak stands as for a player who
    // never claimed: day 1 available and no last reward.
    streak.Reset();
    EXPECT_FALSE(Prefs::HasKey(DailyRewards::LAST_REWARD_TIME));
    EXPECT_EQ(streak.availableReward, 1);
    EXPECT_EQ(streak.lastReward, 0);
}

TEST_F(DailyRewardTest, EachKindOfPrizeAddsItsCountToItsOwnCounts) {
    struct Case {
        DAILY_REWARD_TYPE type;
        std::vector<int> added;  // coins, hammer, row, column, bomb, striped, wrapped
    };
    // A count of 2 shows that the slot's number is used. The two kinds ending in ALL give the full
    // count to three boosters each, 2 + 2 + 2, and do not share it out among them.
    const Case cases[] = {
        {DAILY_REWARD_TYPE::COIN, {2, 0, 0, 0, 0, 0, 0}},
        {DAILY_REWARD_TYPE::BOOSTER_SINGLE, {0, 2, 0, 0, 0, 0, 0}},
        {DAILY_REWARD_TYPE::BOOSTER_ROW, {0, 0, 2, 0, 0, 0, 0}},
        {DAILY_REWARD_TYPE::BOOSTER_COLUMN, {0, 0, 0, 2, 0, 0, 0}},
        {DAILY_REWARD_TYPE::BEGIN_BOOSTER_BOMB, {0, 0, 0, 0, 2, 0, 0}},
        {DAILY_REWARD_TYPE::BEGIN_BOOSTER_STRIPED, {0, 0, 0, 0, 0, 2, 0}},
        {DAILY_REWARD_TYPE::BEGIN_BOOSTER_WRAPPED, {0, 0, 0, 0, 0, 0, 2}},
        {DAILY_REWARD_TYPE::BEGIN_BOOSTER_ALL, {0, 0, 0, 0, 2, 2, 2}},
        {DAILY_REWARD_TYPE::BOOSTER_ALL, {0, 2, 2, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The claim at the end of each round uses up the day, so the record is wiped to make day 1
        // available again.
        neverClaimed();
        DailyRewardsInterface* popup = openDaily();
        // Slot 1 is rewritten after opening and before claiming, so a single day can stand for
        // each kind of prize in turn.
        popup->Slot(1)->rewardType = c.type;
        popup->Slot(1)->rewardCount = 2;
        // Earlier rounds have already raised the counts, so the expected values are built on what
        // is owned now and not on zero.
        std::vector<int> expected = ownedCounts();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            expected[i] += c.added[i];
        }
        DailyRewards::Instance->ClaimPrize(1);
        EXPECT_EQ(ownedCounts(), expected);
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::DailyRewardsPopup);
        runFor(0.01);
    }
}

}  // namespace
}  // namespace orchard
