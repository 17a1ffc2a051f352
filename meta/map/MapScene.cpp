// The map's scene objects. The path runs from level 1 at the bottom of a
// long meadow to the last level at the top, swinging from side to side,
// with the garden's trees, ponds and flowers beside it.
#include "meta/map/MapScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "meta/map/HeaderBarGroup.h"
#include "meta/map/LevelUiManager.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/DialogKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tweens.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIScrollView.h"
#include "platform/render/UIText.h"
#include "state/LifeManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

using namespace DialogKit;

// The path, in canvas units from the bottom of the map.
constexpr float kLevelSpacing = 175;
constexpr float kPathBottom = 260;
constexpr float kPathTop = 430;
constexpr float kPathSwing = 160;
constexpr float kPathTurn = 0.8f;
constexpr int kStonesBetween = 4;
constexpr Vec2 kLevelSize{150, 150};
constexpr Vec2 kMeadowTile{720, 1280};
constexpr Color kNumberOutline{0.22f, 0.12f, 0.05f, 0.85f};
// The avatar's pin stands on its level's top edge, low enough that even
// pulsing it leaves the number of a level just above readable.
constexpr Vec2 kAvatarSize{72, 92};
constexpr float kAvatarAbove = 36;
// How far beside its level's centre a friend's picture stands.
constexpr float kFriendsBeside = 112;

// Where the path is `t` levels above level 1.
Vec2 pathAt(float t) {
    return {kPathSwing * std::sin(t * kPathTurn), kPathBottom + kLevelSpacing * t};
}

// A deterministic value in [0, 1) per level and purpose.
float noise(int level, int salt) {
    const unsigned h =
        static_cast<unsigned>(level) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    return static_cast<float>((h >> 8) % 1000) / 1000.0f;
}

// A child placed from the bottom centre of its parent.
GameObject* onMap(const std::string& name, Transform* parent, Vec2 size, Vec2 position) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchor({0.5f, 0});
    rect->size = size;
    object->transform().localPosition = position;
    return object;
}

UIImage* picture(const std::string& name, Transform* parent, const std::string& sprite, Vec2 size,
                 Vec2 position) {
    auto* image = onMap(name, parent, size, position)->AddComponent<UIImage>();
    image->sprite = Sprites::Get(sprite);
    image->raycastTarget = false;
    return image;
}

// The meadow's tiles run up the map; a column of mirrored tiles on each side
// carries the grass on without a seam to the edges of a screen wider than
// the path's (a tablet).
void buildMeadow(Transform* content, float height) {
    GameObject* meadow = GameObject::Create("Meadow", content);
    meadow->AddComponent<RectTransform>()->Stretch();
    for (int tile = 0; tile * kMeadowTile.y < height; ++tile) {
        const float y = kMeadowTile.y * (static_cast<float>(tile) + 0.5f);
        const std::string name = "Meadow " + std::to_string(tile + 1);
        picture(name, &meadow->transform(), "Map/Meadow", kMeadowTile, {0, y});
        for (const float side : {-1.0f, 1.0f}) {
            UIImage* edge = picture(name + (side < 0 ? " Left" : " Right"), &meadow->transform(),
                                    "Map/Meadow", kMeadowTile, {side * kMeadowTile.x, y});
            edge->transform().localScale = {-1, 1};
        }
    }
}

struct Decoration {
    const char* sprite;
    Vec2 size;
};

constexpr std::array<Decoration, 8> kDecorations = {{{"Map/Tree1", {160, 200}},
                                                     {"Map/Bush", {120, 80}},
                                                     {"Map/Flowers1", {100, 60}},
                                                     {"Map/Tree2", {160, 200}},
                                                     {"Map/Pond", {220, 128}},
                                                     {"Map/Flowers2", {100, 60}},
                                                     {"Map/Fence", {200, 70}},
                                                     {"Map/Mushroom", {60, 60}}}};

