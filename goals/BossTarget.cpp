/*
 * Runs a boss that loses health to crushed pieces thrown at it. The template builds the figure,
 * health bar and bullet board; initWithCount() sets the health and hides them, and
 * gotoOrderPosition() walks the boss in. A claimed piece lowers `count` at once in makeOrder(),
 * while updateCount() waits for the landing to show the hit. Claims push `delayToCompleted` out to
 * the latest landing, and the exit started by completeOrder() waits that long before the boss
 * walks off and is destroyed.
 */
#include "goals/BossTarget.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "board/Board.h"
#include "board/Configuration.h"
#include "goals/CharacterAnimations.h"
#include "goals/GoalCharacterAnimations.h"
#include "goals/HealthBar.h"
#include "goals/StageFigure.h"
#include "goals/TargetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "specials/EffectManager.h"
#include "specials/FruitFly.h"
#include "specials/ItemFly.h"

namespace orchard {

namespace {

// Where each bullet hits is decided here, never by the level's shared
// generator: a flying piece must not change how the level plays.
Vec2 insideUnitCircle() {
    static std::mt19937 points(0xB055u);
    const auto unit = [] {
        // Dropping 8 of the 32 bits leaves 24, which a float holds exactly, so the result runs
        // from -1 up to but not including 1: 0x800000 after the shift gives 0.5, then 0.
        return static_cast<float>(points() >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    // Points outside the circle are drawn again, such as (0.9, 0.9) with 1.62, which spreads the
    // hits evenly over the disc.
    while (true) {
        const Vec2 p{unit(), unit()};
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

// Must match the names the template gives the body and its plaster sprite; otherwise showHealth()
// finds nothing and skips the wounds.
constexpr const char* kPlasterPath = "Body/Plaster";

std::string percent(int count, int full) {
    // Rounds down, so 100% means full health: 199 of 200 gives 99%, and 1 of 300 gives 0%. A full
    // health of 0 skips the division.
    const int shown = full > 0 ? static_cast<int>(std::floor(100.0 * count / full)) : 0;
    return std::to_string(shown) + "%";
}

}  // namespace

void BossTarget::Awake() {
    transform().localPosition = STAGE_SPOT;
    if (healthBar) {
        healthBarPos = healthBar->localPosition;
    }
    if (orderBoard) {
        orderBoardPos = orderBoard->localPosition;
    }
}

void BossTarget::initWithCount(int h, const std::vector<Item::Type>& bullets) {
    count = targetCounter = currentCounter = h;
    delayToCompleted = 0;
    itemsList = bullets;
    const Configuration* config = Configuration::Instance;
    // Every slot is written, so one without a bullet, or with a type outside the sprite table,
    // loses the icon it was built with. Bullets beyond the last slot get no icon but are still
    // claimed.
    for (std::size_t i = 0; i < spriteList.size(); ++i) {
        Sprite icon;
        if (config && i < bullets.size()) {
            const int type = static_cast<int>(bullets[i]);
            if (type >= 0 && type < static_cast<int>(config->itemSpriteNormal.size())) {
                icon = config->itemSpriteNormal[static_cast<std::size_t>(type)];
            }
        }
        spriteList[i]->sprite = icon;
    }
    transform().localPosition = preOrderPosition;
    gameObject().SetActive(false);
    if (healthBar) {
        healthBar->gameObject().SetActive(false);
    }
    if (orderBoard) {
        orderBoard->gameObject().SetActive(false);
    }
}

// The given position is ignored in favour of STAGE_SPOT. `delay` is in milliseconds and holds back
// the move, not the walking clip, which starts at once.
void BossTarget::gotoOrderPosition(int newOrderPosition, Vec2 /*position*/, int delay) {
    orderPosition = newOrderPosition;
    gameObject().SetActive(true);
    play("_anim_walking");
    Sequence entrance = tween::Sequence();
    if (delay > 0) {
        entrance.AppendInterval(static_cast<float>(delay) * 0.001f);
    }
    // The callback holds a Ref and tests it, so arrive() is skipped for a boss destroyed on its
    // way in.
    entrance.Append(tween::LocalMove(transform(), STAGE_SPOT, 2.0f).SetEase(Ease::Linear))
        .AppendCallback([self = Ref<BossTarget>(this)] {
            if (self) {
                self->arrive();
            }
        });
}

void BossTarget::arrive() {
    play("_anim_waiting");
    // Bullets are claimed from the moment the boss is on stage, walking in
    // included: the bar starts from the health left, which is all of it
    // unless something hit the boss on its way in.
    showHealth(healthFraction());
    if (healthText) {
        healthText->text = percent(count, targetCounter);
    }
    Sequence slide = tween::Sequence().AppendInterval(0.1f);
    // Each group is moved to its away offset before it is switched on, so it does not flash at its
    // resting place. Join() runs the board's slide alongside the bar's.
    if (healthBar) {
        healthBar->localPosition = healthBarPos + HEALTH_BAR_AWAY;
        healthBar->gameObject().SetActive(true);
        slide.Append(tween::LocalMove(*healthBar, healthBarPos, 0.35f).SetEase(Ease::OutBack));
    }
    if (orderBoard) {
        orderBoard->localPosition = orderBoardPos + ORDER_BOARD_AWAY;
        orderBoard->gameObject().SetActive(true);
        slide.Join(tween::LocalMove(*orderBoard, orderBoardPos, 0.35f).SetEase(Ease::OutBack));
    }
}

bool BossTarget::isOrdering(Item* item) {
    return item &&
           std::find(itemsList.begin(), itemsList.end(), item->getType()) != itemsList.end();
}

// Expects an item that passed isOrdering(), which refuses null. Returns the landing time in
// milliseconds from now: a delay of 200 and a flight of 0.5 s give 700.
int BossTarget::makeOrder(Item* item, int delay) {
    count -= 1;
    if (TargetManager::Instance) {
        TargetManager::Instance->updateOrderingCounter(+1);
    }
    const Vec2 from = item->transform().position();
    // Drawn once for both the estimate and the effect; a second call would pick another point and
    // the two would disagree.
    const Vec2 to = aimPoint();
    float flight = 0.0f;
    if (!item->isFruit()) {
        flight = ItemFly::getEstimateTime(from, to);
        if (EffectManager::Instance) {
            StartRoutine(EffectManager::Instance->showItemFly(delay, from, to, item->getType()));
        }
    } else {
        flight = FruitFly::getEstimateTime(from, to);
        if (EffectManager::Instance) {
            StartRoutine(EffectManager::Instance->showFruitFly(delay, from, to, item->getType()));
        }
    }
    const int landing = delay + static_cast<int>(flight * 1000.0f);
    // A later claim can land sooner, so the latest landing is kept: 700 followed by 550 stays 700.
    delayToCompleted = std::max(delayToCompleted, landing);
    StartRoutine(updateCount(landing));
    return landing;
}

Routine BossTarget::updateCount(int delay) {
    if (delay > 0) {
        co_await wait::seconds(static_cast<float>(delay) * 0.001f);
    }
    landFlight(currentCounter, delayToCompleted);
    const bool bigCombo = Board::Instance && Board::Instance->comboCounter >= 5;
    play(bigCombo ? "_anim_shocking" : "_anim_eating");
    // Ended first so that two tweens never pull the bar at once; the new one starts from the value
    // the bar has reached.
    m_healthTween.Kill();
    // `count` already includes the whole burst: after three claims on a health of 20, the first
    // landing sends the bar to 0.85 and the label to 85%.
    const float fraction = healthFraction();
    if (health) {
        HealthBar* bar = health;
        m_healthTween = tween::To(
            Ref<Object>(bar), [bar] { return bar->value(); }, [bar](float v) { bar->setValue(v); },
            fraction, 0.25f);
    }
    showHealth(fraction);
    if (healthText) {
        healthText->text = percent(count, targetCounter);
    }
    // Gives back the +1 from makeOrder(), one for each claim.
    if (TargetManager::Instance) {
        TargetManager::Instance->updateOrderingCounter(-1);
    }
}

// The exit lasts 2.5 s past the last landing (0.15 + 0.35 + 2.0), so the boss object outlives the
// time returned here by a second.
int BossTarget::completeOrder() {
    StartRoutine(doCompleteOrder(delayToCompleted));
    return delayToCompleted + 1500;
}

Routine BossTarget::doCompleteOrder(int delay) {
    // The extra 0.15 s puts the losing clip after the last hit's reaction, which would otherwise
    // be able to replace it.
    co_await wait::seconds(static_cast<float>(delay) / 1000.0f + 0.15f);
    status = Status::COMPLETED;
    play("_anim_lose");
    tween::LocalMove(transform(), {0.0f, 0.0f}, 3.0f).SetEase(Ease::Linear);
    if (healthBar) {
        tween::LocalMove(*healthBar, healthBarPos + HEALTH_BAR_AWAY, 0.35f).SetEase(Ease::InExpo);
    }
    if (orderBoard) {
        tween::LocalMove(*orderBoard, orderBoardPos + ORDER_BOARD_AWAY, 0.35f)
            .SetEase(Ease::InExpo);
    }
    co_await wait::seconds(0.35f);
    if (healthBar) {
        healthBar->gameObject().SetActive(false);
    }
    if (orderBoard) {
        orderBoard->gameObject().SetActive(false);
    }
    co_await wait::seconds(2.0f);
    Destroy(&gameObject());
}

// A full health of 0 counts as none left, which avoids a division by zero.
float BossTarget::healthFraction() const {
    return targetCounter > 0 ? static_cast<float>(count) / static_cast<float>(targetCounter) : 0.0f;
}

void BossTarget::showHealth(float fraction) {
    // The figure wears its wounds: the plaster shows more as health drops.
    if (avatar1) {
        if (Transform* plaster = avatar1->transform().Find(kPlasterPath)) {
            if (auto* sprite = plaster->gameObject().GetComponent<SpriteRenderer>()) {
                sprite->color.a = 1.0f - fraction;
            }
        }
    }
    // A running tween owns the bar; setting the value here as well would make it jump.
    if (health && !m_healthTween.IsActive()) {
        health->setValue(fraction);
    }
}

// Joins both parts into a state name such as Character2_anim_eating. The template builds the clips
// from the same `characterName`, so a later change to it would break the match.
void BossTarget::play(const char* suffix) const {
    if (avatar1) {
        avatar1->Play(characterName + suffix);
    }
}

Vec2 BossTarget::aimPoint() const {
    return transform().position() + insideUnitCircle() * 2.0f;
}

namespace {

// In world units from the boss's spot.
constexpr Vec2 kFeet{0.0f, -0.6f};
constexpr float kSize = 0.9f;
constexpr Vec2 kHealthBar{-1.3f, 2.55f};
// The trough of the track begins 57 of its 300 px from the left, at 110 px a unit.
constexpr Vec2 kHealthFillStart{(57.0f - 150.0f) / 110.345f, 0.0f};
// The percentage in the middle of the trough.
constexpr Vec2 kHealthPercentAt{(173.0f - 150.0f) / 110.345f, 0.0f};
constexpr Vec2 kOrderBoard{2.35f, 0.75f};
constexpr int kBulletSlots = 4;
constexpr Vec2 kPlaster{0.55f, 1.45f};

void buildHealthBar(GameObject& root, BossTarget& boss) {
    GameObject* group = GameObject::Create("Health Bar", &root.transform());
    group->transform().localPosition = kHealthBar;
    StageFigure::AddSprite(*group, "Back", "Characters/HealthBack", StageFigure::PROP);
    // The fill's pivot is its left end, set at the left end of the track's
    // trough, so it shrinks towards the heart.
    SpriteRenderer* fill = StageFigure::AddSprite(*group, "Fill", "Characters/HealthFill",
                                                  StageFigure::PROP_FRONT, kHealthFillStart);
    boss.health = group->AddComponent<HealthBar>();
    boss.health->fill = &fill->transform();
    boss.healthText =
        StageFigure::AddLabel(*group, "Percent", kHealthPercentAt, 0.3f, StageFigure::COUNTER);
    boss.healthText->color = Color::White();
    boss.healthBar = &group->transform();
}

void buildOrderBoard(GameObject& root, BossTarget& boss) {
    GameObject& board = StageFigure::AddSprite(root, "Order Board", "Characters/BossBoard",
                                               StageFigure::BUBBLE, kOrderBoard)
                            ->gameObject();
    for (int i = 0; i < kBulletSlots; ++i) {
        // The remainder picks the column and the integer division the row, so slots 0 to 3 land at
        // (-0.31, 0.31), (0.31, 0.31), (-0.31, -0.31) and (0.31, -0.31), the order in which
        // initWithCount() fills them.
        const Vec2 slot{(i % 2 - 0.5f) * 0.62f, (0.5f - i / 2) * 0.62f};
        SpriteRenderer* icon =
            StageFigure::AddSprite(board, "Bullet", "Items/Red", StageFigure::ICON, slot);
        icon->transform().localScale = {0.45f, 0.45f};
        boss.spriteList.push_back(icon);
    }
    boss.orderBoard = &board.transform();
}

GameObject* buildBossTarget(Transform* parent) {
    GameObject* object = GameObject::Create("Boss Target", parent);
    // The groups first: the boss takes their resting places when it wakes.
    object->SetActive(false);
    auto* boss = object->AddComponent<BossTarget>();
    boss->multiple = false;
    boss->targetType = Targeter::Type::BOSS;

    StageFigure::Look look;
    look.body = "Characters/Boss";
    look.eyes = "Characters/BossEyesAngry";
    look.mouth = "Characters/BossMouthGrin";
    look.eyesAt = {0.0f, 1.75f};
    look.mouthAt = {0.0f, 1.1f};
    look.zzzAt = {-1.3f, 2.6f};
    look.size = kSize;
    boss->avatar1 = StageFigure::Build(*object, "Boss", look, kFeet,
                                       GoalCharacterAnimations::Boss(boss->characterName));
    // Wounds that show as the health drops.
    GameObject& body = boss->avatar1->transform().Find(CharacterAnimations::kBody)->gameObject();
    // A child of the body, so it follows the body's moves, and clear at first to match full
    // health.
    StageFigure::AddSprite(body, "Plaster", "Characters/Plaster", StageFigure::PROP, kPlaster)
        ->color = Color::Clear();
    buildHealthBar(*object, *boss);
    buildOrderBoard(*object, *boss);
    object->SetActive(true);
    return object;
}

const TemplateRegistration kBossTarget{"Target/Boss Target", buildBossTarget};

}  // namespace

}  // namespace orchard
