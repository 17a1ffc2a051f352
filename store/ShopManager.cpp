/*
 * Runs real-money purchases from the product table to the granted reward. Start loads the table
 * and then connects to the store with the identifiers found in it, so the table has to come first.
 * A purchase raises m_awaitingStore, waits for the asking dialog to leave, and then goes to the
 * store, whose callbacks end in OnPurchaseIAPSuccess or PurchaseFailed. Rewards are stored at
 * once, while the notes and coin displays follow in routines that wait for one popup to disappear
 * before the next opens. Those routines look popups up by type each time, because a dialog may
 * have closed in the meantime.
 */
#include "store/ShopManager.h"

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/economy/PopupBeginBoosterShop.h"
#include "meta/economy/PopupPiggyBank.h"
#include "meta/level/OutOfMovePopup.h"
#include "meta/map/HeaderBarGroup.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "social/EventDispatcher.h"
#include "state/GameConfig.h"
#include "state/GameDataFilePaths.h"
#include "state/GameManager.h"
#include "state/LifeManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"
#include "store/BoosterPopup.h"

namespace orchard {

namespace {

// How long the success and failure notes stay before they close, and how
// often the success note is looked for until it has gone.
constexpr float kNoteSeconds = 1.0f;
constexpr float kNoteRecheckSeconds = 0.1f;

// Hides the popup of this type if one is registered and does nothing otherwise, so callers needn't
// know whether it ever opened.
void hideRegistered(PopupObjectType type) {
    if (const PopupObject* entry = GameManager::Instance()->GetPopupObject(type)) {
        if (PopupManager* popup = entry->Popup()) {
            popup->Hide();
        }
    }
}

// Walks from the registered entry to its manager, then to the root object and the component on it.
// It gives null as soon as one step is missing, which callers take to mean that the dialog isn't
// open.
template <class T>
T* registeredPopup(PopupObjectType type) {
    const PopupObject* entry = GameManager::Instance()->GetPopupObject(type);
    PopupManager* popup = entry ? entry->Popup() : nullptr;
    GameObject* root = popup ? popup->Popup.get() : nullptr;
    return root ? root->GetComponent<T>() : nullptr;
}

HeaderBarGroup* headerBar() {
    GameObject* header = Utility::FindHeaderBarGroup();
    return header ? header->GetComponent<HeaderBarGroup>() : nullptr;
}

void refreshHeaderCoins() {
    if (HeaderBarGroup* bar = headerBar()) {
        bar->UpdateCoinAmount();
    }
}

// Unlimited lives fill the map header's lives at once.
void refreshHeaderLives() {
    // The LifeManager is looked for on the header only in the map scene; elsewhere the stored life
    // count set by grant is all that changes.
    if (SceneManager::GetActiveScene() != ResourcePrefab::SceneMap) {
        return;
    }
    if (GameObject* header = Utility::FindHeaderBarGroup()) {
        if (auto* lives = header->GetComponent<LifeManager>()) {
            lives->AddLife(GameConfig::MaxLife);
        }
    }
}

}  // namespace

void ShopManager::Start() {
    EngineSingleton<ShopManager>::Start();
    Initialize();
    InitializePurchasing();
}

void ShopManager::Initialize() {
    if (m_isInit) {
        return;
    }
    // Set before loading, so a missing or unreadable table is reported once and not tried again.
    // The table then stays empty and GetProductData finds nothing.
    m_isInit = true;
    const auto text = Resources::LoadText(GameDataFilePaths::IAP_PRODUCT_DATA);
    if (!text) {
        Log::Error(std::string("[SHOP] no product table at ") +
                   GameDataFilePaths::IAP_PRODUCT_DATA + "; nothing can be bought");
        return;
    }
    std::vector<std::string> faults;
    if (auto table = IAPProductDataList::FromJson(*text, faults)) {
        m_IAPDatas = std::move(*table);
    }
    // Faulty entries are logged one by one while the sound entries of the same table remain on
    // sale.
    for (const std::string& fault : faults) {
        Log::Error(std::string(GameDataFilePaths::IAP_PRODUCT_DATA) + ": " + fault);
    }
}

void ShopManager::InitializePurchasing() {
    // Only a completed connection stops a new attempt, so this can be called again after a failed
    // one.
    if (IsInitialized()) {
        return;
    }
    std::vector<std::string> identifiers;
    for (const IAPProductData& product : m_IAPDatas.ListProductData) {
        identifiers.push_back(IAPProductIDExtension::GetProductName(product.ID));
    }
    // The store answers later, perhaps after this object has gone, so the callbacks hold a Ref and
    // check it before use instead of capturing this.
    const Ref<ShopManager> self(this);
    InAppStore::Current().Initialize(identifiers,
                                     {[self] {
                                          if (ShopManager* shop = self.get()) {
                                              shop->OnInitialized();
                                          }
                                      },
                                      [self](InAppStore::InitializationFailureReason reason) {
                                          if (ShopManager* shop = self.get()) {
                                              shop->OnInitializeFailed(reason);
                                          }
                                      }});
}

// The pointer leads into the loaded table, so callers must not free it. Null means the product has
// no line there. If an ID occurs twice, the first line wins.
const IAPProductData* ShopManager::GetProductData(PRODUCT_ID id) const {
    for (const IAPProductData& product : m_IAPDatas.ListProductData) {
        if (product.ID == id) {
            return &product;
        }
    }
    return nullptr;
}

bool ShopManager::IsInitialized() const {
    // Both must hold: this manager has received its success callback, and the store itself still
    // reports that it is ready.
    return m_storeConnected && InAppStore::Current().IsInitialized();
}

std::optional<InAppStore::Product> ShopManager::GetProduct(PRODUCT_ID id) const {
    const std::string identifier = IAPProductIDExtension::GetProductName(id);
    if (!IsInitialized() || identifier.empty()) {
        return std::nullopt;
    }
    return InAppStore::Current().GetProduct(identifier);
}

std::string ShopManager::GetProductPrice(PRODUCT_ID id) const {
    const auto product = GetProduct(id);
    return product ? product->localizedPriceString : std::string();
}

void ShopManager::BuyProductID(PRODUCT_ID id) {
    const std::string identifier = IAPProductIDExtension::GetProductName(id);
    // Raised before the routines start, because connectingStorePopup checks it to decide whether
    // the note is still needed.
    m_awaitingStore = true;
    ShowConnectingStorePopup();
    // The store is asked only after the delay, so this call returns with no result; the outcome
    // arrives through ProcessPurchase or PurchaseFailed.
    StartRoutine(delayedPurchase(identifier));
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BUY_IAP_PRODUCT, identifier);
}

