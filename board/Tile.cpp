/*
 * Keeps the blockers of one board cell and takes them off crush by crush. A crush has two steps:
 * prepareCrush notes the earliest delay asked for, then scheduleCrush starts it, and crushNow
 * removes one layer and redraws. The option bits say which blockers are present and the counters
 * how much of each is left, so both have to change together. Effects, sounds and goal progress are
 * triggered at the moment a layer goes.
 */
#include "board/Tile.h"

#include "board/Configuration.h"
#include "goals/TargetManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "specials/EffectManager.h"

namespace orchard {

void Tile::initWithOptions(const TileData& data) {
    options = data.options;
    frostingCounter = data.frostingCounter;
    iceCounter = data.iceCounter;
    hiddenId = data.hiddenId;
    portCounter = data.portCounter;
    // INFINITE_TIME stands for "no crush waiting"; a tile set up again must not inherit an old
    // request.
    delayDirect = INFINITE_TIME;
    delayIndirect = INFINITE_TIME;
    loadSprite();
}

void Tile::loadSprite() {
    const Configuration& config = *Configuration::Instance;
    // While SPAWN is set the upper sprite is left as it is. Frosting is tested before the lock,
    // the same order in which crushNow removes them.
    if (aboveSpriteRenderer && (options & SPAWN) == 0) {
        if (options & FROSTING) {
            aboveSpriteRenderer->sprite = config.frostingSprite(frostingCounter);
        } else if (options & LOCK) {
            aboveSpriteRenderer->sprite = config.lockSprite();
        } else {
            aboveSpriteRenderer->sprite = {};
        }
    }
    if (belowSpriteRenderer) {
        belowSpriteRenderer->sprite = (options & ICE) ? config.iceSprite(iceCounter) : Sprite{};
    }
}

// Keeps the smallest delay for each kind of hit: requests of 300, 100 and 200 leave 100.
void Tile::prepareCrush(int delay, bool direct) {
    int& pending = direct ? delayDirect : delayIndirect;
    if (pending == INFINITE_TIME || pending > delay) {
        pending = delay;
    }
}

// A direct hit wins even when it comes later: direct 300 with indirect 100 starts at 300 and
// returns 500. Returns -1 when nothing was prepared.
int Tile::scheduleCrush() {
    int delay;
    if (delayDirect != INFINITE_TIME) {
        delay = delayDirect;
    } else if (delayIndirect != INFINITE_TIME) {
        delay = delayIndirect;
    } else {
        return -1;
    }
    crushAfter(delay);
    return delay + 200;
}

void Tile::crushAfter(int delay) {
    if (isDestroyed() || !gameObject().activeInHierarchy()) {
        Log::Warning("[BOARD] a crush of the inactive tile \"" + gameObject().name() +
                     "\" is ignored");
        return;
    }
    // Read now and captured by value, so requests made while the timer runs cannot change what
    // kind of crush this is.
    const bool direct = delayDirect != INFINITE_TIME;
    if (delay <= 0) {
        crushNow(direct);
        return;
    }
    // Delays are in milliseconds and Invoke takes seconds: 250 becomes 0.25. The timer is kept in
    // the list that OnDisable drops.
    m_pendingCrushes.add(Invoke([this, direct] { crushNow(direct); }, delay * 0.001f));
}

void Tile::OnDisable() {
    m_pendingCrushes.dropAll();
}

// Removes at most one thing per crush. SPAWN and frosting yield to any hit, lock and ice only to a
// direct one, and ice under a lock waits for a further hit.
void Tile::crushNow(bool direct) {
    delayDirect = INFINITE_TIME;
    delayIndirect = INFINITE_TIME;
    if (options & SPAWN) {
        options &= ~SPAWN;
    } else if (options & FROSTING) {
        crushFrosting();
    } else if (direct) {
        if (options & LOCK) {
            crushLock();
        } else if (options & ICE) {
            crushIce();
        }
    }
    loadSprite();
}

void Tile::crushFrosting() {
    ObjectPool& pool = ObjectPool::Current();
    const Vec2 here = transform().position();
    // At this counter value neither the counter nor the flag changes, so the blocker stays and
    // gives milk on every crush.
    if (frostingCounter == COW_MAX_ID) {
        pool.Spawn(EffectManager::VFX_MILK_BOX, here, 0.0f, &transform());
        TargetManager::Instance->doMilkTarget(here);
        SoundManager::Instance()->playMilk();
        return;
    }
    // Decided before the decrement: a counter of 3 goes to 2, then 1, and the third crush clears
    // the flag.
    const bool last = frostingCounter == 1;
    frostingCounter -= 1;
    if (last) {
        options &= ~FROSTING;
    }
    pool.Spawn(last ? EffectManager::VFX_MOCHI : EffectManager::VFX_MOCHI_2, here, 0.0f,
               &transform());
    SoundManager::Instance()->playMochi();
}

void Tile::crushLock() {
    options &= ~LOCK;
    ObjectPool::Current().Spawn("Lock Explosion", transform().position(), 0.0f, &transform());
    SoundManager::Instance()->playLockExplosion();
}

void Tile::crushIce() {
    ObjectPool& pool = ObjectPool::Current();
    const Vec2 here = transform().position();
    // The counter's range tells the kind of ice: chocolate lowest, then sugar, then the single
    // honey value. Each chocolate layer counts towards the goal, not just the last.
    if (iceCounter >= 1 && iceCounter <= CHOCOLATE_MAX_ID) {
        const bool last = iceCounter == 1;
        iceCounter -= 1;
        if (last) {
            options &= ~ICE;
        }
        TargetManager::Instance->doChocolateTarget(here);
        pool.Spawn(EffectManager::VFX_CHOCOLATE, here, 0.0f, &transform());
        SoundManager::Instance()->playChocolate();
    } else if (iceCounter > CHOCOLATE_MAX_ID && iceCounter <= SUGAR_MAX_ID) {
        pool.Spawn(EffectManager::VFX_SUGAR, here, 0.0f, &transform());
        SoundManager::Instance()->playSugar();
        const bool last = iceCounter == CHOCOLATE_MAX_ID + 1;
        iceCounter -= 1;
        if (last) {
            // One step below the lowest sugar value is the top chocolate value, so the counter is
            // set to 0 instead of leaving chocolate behind.
            iceCounter = 0;
            options &= ~ICE;
            if (options & HIDDEN) {
                TargetManager::Instance->doHiddenTarget(hiddenId);
                // Clearing the flag makes the cell report its hidden object once, even if ice
                // forms here again.
                options &= ~HIDDEN;
            }
        }
    } else if (iceCounter == HONEY_MAX_ID) {
        pool.Spawn(EffectManager::VFX_HONEY, here, 0.0f, &transform());
        SoundManager::Instance()->playHoney2();
        TargetManager::Instance->doHoneyTarget(here);
        iceCounter = 0;
        options &= ~ICE;
    }
}

void Tile::makeHoney(int delay) {
    StartRoutine(makeHoneyRoutine(delay));
}

Routine Tile::makeHoneyRoutine(int delay) {
    if (delay > 0) {
        co_await wait::seconds(delay * 0.001f);
    }
    // Tested after the wait, so the tile's state at that moment decides. The honey value replaces
    // whatever ice counter was there.
    if ((options & NO_SPAWN) == 0) {
        SoundManager::Instance()->playHoney();
        iceCounter = HONEY_MAX_ID;
        options |= ICE;
        loadSprite();
    }
}

namespace {

// Blockers under the piece draw on the board; frosting and locks over it.
GameObject* buildTile(Transform* parent) {
    GameObject* root = GameObject::Create("Tile", parent);
    GameObject* below = GameObject::Create("Below", &root->transform());
    auto* belowRenderer = below->AddComponent<SpriteRenderer>();
    belowRenderer->sortingLayerName = SortingLayers::Board;
    belowRenderer->sortingOrder = 3;
    GameObject* above = GameObject::Create("Above", &root->transform());
    auto* aboveRenderer = above->AddComponent<SpriteRenderer>();
    aboveRenderer->sortingLayerName = SortingLayers::Items;
    aboveRenderer->sortingOrder = 10;
    Tile* tile = root->AddComponent<Tile>();
    // loadSprite draws through these two pointers and skips one that is null.
    tile->belowSpriteRenderer = belowRenderer;
    tile->aboveSpriteRenderer = aboveRenderer;
    return root;
}

const TemplateRegistration kTile{"Board/Tile", buildTile};

}  // namespace

}  // namespace orchard
