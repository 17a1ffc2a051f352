/*
 * Builds the pieces of a dialog as scene objects under a given parent and returns the component
 * the caller may go on to adjust. Picture pieces pass through one private helper, which takes its
 * rectangle from Box and then adds the sprite; captions and titles pass through Label and are
 * restyled afterwards. Frame joins the pieces into a working dialog: it lays a veil and a panel on
 * the root, puts the PopupManager on the panel and links that manager with the UIPopup. The
 * functions keep no state between calls.
 */
#include "meta/popups/DialogKit.h"

#include "meta/popups/UIPopup.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "platform/render/UIToggle.h"

namespace orchard::DialogKit {

namespace {

// The slice borders the dialog art was drawn with, in sprite pixels.
constexpr float kPanelBorder = 72;
constexpr float kInsetBorder = 36;
// Sliced at two opposite ends only, so the tails keep their shape while the middle stretches.
// Ribbon also takes both tails off the room for its title.
constexpr float kRibbonTail = 150;
constexpr float kButtonEnd = 50;
constexpr float kRibbonHeight = 136;

const char* spriteOf(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green:
            return "UI/ButtonGreen";
        case ButtonColor::Orange:
            return "UI/ButtonOrange";
        case ButtonColor::Red:
            return "UI/ButtonRed";
        case ButtonColor::Blue:
            return "UI/ButtonBlue";
    }
    // Reached only by a value outside the four named colours; the function must still return a
    // sprite name.
    return "UI/ButtonGreen";
}

UIImage* image(const std::string& name, Transform* parent, const std::string& sprite, Vec2 size,
               Vec2 position) {
    // Box has already given the object its RectTransform by the time the image is added.
    auto* picture = Box(name, parent, size, position)->AddComponent<UIImage>();
    picture->sprite = Sprites::Get(sprite);
    return picture;
}

}  // namespace

GameObject* Box(const std::string& name, Transform* parent, Vec2 size, Vec2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->size = size;
    object->transform().localPosition = position;
    return object;
}

UIImage* Dim(Transform* parent, float alpha) {
    GameObject* object = GameObject::Create("Background", parent);
    object->AddComponent<RectTransform>()->Stretch();
    auto* veil = object->AddComponent<UIImage>();
    // The veil keeps its default raycast setting, unlike Label and Icon, which turn theirs off to
    // let touches through.
    veil->color = Color::Black().withAlpha(alpha);
    return veil;
}

UIImage* Panel(Transform* parent, Vec2 size, Vec2 position) {
    UIImage* panel = image("Panel", parent, "UI/Panel", size, position);
    panel->SetSliced(kPanelBorder);
    return panel;
}

UIImage* Inset(Transform* parent, Vec2 size, Vec2 position) {
    UIImage* box = image("Inset", parent, "UI/Inset", size, position);
    box->SetSliced(kInsetBorder);
    return box;
}

std::string LevelTitle(int level) {
    // Zero and negative levels both give the bare word.
    return level > 0 ? "Level " + std::to_string(level) : "Level";
}

UIText* Ribbon(Transform* parent, const std::string& title, float width, Vec2 position) {
    UIImage* ribbon = image("Ribbon", parent, "UI/Ribbon", {width, kRibbonHeight}, position);
    ribbon->SetSliced(kRibbonTail, 0, kRibbonTail, 0);
    // The title may run 20 units into each tail: a ribbon 600 wide gives it 600 - 300 + 40 = 340.
    // The width must be above 260, or no room is left for the text. The title sits 8 above the
    // ribbon's centre.
    UIText* text = Label("Title", &ribbon->transform(), title, 46,
                         {width - 2 * kRibbonTail + 40, 70}, {0, 8}, Color::White());
    // A title stays on one line, shrinking to fit the ribbon.
    text->wrap = false;
    text->outline = true;
    text->outlineColor = {0.45f, 0.08f, 0.06f, 1.0f};
    text->outlineWidth = 3;
    return text;
}

// Text wraps and shrinks to fit its box, down to half the asked size: 46 may fall to 23. Callers
// that need a single line turn wrap off on the returned text. It takes no touches, so a caption
// lying on a button does not catch the button's taps.
UIText* Label(const std::string& name, Transform* parent, const std::string& text, float fontSize,
              Vec2 size, Vec2 position, Color color) {
    auto* label = Box(name, parent, size, position)->AddComponent<UIText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->wrap = true;
    label->bestFit = true;
    label->minFontSize = fontSize * 0.5f;
    label->raycastTarget = false;
    return label;
}