void ShopManager::ShowConnectingStorePopup() {
    StartRoutine(connectingStorePopup());
}

// The shop dialog slides away on the tap; the note comes once it has gone,
// unless the store has answered by then.
Routine ShopManager::connectingStorePopup() {
    co_await wait::until(
        [] { return !GameManager::Instance()->GetPopupObject(PopupObjectType::ShopPopup); });
    // If the purchase has already succeeded or failed while the shop was closing, opening the note
    // now would leave it up with nobody to hide it.
    if (m_awaitingStore) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceConnectingStorePopup);
    }
}

// The identifier is taken by value so that the suspended routine keeps its own copy; the caller's
// string is gone by the time the delay ends.
Routine ShopManager::delayedPurchase(std::string productID) {
    co_await wait::seconds(kPurchaseDelaySeconds);
    BuyProductID(productID);
}

void ShopManager::BuyProductID(const std::string& productID) {
    // Checked here, after the delay, so the state at the moment of asking counts. Each early exit
    // goes through PurchaseFailed, which clears the waiting flag and tells the player.
    if (!IsInitialized()) {
        Log::Warning("[SHOP] the store is not connected; " + productID + " cannot be bought");
        PurchaseFailed();
        return;
    }
    const auto product = InAppStore::Current().GetProduct(productID);
    if (!product || !product->availableToPurchase) {
        Log::Warning("[SHOP] the store does not sell " + productID + " now");
        PurchaseFailed();
        return;
    }
    const Ref<ShopManager> self(this);
    InAppStore::Current().Purchase(
        productID, {[self](const InAppStore::Product& bought) {
                        if (ShopManager* shop = self.get()) {
                            shop->ProcessPurchase(bought);
                        }
                    },
                    [self](const std::string& id, InAppStore::PurchaseFailureReason reason) {
                        if (ShopManager* shop = self.get()) {
                            shop->OnPurchaseFailed(id, reason);
                        }
                    }});
}

