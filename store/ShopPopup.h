#pragma once

#include <array>
#include <vector>

#include "meta/popups/UIPopup.h"

namespace orchard {

class RectTransform;
class UIButton;
class UIProductItem;

// The shop dialog: the coin bundles and the packs, each bought with a real
// payment. It opens with four of them and a button that shows the rest.
class ShopPopup : public UIPopup {
public:
    static constexpr std::size_t kProductCount = 12;

    UIButton* m_btnShowMore = nullptr;
    std::vector<UIProductItem*> m_listProductItem;
    // The items shown before "show more" is pressed.
    std::array<bool, kProductCount> m_listProductStatus = {true, true, false, false, false, false,
                                                           true, true, false, false, false, false};
    // Where the items are stacked, top to bottom, in the scrolling list.
    RectTransform* m_content = nullptr;
    // The list's window: it reaches down over the show-more button's place
    // once that has gone.
    RectTransform* m_list = nullptr;

    void OnEnable() override;

    void Show() override;
    // Fills every item whose product the table lists.
    void UpdateProductView();
    void DisableProduct();
    void ActiveProduct();
    void OnButtonShowMore();
    void CloseButtonOnClick();
    // Any product's button: the dialog goes, so the store's notes can follow.
    void OnButtonBuyIAP();

private:
    // Stacks the shown items from the list's top and sizes the list to them.
    void layOut();
};

}  // namespace orchard
