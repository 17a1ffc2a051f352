/*
 * Takes each dialog down one path: record the request, even for an unknown name, check that a
 * template exists, build it or take it from the pool, place it on top, then call its Show. Three
 * lists hold the state: requests in order, created dialogs from bottom to top, and dialogs without
 * a panel manager, by kind. The queries by kind combine that last list with the game manager's
 * registry.
 */
#include "meta/popups/UIPopupManager.h"

#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/render/Canvas.h"

#include <algorithm>

#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopup.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/render/Canvas.h"
#include "state/GameManager.h"

namespace orchard {

UIPopupManager* UIPopupManager::Instance() {
    if (!SceneService::Instance) {
        GameObject::Create("UIPopupManager")->AddComponent<UIPopupManager>();
    }
    return SceneService::Instance;
}

void UIPopupManager::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    if (!TransParent) {
        // The dialogs get a canvas of their own, over the scene's.
        gameObject().AddComponent<Canvas>()->sortingOrder = kPopupSortingOrder;
        // Added after the Canvas, because the scaler's Awake looks for one on the same object and
        // does nothing without it.
        gameObject().AddComponent<CanvasAutoScaler>();
        TransParent = &transform();
    }
}

GameObject* UIPopupManager::place(GameObject* popup, const std::string& name) {
    if (popup) {
        popup->transform().SetParent(TransParent);
        popup->transform().localPosition = {0, 0};
        popup->transform().localRotation = 0;
        popup->transform().localScale = {1, 1};
        // A pooled dialog shown again moves to the top.
        std::erase_if(m_created, [popup](const auto& entry) { return entry.second == popup; });
        m_created.emplace_back(name, Ref<GameObject>(popup));
    }
    return popup;
}

std::vector<std::string> UIPopupManager::openPopups() const {
    std::vector<std::string> open;
    for (const auto& [name, popup] : m_created) {
        if (popup && !popup->isDestroyed() && popup->activeInHierarchy()) {
            open.push_back(name);
        }
    }
    return open;
}

GameObject* UIPopupManager::CreatePopupPool(const std::string& popupName) {
    m_requested.push_back(popupName);
    if (!Resources::HasTemplate(popupName)) {
        Log::Warning("[POPUP] \"" + popupName + "\" asked for: there is no dialog of that name");
        return nullptr;
    }
    return show(
        place(ObjectPool::Current().Spawn(popupName, {0, 0}, 0.0f, TransParent), popupName));
}

GameObject* UIPopupManager::CreatePopup(const std::string& resourcesPath) {
    m_requested.push_back(resourcesPath);
    if (!Resources::HasTemplate(resourcesPath)) {
        Log::Warning("[POPUP] \"" + resourcesPath +
                     "\" asked for: there is no dialog of that name");
        return nullptr;
    }
    GameObject* popup = place(Resources::Instantiate(resourcesPath, TransParent), resourcesPath);
    // A dialog with a panel manager registers itself as it shows.
    const bool registersItself = popup && !popup->GetComponentsInChildren<PopupManager>().empty();
    // With no panel manager to register it, the dialog is recorded here under the kind its path
    // belongs to, before its Show runs. A path outside the kind list stays unregistered.
    if (const PopupKind* kind = FindPopupKind(resourcesPath); popup && !registersItself && kind) {
        m_registered.emplace_back(kind->type, Ref<GameObject>(popup));
    }
    return show(popup);
}

GameObject* UIPopupManager::CreatePopup(const std::string& resourcesPath,
                                        const std::string& paramName) {
    GameObject* popup = CreatePopup(resourcesPath);
    if (UIPopup* dialog = popup ? popup->GetComponent<UIPopup>() : nullptr) {
        // The plain Show has already run inside the other overload, so the dialog gets both calls,
        // in that order.
        dialog->Show(paramName);
    }
    return popup;
}

GameObject* UIPopupManager::show(GameObject* popup) {
    if (UIPopup* dialog = popup ? popup->GetComponent<UIPopup>() : nullptr) {
        dialog->Show();
    }
    return popup;
}

bool UIPopupManager::IsRegistered(PopupObjectType type) const {
    // An entry in the game manager counts even if its popup is gone; an entry in m_registered
    // counts only while its object is alive.
    if (GameManager::Instance()->GetPopupObject(type)) {
        return true;
    }
    return std::any_of(m_registered.begin(), m_registered.end(),
                       [type](const auto& entry) { return entry.first == type && entry.second; });
}

void UIPopupManager::DestroyRegistered(PopupObjectType type) {
    // The kind is looked up afresh each round, so the loop ends only once every entry has left the
    // registry, including those whose popup is destroyed here.
    while (const PopupObject* entry = GameManager::Instance()->GetPopupObject(type)) {
        if (PopupManager* popup = entry->Popup()) {
            popup->Destroy();
        } else {
            // The popup is gone, so its entry is erased by index: the third element minus data()
            // gives 2.
            GameManager::Instance()->PopupObjects().erase(
                GameManager::Instance()->PopupObjects().begin() +
                (entry - GameManager::Instance()->PopupObjects().data()));
        }
    }
    std::erase_if(m_registered, [type](const auto& entry) {
        if (entry.first == type) {
            Destroy(entry.second.get());
            return true;
        }
        // The same pass drops entries of other kinds whose object no longer exists.
        return !entry.second;
    });
}

std::vector<std::string> UIPopupManager::takeRequests() {
    // Requests are never removed; m_taken counts those handed over. With 5 requests and 3 taken,
    // the last 2 are returned.
    std::vector<std::string> fresh(m_requested.begin() + static_cast<long>(m_taken),
                                   m_requested.end());
    m_taken = m_requested.size();
    return fresh;
}

}  // namespace orchard
