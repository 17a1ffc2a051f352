/*
 * Buys boosters through their offers on a running board. A press on an empty booster button opens
 * the offer, and the offer's buy button either exchanges coins for a pack of three and arms the
 * booster, or opens the shop when the coins fall short. The tests call the buttons' own click
 * handlers, then read the outcome from the game manager, the booster manager, the popups and the
 * logged events. The managers are global, so coins and owned counts are set explicitly before a
 * purchase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/popups/PopupManager.h"
#include "meta/scenes/SingletonSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "platform/services/Analytics.h"
#include "specials/BoosterManager.h"
#include "specials/BoosterUiManager.h"
#include "state/Utility.h"
#include "store/BoosterPopup.h"
#include "store/ShopPopup.h"
#include "tests/board/BoardFixture.h"

namespace orchard {
namespace {

using boardtest::BoardFixture;
using Type = BoosterManager::BoosterType;

// The path is what popups() records when an offer is asked for, while kind is what the popup
// manager registers as long as the offer is open. The tests need both, to tell that an offer was
// opened and that it has closed again.
struct Offer {
    Type type;
    const char* path;
    const char* button;
    int price;
    PopupObjectType kind;
};
// The last test picks the vertical booster by its index, 2, so the order of these rows matters.
const Offer kOffers[] = {
    {Type::HAMMER, "Popup/Single Booster Popup", "Hammer Booster", 45,
     PopupObjectType::SingleBoosterPopup},
    {Type::HORIZONTAL, "Popup/Horizontal Booster Popup", "Horizontal Booster", 75,
     PopupObjectType::HorizontalBoosterPopup},
    {Type::VERTICAL, "Popup/Vertical Booster Popup", "Vertical Booster", 75,
     PopupObjectType::VerticalBoosterPopup},
};

// The play scene with every booster unlocked and none owned: a press on a
// button opens its offer.
class BoosterPopupTest : public BoardFixture {
protected:
    // Installed in the constructor so that events logged during SetUp are caught too. The
    // destructor takes the pointer back before the member it points to is destroyed.
    BoosterPopupTest() { Analytics::Install(&analytics); }
    ~BoosterPopupTest() override { Analytics::Install(nullptr); }

    void SetUp() override {
        GameManager& game = *GameManager::Instance();
        // The open level and the counts are set before the board starts, so the buttons come up
        // unlocked and empty.
        game.setOpenLevel(40);
        for (const Offer& offer : kOffers) {
            BoosterManager::SetOwnedCount(offer.type, 0);
        }
        ASSERT_TRUE(start(boardtest::quietLevel()));
    }

    // The name has to be that of one of the three booster buttons: the callers use the result
    // without checking for null.
    static GameObject* find(const std::string& name) {
        for (GameObject* object :
             {Utility::FindSingleBoosterUI(), Utility::FindHorizontalBoosterUI(),
              Utility::FindVerticalBoosterUI()}) {
            if (object->name() == name) {
                return object;
            }
        }
        return nullptr;
    }
    static BoosterUiManager& button(const Offer& offer) {
        return *find(offer.button)->GetComponent<BoosterUiManager>();
    }
    // Calls the handler of the first button with that name under the root. No touch passes through
    // the board, so a press cannot also act on a cell.
    static void click(const Component& root, const std::string& name) {
        for (UIButton* button : root.gameObject().GetComponentsInChildren<UIButton>()) {
            if (button->gameObject().name() == name) {
                button->onClick();
                return;
            }
        }
        ADD_FAILURE() << "no button " << name;
    }
    // Presses the empty booster button and answers the offer it opened.
    BoosterPopup* offerOf(const Offer& offer) {
        find(offer.button)->GetComponent<UIButton>()->onClick();
        EXPECT_FALSE(popups().empty());
        // The list holds only paths, so it can show that the right offer was asked for last but
        // not give the object. That is then looked up by its booster type. A null result means the
        // offer did not open, and the tests assert on it.
        if (popups().empty() || popups().back() != offer.path) {
            ADD_FAILURE() << "no " << offer.path;
            return nullptr;
        }
        for (BoosterPopup* popup : SingletonSupport::FindAll<BoosterPopup>()) {
            if (popup->Type == offer.type) {
                return popup;
            }
        }
        return nullptr;
    }
    // Reads an event that has exactly one parameter holding text. A missing event, another number
    // of parameters or a numeric value gives an empty string, which then fails the comparison with
    // the expected text.
    static std::string value(const Analytics::Event* event) {
        if (!event || event->parameters.size() != 1) {
            return "";
        }
        const auto* text = std::get_if<std::string>(&event->parameters[0].value);
        return text ? *text : "";
    }

    LocalAnalytics analytics;
};

// A pack of three for the price, with exactly enough coins too; one coin
// short opens the shop and changes nothing.
TEST_F(BoosterPopupTest, APackIsBoughtOnlyWithEnoughCoinsAndArmsTheBooster) {
    struct Case {
        int coinsOverPrice;
        bool bought;
    };
    // Coins relative to the price. 0 is exactly enough and leaves nothing, and -1 is the first
    // amount that falls short. -45 leaves no coins at all for the hammer at 45, and 30 for the
    // other two at 75.
    const Case cases[] = {{0, true}, {200, true}, {-1, false}, {-45, false}};
    for (const Offer& offer : kOffers) {
        for (const Case& t : cases) {
            SCOPED_TRACE(testing::Message() << offer.path << ", " << t.coinsOverPrice);
            GameManager& game = *GameManager::Instance();
            game.setCoin(offer.price + t.coinsOverPrice);
            // The case before may have left three, and the button opens its offer only when none
            // are owned. ShowCount brings the button in line with the count set here.
            BoosterManager::SetOwnedCount(offer.type, 0);
            button(offer).ShowCount(0);
            BoosterPopup* popup = offerOf(offer);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->GetCost(), offer.price);
            EXPECT_EQ(popup->coinText->text, std::to_string(game.Coin()));
            EXPECT_EQ(value(analytics.last("booster_popup_show")),
                      BoosterManager::TypeName(offer.type));
            EXPECT_TRUE(UIPopupManager::Instance()->IsRegistered(offer.kind));
            EXPECT_TRUE(board().isLock()) << "the board waits behind the offer";
            // Kept for both outcomes: a purchase must change the session id, and a refused one
            // must leave it alone. The number of popups asked for serves the same way, as it grows
            // by one only when the shop opens.
            const std::string session = game.SessionID();
            const std::size_t asked = popups().size();

            click(*popup, "Buy Button");
            if (t.bought) {
                EXPECT_EQ(game.Coin(), t.coinsOverPrice);
                EXPECT_EQ(popup->coinText->text, std::to_string(t.coinsOverPrice));
                EXPECT_EQ(BoosterManager::OwnedCount(offer.type), 3);
                EXPECT_NE(game.SessionID(), session);
                EXPECT_FALSE(button(offer).BuyItem->activeSelf());
                EXPECT_TRUE(button(offer).NumberBlock->activeSelf());
                EXPECT_EQ(button(offer).NumberText->text, "3");
                EXPECT_EQ(BoosterManager::Instance->activatedBooster, offer.type);
                const Analytics::Event* buy = analytics.last("booster_buy");
                ASSERT_NE(buy, nullptr);
                EXPECT_EQ(buy->parameters,
                          (std::vector<Analytics::Parameter>{
                              {BoosterManager::TypeName(offer.type), std::int64_t{30}}}));
                EXPECT_EQ(value(analytics.last("booster_popup_close")), "buy");
                EXPECT_EQ(popups().size(), asked);
                // A second tap while it slides out buys nothing more.
                click(*popup, "Buy Button");
                EXPECT_EQ(BoosterManager::OwnedCount(offer.type), 3);
                // The offer stays registered while it slides out, so it counts as closed only
                // after the board has settled.
                ASSERT_TRUE(settle());
                EXPECT_FALSE(UIPopupManager::Instance()->IsRegistered(offer.kind)) << "closed";
                // Disarmed again for the next case.
                find(offer.button)->GetComponent<UIButton>()->onClick();
            } else {
                EXPECT_EQ(game.Coin(), offer.price + t.coinsOverPrice);
                EXPECT_EQ(BoosterManager::OwnedCount(offer.type), 0);
                EXPECT_EQ(game.SessionID(), session);
                EXPECT_EQ(BoosterManager::Instance->activatedBooster, Type::NONE);
                // The shop opens over the offer without closing it. So the shop is closed first
                // and then the offer by its own button, which logs "normal" where a purchase logs
                // "buy".
                ASSERT_EQ(popups().size(), asked + 1);
                EXPECT_EQ(popups().back(), "Popup/Shop Popup");
                auto* shop = GameObject::FindObjectOfType<ShopPopup>();
                ASSERT_NE(shop, nullptr);
                shop->CloseButtonOnClick();
                click(*popup, "Close Button");
                EXPECT_EQ(value(analytics.last("booster_popup_close")), "normal");
                ASSERT_TRUE(settle());
            }
        }
    }
}

// After a purchase the next touch on the board uses the booster bought.
TEST_F(BoosterPopupTest, TheNextTouchAfterBuyingUsesTheBoosterBought) {
    // 100 coins cover the price of 75, so the purchase goes through and arms the vertical booster.
    GameManager::Instance()->setCoin(100);
    BoosterPopup* popup = offerOf(kOffers[2]);
    ASSERT_NE(popup, nullptr);
    click(*popup, "Buy Button");
    ASSERT_TRUE(settle());
    // Remembered because using a booster must not cost a move.
    const int moves = board().moves;
    const Vec2 cell = board().transformBoardWorld(3, 2);
    touch(cell, TouchPhase::Began);
    touch(cell, TouchPhase::Ended);
    EXPECT_EQ(GameManager::Instance()->VerticalBooster(), 2);
    // The touch was on row 3 of column 2, and the whole column must be empty. This is checked
    // before settle(), while the column has not been refilled.
    for (int r = 0; r < board().rows; ++r) {
        EXPECT_EQ(at(r, 2), nullptr) << r;
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(board().moves, moves);
}

}  // namespace
}  // namespace orchard
