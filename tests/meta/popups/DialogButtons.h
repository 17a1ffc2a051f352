#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIButton.h"

namespace orchard::dialogtest {

// Presses the shown button named `name` among the dialog's own, as a
// player's tap on it does.
inline void press(const Component* popup, const std::string& name) {
    for (UIButton* button : popup->gameObject().GetComponentsInChildren<UIButton>()) {
        if (button->gameObject().name() == name && button->gameObject().activeInHierarchy()) {
            button->onClick();
            return;
        }
    }
    ADD_FAILURE() << "no button " << name << " on screen";
}

}  // namespace orchard::dialogtest