// The garden beside the path: one piece on the far side of every level,
// and small flowers between the levels where the path swings wide.
void buildGarden(Transform* content, int levelCount) {
    GameObject* garden = GameObject::Create("Garden", content);
    garden->AddComponent<RectTransform>()->Stretch();
    for (int level = 1; level <= levelCount; ++level) {
        const Vec2 at = pathAt(static_cast<float>(level - 1));
        const float side = at.x > 0 ? -1.0f : 1.0f;
        const Decoration& piece =
            kDecorations[static_cast<std::size_t>(level * 5 +
                                                  static_cast<int>(noise(level, 1) * 3)) %
                         kDecorations.size()];
        const float x = side * (250 + 40 * noise(level, 2));
        const float y = at.y - 40 + 50 * noise(level, 3);
        UIImage* placed =
            picture(piece.sprite, &garden->transform(), piece.sprite, piece.size, {x, y});
        // Mirrored and sized apart, so the garden does not repeat itself.
        const float scale = 0.85f + 0.3f * noise(level, 5);
        placed->transform().localScale = {noise(level, 6) < 0.5f ? -scale : scale, scale};
        if (std::fabs(at.x) > 0.75f * kPathSwing) {
            const Decoration small = noise(level, 4) < 0.5f ? Decoration{"Map/Flowers2", {90, 54}}
                                                            : Decoration{"Map/Mushroom", {50, 50}};
            picture(small.sprite, &garden->transform(), small.sprite, small.size,
                    {side * 110, at.y + kLevelSpacing * 0.45f});
        }
    }
}

void buildPath(Transform* content, int levelCount) {
    GameObject* path = GameObject::Create("Path", content);
    path->AddComponent<RectTransform>()->Stretch();
    for (int level = 1; level < levelCount; ++level) {
        for (int k = 1; k <= kStonesBetween; ++k) {
            const float t = static_cast<float>(level - 1) +
                            static_cast<float>(k) / static_cast<float>(kStonesBetween + 1);
            const Vec2 at = pathAt(t);
            picture("Stone", &path->transform(), "Map/PathStone", {38, 26}, {at.x, at.y - 13});
        }
    }
}

LevelUiManager::SpriteSet spritesOf(const std::string& kind) {
    return {Sprites::Get("Map/Level" + kind + "Active"),
            Sprites::Get("Map/Level" + kind + "Complete"),
            Sprites::Get("Map/Level" + kind + "Locked")};
}

// One level's button: the mark's place, the picture, the number, the
// star pictures and the avatar's place.
void levelButton(Transform* levels, int level) {
    const Vec2 at = pathAt(static_cast<float>(level - 1));
    GameObject* root = onMap("Level " + std::to_string(level), levels, kLevelSize,
                             {at.x, at.y - kLevelSize.y / 2});
    Transform* r = &root->transform();
    auto* button = root->AddComponent<LevelUiManager>();
    auto* press = root->AddComponent<UIButton>();
    // A locked level's picture is grey already.
    press->disabledTint = Color::White();
    press->onClick = [button] { button->OnButtonClickLevel(); };
    button->Button = press;
    button->MarkSlot = Box("Mark", r, {1, 1});
    UIImage* face = Box("Face", r, kLevelSize)->AddComponent<UIImage>();
    button->Face = face;
    UIText* number =
        Label("Number", r, std::to_string(level), 52, {130, 64}, {0, 2}, Color::White());
    number->wrap = false;
    number->outline = true;
    number->outlineColor = kNumberOutline;
    number->outlineWidth = 4;
    number->shadow = true;
    number->shadowOffset = {0, -3};
    button->LevelText = number;
    GameObject* stars = Box("Stars", r, {150, 66}, {0, -80});
    for (std::size_t k = 0; k < 3; ++k) {
        UIImage* image = Icon("Map/Stars" + std::to_string(k + 1), &stars->transform(), 1, {0, 0});
        image->GetComponent<RectTransform>()->size = {150, 66};
        image->gameObject().setName("Stars " + std::to_string(k + 1));
        button->StarImages[k] = Ref<GameObject>(&image->gameObject());
    }
    button->AvatarSlot = Box("Avatar", r, {1, 1}, {0, kAvatarAbove});
    // On the side of the button away from the middle of the path, where
    // the garden leaves room.
    const float outward = at.x > 0 ? 1.0f : -1.0f;
    button->FriendsSlot = Box("Friends", r, {1, 1}, {outward * kFriendsBeside, 0});
    button->OrderSprites = spritesOf("Order");
    button->ChocolateSprites = spritesOf("Chocolate");
    button->FightingSprites = spritesOf("Fighting");
    button->IceCreamSprites = spritesOf("IceCream");
}

