// The play scene: the board and its services, the goal stage above it and
// the moves, score and star bar in the header.
#include <string>

#include "board/Board.h"
#include "board/Configuration.h"
#include "board/Hint.h"
#include "board/LevelLoader.h"
#include "goals/TargetManager.h"
#include "meta/SoundManager.h"
#include "meta/TutorialController.h"
#include "meta/UIPopupManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneRegistration.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "specials/EffectManager.h"
#include "specials/SpecialCombinations.h"

namespace orchard {

namespace {

// Shared by the camera, the sky and the header picture, which have to move together: with a
// half-height of 10 the view spans y from -8.4 to 11.6.
constexpr float kCameraLift = 1.6f;
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kBrown{0.36f, 0.2f, 0.08f, 1.0f};

// The anchor doubles as the pivot, so a position is measured from a point of the parent to the
// same point of the object. With {0, 1} and {40, -22}, the top left corner lies 40 right of and 22
// below the parent's.
GameObject* uiObject(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position,
                     Vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchor(anchor);
    rect->pivot = anchor;
    rect->size = size;
    object->transform().localPosition = position;
    return object;
}

UIText* label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position,
              const std::string& text, float fontSize, Color color) {
    // The box grows in height with the font, 75.6 units for size 54, but its width is fixed at 260
    // whatever the text.
    GameObject* object = uiObject(name, parent, anchor, position, {260, fontSize * 1.4f});
    auto* ui = object->AddComponent<UIText>();
    ui->text = text;
    ui->fontSize = fontSize;
    ui->color = color;
    ui->shadow = true;
    return ui;
}

// Starts with the empty picture, and x counts from the parent's centre. The caller stores the
// image on the board, which also receives the filled sprite as activeStar.
UIImage* star(Transform* parent, float x) {
    GameObject* object = uiObject("Star", parent, {0.5f, 0.5f}, {x, 0}, {46, 46});
    auto* image = object->AddComponent<UIImage>();
    image->sprite = Sprites::Get("UI/StarEmpty");
    return image;
}

// The header: moves on the left, score and the star bar on the right.
void buildHeader(Board& board, TargetManager& targets) {
    // Widgets whose content changes during play are handed over through the fields of board and
    // targets; the titles are fixed and no pointer to them is kept.
    GameObject* canvasObject = GameObject::Create("Game UI");
    canvasObject->AddComponent<Canvas>()->sortingOrder = 0;
    Transform* canvas = &canvasObject->transform();
    uiObject("Screen Overlay", canvas, {0.5f, 0.5f}, {0, 0}, {720, 1280});

    // The header picture itself is the board's (Backdrop/Header), chosen by
    // the level's type; the texts and the bar lie over it.
    GameObject* header = uiObject("Header", canvas, {0.5f, 1.0f}, {0, 0}, {720, 180});
    Transform* h = &header->transform();
    label("Moves Title", h, {0.0f, 1.0f}, {40, -22}, "Moves", 28, kCream);
    board.moveText = label("Moves", h, {0.0f, 1.0f}, {40, -58}, "0", 54, kCream);
    label("Score Title", h, {1.0f, 1.0f}, {-40, -20}, "Score", 26, kCream);
    board.scoreText = label("Score", h, {1.0f, 1.0f}, {-40, -50}, "0", 38, kCream);

    // How many customers are still to come; hidden once a single-stage goal
    // takes the stage.
    GameObject* ordersLeft = uiObject("Orders Left", h, {0.5f, 1.0f}, {-30, -24}, {200, 90});
    label("Orders Title", &ordersLeft->transform(), {0.5f, 1.0f}, {0, 0}, "Orders", 26, kCream);
    targets.orderLeftText =
        label("Orders", &ordersLeft->transform(), {0.5f, 1.0f}, {0, -34}, "0", 44, kCream);
    // The title and the number share this parent, so when processTargets hides the group both go
    // together.
    targets.orderLeftGroup = ordersLeft;

    // The width of 300 appears in the holder, in the slider and in the star positions below; all
    // of them have to change together.
    GameObject* barHolder = uiObject("Star Bar", h, {1.0f, 1.0f}, {-40, -104}, {300, 30});
    UISlider* bar =
        UISlider::Create("Slider", &barHolder->transform(), {300, 30},
                         Sprites::Get("UI/ScoreBarBack"), Sprites::Get("UI/ScoreBarFill"));
    board.starBar = bar;
    // Stars sit on the bar at the thresholds' fractions: 0.3, 0.6, 0.9.
    board.star1 = star(&barHolder->transform(), -150 + 300 * 0.3f);
    // The bar's left end is at -150 from its centre, so the three fractions give x = -60, 30 and
    // 120.
    board.star2 = star(&barHolder->transform(), -150 + 300 * 0.6f);
    board.star3 = star(&barHolder->transform(), -150 + 300 * 0.9f);
    board.activeStar = Sprites::Get("UI/Star");
    // Four entries with the same picture, so the header looks alike whichever of them is chosen.
    board.headerBackground.assign(4, Sprites::Get("UI/Header"));
}

// Builds the scene in order of need: the camera first, because the header picture is placed from
// its size, then the pictures, the services and the board. The header texts come last, when both
// objects that keep them exist.
void buildGameplay() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 10.0f;
    // Looking a little above the board leaves room for the goal stage
    // between the header and the board.
    cameraObject->transform().localPosition = {0.0f, kCameraLift};
    camera->backgroundColor = {0.45f, 0.7f, 0.95f, 1.0f};

