/*
 * Plays the shop from opening it to the last note of a purchase. A tap on a product closes the
 * shop, the shop manager shows a connecting note and asks the sandbox store after a delay, and the
 * answer brings either the goods with a success note or a failed note and nothing else. The tests
 * move simulated time forward and read the result from four places: the game manager's counts, the
 * popups asked for so far, the popups still registered, and the logged events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "meta/level/OutOfMovePopup.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/World.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/services/Analytics.h"
#include "platform/services/InAppStore.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"
#include "store/BoosterPopup.h"
#include "store/ShopManager.h"
#include "store/ShopPopup.h"
#include "store/UIProductItem.h"
#include "tests/board/BoardFixture.h"
#include "tests/meta/popups/DialogButtons.h"
#include "tests/platform/render/ScreenRect.h"

namespace orchard {
namespace {

using boardtest::BoardFixture;
using dialogtest::press;

// These are the paths that popups() records, to be counted with asked(). Whether a note is open
// now is a separate question, which registered() answers by its PopupObjectType.
constexpr const char* kConnecting = ResourcePrefab::ResourceConnectingStorePopup;
constexpr const char* kSuccess = ResourcePrefab::ResourcePurchaseSuccessPopup;
constexpr const char* kFailed = ResourcePrefab::ResourcePurchaseFailedPopup;

// From a tap on a product until every note of the purchase has closed.
constexpr double kWholePurchaseSeconds = ShopManager::kPurchaseDelaySeconds +
                                         LocalInAppStore::PURCHASE_SECONDS +
                                         4 * PopupManager::kSlideSeconds + 2.0;

// The shop over a quiet board, with the sandbox store, its buttons pressed
// as a player presses them.
class ShopTest : public BoardFixture {
protected:
    // Both are installed before SetUp starts the board, so that the shop connects to this store.
    // They are members of the fixture, so the destructor takes the pointers back before they are
    // destroyed.
    ShopTest() {
        Analytics::Install(&analytics);
        InAppStore::Install(&store);
    }
    ~ShopTest() override {
        Analytics::Install(nullptr);
        InAppStore::Install(nullptr);
    }

    void SetUp() override {
        // The game manager is global and its list of open popups could hold entries from before.
        // Several tests take an empty list to mean that all notes have closed, so it has to start
        // empty.
        GameManager::Instance()->PopupObjects().clear();
        ASSERT_TRUE(start(boardtest::quietLevel()));
        // The tests count on a store that is already connected here. Those that need an
        // unconnected one reset it themselves.
        ASSERT_TRUE(shop().IsInitialized());
    }

    ShopManager& shop() { return *ShopManager::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }

    // Gives null when the popup cannot be created, which the tests assert on before using it. The
    // popup then slides in, so call slide() before looking at positions.
    ShopPopup* openShop() {
        GameObject* root =
            UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceShopPopup);
        return root ? root->GetComponent<ShopPopup>() : nullptr;
    }
    // Searches by product id and does not look at whether the item is shown, so hidden items are
    // found as well.
    static UIProductItem* item(ShopPopup& popup, PRODUCT_ID id) {
        for (UIProductItem* candidate : popup.m_listProductItem) {
            if (candidate->ID == id) {
                return candidate;
            }
        }
        ADD_FAILURE() << "no item for product " << static_cast<int>(id);
        return nullptr;
    }
    // Gives positions in the product list, not product ids.
    static std::vector<int> shownItems(const ShopPopup& popup) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < popup.m_listProductItem.size(); ++i) {
            if (popup.m_listProductItem[i]->gameObject().activeSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
    // Counts from the start of the test and does not go down when a popup closes. Tests that loop
    // over cases have to compare with an earlier count or expect a growing one.
    long asked(const std::string& popup) {
        return std::count(popups().begin(), popups().end(), popup);
    }
    // Static, so that the lambdas without captures passed to runUntil can call it.
    static bool registered(PopupObjectType type) {
        return GameManager::Instance()->GetPopupObject(type) != nullptr;
    }
    // Only the value of the first parameter is compared, and its kind counts too: the text "1"
    // does not match the number 1. Events without parameters are skipped before front() is called,
    // which an empty list would not allow.
    long logged(const std::string& event,
                const std::variant<std::string, std::int64_t>& value) const {
        return std::count_if(analytics.events().begin(), analytics.events().end(),
                             [&](const Analytics::Event& e) {
                                 return e.name == event && !e.parameters.empty() &&
                                        e.parameters.front().value == value;
                             });
    }
    // A tenth of a second more than the slide, so that the frame that ends it has run too.
    void slide() { runFor(PopupManager::kSlideSeconds + 0.1); }

    LocalAnalytics analytics;
    LocalInAppStore store;
};

TEST_F(ShopTest, ItOpensWithFourProductsAndTheRestAfterShowMoreAndEveryReopeningStartsAgain) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ShopPopup* popup = openShop();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->m_listProductItem.size(), ShopPopup::kProductCount);
        slide();
        EXPECT_TRUE(registered(PopupObjectType::ShopPopup));
        // The first six positions are the coin rows, so the shop opens with two of those and the
        // first two items after them.
        EXPECT_EQ(shownItems(*popup), (std::vector{0, 1, 6, 7}));
        EXPECT_TRUE(popup->m_btnShowMore->gameObject().activeSelf());

        press(popup, "Show More Button");
        EXPECT_EQ(shownItems(*popup).size(), ShopPopup::kProductCount);
        EXPECT_FALSE(popup->m_btnShowMore->gameObject().activeSelf());

        press(popup, "Close Button");
        slide();
        EXPECT_FALSE(registered(PopupObjectType::ShopPopup));
        // The log covers both openings, so one close is expected after the first round and two
        // after the second.
        EXPECT_EQ(logged("popup_shop_close", "normal"), opening + 1);
    }
    EXPECT_EQ(asked(ResourcePrefab::ResourceShopPopup), 2);
}

// The list's window ends on the show-more button, and once that has gone it
// reaches down to the panel's frame: no empty band under the last row.
// Every coin row has its picture, amount and price on one middle line, the
// price no higher than its button's middle.
TEST_F(ShopTest, TheListFillsThePanelAndEachCoinRowIsCentred) {
    ShopPopup* popup = openShop();
    ASSERT_NE(popup, nullptr);
    slide();
    const auto rect = [](const GameObject& object) { return test::ScreenRect(object); };
    const auto middle = [](const Rect& r) { return test::Middle(r).y; };
    const Rect panel = rect(popup->Popup->gameObject());
    const Rect button = rect(popup->m_btnShowMore->gameObject());
    // y is a rectangle's lower edge and grows upwards, so the list has to end at or above the top
    // of the button.
    EXPECT_GE(rect(popup->m_list->gameObject()).y, button.y + button.height);

    press(popup, "Show More Button");
    // The panel's frame is 28 units of its 1140.
    const float frame = panel.height * 28 / 1140;
    // Half a frame's width is allowed on top of the frame itself: 42 units of the panel's 1140.
    EXPECT_LE(rect(popup->m_list->gameObject()).y, panel.y + frame * 1.5f);

    // One unit of the panel's design at the size it has on screen. It serves as the tolerance for
    // the middle lines, so the test does not depend on the resolution.
    const float unit = panel.height / 1140;
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("coin row " + std::to_string(i + 1));
        const UIProductItem& row = *popup->m_listProductItem[i];
        const float line = middle(rect(row.gameObject()));
        for (const UIImage* image : row.gameObject().GetComponentsInChildren<UIImage>()) {
            // A row holds other images as well, such as its button's; only the coin picture has to
            // lie on the row's middle line.
            if (image->sprite.name.starts_with("Shop/Coins")) {
                EXPECT_NEAR(middle(rect(image->gameObject())), line, unit);
            }
        }
        EXPECT_NEAR(middle(rect(row.m_txtCoin->gameObject())), line, unit);
        const float face = middle(rect(row.m_btnBuy->gameObject()));
        EXPECT_NEAR(face, line, unit);
        EXPECT_LE(middle(rect(row.m_txtPrice->gameObject())), face);
    }
}

// Each item shows what its product's table lines carry, and only that.
TEST_F(ShopTest, EachItemShowsItsProductsLinesAndTheStoresPrice) {
    struct Case {
        PRODUCT_ID id;
        const char* price;
        const char* coin;
        std::optional<std::string> booster;
        std::optional<std::string> beginBooster;
        std::optional<std::string> unlimitedLife;
    };
    // nullopt means that the item has no such text at all, which is not the same as an empty text.
    // PACK_1 carries boosters but no unlimited lives, PACK_3 and PACK_6 carry every kind of line,
    // and the coin products carry none but the coins.
    const Case cases[] = {
        {PRODUCT_ID::BASIC_COIN_1, "$0.99", "135", std::nullopt, std::nullopt, std::nullopt},
        {PRODUCT_ID::BASIC_COIN_6, "$39.99", "6500", std::nullopt, std::nullopt, std::nullopt},
        {PRODUCT_ID::PACK_1, "$2.99", "250", "x1", "x1", std::nullopt},
        {PRODUCT_ID::PACK_3, "$9.99", "1000", "x3", "x3", "6h"},
        {PRODUCT_ID::PACK_6, "$79.99", "8000", "x12", "x12", "48h"},
    };
    ShopPopup* popup = openShop();
    ASSERT_NE(popup, nullptr);
    // An item without a line has a null pointer for its text. Turning that into nullopt lets a
    // missing line be compared with the table instead of being dereferenced.
    const auto textOf = [](const UIText* text) {
        return text ? std::optional(text->text) : std::nullopt;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        const UIProductItem* product = item(*popup, c.id);
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->m_txtPrice->text, c.price);
        EXPECT_EQ(textOf(product->m_txtCoin), c.coin);
        EXPECT_EQ(textOf(product->m_txtBooster), c.booster);
        EXPECT_EQ(textOf(product->m_txtBeginBooster), c.beginBooster);
        EXPECT_EQ(textOf(product->m_txtUnlimtedLife), c.unlimitedLife);
    }
}

TEST_F(ShopTest, PricesStayEmptyUntilTheStoreConnectsAndThenEveryShownItemHasOne) {
    // Drops the connection made in SetUp before the shop is opened, so the items are built without
    // prices.
    store.reset();
    ShopPopup* popup = openShop();
    ASSERT_NE(popup, nullptr);
    slide();
    ASSERT_FALSE(shop().IsInitialized());
    for (const UIProductItem* product : popup->m_listProductItem) {
        EXPECT_EQ(product->m_txtPrice->text, "");
    }
    shop().InitializePurchasing();
    runFor(0.1);
    ASSERT_TRUE(shop().IsInitialized());
    for (const int shown : shownItems(*popup)) {
        const UIProductItem* product = popup->m_listProductItem[static_cast<std::size_t>(shown)];
        // The expected text is asked of the store by the product's name, so an item showing a
        // price from anywhere else would have to agree with the store to pass.
        EXPECT_EQ(product->m_txtPrice->text,
                  store.GetProduct(IAPProductIDExtension::GetProductName(product->ID))
                      ->localizedPriceString);
    }
    // The hidden ones take theirs as they are shown.
    press(popup, "Show More Button");
    EXPECT_EQ(item(*popup, PRODUCT_ID::PACK_6)->m_txtPrice->text, "$79.99");
}

// The tap closes the shop; the connecting note comes once it has gone, the
// store is asked a second after the tap, and the pack is given once.
TEST_F(ShopTest, ABoughtPackIsGivenOnceAfterTheShopHasGoneAndItsNotesFollowOneAnother) {
    // The starting values are mostly not zero, so that the totals below prove an addition and not
    // a fixed amount: coins 7 + 1000 = 1007, horizontal 1 + 3 = 4, wrapped 4 + 3 = 7. The single
    // life is there to be seen filled up.
    game().setCoin(7);
    game().setLifeCount(1);
    game().setSingleBooster(0);
    game().setHorizontalBooster(1);
    game().setVerticalBooster(2);
    game().setBeginBoosterBomb(0);
    game().setBeginBoosterStripped(0);
    game().setBeginBoosterWrapped(4);
    game().setShowAd(1);
    const std::string session = game().SessionID();
    ShopPopup* popup = openShop();
    ASSERT_NE(popup, nullptr);
    slide();
    press(popup, "Show More Button");
    UIProductItem* pack = item(*popup, PRODUCT_ID::PACK_3);
    press(pack, "Buy Button");
    press(pack, "Buy Button");  // a second tap while the shop slides away buys nothing more
    // The buy button was pressed twice but both events are logged once, so the second tap is
    // dropped before it reaches the log and not just at the store.
    EXPECT_EQ(logged("popup_shop_close", "buy_item"), 1);
    EXPECT_EQ(logged("buy_iap_product", IAPProductIDExtension::GetProductName(PRODUCT_ID::PACK_3)),
              1);

    // Counted from the tap: after half a slide the shop is still open, and a tenth of a second
    // after the full slide it has given way to the connecting note. The third run, the delay less
    // one slide, brings the total to the delay plus that tenth, just past the moment the store is
    // asked.
    runFor(PopupManager::kSlideSeconds / 2);
    EXPECT_TRUE(registered(PopupObjectType::ShopPopup));
    EXPECT_EQ(asked(kConnecting), 0) << "not while the shop is still on screen";
    runFor(PopupManager::kSlideSeconds / 2 + 0.1);
    EXPECT_FALSE(registered(PopupObjectType::ShopPopup));
    EXPECT_TRUE(registered(PopupObjectType::ConnectingStorePopup));
    EXPECT_EQ(store.purchasesStarted(), 0) << "the store is asked a second after the tap";
    runFor(ShopManager::kPurchaseDelaySeconds - PopupManager::kSlideSeconds);
    EXPECT_EQ(store.purchasesStarted(), 1);
    EXPECT_EQ(game().Coin(), 7) << "nothing before the store says so";

    runFor(kWholePurchaseSeconds);
    EXPECT_EQ(store.purchasesStarted(), 1);
    EXPECT_EQ(game().Coin(), 1007);
    EXPECT_EQ(game().SingleBooster(), 3);
    EXPECT_EQ(game().HorizontalBooster(), 4);
    EXPECT_EQ(game().VerticalBooster(), 5);
    EXPECT_EQ(game().BeginBoosterBomb(), 3);
    EXPECT_EQ(game().BeginBoosterStripped(), 3);
    EXPECT_EQ(game().BeginBoosterWrapped(), 7);
    // Six hours of unlimited lives from now, with the lives full.
    EXPECT_EQ(game().LifeCount(), GameConfig::MaxLife);
    EXPECT_TRUE(Utility::IsLifeUnlimited());
    // Six hours are 21600 seconds. The 60 seconds of tolerance allow for the time that has run
    // since the pack was given.
    EXPECT_NEAR(game().LifeUnlimitedTimeLeft(), 6 * 3600, 60);
    EXPECT_EQ(game().ShowAd(), 0);
    EXPECT_NE(game().SessionID(), session);
    EXPECT_EQ(asked(kSuccess), 1);
    EXPECT_EQ(asked(kFailed), 0);
    // The product is part of the event's name, and the value is the open level written as text, so
    // it is passed as a string to match.
    EXPECT_EQ(logged("buy_iap_success_PACK_3", std::to_string(game().OpenLevel())), 1);
    EXPECT_TRUE(GameManager::Instance()->PopupObjects().empty()) << "every note has closed";
}

// A purchase that does not go through gives nothing and says so, once the
// connecting note has gone.
TEST_F(ShopTest, AFailedCancelledOrUnsoldPurchaseGivesNothingAndShowsTheFailedNote) {
    struct Case {
        const char* name;
        std::optional<InAppStore::PurchaseFailureReason> failure;
        bool disconnected;
    };
    // The first two are turned down by the store itself. The third sets no failure, because the
    // missing connection alone has to make the purchase fail.
    const Case cases[] = {
        {"cancelled", InAppStore::PurchaseFailureReason::UserCancelled, false},
        {"declined", InAppStore::PurchaseFailureReason::PaymentDeclined, false},
        {"store not connected", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, also when there is no failure, so that the reason from one case does
        // not carry over into the next.
        store.setPurchaseFailure(c.failure);
        if (c.disconnected) {
            store.reset();
        }
        game().setCoin(7);
        const std::string session = game().SessionID();
        const long failedNotes = asked(kFailed);
        ShopPopup* popup = openShop();
        ASSERT_NE(popup, nullptr);
        slide();
        press(item(*popup, PRODUCT_ID::BASIC_COIN_2), "Buy Button");
        // Stops as soon as the failed note is registered, or after 5 s. An overlap with the
        // connecting note could be seen only at this moment; after the longer run below both would
        // have closed.
        runUntil([] { return registered(PopupObjectType::PurchaseFailedPopup); }, 5.0);
        EXPECT_FALSE(registered(PopupObjectType::ConnectingStorePopup))
            << "the failed note comes after the connecting one has gone";
        runFor(kWholePurchaseSeconds);
        EXPECT_EQ(asked(kFailed) - failedNotes, 1);
        EXPECT_EQ(asked(kSuccess), 0);
        EXPECT_EQ(game().Coin(), 7);
        EXPECT_EQ(game().SessionID(), session);
        EXPECT_TRUE(GameManager::Instance()->PopupObjects().empty())
            << "the failed note closes itself";
    }
}

// A store that cannot connect says so once; every later purchase fails the
// same way and gives nothing.
TEST_F(ShopTest, AStoreThatDoesNotConnectShowsTheFailedNoteOnceAndLaterPurchasesFail) {
    // SetUp has already connected the store, so that connection is dropped and the failure set
    // before connecting is tried again.
    store.reset();
    store.setInitializeFailure(InAppStore::InitializationFailureReason::PurchasingUnavailable);
    shop().InitializePurchasing();
    runFor(kWholePurchaseSeconds);
    EXPECT_FALSE(shop().IsInitialized());
    EXPECT_EQ(asked(kFailed), 1);
    EXPECT_EQ(logged("buy_iap_failed", std::string("PurchasingUnavailable")), 1);
    EXPECT_TRUE(GameManager::Instance()->PopupObjects().empty());

    game().setCoin(7);
    // Goes to the shop manager directly, without a shop popup. The connecting note still appears,
    // but the store is never asked, and a second failed note joins the one from the failed
    // connection.
    shop().BuyProductID(PRODUCT_ID::PACK_1);
    runFor(kWholePurchaseSeconds);
    EXPECT_EQ(store.purchasesStarted(), 0);
    EXPECT_EQ(asked(kFailed), 2);
    EXPECT_EQ(asked(kConnecting), 1);
    EXPECT_EQ(game().Coin(), 7);
    EXPECT_TRUE(GameManager::Instance()->PopupObjects().empty());
}

TEST_F(ShopTest, AConfirmedPurchaseOfAnIdentifierThatIsNotTheGamesGivesNothing) {
    game().setCoin(7);
    // Hands the manager a confirmed purchase as if the store had reported it. The success event is
    // still logged, with NONE for the product, while the player sees the failed note and the coins
    // stay at 7.
    shop().ProcessPurchase({"com.other.game.pack2", "$4.99", true});
    runFor(kWholePurchaseSeconds);
    EXPECT_EQ(game().Coin(), 7);
    EXPECT_EQ(asked(kFailed), 1);
    EXPECT_EQ(asked(kSuccess), 0);
    EXPECT_EQ(logged("buy_iap_success_NONE", std::to_string(game().OpenLevel())), 1);
}

// Bought from an offer short of coins (five moves, a booster pack), the
// coins show on the offer once the success note has gone, and it sells.
TEST_F(ShopTest, CoinsBoughtFromAnOfferShowOnItOnceTheNoteHasGone) {
    struct Case {
        const char* path;
        std::function<UIText*(GameObject&)> coins;
        int cost;
    };
    // The two offers keep their coin text in different components, so each row brings its own way
    // to find it, along with the price the offer takes in the end.
    const Case cases[] = {
        {"Popup/Out Of Move Popup",
         [](GameObject& root) { return root.GetComponent<OutOfMovePopup>()->coinAmountText; },
         GameConfig::BuyFiveMovesCost},
        {"Popup/Single Booster Popup",
         [](GameObject& root) { return root.GetComponent<BoosterPopup>()->coinText; },
         BoosterPopup::CostOf(BoosterManager::BoosterType::HAMMER)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Three coins are too few for either offer, so the first press on its buy button opens the
        // shop instead of selling. Setting the moves to 0 gives the state in which the out-of-move
        // offer belongs.
        game().setCoin(3);
        board().moves = 0;
        GameObject* root = UIPopupManager::Instance()->CreatePopup(c.path);
        ASSERT_NE(root, nullptr);
        UIText* coins = c.coins(*root);
        slide();
        EXPECT_EQ(coins->text, "3");
        press(root->GetComponent<UIPopup>(), "Buy Button");
        ShopPopup* popup = World::Current().FindObjectOfType<ShopPopup>();
        ASSERT_NE(popup, nullptr);
        slide();
        press(item(*popup, PRODUCT_ID::BASIC_COIN_2), "Buy Button");
        // Stops when the success note opens. By then the game already has 3 + 275 = 278 coins, but
        // the offer beneath still shows 3 and takes the new amount only once the note has closed.
        runUntil([] { return registered(PopupObjectType::PurchaseSuccessPopup); }, 5.0);
        EXPECT_EQ(game().Coin(), 278);
        EXPECT_EQ(coins->text, "3") << "the note comes first";
        runFor(kWholePurchaseSeconds);
        EXPECT_EQ(coins->text, "278");
        EXPECT_EQ(GameManager::Instance()->PopupObjects().size(), 1u)
            << "the offer waits for the player";
        // The same button now sells, because the coins suffice. For the hammer at 45 this leaves
        // 278 - 45 = 233.
        press(root->GetComponent<UIPopup>(), "Buy Button");
        EXPECT_EQ(game().Coin(), 278 - c.cost);
        runFor(kWholePurchaseSeconds);
        EXPECT_TRUE(GameManager::Instance()->PopupObjects().empty())
            << "bought: the offer has gone";
    }
}

}  // namespace
}  // namespace orchard
