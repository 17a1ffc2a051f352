/*
 * Offers extra moves for coins and records whether the lose dialog should follow. Show resets that
 * answer to yes, and a completed purchase alone turns it to no, so each other way out counts as
 * declining. The answer is read through ShowLosePopup.
 */
#include "meta/level/OutOfMovePopup.h"

#include <string>

#include "board/Board.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

// The "+5" label, the offer text and the price's name all say five, so a change here needs them
// changed too.
constexpr int kBoughtMoves = 5;

}  // namespace

void OutOfMovePopup::Show() {
    // Set on each opening, since an earlier purchase on the same object would have left it false.
    m_showLosePopup = true;
    Popup->Show();
    UpdateCoinAmount();
    LevelGoals::ShowMissing(missing);
}

void OutOfMovePopup::BuyMoveButtonOnClick() {
    PlayButtonClick();
    // Once it is sliding out the moves are bought: a second tap buys none.
    if (IsClosing()) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    // Coins equal to the price are enough. With fewer, the shop opens and this offer stays up,
    // with nothing spent and the lose dialog still due.
    if (game.Coin() < GameConfig::BuyFiveMovesCost) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceShopPopup);
        return;
    }
    game.setCoin(game.Coin() - GameConfig::BuyFiveMovesCost);
    game.SetSessionID();
    UpdateCoinAmount();
    if (Board* board = Board::Instance) {
        board->addMoreMove(kBoughtMoves);
    }
    // Cleared before hiding starts, so that whatever reads the answer during the close already
    // sees the purchase.
    m_showLosePopup = false;
    HideOnce();
}

void OutOfMovePopup::UpdateCoinAmount() {
    coinAmountText->text = std::to_string(GameManager::Instance()->Coin());
}

// Leaves m_showLosePopup true, which makes closing the same as declining.
void OutOfMovePopup::CloseButtonOnClick() {
    PlayButtonClick();
    HideOnce();
}

namespace {

using namespace DialogKit;

GameObject* buildOutOfMovePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Out Of Move Popup", parent);
    auto* popup = root->AddComponent<OutOfMovePopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::OutOfMovePopup, {620, 800});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Out of Moves", 520, {0, 400});
    CloseButton(panel, {288, 370}, [popup] { popup->CloseButtonOnClick(); });

    Inset(panel, {250, 80}, {150, 290});
    Icon("UI/Coin", panel, 70, {60, 292});
    // The zero is a placeholder until Show writes the real balance.
    popup->coinAmountText = Label("Coins", panel, "0", 38, {150, 56}, {170, 290}, kDarkBrown);

    popup->missing = LevelGoals::BuildMissing(panel, {0, 150});

    Label("Plus Five", panel, "+5", 100, {240, 120}, {0, 0}, Color{0.2f, 0.6f, 0.15f, 1.0f})
        ->outline = true;
    Label("Moves", panel, "Moves", 40, {300, 56}, {0, -75}, kDarkBrown);
    Label("Offer", panel, "Buy five more moves and finish the level!", 32, {520, 80}, {0, -150});
    UIButton* buy = TextButton(
        "Buy Button", panel, "Buy for " + std::to_string(GameConfig::BuyFiveMovesCost),
        ButtonColor::Orange, {420, 110}, {0, -290}, [popup] { popup->BuyMoveButtonOnClick(); });
    Icon("UI/Coin", &buy->transform(), 56, {172, 4});
    return root;
}

const TemplateRegistration kOutOfMovePopup{ResourcePrefab::ResourceOutOfMovePopup,
                                           buildOutOfMovePopup};

}  // namespace

}  // namespace orchard
