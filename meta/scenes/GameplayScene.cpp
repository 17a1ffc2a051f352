// The play scene: the board and its services, the goal stage above it and
// the moves, score and star bar in the header.
#include <functional>
#include <string>
#include <utility>

#include "board/Board.h"
#include "board/Configuration.h"
#include "board/Hint.h"
#include "board/LevelLoader.h"
#include "board/ResourceManager.h"
#include "goals/StageBand.h"
#include "goals/TargetManager.h"
#include "meta/level/MovesCounter.h"
#include "meta/level/StartShade.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/BackdropCover.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "meta/scenes/HeaderFit.h"
#include "meta/scenes/PlaySceneManager.h"
#include "meta/tutorial/TutorialController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneRegistration.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "specials/BoosterGlow.h"
#include "specials/BoosterHint.h"
#include "specials/BoosterManager.h"
#include "specials/BoosterUiManager.h"
#include "specials/EffectManager.h"
#include "specials/SpecialCombinations.h"

namespace orchard {

namespace {

constexpr float kCameraLift = 1.6f;
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kBrown{0.3f, 0.15f, 0.05f, 1.0f};

// The header's columns, in canvas units of a 720 x 1280 screen: x of each
// column's centre from the middle, y from the top of the screen.
constexpr float kColumnWidth = 200;
constexpr float kMovesX = -250;
constexpr float kOrdersX = -85;
constexpr float kScoreX = 130;
constexpr float kHeaderTitleTop = 12;
constexpr float kHeaderNumberTop = 40;
constexpr float kTitleSize = 26;
constexpr float kMovesSize = 60;
constexpr float kOrdersSize = 50;
constexpr float kScoreSize = 46;
constexpr float kStarBarTop = 104;
constexpr float kStarBarWidth = 260;
// How much of its drawn height the header picture keeps: enough for two
// lines of text and the star bar, and the goal stage below stays free.
constexpr float kHeaderSquash = 0.8f;
constexpr float kPauseSide = 84;
constexpr float kPauseMargin = 24;
// The booster buttons sit in the band between the board's fit area and the
// bottom of the screen, which is the lowest 14 % of it on every screen
// shape (the camera shows a fixed height): their row is centred at 7 %.
constexpr float kBoosterRowHeight = 0.07f;
constexpr float kBoosterSide = 128;
constexpr float kBoosterSpacing = 160;
constexpr float kBoosterGlowSide = 190;
constexpr float kBoosterBadgeSide = 52;
constexpr float kBoosterBadgeOffset = 46;
// The armed booster's veil covers any screen; its line is this tall (world
// units).
constexpr float kBoosterVeilSide = 200;
constexpr float kBoosterHintSize = 0.55f;
constexpr int kOverTheBackdrop = 10;
// Above the pieces, the blockers over them and the belt arrows.
constexpr int kOverEverythingOnTheBoard = 20;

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

UIText* label(const std::string& name, Transform* parent, Vec2 position, float width,
              const std::string& text, float fontSize) {
    GameObject* object = uiObject(name, parent, {0.5f, 1.0f}, position, {width, fontSize * 1.3f});
    auto* ui = object->AddComponent<UIText>();
    ui->text = text;
    ui->fontSize = fontSize;
    ui->color = kCream;
    // A dark rim keeps light text readable on every part of the wood.
    ui->outline = true;
    ui->outlineColor = kBrown;
    ui->outlineWidth = fontSize * 0.07f;
    ui->shadow = true;
    ui->shadowOffset = {0.0f, -fontSize * 0.06f};
    return ui;
}

UIImage* star(Transform* parent, float x) {
    GameObject* object = uiObject("Star", parent, {0.5f, 0.5f}, {x, 0}, {52, 52});
    auto* image = object->AddComponent<UIImage>();
    image->sprite = Sprites::Get("UI/StarEmpty");
    return image;
}

// A title over its number, both centred on `x` of the header.
UIText* counter(Transform* header, const std::string& name, const std::string& title, float x,
                float numberSize) {
    label(name + " Title", header, {x, -kHeaderTitleTop}, kColumnWidth, title, kTitleSize);
    return label(name, header, {x, -kHeaderNumberTop}, kColumnWidth, "0", numberSize);
}

// The header: moves on the left, the orders still to come in the middle,
// score and the star bar on the right, all on the wooden plank.
void buildHeader(Board& board, TargetManager& targets) {
    GameObject* canvasObject = GameObject::Create("Game UI");
    canvasObject->AddComponent<Canvas>()->sortingOrder = 0;
    canvasObject->AddComponent<CanvasAutoScaler>();
    Transform* canvas = &canvasObject->transform();
    uiObject("Screen Overlay", canvas, {0.5f, 0.5f}, {0, 0}, {720, 1280});

    // The header picture itself is the board's (Backdrop/Header), chosen by
    // the level's type; the texts and the bar lie over it.
    GameObject* header = uiObject("Header", canvas, {0.5f, 1.0f}, {0, 0}, {720, 180});
    header->AddComponent<HeaderFit>();
    Transform* h = &header->transform();
    // The board writes its moves into moveText; the header shows them
    // through the counter, which paces the end bonus and warns when few are
    // left.
    board.moveText = label("Moves Value", h, {0, 0}, kColumnWidth, "0", kMovesSize);
    board.moveText->gameObject().SetActive(false);
    UIText* moves = counter(h, "Moves", "Moves", kMovesX, kMovesSize);
    auto* movesCounter = moves->gameObject().AddComponent<MovesCounter>();
    movesCounter->board = &board;
    movesCounter->label = moves;
    movesCounter->normalColor = kCream;

    // How many customers are still to come; hidden once a single-stage goal
    // takes the stage.
    GameObject* ordersLeft = uiObject("Orders Left", h, {0.5f, 1.0f}, {0, 0}, {720, 180});
    targets.orderLeftText =
        counter(&ordersLeft->transform(), "Orders", "Orders", kOrdersX, kOrdersSize);
    targets.orderLeftGroup = ordersLeft;

    board.scoreText = counter(h, "Score", "Score", kScoreX, kScoreSize);

    // Clear of the leaf at the plank's right end, so the third star shows.
    GameObject* barHolder =
        uiObject("Star Bar", h, {0.5f, 1.0f}, {kScoreX, -kStarBarTop}, {kStarBarWidth, 30});
    UISlider* bar =
        UISlider::Create("Slider", &barHolder->transform(), {kStarBarWidth, 30},
                         Sprites::Get("UI/ScoreBarBack"), Sprites::Get("UI/ScoreBarFill"));
    board.starBar = bar;
    // Stars sit on the bar at the thresholds' fractions: 0.3, 0.6, 0.9.
    const auto starAt = [](float fraction) { return kStarBarWidth * (fraction - 0.5f); };
    board.star1 = star(&barHolder->transform(), starAt(0.3f));
    board.star2 = star(&barHolder->transform(), starAt(0.6f));
    board.star3 = star(&barHolder->transform(), starAt(0.9f));
    board.activeStar = Sprites::Get("UI/Star");
    board.headerBackground.assign(4, Sprites::Get("UI/Header"));
}

// The pause button in the top-right corner, clear of the header's texts.
void buildPauseButton(Transform* canvas, PlaySceneManager* controller) {
    UIButton* pause = DialogKit::TextButton(
        "Pause Button", canvas, "II", DialogKit::ButtonColor::Blue, {kPauseSide, kPauseSide},
        {0, 0}, [controller] { controller->OnPauseButtonClick(); });
    auto* rect = pause->GetComponent<RectTransform>();
    rect->SetAnchor({1, 0});
    rect->pivot = {1, 0};
    pause->transform().localPosition = {-kPauseMargin, kPauseMargin};
}

UIImage* boosterImage(const std::string& name, Transform* parent, const std::string& sprite,
                      float side, Vec2 position) {
    GameObject* object = uiObject(name, parent, {0.5f, 0.5f}, position, {side, side});
    auto* image = object->AddComponent<UIImage>();
    image->sprite = Sprites::Get(sprite);
    return image;
}

// One booster button: the glow behind it while armed, the picture, and the
// badge in its top-right corner with the number owned or a "+" to buy.
BoosterUiManager* boosterButton(Transform* row, const std::string& name,
                                BoosterManager::BoosterType type, float x,
                                const std::string& picture, std::function<void()> onClick) {
    GameObject* object = uiObject(name, row, {0.5f, 0.5f}, {x, 0}, {kBoosterSide, kBoosterSide});
    auto* button = object->AddComponent<UIButton>();
    button->onClick = std::move(onClick);
    auto* ui = object->AddComponent<BoosterUiManager>();
    ui->Type = type;
    Transform* t = &object->transform();

    UIImage* glow = boosterImage("Using", t, "UI/BoosterGlow", kBoosterGlowSide, {0, 0});
    glow->raycastTarget = false;
    glow->gameObject().AddComponent<BoosterGlow>();
    glow->gameObject().SetActive(false);
    ui->m_vfxBoosterUsing.push_back(&glow->gameObject());

    ui->m_sprBoosteers = {Sprites::Get(picture), Sprites::Get(picture + "Locked")};
    ui->m_imgItem = boosterImage("Picture", t, picture + "Locked", kBoosterSide, {0, 0});

    const Vec2 corner{kBoosterBadgeOffset, kBoosterBadgeOffset};
    UIImage* badge = boosterImage("Number Block", t, "UI/BoosterBadge", kBoosterBadgeSide, corner);
    badge->raycastTarget = false;
    ui->NumberBlock = &badge->gameObject();
    ui->NumberText = label("Number Text", &badge->transform(), {0, -6}, kBoosterBadgeSide, "0", 30);
    ui->NumberText->color = Color::White();
    UIImage* buy = boosterImage("Buy Item", t, "UI/BoosterPlus", kBoosterBadgeSide, corner);
    buy->raycastTarget = false;
    ui->BuyItem = &buy->gameObject();
    return ui;
}

// The veil over everything around the board and the line above it, shown
// while a booster is armed.
BoosterHint* buildBoosterHint(Board* board) {
    GameObject* object = GameObject::Create("Booster Hint");
    auto* hint = object->AddComponent<BoosterHint>();
    hint->board = board;
    GameObject* veilObject = GameObject::Create("Veil", &object->transform());
    veilObject->transform().localScale = {kBoosterVeilSide, kBoosterVeilSide};
    hint->veil = veilObject->AddComponent<SpriteRenderer>();
    hint->veil->sprite = Sprites::Get("UI/White");
    hint->veil->color = Color::Black().withAlpha(0);
    // Over the sky, the ground and the header's plank, under the cells.
    hint->veil->sortingLayerName = SortingLayers::Background;
    hint->veil->sortingOrder = kOverTheBackdrop;
    veilObject->SetActive(false);

    GameObject* lineObject = GameObject::Create("Line", &object->transform());
    GameObject* shadowObject = GameObject::Create("Shadow", &lineObject->transform());
    shadowObject->transform().localPosition = {0.04f, -0.04f};
    hint->lineShadow = shadowObject->AddComponent<TextRenderer>();
    hint->line = lineObject->AddComponent<TextRenderer>();
    for (TextRenderer* text : {hint->lineShadow, hint->line}) {
        text->size = kBoosterHintSize;
        text->sortingLayerName = SortingLayers::Foreground;
    }
    hint->line->color = kCream.withAlpha(0);
    hint->lineShadow->color = kBrown.withAlpha(0);
    lineObject->SetActive(false);
    return hint;
}

// The hammer, the row rocket and the column rocket below the board.
void buildBoosterButtons(Transform* canvas, Board* board) {
    auto* boosters = GameObject::Create("Booster Manager")->AddComponent<BoosterManager>();
    boosters->board = board;
    boosters->hint = buildBoosterHint(board);
    GameObject* row = GameObject::Create("Boosters", canvas);
    auto* rect = row->AddComponent<RectTransform>();
    rect->SetAnchor({0.5f, kBoosterRowHeight});
    rect->pivot = {0.5f, 0.5f};
    rect->size = {3 * kBoosterSpacing, kBoosterSide};
    Transform* r = &row->transform();
    using Type = BoosterManager::BoosterType;
    boosters->m_objBoosterHammer =
        boosterButton(r, "Hammer Booster", Type::HAMMER, -kBoosterSpacing, "UI/BoosterHammer",
                      [boosters] { boosters->OnButtonHammer(); });
    boosters->m_objBoosterRocket =
        boosterButton(r, "Horizontal Booster", Type::HORIZONTAL, 0, "UI/BoosterRow",
                      [boosters] { boosters->OnButtonHorizontalChange(); });
    boosters->m_objBoosterBomb =
        boosterButton(r, "Vertical Booster", Type::VERTICAL, kBoosterSpacing, "UI/BoosterColumn",
                      [boosters] { boosters->OnButtonVerticalChange(); });
}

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
    skyObject->transform().localPosition = {0.0f, kCameraLift};
    auto* sky = skyObject->AddComponent<SpriteRenderer>();
    sky->sprite = Sprites::Get("UI/Background");
    sky->sortingLayerName = SortingLayers::Background;
    skyObject->AddComponent<BackdropCover>();
    GameObject* panel = GameObject::Create("Board", &backdrop->transform());
    panel->transform().localPosition = {0.0f, -1.2f};
    panel->transform().localScale = {0.94f, 0.94f};
    // The area the board is fitted into. It draws nothing: the opaque cells
    // and their outline frame the board, following its shape.
    auto* panelRenderer = panel->AddComponent<SpriteRenderer>();
    panelRenderer->sprite = Sprites::Get("UI/BoardBackdrop");
    panelRenderer->color = Color::Clear();
    panelRenderer->sortingLayerName = SortingLayers::Background;
    panelRenderer->sortingOrder = 1;
    // The header hangs from the top edge, flattened to leave the goal stage
    // below it free.
    // The picture's pivot is its top edge.
    GameObject* headerObject = GameObject::Create("Header", &backdrop->transform());
    headerObject->transform().localPosition = {0.0f, kCameraLift + camera->orthographicSize};
    headerObject->transform().localScale = {1.0f, kHeaderSquash};
    auto* headerRenderer = headerObject->AddComponent<SpriteRenderer>();
    headerRenderer->sortingLayerName = SortingLayers::Background;
    headerRenderer->sortingOrder = 2;
    headerObject->AddComponent<BackdropCover>()->acrossOnly = true;

