// The scenes around play: the splash card, the load scene, the title, the
// map and the loading scene that sits between any two of them.
#include <string>

#include "meta/map/MapScene.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "meta/scenes/LoadSceneManager.h"
#include "meta/scenes/LoadingSceneManager.h"
#include "meta/scenes/MainSceneManager.h"
#include "meta/scenes/SplashSceneManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace orchard {

namespace {

using namespace DialogKit;

// Builds each menu scene in code: a builder creates the camera, canvas, pictures and texts, then
// adds the scene's controller and hands it the widgets it drives. Small helpers shared by the
// builders keep the backdrop, logo and fruit row alike from scene to scene. The registrations at
// the end tie every builder to a scene name, and the controllers ask for scenes by those same
// names.
constexpr Color kSky{0.45f, 0.7f, 0.95f, 1.0f};
constexpr Color kTitleRed{0.75f, 0.16f, 0.08f, 1.0f};

void buildCamera() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 10.0f;
    camera->backgroundColor = kSky;
}

// A full-screen canvas with the garden behind everything.
Transform* buildCanvas(const std::string& name, int sortingOrder = 0) {
    // Returns the canvas's transform, which the callers use as the parent for everything they add
    // afterwards.
    GameObject* canvasObject = GameObject::Create(name);
    canvasObject->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    canvasObject->AddComponent<CanvasAutoScaler>();
    Transform* canvas = &canvasObject->transform();
    GameObject* backdrop = GameObject::Create("Backdrop", canvas);
    backdrop->AddComponent<RectTransform>()->Stretch();
    auto* garden = backdrop->AddComponent<UIImage>();
    garden->sprite = Sprites::Get("UI/Background");
    // Stretch makes the backdrop follow the canvas's size, and this flag lets the picture fill it
    // without being distorted.
    garden->fillKeepingShape = true;
    return canvas;
}

// The game's name in big outlined letters.
UIText* logo(Transform* parent, float y, float size) {
    // The box, outline and shadow all follow the letter size: at 140 the box is 196 high, the
    // outline 11.2 wide and the shadow 9.8 below.
    UIText* title = Label("Logo", parent, "Orchard", size, {640, size * 1.4f}, {0, y}, kTitleRed);
    title->outline = true;
    title->outlineColor = kCream;
    title->outlineWidth = size * 0.08f;
    title->shadow = true;
    title->shadowOffset = {0, -size * 0.07f};
    return title;
}

// A row of fruit that bob in turn.
void fruitRow(Transform* parent, float y) {
    const char* fruits[] = {"Items/Red", "Items/Orange", "Items/Yellow", "Items/Green",
                            "Items/Blue"};
    for (int i = 0; i < 5; ++i) {
        // The five fruits stand 110 apart around the centre, at x = -220, -110, 0, 110 and 220.
        UIImage* fruit = Icon(fruits[i], parent, 86, {-220.0f + 110.0f * i, y});
        // The opening wait grows by 0.15 seconds per fruit, from 0 for the first to 0.6 for the
        // last, which staggers the hops. Each hop rises 24 units and comes back to y, so a loop
        // ends where it began.
        tween::Sequence()
            .AppendInterval(0.15f * static_cast<float>(i))
            .Append(tween::LocalMoveY(fruit->transform(), y + 24, 0.35f).SetEase(Ease::OutQuad))
            .Append(tween::LocalMoveY(fruit->transform(), y, 0.5f).SetEase(Ease::OutBounce))
            .AppendInterval(1.0f)
            .SetLoops(-1);
    }
}

void buildSplash() {
    buildCamera();
    Transform* canvas = buildCanvas("Canvas");
    // The dimming layer is there for looks, so it is taken out of pointer hits.
    Dim(canvas, 0.35f)->raycastTarget = false;
    logo(canvas, 80, 130);
    Label("Studio", canvas, "a fruit garden puzzle", 34, {600, 50}, {0, -40}, kCream);
    GameObject::Create("Splash Scene Manager")->AddComponent<SplashSceneManager>();
}