void ShopManager::OnInitialized() {
    // Set before the event is posted, so a listener that asks for prices in response already finds
    // the store connected.
    m_storeConnected = true;
    if (EventDispatcher* bus = EventDispatcher::Instance()) {
        bus->PostEvent(EventID::IAPProductUpdate);
    }
}

void ShopManager::OnInitializeFailed(InAppStore::InitializationFailureReason reason) {
    Log::Warning(std::string("[SHOP] the store did not connect: ") +
                 InAppStore::ReasonName(reason));
    PurchaseFailed();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BUY_IAP_FAILED,
                                       InAppStore::ReasonName(reason));
}

void ShopManager::ProcessPurchase(const InAppStore::Product& product) {
    const PRODUCT_ID productID = IAPProductIDExtension::GetProductID(product.id);
    // An identifier outside the product list grants nothing and ends as a failed purchase.
    if (IAPProductIDExtension::IsValidProduct(product.id)) {
        OnPurchaseIAPSuccess(productID);
    } else {
        PurchaseFailed();
    }
    GameAnalyser::Instance()->LogEvent(
        std::string(AnalyticsEventID::BUY_IAP_SUCCESS) + IAPProductIDExtension::EnumName(productID),
        std::to_string(GameManager::Instance()->OpenLevel()));
}

void ShopManager::OnPurchaseFailed(const std::string& productID,
                                   InAppStore::PurchaseFailureReason reason) {
    Log::Info("[SHOP] the purchase of " + productID +
              " did not go through: " + InAppStore::ReasonName(reason));
    PurchaseFailed();
}

void ShopManager::PurchaseFailed() {
    // Cleared first, so a connecting note still waiting for the shop dialog to go will not open
    // after the failure. A note already open is hidden by the next line.
    m_awaitingStore = false;
    hideRegistered(PopupObjectType::ConnectingStorePopup);
    StartRoutine(failedNote());
}

Routine ShopManager::failedNote() {
    // Hiding doesn't have to finish at once, so the failure note waits until the connecting note
    // is no longer registered. If that note never opened, the wait ends straight away.
    co_await wait::until([] {
        return !GameManager::Instance()->GetPopupObject(PopupObjectType::ConnectingStorePopup);
    });
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePurchaseFailedPopup);
    co_await wait::seconds(kNoteSeconds);
    hideRegistered(PopupObjectType::PurchaseFailedPopup);
}

void ShopManager::OnPurchaseIAPSuccess(PRODUCT_ID productID) {
    GameManager& game = *GameManager::Instance();
    // Applies to whichever product was bought, the piggy bank included: a nonzero ShowAd value is
    // reset to 0.
    if (game.ShowAd() != 0) {
        game.setShowAd(0);
    }
    if (productID == PRODUCT_ID::PIGGY_BANK) {
        // The bank's content comes from the saved game and not from the product table. It must be
        // added before the next line empties it: 200 coins with 150 in the bank become 350 and 0.
        game.setCoin(game.Coin() + game.PiggyBankCoin());
        game.setPiggyBankCoin(0);
        GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_PIGGY_BUY_SUCCESS,
                                           std::to_string(game.OpenLevel()));
        if (auto* bank = registeredPopup<PopupPiggyBank>(PopupObjectType::PopupPiggyBank)) {
            bank->OnBought();
        }
        StartRoutine(IEHandleUIPiggy());
    } else {
        // The rewards are stored before the routine starts, so the displays it refreshes later
        // read the new balance.
        if (const IAPProductData* product = GetProductData(productID)) {
            grant(*product);
        } else {
            Log::Warning(std::string("[SHOP] ") + IAPProductIDExtension::EnumName(productID) +
                         " has no line in the product table; it grants nothing");
        }
        StartRoutine(HandleUi());
    }
    game.SetSessionID();
    // The routine started above holds its success note back until the connecting popup has gone,
    // which is why starting it before this hide does no harm.
    m_awaitingStore = false;
    hideRegistered(PopupObjectType::ConnectingStorePopup);
}