// The player on the map: a pin over the level to play, its picture the
// second child.
GameObject* userAvatar(Transform* parent) {
    GameObject* avatar = Box("User Avatar", parent, kAvatarSize);
    avatar->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    UIImage* pin = Box("Pin", &avatar->transform(), kAvatarSize)->AddComponent<UIImage>();
    pin->sprite = Sprites::Get("Map/AvatarPin");
    pin->raycastTarget = false;
    UIImage* face = Icon(MapSceneManager::kDefaultAvatarFace, &avatar->transform(),
                         kAvatarSize.x * 0.68f, {0, kAvatarSize.y * 0.11f});
    face->gameObject().setName("Picture");
    return avatar;
}

GameObject* currentLevelMark(Transform* parent) {
    UIImage* glow = Icon("Map/CurrentGlow", parent, 240, {0, 0});
    glow->gameObject().setName("Current Level");
    tween::LocalRotate(glow->transform(), -360, 12).SetEase(Ease::Linear).SetLoops(-1);
    return &glow->gameObject();
}

// The sign at the top of the path.
void moreLevelsSign(Transform* content, int levelCount) {
    const Vec2 at = pathAt(static_cast<float>(levelCount - 1));
    GameObject* sign = onMap("More Levels", content, {360, 110}, {0, at.y + 240});
    Inset(&sign->transform(), {360, 100});
    Label("Text", &sign->transform(), "More levels soon!", 38, {330, 60}, {0, 0}, kBrown);
}

// Pinned to a corner of the canvas, `offset` from it.
GameObject* pinned(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size,
                   Vec2 offset) {
    GameObject* box = Box(name, parent, size);
    box->GetComponent<RectTransform>()->SetAnchor(anchor);
    box->transform().localPosition = offset;
    return box;
}

UIText* outlined(UIText* text) {
    text->wrap = false;
    text->outline = true;
    text->outlineColor = kNumberOutline;
    text->outlineWidth = 3;
    return text;
}

// A round picture button with its name under it and a notice mark; returns the mark.
GameObject* sideButton(const std::string& name, Transform* canvas, const std::string& sprite,
                       const std::string& caption, float fromTop, std::function<void()> onClick) {
    GameObject* root = pinned(name, canvas, {0, 1}, {120, 140}, {74, -fromTop});
    UIImage* icon = Icon(sprite, &root->transform(), 112, {0, 12});
    icon->raycastTarget = true;
    auto* press = root->AddComponent<UIButton>();
    press->onClick = std::move(onClick);
    outlined(
        Label("Caption", &root->transform(), caption, 30, {150, 40}, {0, -52}, Color::White()));
    UIImage* notice = Icon("Map/Notice", &root->transform(), 44, {40, 56});
    notice->gameObject().setName("Notice");
    tween::Sequence()
        .Append(tween::Scale(notice->transform(), 1.2f, 0.35f).SetEase(Ease::OutQuad))
        .Append(tween::Scale(notice->transform(), 1.0f, 0.35f).SetEase(Ease::InQuad))
        .AppendInterval(1.2f)
        .SetLoops(-1);
    return &notice->gameObject();
}

