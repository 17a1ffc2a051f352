/*
 * Builds and runs the shop dialog, a scrolling list of coin bundles and packs of which some stay
 * hidden until "Show more" is tapped. The builder makes the cards from kSlots, fills them from
 * ShopManager's product table and then applies the short list. DisableProduct and ActiveProduct
 * only switch cards on or off; layOut then stacks the active ones and fits the list to the space
 * left by the button. Buying closes this dialog, and ShopManager waits for that before it puts up
 * the connecting note.
 */
#include "store/ShopPopup.h"

#include <string>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIScrollView.h"
#include "platform/render/UIText.h"
#include "state/ResourcePrefab.h"
#include "store/ShopManager.h"
#include "store/UIProductItem.h"

namespace orchard {

namespace {

constexpr float kItemGap = 16.0f;
constexpr Vec2 kPanelSize{660, 1140};
constexpr Vec2 kListSize{600, 920};
constexpr float kCardWidth = 564;
constexpr float kCoinCardHeight = 132;
constexpr float kPackCardHeight = 272;
// How far below its button's middle a price sits, in button heights.
constexpr float kPriceDrop = 0.02f;
// The list's bottom edge sits on the show-more button's top, or, with the
// button gone, on the panel's frame.
constexpr float kListTop = kListSize.y / 2 + 20;
// With a list 920 high, the top is 920 / 2 + 20 = 480 and this edge is 480 - 920 = -440. Without
// the button, the lower edge is -1140 / 2 + 30 = -540, which gives the list 100 more.
constexpr float kListBottomOverButton = kListTop - kListSize.y;
constexpr float kListBottomOverFrame = -kPanelSize.y / 2 + 30;

}  // namespace

void ShopPopup::OnEnable() {
    // The template enables the dialog before it builds the items.
    if (m_btnShowMore) {
        DisableProduct();
    }
}

void ShopPopup::Show() {
    Popup->Show();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_SHOP_OPEN);
}

void ShopPopup::UpdateProductView() {
    ShopManager* shop = ShopManager::Instance();
    for (UIProductItem* item : m_listProductItem) {
        // An item without a line in the table, or any item when there is no shop manager, is left
        // as it was built, with empty texts.
        if (const IAPProductData* entry = shop ? shop->GetProductData(item->ID) : nullptr) {
            item->Setup(*this, *entry);
        }
    }
}

// Shows the items whose entry in m_listProductStatus is true. That list may be shorter than the
// item list; items past its end are hidden.
void ShopPopup::DisableProduct() {
    m_btnShowMore->gameObject().SetActive(true);
    for (std::size_t i = 0; i < m_listProductItem.size(); ++i) {
        m_listProductItem[i]->gameObject().SetActive(i < m_listProductStatus.size() &&
                                                     m_listProductStatus[i]);
    }
    layOut();
}

void ShopPopup::ActiveProduct() {
    m_btnShowMore->gameObject().SetActive(false);
    for (UIProductItem* item : m_listProductItem) {
        item->gameObject().SetActive(true);
    }
    layOut();
}

void ShopPopup::OnButtonShowMore() {
    PlayButtonClick();
    ActiveProduct();
}

void ShopPopup::CloseButtonOnClick() {
    PlayButtonClick();
    if (!BeginClosing()) {
        return;
    }
    Popup->Hide();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_SHOP_CLOSE, "normal");
}

// Closes the dialog for a purchase, with its own close reason in the analytics. The BeginClosing
// check makes a second tap during the slide-out harmless to both the popup and the event count.
void ShopPopup::OnButtonBuyIAP() {
    PlayButtonClick();
    if (!BeginClosing()) {
        return;
    }
    Popup->Hide();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_SHOP_CLOSE, "buy_item");
}

void ShopPopup::layOut() {
    if (!m_content) {
        return;
    }
    // Stacks the active cards downwards from the content's top edge and places each by its middle.
    // With a gap of 16 and coin cards 132 high, the first sits at -(16 + 66) = -82 and the second
    // at -(164 + 66) = -230. Hidden cards take no space.
    float y = kItemGap;
    for (UIProductItem* item : m_listProductItem) {
        if (!item->gameObject().activeSelf()) {
            continue;
        }
        const float height = item->GetComponent<RectTransform>()->size.y;
        item->transform().localPosition = {0, -y - height / 2};
        y += height + kItemGap;
    }
    // The final y already includes a gap below the last card, so it serves as the scrollable
    // height. Moving the content back to 0 returns the list to its top whenever the set of cards
    // changes.
    m_content->size.y = y;
    m_content->transform().localPosition = {0, 0};
    if (m_list) {
        const float bottom =
            m_btnShowMore->gameObject().activeSelf() ? kListBottomOverButton : kListBottomOverFrame;
        // With the button shown the list is 920 high and centred at 20; without it, 1020 high and
        // centred at -30. The top edge stays at 480 in both cases.
        m_list->size.y = kListTop - bottom;
        m_list->transform().localPosition = {0, (kListTop + bottom) / 2};
    }
}