// The caption is sized from the button's height. A button of 300 by 100 gets a font of 42 in a box
// 300 - 80 = 220 wide and 60 high, raised by 5. The width must therefore exceed 0.8 of the height
// for the caption to have any room.
UIButton* TextButton(const std::string& name, Transform* parent, const std::string& caption,
                     ButtonColor color, Vec2 size, Vec2 position, std::function<void()> onClick) {
    UIImage* face = image(name, parent, spriteOf(color), size, position);
    face->SetSliced(kButtonEnd, 0, kButtonEnd, 0);
    // The button shares the object of its face picture, so moving or hiding that object takes the
    // caption along as its child.
    auto* button = face->gameObject().AddComponent<UIButton>();
    button->onClick = std::move(onClick);
    // The caption keeps off the rounded ends: a long one shrinks instead.
    UIText* text =
        Label("Caption", &face->transform(), caption, size.y * 0.42f,
              {size.x - size.y * 0.8f, size.y * 0.6f}, {0, size.y * 0.05f}, Color::White());
    text->wrap = false;
    text->outline = true;
    text->outlineColor = Color::Black().withAlpha(0.55f);
    text->outlineWidth = 2.5f;
    return button;
}

UIButton* CloseButton(Transform* parent, Vec2 position, std::function<void()> onClick) {
    UIImage* face = image("Close Button", parent, "UI/Close", {84, 84}, position);
    auto* button = face->gameObject().AddComponent<UIButton>();
    button->onClick = std::move(onClick);
    return button;
}

UIImage* Icon(const std::string& sprite, Transform* parent, float side, Vec2 position) {
    // The object is named after the part behind the first slash: "UI/Coin" gives "Coin". Without a
    // slash, find returns npos, adding 1 wraps to 0, and the whole string is the name.
    UIImage* icon =
        image(sprite.substr(sprite.find('/') + 1), parent, sprite, {side, side}, position);
    icon->raycastTarget = false;
    return icon;
}

UIToggle* Switch(const std::string& name, Transform* parent, Vec2 position) {
    UIToggle* toggle = UIToggle::Create(name, parent, {110, 56}, Sprites::Get("UI/ToggleTrack"),
                                        Sprites::Get("UI/Knob"));
    // Create takes no position, so it is set afterwards.
    toggle->transform().localPosition = position;
    toggle->onColor = kSwitchOn;
    toggle->offColor = kSwitchOff;
    return toggle;
}

// Draws one fixed state: `on` is read while building and the face does not change later, so a
// setting needs one face for each state. The box is 200 by 56, with the word on its left part and
// the track on its right.
UIButton* SwitchFace(const std::string& name, Transform* parent, bool on, Vec2 position,
                     std::function<void()> onClick) {
    constexpr Vec2 kTrackSize{110, 56};
    GameObject* face = Box(name, parent, {kTrackSize.x + 90, kTrackSize.y}, position);
    auto* button = face->AddComponent<UIButton>();
    button->onClick = std::move(onClick);
    const float trackX = 45;
    UIImage* track = image("Track", &face->transform(), "UI/ToggleTrack", kTrackSize, {trackX, 0});
    // Half the art's height as the border keeps the rounded ends whole when the track is resized.
    track->SetSliced(track->sprite.artHeight() * 0.5f);
    track->color = on ? kSwitchOn : kSwitchOff;
    // Track, knob and word all decline touches, leaving the tap to the button on the box around
    // them.
    track->raycastTarget = false;
    // The knob is as wide as the track is high, so it can move (110 - 56) / 2 = 27 from the
    // track's centre: x is 72 when on and 18 when off.
    const float knobX = trackX + (on ? 1 : -1) * (kTrackSize.x - kTrackSize.y) * 0.5f;
    Icon("UI/Knob", &face->transform(), kTrackSize.y, {knobX, 0});
    Label("State", &face->transform(), on ? "On" : "Off", 30, {80, 44}, {-60, 0},
          on ? kBrown : kBrown.withAlpha(0.6f));
    return button;
}

UISlider* Slider(const std::string& name, Transform* parent, float width, Vec2 position) {
    UISlider* slider = UISlider::Create(name, parent, {width, 30}, Sprites::Get("UI/ScoreBarBack"),
                                        Sprites::Get("UI/ScoreBarFill"));
    slider->transform().localPosition = position;
    slider->background->SetSliced(22);
    slider->fill->SetSliced(22);
    slider->AddHandle(Sprites::Get("UI/Knob"), 1.8f);
    return slider;
}

// `popup` must sit on `root`, because the manager later finds it by searching that object. The
// veil is the panel's sibling, not its child, so it stays still while the panel slides and has to
// be switched on and off separately.
PopupManager* Frame(GameObject* root, UIPopup& popup, PopupObjectType kind, Vec2 size,
                    float dimAlpha) {
    // A root that already has a rectangle keeps it; otherwise it is stretched over its parent, and
    // the veil stretches over the root.
    if (!root->GetComponent<RectTransform>()) {
        root->AddComponent<RectTransform>()->Stretch();
    }
    GameObject* background = &Dim(&root->transform(), dimAlpha)->gameObject();
    UIImage* panel = Panel(&root->transform(), size);
    auto* manager = panel->gameObject().AddComponent<PopupManager>();
    // The kind must have an entry in the dialog list, since the result is used directly. The type
    // found here decides what OnHide does when the dialog closes.
    manager->Type = FindPopupKind(kind)->popupType;
    manager->ObjectType = kind;
    manager->Background = background;
    // The manager lives on the panel but discards the root, which takes the veil and the panel
    // with it.
    manager->Popup = root;
    popup.Popup = manager;
    return manager;
}

}  // namespace orchard::DialogKit
