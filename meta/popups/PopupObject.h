#pragma once

#include <string>

#include "meta/popups/PopupObjectType.h"
#include "platform/engine/Object.h"

namespace orchard {

class PopupManager;

// One shown popup in the registry: its kind, by name and value, and its
// manager.
class PopupObject {
public:
    PopupObject(std::string name, PopupObjectType type, PopupManager* popup);

    const std::string& Name() const { return mName; }
    PopupObjectType Type() const { return mType; }
    // Null once the popup is gone.
    PopupManager* Popup() const;

private:
    std::string mName;
    PopupObjectType mType;
    Ref<PopupManager> mPopup;
};

// The text name of a kind ("WinPopup").
std::string PopupObjectTypeName(PopupObjectType type);

}  // namespace orchard
