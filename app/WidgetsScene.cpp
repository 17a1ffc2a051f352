// A gallery of the interface widgets in the game's dialog style: a settings
// dialog with switches, a slider and a scrolling shop list. `orchard play
// --scene Widgets` shows it; every widget responds to the mouse and touch.
#include <string>

#include "meta/popups/DialogKit.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneRegistration.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIScrollView.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "platform/render/UIToggle.h"

namespace orchard {

namespace {

using namespace DialogKit;

// Anchor and pivot are both the middle of the top edge, so the bar hangs 20 below the canvas top
// whatever the canvas height. The two insets lie side by side: 220 wide around -200 covers -310 to
// -90, 260 wide around 180 covers 50 to 310.
void buildCounters(Transform* canvas) {
    GameObject* bar = Box("Counters", canvas, {680, 90});
    auto* rect = bar->GetComponent<RectTransform>();
    rect->SetAnchor({0.5f, 1});
    rect->pivot = {0.5f, 1};
    bar->transform().localPosition = {0, -20};
    Inset(&bar->transform(), {220, 70}, {-200, 0});
    Icon("UI/Heart", &bar->transform(), 76, {-290, 2});
    Label("Lives", &bar->transform(), "5", 40, {120, 60}, {-190, 0}, kDarkBrown);
    Inset(&bar->transform(), {260, 70}, {180, 0});
    Icon("UI/Coin", &bar->transform(), 76, {70, 2});
    Label("Coins", &bar->transform(), "1,250", 40, {160, 60}, {190, 0}, kDarkBrown);
}

void buildShopList(Transform* panel) {
    Inset(panel, {520, 300}, {0, -100});
    // The content is 576 high in a view of 280, which gives the list something to scroll. The 6
    // here, the loop bound and the number of coin amounts must change together.
    UIScrollView* list = UIScrollView::Create("Shop List", panel, {500, 280}, {500, 6 * 96});
    list->transform().localPosition = {0, -100};
    const int coins[] = {100, 300, 800, 2000, 5000, 12000};
    for (int i = 0; i < 6; ++i) {
        GameObject* row = Box("Row", &list->content->transform(), {500, 90});
        auto* rect = row->GetComponent<RectTransform>();
        rect->SetAnchor({0.5f, 1});
        rect->pivot = {0.5f, 1};
        // A row takes 96: 90 of its own and a gap of 6 above it. The last one, i = 5, starts at
        // -486 and ends at -576, exactly the content's bottom.
        row->transform().localPosition = {0, -6.0f - 96.0f * i};
        Transform* r = &row->transform();
        Icon("UI/Coin", r, 64, {-200, 0});
        Label("Amount", r, std::to_string(coins[i]) + " Coins", 34, {200, 60}, {-60, 0});
        // The price follows from the index: $1.99 for the first row, $3.99 for the second, up to
        // $11.99 for the sixth.
        TextButton("Buy Button", r, "$" + std::to_string(i * 2 + 1) + ".99", ButtonColor::Green,
                   {150, 68}, {160, 0}, [] {});
    }
}

// A setting's name on the left of its row.
void rowLabel(Transform* panel, const std::string& text, float y) {
    Label(text + " Label", panel, text, 38, {250, 56}, {-135, y})->alignment = TextAlignment::Left;
}

// Positions count from the panel's middle: with a height of 960, the ribbon's y of 480 puts it on
// the top edge.
void buildDialog(Transform* canvas) {
    Dim(canvas, 0.55f);
    UIImage* panel = Panel(canvas, {620, 960}, {0, -50});
    Transform* p = &panel->transform();
    Ribbon(p, "Settings", 500, {0, 480});
    CloseButton(p, {294, 446}, [] {});

    for (int i = 0; i < 3; ++i) {
        // Stars stand at x -110, 0 and 110; the middle one is larger and 15 higher, and the third
        // is the empty one.
        Icon(i < 2 ? "UI/Star" : "UI/StarEmpty", p, i == 1 ? 104 : 84,
             {-110.0f + 110.0f * i, i == 1 ? 365.0f : 350.0f});
    }
    rowLabel(p, "Sound", 255);
    Switch("Sound", p, {180, 255})->setIsOn(true, false);
    rowLabel(p, "Music", 180);
    Switch("Music", p, {180, 180});
    rowLabel(p, "Volume", 105);
    Slider("Volume", p, 260, {110, 105})->setValue(0.7f);
    buildShopList(p);

    UIButton* locked =
        TextButton("Locked Button", p, "Locked", ButtonColor::Orange, {220, 70}, {0, -315}, [] {});
    locked->interactable = false;
    TextButton("Play Button", p, "Play", ButtonColor::Green, {250, 96}, {-135, -402}, [] {});
    TextButton("Share Button", p, "Share", ButtonColor::Blue, {250, 96}, {135, -402}, [] {});
}

// The backdrop is created first, then the counters, then the dialog with its dimming, so the
// dialog comes last among the canvas's children.
void buildWidgets() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasAutoScaler>();
    Transform* canvas = &canvasObject->transform();
    GameObject* background = GameObject::Create("Backdrop", canvas);
    background->AddComponent<RectTransform>()->Stretch();
    background->AddComponent<UIImage>()->sprite = Sprites::Get("UI/Background");
    buildCounters(canvas);
    buildDialog(canvas);
}

// Constructed during static initialisation, which hands over the scene's name and its builder;
// nothing else here calls buildWidgets.
const SceneRegistration kWidgets{"Widgets", buildWidgets};

}  // namespace

}  // namespace orchard
