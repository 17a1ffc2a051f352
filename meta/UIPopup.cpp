/*
 * Plays the dialogs' click sound and guards their closing: the first BeginClosing sets the flag,
 * and later HideOnce calls do nothing.
 */
#include "meta/UIPopup.h"

#include "meta/PopupManager.h"
#include "meta/SoundManager.h"

namespace orchard {

void UIPopup::PlayButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playButtonClick();
    }
}

bool UIPopup::BeginClosing() {
    if (m_closing) {
        return false;
    }
    m_closing = true;
    return true;
}

void UIPopup::HideOnce() {
    if (BeginClosing()) {
        Popup->Hide();
    }
}

}  // namespace orchard
