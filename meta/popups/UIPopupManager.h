#pragma once

#include <string>
#include <vector>

#include "meta/popups/PopupObjectType.h"
#include "meta/scenes/SceneService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class GameObject;

// Creates the scene's dialogs, from the object pool by name or from the
// game's resources by path, under one parent. Every request is kept in
// order, so tools and tests can tell which dialogs the game asked for.
class UIPopupManager final : public SceneService<UIPopupManager> {
public:
    // The current scene's manager, created on first use: unlike the other
    // scene services, any scene may open a dialog without building one.
    static UIPopupManager* Instance();

    // Over every scene canvas, under the loading screen.
    static constexpr int kPopupSortingOrder = 50;

    Transform* TransParent = nullptr;

    void Awake() override;

    GameObject* CreatePopupPool(const std::string& popupName);
    GameObject* CreatePopup(const std::string& resourcesPath);
    // The same, then the dialog's Show with its parameter (where it was
    // opened from: "map", "setting"...).
    GameObject* CreatePopup(const std::string& resourcesPath, const std::string& paramName);

    // Whether a dialog of the kind is registered (shown and not yet
    // unregistered), and destroying every such dialog.
    bool IsRegistered(PopupObjectType type) const;
    void DestroyRegistered(PopupObjectType type);

    const std::vector<std::string>& requestedPopups() const { return m_requested; }
    // The names of the dialogs on screen, bottom to top.
    std::vector<std::string> openPopups() const;
    // Hands over the requests made since the previous call.
    std::vector<std::string> takeRequests();

private:
    GameObject* place(GameObject* popup, const std::string& name);
    // Calls the dialog's own Show.
    GameObject* show(GameObject* popup);

    std::vector<std::string> m_requested;
    std::size_t m_taken = 0;
    // Dialogs of a known kind that were created, by kind.
    std::vector<std::pair<PopupObjectType, Ref<GameObject>>> m_registered;
    // Every dialog created, by the name it was asked for; the later above.
    std::vector<std::pair<std::string, Ref<GameObject>>> m_created;
};

}  // namespace orchard