void buildLoadScene() {
    buildCamera();
    Transform* canvas = buildCanvas("Canvas");
    logo(canvas, 260, 120);
    fruitRow(canvas, 40);
    Inset(canvas, {520, 80}, {0, -200});
    auto* controller = GameObject::Create("Load Scene Manager")->AddComponent<LoadSceneManager>();
    // The label shares the inset's centre and is 40 narrower and 20 lower in height, which leaves
    // a margin of 20 at the sides and 10 above and below. It starts empty because
    // LoadSceneManager::Update writes the text.
    controller->StatusText = Label("Status Text", canvas, "", 32, {480, 60}, {0, -200}, kBrown);
}

void buildMainScene() {
    buildCamera();
    Transform* canvas = buildCanvas("Canvas");
    UIPopupManager::Instance();
    logo(canvas, 330, 140);
    Label("Tagline", canvas, "Match the fruit, fill the basket", 36, {620, 56}, {0, 220}, kCream)
        ->outline = true;
    fruitRow(canvas, 60);
    // The controller is made before the buttons because their click handlers capture its pointer,
    // so it has to live as long as they do. Its button and label are filled in further down;
    // MainSceneManager tests both before using them.
    auto* controller = GameObject::Create("Main Scene Manager")->AddComponent<MainSceneManager>();
    UIButton* play = TextButton("Play Button", canvas, "Play", ButtonColor::Green, {340, 130},
                                {0, -170}, [controller] { controller->OnPlayButtonClick(); });
    // A slow pulse: up to 1.06 and back to 1.0 in 0.7 seconds each way, repeated without end.
    tween::Sequence()
        .Append(tween::Scale(play->transform(), 1.06f, 0.7f).SetEase(Ease::InOutSine))
        .Append(tween::Scale(play->transform(), 1.0f, 0.7f).SetEase(Ease::InOutSine))
        .SetLoops(-1);
    controller->LoginWithFacebook =
        TextButton("Login Button", canvas, "Log in with Facebook", ButtonColor::Blue, {440, 96},
                   {0, -330}, [controller] { controller->OnLoginButtonClick(); });
    UIText* status = Label("Status Text", canvas, "", 28, {600, 44}, {0, -430}, kCream);
    status->outline = true;
    status->outlineColor = kDarkBrown;
    controller->StatusText = status;
}

// Counts levels by loading Levels/1, Levels/2 and so on until one is not found. The numbering must
// start at 1 and have no gaps: with 1, 2 and 4 present the result is 2. The count is taken anew
// whenever the map scene is built.
int shippedLevels() {
    int count = 0;
    while (Resources::LoadText("Levels/" + std::to_string(count + 1))) {
        ++count;
    }
    return count;
}

void buildMapScene() {
    buildCamera();
    Transform* canvas = buildCanvas("Canvas");
    UIPopupManager::Instance();
    BuildMap(canvas, shippedLevels());
}

// The canvas sits on the root object itself, together with LoadingSceneManager, instead of coming
// from buildCanvas. That manager keeps its own object across the load and destroys it afterwards,
// so the whole picture stays and goes with it. On a separate object the picture would not be
// covered by that call.
void buildLoadingScene() {
    GameObject* root = GameObject::Create("Loading Scene Manager");
    // Over whatever scene comes next, until it is in place.
    root->AddComponent<Canvas>()->sortingOrder = 100;
    root->AddComponent<CanvasAutoScaler>();
    GameObject* backdrop = GameObject::Create("Backdrop", &root->transform());
    backdrop->AddComponent<RectTransform>()->Stretch();
    auto* garden = backdrop->AddComponent<UIImage>();
    garden->sprite = Sprites::Get("UI/Background");
    garden->fillKeepingShape = true;
    Transform* canvas = &root->transform();
    logo(canvas, 140, 110);
    fruitRow(canvas, -20);
    UIText* loading = Label("Loading Text", canvas, "Loading...", 44, {400, 64}, {0, -160}, kCream);
    loading->outline = true;
    loading->outlineColor = kDarkBrown;
    root->AddComponent<LoadingSceneManager>();
}

// These names are what LoadScene calls use, such as "Main Scene" in LoadSceneManager and "Map
// Scene" in MainSceneManager, so a rename has to be made in both places.
const SceneRegistration kSplash{"Splash", buildSplash};
const SceneRegistration kLoadScene{"Load Scene", buildLoadScene};
const SceneRegistration kMainScene{"Main Scene", buildMainScene};
const SceneRegistration kMapScene{"Map Scene", buildMapScene};
const SceneRegistration kLoadingScene{"Loading Scene", buildLoadingScene};

}  // namespace

}  // namespace orchard
