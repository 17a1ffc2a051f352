/*
 * Runs and builds the dialog that offers more lives for coins, for a video or from friends. Show
 * fills in the captions and keeps the place it was opened from, which goes with the analytics
 * events. On the map, each offer is handed to MapSceneManager; in the "Gameplay" scene the
 * purchase and the video reward change GameManager's state here and refresh a lose dialog lying
 * underneath. IsClosing and HideOnce keep a second press from granting twice while the dialog goes
 * away. The builder at the end is registered as a template.
 */
#include "meta/economy/AskForLifePopup.h"

#include <algorithm>
#include <string>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/level/LosePopup.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "platform/services/Ads.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

// Null when no object carries the map's tag; the callers use that to tell the map from the play
// scene.
MapSceneManager* mapController() {
    GameObject* map = GameObject::FindWithTag("MapSceneManager");
    return map ? map->GetComponent<MapSceneManager>() : nullptr;
}

// The lose dialog, when it is open under this one.
LosePopup* openLosePopup() {
    // Goes from the registered entry to its manager, then to the dialog root and its component. A
    // missing link at any step gives null, which callers take as no lose dialog to refresh.
    const PopupObject* entry = GameManager::Instance()->GetPopupObject(PopupObjectType::LosePopup);
    PopupManager* manager = entry ? entry->Popup() : nullptr;
    GameObject* root = manager ? manager->Popup.get() : nullptr;
    return root ? root->GetComponent<LosePopup>() : nullptr;
}

}  // namespace

void AskForLifePopup::Show(const std::string& location) {
    m_location = location;
    Popup->Show();
    // Lives missing up to the full count: with 2 left the caption offers +3. The clamp keeps it at
    // +0 when the player holds more than RefillLives.
    const int lives = std::max(0, RefillLives - GameManager::Instance()->LifeCount());
    RefillTextMesh->text = "Refill\n+" + std::to_string(lives) + " lives for\n" +
                           std::to_string(GameConfig::LifeRecoveryCost) + " coins";
    const int videoLives = GameManager::Instance()->RemoteConfigData().AdsForLife;
    videoText->text =
        "Watch a video: +" + std::to_string(videoLives) + (videoLives == 1 ? " life" : " lives");
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_LIFE_SHOW, m_location);
}

void AskForLifePopup::CloseButtonOnClick() {
    if (IsClosing()) {
        return;
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_LIFE_CLOSE, m_location);
    PlayButtonClick();
    HideOnce();
}

// Too few coins open the shop and leave this dialog open beneath it, so the offer is still there
// afterwards. Having exactly the price is enough.
void AskForLifePopup::BuyButtonOnClick() {
    PlayButtonClick();
    if (IsClosing()) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    if (game.Coin() < GameConfig::LifeRecoveryCost) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceShopPopup);
        return;
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_LIFE_BOUGHT, m_location);
    // The map's controller carries out its own refill, so coins and lives are changed here only
    // when there is no map.
    if (MapSceneManager* map = mapController()) {
        map->BuyLife();
    } else if (SceneManager::GetActiveScene() == "Gameplay") {
        game.setCoin(game.Coin() - GameConfig::LifeRecoveryCost);
        // Sets the count to full rather than adding to it, in line with the missing lives shown in
        // the caption.
        game.setLifeCount(RefillLives);
        game.setLifeExitDateTime(Utility::Now().ToString());
        game.SetSessionID();
        if (LosePopup* lose = openLosePopup()) {
            lose->UpdateLife();
        }
    }
    HideOnce();
}

void AskForLifePopup::AskButtonOnClick() {
    PlayButtonClick();
    if (IsClosing()) {
        return;
    }
    if (MapSceneManager* map = mapController()) {
        map->AskForLife();
    }
    HideOnce();
}

void AskForLifePopup::OnButtonAdRewardLife() {
    if (IsClosing()) {
        return;
    }
    // The video ends long after this method has returned, and the dialog may be gone by then. The
    // callback therefore holds a Ref and tests it, instead of capturing this.
    Ref<AskForLifePopup> self(this);
    Ads::Current().ViewRewardedVideo(
        [self] {
            AskForLifePopup* popup = self.get();
            // A dialog already closing gives no reward, which also stops a second callback from
            // paying again.
            if (!popup || popup->IsClosing()) {
                return;
            }
            GameAnalyser::Instance()->LogEvent(AnalyticsEventID::VIEW_ADS_TO_REWARD_LIFE,
                                               popup->m_location);
            GameManager& game = *GameManager::Instance();
            if (MapSceneManager* map = mapController()) {
                map->AdForLife();
            } else if (SceneManager::GetActiveScene() == "Gameplay") {
                // The reward adds to the lives but stops at RefillLives: 4 lives and a reward of 2
                // give 5, not 6.
                const int lives = game.LifeCount() + game.RemoteConfigData().AdsForLife;
                game.setLifeCount(std::min(RefillLives, lives));
                game.setLifeExitDateTime(Utility::Now().ToString());
                game.SaveUserDataLocal();
                if (LosePopup* lose = openLosePopup()) {
                    lose->UpdateLife();
                }
            }
            popup->HideOnce();
        },
        [] {});
}

namespace {

using namespace DialogKit;

// Builds the tree with both offer captions empty; Show writes them, since they depend on the
// player's lives and the remote configuration. The button handlers capture the component, which
// sits on the root above them.
GameObject* buildAskForLifePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Ask For Life Popup", parent);
    auto* popup = root->AddComponent<AskForLifePopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::AskForLifePopup, {640, 860});
    Transform* panel = &manager->transform();
    Ribbon(panel, "More Lives", 540, {0, 430});
    CloseButton(panel, {298, 400}, [popup] { popup->CloseButtonOnClick(); });

    Icon("UI/Heart", panel, 190, {0, 250});
    Label("Need Lives", panel, "Need more lives?", 40, {540, 60}, {0, 120}, kDarkBrown);

    Inset(panel, {540, 190}, {0, -30});
    popup->RefillTextMesh =
        Label("Refill Text", panel, "", 32, {300, 170}, {-100, -30}, kDarkBrown);
    UIButton* buy = TextButton("Buy Button", panel, std::to_string(GameConfig::LifeRecoveryCost),
                               ButtonColor::Orange, {190, 100}, {160, -30},
                               [popup] { popup->BuyButtonOnClick(); });
    // The price and its coin side by side, centred on the button together.
    auto* price = buy->gameObject().GetComponentInChildren<UIText>();
    price->GetComponent<RectTransform>()->size.x = 76;
    price->transform().localPosition.x = -30;
    Icon("UI/Coin", &buy->transform(), 52, {36, 4});

    UIButton* video = TextButton("Ad Button", panel, "", ButtonColor::Green, {500, 100}, {0, -220},
                                 [popup] { popup->OnButtonAdRewardLife(); });
    popup->videoText = video->gameObject().GetComponentInChildren<UIText>();
    TextButton("Ask Button", panel, "Ask friends", ButtonColor::Blue, {500, 100}, {0, -335},
               [popup] { popup->AskButtonOnClick(); });
    return root;
}

// Constructed during static initialisation, so the builder is registered under its resource path
// without an explicit call.
const TemplateRegistration kAskForLifePopup{ResourcePrefab::ResourcesAskForLifePopup,
                                            buildAskForLifePopup};

}  // namespace

}  // namespace orchard
