#pragma once

#include <functional>
#include <string>

#include "meta/popups/PopupManager.h"
#include "meta/popups/PopupObjectType.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class Transform;
class UIButton;
class UIImage;
class UISlider;
class UIText;
class UIPopup;
class UIToggle;

// The game's look for dialogs, built from the interface widgets and the
// atlas's dialog art: every popup composes its screen from these, so they
// all share one style.
namespace DialogKit {

enum class ButtonColor { Green, Orange, Red, Blue };

constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kBrown{0.42f, 0.24f, 0.1f, 1.0f};
constexpr Color kDarkBrown{0.3f, 0.15f, 0.05f, 1.0f};
// A switch's track when on and when off.
constexpr Color kSwitchOn{0.42f, 0.82f, 0.3f, 1.0f};
constexpr Color kSwitchOff{0.8f, 0.74f, 0.66f, 1.0f};

// A child with a rectangle of `size` at `position` from its parent's
// centre.
GameObject* Box(const std::string& name, Transform* parent, Vec2 size, Vec2 position = {});
// A black veil over the whole parent that takes every touch.
UIImage* Dim(Transform* parent, float alpha = 0.6f);
// The framed cream panel of a dialog.
UIImage* Panel(Transform* parent, Vec2 size, Vec2 position = {});
// A sunken box inside a panel.
UIImage* Inset(Transform* parent, Vec2 size, Vec2 position = {});
// The ribbon across a panel's top edge, with the title on it.
UIText* Ribbon(Transform* parent, const std::string& title, float width, Vec2 position);
// The ribbon text of a level's dialogs: "Level 12"; a level played from a
// file of its own has no number and is just "Level".
std::string LevelTitle(int level);
// Text in brown on cream (or `color`), centred in its box.
UIText* Label(const std::string& name, Transform* parent, const std::string& text, float fontSize,
              Vec2 size, Vec2 position = {}, Color color = kBrown);
// A capsule button with a white outlined caption.
UIButton* TextButton(const std::string& name, Transform* parent, const std::string& caption,
                     ButtonColor color, Vec2 size, Vec2 position, std::function<void()> onClick);
// The round red close button, for a panel's top-right corner.
UIButton* CloseButton(Transform* parent, Vec2 position, std::function<void()> onClick);
// An icon picture of the atlas ("UI/Coin", "UI/Heart", "UI/Star"...).
UIImage* Icon(const std::string& sprite, Transform* parent, float side, Vec2 position);
// An on/off switch with a check-mark-free knob track, green when on.
UIToggle* Switch(const std::string& name, Transform* parent, Vec2 position);
// One face of a switch shown as two buttons (on and off, one shown at a
// time): the track in its colour, the knob at its end and the word beside
// it; a tap on either flips the setting.
UIButton* SwitchFace(const std::string& name, Transform* parent, bool on, Vec2 position,
                     std::function<void()> onClick);
// A bar with a knob the player drags.
UISlider* Slider(const std::string& name, Transform* parent, float width, Vec2 position);
// A dialog on `root` (which carries `popup`): the veil of `dimAlpha`, and the framed
// panel of `size`, centred, with the PopupManager that slides it in and out as a
// dialog of that kind, with the panel type the dialog list gives it. Returns the
// panel's manager.
PopupManager* Frame(GameObject* root, UIPopup& popup, PopupObjectType kind, Vec2 size,
                    float dimAlpha = 0.6f);

}  // namespace DialogKit

}  // namespace orchard