namespace {

using namespace DialogKit;

struct Slot {
    PRODUCT_ID id;
    // A pack's name; coin bundles have none.
    const char* title;
    // A ribbon on the card's corner, or none.
    const char* tag;
};

// The dialog's items in list order: the six coin bundles, then the six packs.
const Slot kSlots[ShopPopup::kProductCount] = {
    {PRODUCT_ID::BASIC_COIN_1, nullptr, nullptr},
    {PRODUCT_ID::BASIC_COIN_2, nullptr, "Popular"},
    {PRODUCT_ID::BASIC_COIN_3, nullptr, nullptr},
    {PRODUCT_ID::BASIC_COIN_4, nullptr, "+10% Extra"},
    {PRODUCT_ID::BASIC_COIN_5, nullptr, nullptr},
    {PRODUCT_ID::BASIC_COIN_6, nullptr, "Best Value"},
    {PRODUCT_ID::PACK_1, "Starter Pack", nullptr},
    {PRODUCT_ID::PACK_2, "Sweet Pack", "Popular"},
    {PRODUCT_ID::PACK_3, "Orchard Pack", nullptr},
    {PRODUCT_ID::PACK_4, "Harvest Pack", nullptr},
    {PRODUCT_ID::PACK_5, "Golden Pack", nullptr},
    {PRODUCT_ID::PACK_6, "Royal Pack", "Best Value"},
};

// Tells whether a product has at least one reward line of this kind. A product missing from the
// table carries nothing, so its pack card shows no reward icons.
bool carries(const IAPProductData* entry, IAPItemType type) {
    if (!entry) {
        return false;
    }
    for (const IAPProductRewardedItem& line : entry->ListRewarded) {
        if (line.ItemType == type) {
            return true;
        }
    }
    return false;
}

UIImage* picture(const std::string& sprite, Transform* parent, Vec2 size, Vec2 position) {
    UIImage* image = Icon(sprite, parent, size.x, position);
    // Icon takes a single size, so the rectangle is set afterwards to allow pictures that aren't
    // square.
    image->GetComponent<RectTransform>()->size = size;
    return image;
}

void tag(Transform* card, const char* text, float height) {
    if (!text) {
        return;
    }
    // Placed from the card's left and top edges, so it fits both card heights: x is -282 + 76 =
    // -206, and y is 60 on a coin card or 130 on a pack.
    UIImage* ribbon = picture("Shop/Tag", card, {176, 52}, {-kCardWidth / 2 + 76, height / 2 - 6});
    UIText* label = Label("Tag", &ribbon->transform(), text, 24, {140, 34}, {0, 2}, Color::White());
    label->outline = true;
    label->outlineColor = {0.45f, 0.05f, 0.05f, 1.0f};
    label->outlineWidth = 2;
}

// A card in the list, anchored at the list's top, with the product's item on
// it.
UIProductItem* card(const std::string& name, Transform* content, PRODUCT_ID id, float height) {
    GameObject* object = Box(name, content, {kCardWidth, height});
    // Anchored at the top middle, because layOut counts its positions downwards from the content's
    // top.
    object->GetComponent<RectTransform>()->SetAnchor({0.5f, 1.0f});
    Inset(&object->transform(), {kCardWidth, height});
    auto* item = object->AddComponent<UIProductItem>();
    item->ID = id;
    return item;
}

UIText* priceButton(UIProductItem& item, Transform* face, Vec2 size, Vec2 position) {
    // Built with an empty text and an empty handler; the button and its text are kept on the item
    // so that they can be filled in later.
    UIButton* buy = TextButton("Buy Button", face, "", ButtonColor::Green, size, position, {});
    item.m_btnBuy = buy;
    // A price has no letters below the line: it sits a little lower than a
    // word would to look centred on the button's face.
    UIText* price = buy->gameObject().GetComponentsInChildren<UIText>().front();
    price->transform().localPosition.y = -size.y * kPriceDrop;
    return price;
}

UIProductItem* coinItem(Transform* content, const Slot& slot, int size) {
    UIProductItem* item = card("Coins " + std::to_string(size), content, slot.id, kCoinCardHeight);
    Transform* f = &item->transform();
    picture("Shop/Coins" + std::to_string(size), f, {150, 120}, {-192, 0});
    Icon("UI/Coin", f, 50, {-84, 0});
    item->m_txtCoin = Label("Coin Amount", f, "", 46, {190, 64}, {20, 0}, kDarkBrown);
    item->m_txtPrice = priceButton(*item, f, {184, 84}, {170, 0});
    tag(f, slot.tag, kCoinCardHeight);
    return item;
}

// A pack's reward beside its icon; the text is the item's only when the
// pack carries that kind.
UIText* reward(Transform* face, const std::string& icon, Vec2 position, bool carried) {
    if (!carried) {
        // The item's text pointer stays null for a reward the pack lacks, so code that fills the
        // texts must check it.
        return nullptr;
    }
    Icon(icon, face, 54, position);
    return Label(icon, face, "", 30, {70, 44}, {position.x + 58, position.y}, kDarkBrown);
}

UIProductItem* packItem(Transform* content, const Slot& slot, const IAPProductData* entry,
                        int size) {
    UIProductItem* item = card(slot.title, content, slot.id, kPackCardHeight);
    Transform* f = &item->transform();
    Icon("Economy/Rays", f, 210, {-178, -6})->color.a = 0.55f;
    // The first two packs show a gift box and the later ones a wider chest.
    picture(size <= 2 ? "Economy/Gift" : "Shop/Chest", f,
            size <= 2 ? Vec2{150, 150} : Vec2{190, 158}, {-178, -6});
    Label("Title", f, slot.title, 40, {340, 50}, {70, 102}, kDarkBrown);
    Icon("UI/Coin", f, 56, {-40, 44});
    item->m_txtCoin = Label("Coin Amount", f, "", 44, {170, 56}, {62, 44}, kDarkBrown);
    item->m_txtBooster =
        reward(f, "Economy/Hammer", {-40, -24}, carries(entry, IAPItemType::BoosterAll));
    item->m_txtBeginBooster =
        reward(f, "Items/ColorBomb", {80, -24}, carries(entry, IAPItemType::BeginBoosterAll));
    item->m_txtUnlimtedLife =
        reward(f, "Shop/InfiniteHeart", {196, -24}, carries(entry, IAPItemType::UnlimitedLife));
    item->m_txtPrice = priceButton(*item, f, {260, 86}, {90, -92});
    tag(f, slot.tag, kPackCardHeight);
    return item;
}

GameObject* buildShopPopup(Transform* parent) {
    ShopManager* shop = ShopManager::Instance();
    // The table must be loaded before the cards are made, since packItem reads it to choose the
    // reward icons. If it has been loaded already, this returns at once.
    shop->Initialize();

    GameObject* root = GameObject::Create("Shop Popup", parent);
    auto* popup = root->AddComponent<ShopPopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::ShopPopup, kPanelSize);
    Transform* panel = &manager->transform();
    Ribbon(panel, "Shop", 520, {0, kPanelSize.y / 2});
    CloseButton(panel, {kPanelSize.x / 2 - 32, kPanelSize.y / 2 - 30},
                [popup] { popup->CloseButtonOnClick(); });