    GameObject* backdrop = GameObject::Create("Backdrop");
    GameObject* skyObject = GameObject::Create("Background", &backdrop->transform());
    // Centred on the camera's height rather than on the origin, so the picture reaches equally far
    // above and below the middle of the view.
    skyObject->transform().localPosition = {0.0f, kCameraLift};
    auto* sky = skyObject->AddComponent<SpriteRenderer>();
    sky->sprite = Sprites::Get("UI/Background");
    sky->sortingLayerName = "Background";
    GameObject* panel = GameObject::Create("Board", &backdrop->transform());
    panel->transform().localPosition = {0.0f, -1.2f};
    panel->transform().localScale = {0.94f, 0.94f};
    auto* panelRenderer = panel->AddComponent<SpriteRenderer>();
    panelRenderer->sprite = Sprites::Get("UI/BoardBackdrop");
    panelRenderer->sortingLayerName = "Background";
    panelRenderer->sortingOrder = 1;
    // The header hangs from the top edge, flattened to leave the goal stage
    // below it free.
    GameObject* headerObject = GameObject::Create("Header", &backdrop->transform());
    constexpr float kHeaderSquash = 0.62f;
    // The drawn height, after squashing. A sprite 5 units tall would count as 3.1, which puts its
    // centre at 1.6 + 10 - 1.55 = 10.05 and its top edge at 11.6, the top of the view.
    const float headerHeight = Sprites::Get("UI/Header").worldSize().y * kHeaderSquash;
    headerObject->transform().localPosition = {
        0.0f, kCameraLift + camera->orthographicSize - headerHeight * 0.5f};
    headerObject->transform().localScale = {1.0f, kHeaderSquash};
    // No sprite is set here, because the picture is chosen by the board. The position and squash
    // above are worked out from UI/Header, so a picture of another height would not meet the top
    // edge.
    auto* headerRenderer = headerObject->AddComponent<SpriteRenderer>();
    headerRenderer->sortingLayerName = "Background";
    // The sky, the panel and the header share one sorting layer, so this number is what puts the
    // header over the panel's 1.
    headerRenderer->sortingOrder = 2;

    GameObject::Create("Configuration")->AddComponent<Configuration>();
    GameObject* services = GameObject::Create("Services");
    // The pointer is kept because buildHeader has to store the order labels in this service.
    TargetManager* targets = services->AddComponent<TargetManager>();
    services->AddComponent<EffectManager>();
    services->AddComponent<TutorialController>();
    services->AddComponent<LevelLoader>();
    UIPopupManager::Instance();
    SoundManager::Instance()->playGameplayMusic();

    // A second object named Board, separate from the panel picture under Backdrop, so a search by
    // that name alone would be ambiguous.
    GameObject* boardObject = GameObject::Create("Board");
    GameObject* items = GameObject::Create("Items", &boardObject->transform());
    GameObject* maskObject = GameObject::Create("Item Mesh Mask", &boardObject->transform());
    Board* board = boardObject->AddComponent<Board>();
    board->combinationsController = boardObject->AddComponent<SpecialCombinations>();
    // The link runs both ways: the board holds the controller, and the controller needs the board
    // set here by hand.
    board->combinationsController->board = board;
    board->hintController = boardObject->AddComponent<Hint>();
    // Items and the mask are children of the board object, so they follow it when it moves.
    board->itemLayerMask = &items->transform();
    board->spriteMask = maskObject->AddComponent<SpriteMask>();
    buildHeader(*board, *targets);
}

// Ties the scene's name to its builder. OnButtonClickLevel loads the scene by the same string, so
// the two spellings have to match.
const SceneRegistration kGameplay{"Gameplay", buildGameplay};

}  // namespace

}  // namespace orchard
