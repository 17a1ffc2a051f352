#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class Request;
class UIImage;
class UIText;

// One row of the menu bar's message list: a friend sent a life ("Send
// Request Ui", its button accepts it) or asks for one ("Ask Request UI", its
// button sends one).
class RequestUiManager : public Component {
public:
    std::string RequestId;
    std::string FromId;
    Ref<UIImage> FromProfileImage;
    Ref<GameObject> MenuBarGroup;
    Ref<UIText> MessageText;

    void Start() override;
    void Update() override;

    void SetInfo(const Request& request);
    void GetLifeOnClick();
    void SendLifeOnClick();

    // Where the row rests in the list, and its slide there over `seconds`
    // (a slide still under way is replaced, so rows removed in quick
    // succession still end in their places).
    Vec2 slot() const { return m_slot; }
    void setSlot(Vec2 slot) { m_slot = slot; }
    void SlideToSlot(float seconds);

private:
    void showPicture();

    bool m_pictureShown = false;
    Vec2 m_slot;
    RoutineHandle m_slide;
};

}  // namespace orchard
