/*
 * Answers for one registered popup: its manager through a Ref, and a kind's name from the list,
 * empty for a value outside it.
 */
#include "meta/popups/PopupObject.h"

#include "meta/popups/PopupManager.h"

namespace orchard {

PopupObject::PopupObject(std::string name, PopupObjectType type, PopupManager* popup)
    : mName(std::move(name)), mType(type), mPopup(popup) {}

PopupManager* PopupObject::Popup() const {
    return mPopup.get();
}

std::string PopupObjectTypeName(PopupObjectType type) {
    const PopupKind* kind = FindPopupKind(type);
    return kind ? kind->name : "";
}

}  // namespace orchard