void buildPromoBanner(Transform* canvas, MapSceneManager* controller) {
    GameObject* banner = pinned("Tambler Ads", canvas, {1, 1}, {150, 190}, {-84, -250});
    Transform* b = &banner->transform();
    Panel(b, {150, 190});
    auto* press = banner->AddComponent<UIButton>();
    press->onClick = [controller] { controller->OpenTamblerGame(); };
    Icon("Map/Promo", b, 92, {0, 30});
    Label("Name", b, "Tumble Tower", 22, {130, 30}, {0, -30}, kDarkBrown)->wrap = false;
    Icon("UI/Coin", b, 34, {-26, -62});
    Label("Reward", b, "+30", 28, {70, 34}, {16, -62}, kBrown)->wrap = false;
    UIButton* close = CloseButton(b, {62, 82}, [controller] { controller->CloseTamblerAds(); });
    close->GetComponent<RectTransform>()->size = {46, 46};
    controller->tamblerAds = Ref<GameObject>(banner);
    tween::Sequence()
        .Append(tween::LocalRotate(*b, 4, 0.15f))
        .Append(tween::LocalRotate(*b, -4, 0.3f))
        .Append(tween::LocalRotate(*b, 0, 0.15f))
        .AppendInterval(3)
        .SetLoops(-1);
}

// Lives with their countdown at the left, the piggy bank in the middle,
// coins with the shop button at the right.
HeaderBarGroup* buildHeaderBar(Transform* canvas) {
    GameObject* bar = Box("Header Bar", canvas, {0, 120});
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    bar->setTag(ResourcePrefab::TagHeaderBarGroup);
    Transform* h = &bar->transform();
    UIImage* hedge = Box("Hedge", h, {0, 150})->AddComponent<UIImage>();
    auto* hedgeRect = hedge->GetComponent<RectTransform>();
    hedgeRect->anchorMin = {0, 1};
    hedgeRect->anchorMax = {1, 1};
    hedgeRect->pivot = {0.5f, 1};
    hedge->sprite = Sprites::Get("Map/HeaderHedge");
    auto* header = bar->AddComponent<HeaderBarGroup>();

    GameObject* life = Box("Life Panel", h, {240, 76});
    life->GetComponent<RectTransform>()->SetAnchor({0, 1});
    life->transform().localPosition = {150, -57};
    Transform* l = &life->transform();
    Inset(l, {210, 64}, {14, 0});
    Icon("UI/Heart", l, 86, {-92, 3});
    UIText* lives = Label("Life Text", l, "5", 38, {60, 56}, {-92, 1}, Color::White());
    lives->outline = true;
    lives->outlineColor = {0.55f, 0.08f, 0.1f, 1.0f};
    UIText* timer = Label("Timer Text", l, "", 32, {150, 56}, {26, 0}, kDarkBrown);
    // Shown while a life is missing; LifeManager hides it when they are full.
    UIButton* ask =
        TextButton("Ask For Life Button", l, "+", ButtonColor::Green, {62, 62}, {112, 0}, {});
    ask->gameObject().GetComponentInChildren<UIText>()->fontSize = 44;
    // The whole bar answers a tap, full or not.
    life->AddComponent<UIButton>()->onClick = [header] { header->OnButtonLifePanel(); };
    UIImage* note = Inset(h, {330, 66});
    note->gameObject().setName("Life Note");
    auto* noteRect = note->GetComponent<RectTransform>();
    noteRect->SetAnchor({0, 1});
    note->transform().localPosition = {180, -128};
    note->raycastTarget = false;
    Label("Text", &note->transform(), "Your lives are full!", 28, {296, 44}, {0, 1}, kDarkBrown);
    note->gameObject().SetActive(false);

    GameObject* coin = Box("Coin Panel", h, {220, 76});
    coin->GetComponent<RectTransform>()->SetAnchor({1, 1});
    coin->transform().localPosition = {-140, -57};
    Transform* c = &coin->transform();
    Inset(c, {200, 64}, {0, 0});
    UIImage* coinIcon = Icon("UI/Coin", c, 80, {-92, 3});
    UIText* coins = Label("Coin Text", c, "0", 36, {110, 56}, {-6, 0}, kDarkBrown);
    UIButton* buy = TextButton("Buy Coin Button", c, "+", ButtonColor::Green, {62, 62}, {84, 0},
                               [header] { header->BuyCoinButtonOnClick(); });
    buy->gameObject().GetComponentInChildren<UIText>()->fontSize = 44;

    GameObject* piggy = Box("Piggy Button", h, {120, 110});
    piggy->GetComponent<RectTransform>()->SetAnchor({0.5f, 1});
    piggy->transform().localPosition = {0, -60};
    Transform* p = &piggy->transform();
    UIImage* ready = Icon("Map/CurrentGlow", p, 150, {0, 6});
    tween::LocalRotate(ready->transform(), -360, 10).SetEase(Ease::Linear).SetLoops(-1);
    UIImage* pig = Icon("Map/Piggy", p, 92, {0, 10});
    pig->raycastTarget = true;
    piggy->AddComponent<UIButton>()->onClick = [header] { header->OnButtonPiggyBank(); };
    UIText* piggyCoins =
        outlined(Label("Piggy Coin Text", p, "0", 28, {120, 36}, {0, -40}, Color::White()));
    UIImage* full = Icon("Map/Notice", p, 38, {40, 40});

    auto* lifeManager = bar->AddComponent<LifeManager>();
    lifeManager->lifeText = lives;
    lifeManager->timerText = timer;
    lifeManager->AskForLifeButton = ask;
    ask->onClick = [lifeManager] { lifeManager->AskForLifeButtonOnClick(); };
    header->coinText = coins;
    header->m_imgCoin = Ref<GameObject>(&coinIcon->gameObject());
    header->m_transformLife = Ref<RectTransform>(life->GetComponent<RectTransform>());
    header->m_transfromCoin = Ref<RectTransform>(coin->GetComponent<RectTransform>());
    header->m_objPiggy = Ref<GameObject>(piggy);
    header->m_txtPiggyBankCoin = piggyCoins;
    header->m_vfxPiggyBankReady = Ref<GameObject>(&ready->gameObject());
    header->m_objNotiPiggyFull = Ref<GameObject>(&full->gameObject());
    header->m_objLifeNote = Ref<GameObject>(&note->gameObject());
    return header;
}

}  // namespace

