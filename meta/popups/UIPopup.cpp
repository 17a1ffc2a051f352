/*
 * Plays the click sound if a sound manager exists, and lets HideOnce reach the panel only while
 * the closing flag is still unset.
 */
#include "meta/popups/UIPopup.h"

#include "meta/popups/PopupManager.h"
#include "meta/sound/SoundManager.h"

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