// Applies the reward lines in table order, and they add up: two Coin lines of 100 and 50 give 150
// coins.
void ShopManager::grant(const IAPProductData& product) {
    GameManager& game = *GameManager::Instance();
    // The product table is data: a large value saturates the count.
    for (const IAPProductRewardedItem& line : product.ListRewarded) {
        switch (line.ItemType) {
            case IAPItemType::Coin:
                game.setCoin(UserDataModel::AddCounts(game.Coin(), line.Value));
                break;
            case IAPItemType::UnlimitedLife:
                // Lives are filled and the exit time set to now before the unlimited period is
                // added, and the header is refreshed last.
                game.setLifeCount(GameConfig::MaxLife);
                game.setLifeExitDateTime(Utility::Now().ToString());
                Utility::AddLifeUnlimited(static_cast<float>(line.Value));
                refreshHeaderLives();
                break;
            case IAPItemType::BeginBoosterAll:
                game.setBeginBoosterBomb(
                    UserDataModel::AddCounts(game.BeginBoosterBomb(), line.Value));
                game.setBeginBoosterStripped(
                    UserDataModel::AddCounts(game.BeginBoosterStripped(), line.Value));
                game.setBeginBoosterWrapped(
                    UserDataModel::AddCounts(game.BeginBoosterWrapped(), line.Value));
                break;
            case IAPItemType::BoosterAll:
                // The value goes to each of the three boosters and isn't shared between them: a
                // value of 2 turns counts of 1, 0 and 4 into 3, 2 and 6.
                game.setSingleBooster(UserDataModel::AddCounts(game.SingleBooster(), line.Value));
                game.setVerticalBooster(
                    UserDataModel::AddCounts(game.VerticalBooster(), line.Value));
                game.setHorizontalBooster(
                    UserDataModel::AddCounts(game.HorizontalBooster(), line.Value));
                break;
            case IAPItemType::Life:
            case IAPItemType::None:
                break;
        }
    }
}

// The success note, from when the connecting note has gone until it has
// closed itself.
Routine ShopManager::successNote() {
    co_await wait::until([] {
        return !GameManager::Instance()->GetPopupObject(PopupObjectType::ConnectingStorePopup);
    });
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePurchaseSuccessPopup);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playBuyCoin();
    }
    co_await wait::seconds(kNoteSeconds);
    hideRegistered(PopupObjectType::PurchaseSuccessPopup);
    // Looks again every 0.1 s until the note is unregistered, so a routine awaiting this one
    // carries on only when the screen is clear of it.
    while (GameManager::Instance()->GetPopupObject(PopupObjectType::PurchaseSuccessPopup)) {
        co_await wait::seconds(kNoteRecheckSeconds);
    }
}

Routine ShopManager::HandleUi() {
    co_await successNote();
    // Read after the note, since the scene may have changed during the second or more that the
    // routine waited.
    const std::string scene = SceneManager::GetActiveScene();
    if (scene == ResourcePrefab::SceneMap) {
        refreshHeaderCoins();
    } else if (scene == ResourcePrefab::ScenePlay) {
        if (auto* outOfMove = registeredPopup<OutOfMovePopup>(PopupObjectType::OutOfMovePopup)) {
            outOfMove->UpdateCoinAmount();
        }
    }
    // Over the level's dialog on the map, or over the board.
    if (auto* boosterShop =
            registeredPopup<PopupBeginBoosterShop>(PopupObjectType::PopupBeginBoosterShop)) {
        boosterShop->UpdateUICoin();
    }
    // The shop can be opened from a booster offer that lacked coins, so an offer still open needs
    // its balance rewritten. Those not open are skipped.
    for (const PopupObjectType kind :
         {PopupObjectType::SingleBoosterPopup, PopupObjectType::HorizontalBoosterPopup,
          PopupObjectType::VerticalBoosterPopup}) {
        if (auto* pack = registeredPopup<BoosterPopup>(kind)) {
            pack->UpdateCoinText();
        }
    }
}

// The bank's coins are the player's: the success note, then the header's
// coins, then the bank's dialog closes.
Routine ShopManager::IEHandleUIPiggy() {
    co_await successNote();
    if (HeaderBarGroup* bar = headerBar()) {
        bar->UpdateCoinAmount();
        bar->SetupPiggyBankStatus();
    }
    hideRegistered(PopupObjectType::PopupPiggyBank);
}

}  // namespace orchard