MapSceneManager* BuildMap(Transform* canvas, int levelCount) {
    auto* controller = GameObject::Create("Map Scene Manager")->AddComponent<MapSceneManager>();
    controller->gameObject().setTag(ResourcePrefab::TagMapSceneManager);

    const float height =
        kPathBottom + kLevelSpacing * static_cast<float>(std::max(levelCount, 1) - 1) + kPathTop;
    UIScrollView* map = UIScrollView::Create("Map", canvas, {720, 1280}, {720, height});
    map->GetComponent<RectTransform>()->Stretch();
    RectTransform* content = map->content.get();
    content->SetAnchor({0.5f, 0});
    content->pivot = {0.5f, 0};
    controller->Content = map;
    Transform* c = &content->transform();
    buildMeadow(c, height);
    buildGarden(c, levelCount);
    buildPath(c, levelCount);
    if (levelCount > 0) {
        moreLevelsSign(c, levelCount);
    }
    GameObject* levels = GameObject::Create("Levels", c);
    levels->AddComponent<RectTransform>()->Stretch();
    controller->Levels = Ref<GameObject>(levels);
    // The last level first: a button's level is the count less its place.
    for (int level = levelCount; level >= 1; --level) {
        levelButton(&levels->transform(), level);
    }
    // Kept over the buttons until the controller places them.
    controller->m_vfxCurrentLevel = Ref<GameObject>(currentLevelMark(c));
    controller->m_userAvatar = Ref<GameObject>(userAvatar(c));

    controller->LuckySpinIcon =
        Ref<GameObject>(sideButton("Lucky Spin Button", canvas, "Map/LuckySpin", "Spin", 210,
                                   [controller] { controller->LuckySpinButtonOnClick(); }));
    controller->DailyRewardIcon =
        Ref<GameObject>(sideButton("Daily Reward Button", canvas, "Map/DailyReward", "Daily", 370,
                                   [controller] { controller->DailyRewardButtonOnClick(); }));
    buildPromoBanner(canvas, controller);
    controller->HeaderBar = Ref<HeaderBarGroup>(buildHeaderBar(canvas));
    // Messages, progress, achievements and settings: the dock over the
    // foot of the map, its panel over everything when slid in.
    Resources::Instantiate(ResourcePrefab::ResourceMenuBarGroup, canvas);
    return controller;
}

}  // namespace orchard