    GameObject::Create("Configuration")->AddComponent<Configuration>();
    GameObject* services = GameObject::Create("Services");
    TargetManager* targets = services->AddComponent<TargetManager>();
    services->AddComponent<EffectManager>();
    services->AddComponent<TutorialController>();
    services->AddComponent<LevelLoader>();
    // No higher-resolution pictures ship: the art generator draws the atlas
    // at build time, so the list starts empty.
    services->AddComponent<ResourceManager>();
    UIPopupManager::Instance();
    auto* controller = GameObject::Create("Play Scene Manager")->AddComponent<PlaySceneManager>();

    GameObject* boardObject = GameObject::Create("Board");
    GameObject* items = GameObject::Create("Items", &boardObject->transform());
    GameObject* maskObject = GameObject::Create("Item Mesh Mask", &boardObject->transform());
    Board* board = boardObject->AddComponent<Board>();
    board->combinationsController = boardObject->AddComponent<SpecialCombinations>();
    board->combinationsController->board = board;
    board->hintController = boardObject->AddComponent<Hint>();
    board->hintController->board = board;
    board->itemLayerMask = &items->transform();
    board->spriteMask = maskObject->AddComponent<SpriteMask>();

    GameObject* shadeObject = GameObject::Create("Start Shade", &boardObject->transform());
    auto* veil = shadeObject->AddComponent<SpriteRenderer>();
    veil->sprite = Sprites::Get("UI/White");
    veil->color = {0.04f, 0.07f, 0.18f, StartShade::ALPHA};
    veil->sortingLayerName = SortingLayers::Items;
    veil->sortingOrder = kOverEverythingOnTheBoard;
    auto* shade = shadeObject->AddComponent<StartShade>();
    shade->board = board;
    shade->veil = veil;

    GameObject* stageObject = GameObject::Create("Stage Band");
    auto* stage = stageObject->AddComponent<StageBand>();
    stage->board = board;
    stage->targets = targets;
    stage->mask = stageObject->AddComponent<SpriteMask>();
    buildHeader(*board, *targets);
    Transform* gameUi = &GameObject::Find("Game UI")->transform();
    buildBoosterButtons(gameUi, board);
    buildPauseButton(gameUi, controller);
}

const SceneRegistration kGameplay{"Gameplay", buildGameplay};

}  // namespace

}  // namespace orchard