    UIScrollView* list = UIScrollView::Create("Products", panel, kListSize, kListSize);
    list->horizontal = false;
    popup->m_list = list->GetComponent<RectTransform>();
    RectTransform* content = list->content.get();
    // Anchor and pivot both sit at the top middle, so the content grows downwards when layOut
    // changes its height.
    content->SetAnchor({0.5f, 1.0f});
    content->pivot = {0.5f, 1.0f};
    popup->m_content = content;
    Transform* c = &content->transform();
    int coinSize = 0;
    int packSize = 0;
    for (const Slot& slot : kSlots) {
        // Relies on the enum's order, with the packs numbered from PACK_1 upwards and the coin
        // bundles below it. The two counters run separately, so the first pack is number 1 even
        // though it is the seventh card.
        const bool isPack = static_cast<int>(slot.id) >= static_cast<int>(PRODUCT_ID::PACK_1);
        popup->m_listProductItem.push_back(
            isPack ? packItem(c, slot, shop->GetProductData(slot.id), ++packSize)
                   : coinItem(c, slot, ++coinSize));
    }

    popup->m_btnShowMore =
        TextButton("Show More Button", panel, "Show more", ButtonColor::Blue, {320, 92},
                   {0, -kPanelSize.y / 2 + 70}, [popup] { popup->OnButtonShowMore(); });
    popup->UpdateProductView();
    // Comes last because it needs both the show-more button and the full item list; it also makes
    // the first layout.
    popup->DisableProduct();
    return root;
}

const TemplateRegistration kShopPopup{ResourcePrefab::ResourceShopPopup, buildShopPopup};

}  // namespace

}  // namespace orchard
