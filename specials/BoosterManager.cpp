/*
 * Arms in-play boosters from their buttons and spends the armed one on a cell of the board. A
 * press ends in pressButton, which changes activatedBooster or opens a purchase popup; doBooster
 * later reads that field, has markCells mark the cells with their delays, lowers the owned count,
 * records the use and disarms. activatedBooster is the shared state, and showHighlights must
 * follow a change to it so that the buttons and the hint agree. The owned counts live in
 * GameManager, not here.
 */
#include "specials/BoosterManager.h"

#include <algorithm>
#include <cstdlib>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "board/Board.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Presentation.h"
#include "platform/engine/Tweens.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "specials/BoosterHint.h"
#include "specials/BoosterUiManager.h"
#include "specials/EffectManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

using Type = BoosterManager::BoosterType;

// What a use of each booster is called in the list of boosters used in a
// play.
const char* usedName(Type type) {
    switch (type) {
        case Type::HAMMER:
            return "Hammer";
        case Type::HORIZONTAL:
            return "Horz";
        case Type::VERTICAL:
            return "Vert";
        case Type::NONE:
            break;
    }
    return "";
}

GameObject* findButtonObject(Type type) {
    switch (type) {
        case Type::HAMMER:
            return Utility::FindSingleBoosterUI();
        case Type::HORIZONTAL:
            return Utility::FindHorizontalBoosterUI();
        case Type::VERTICAL:
            return Utility::FindVerticalBoosterUI();
        case Type::NONE:
            break;
    }
    return nullptr;
}

// The hammer strike's picture turns round the end of its handle, this far
// from the centre of its head (board units).
constexpr float kHammerReach = 0.91f;
// Drawn larger than a piece, so it reads as the tool and not as one more piece.
constexpr float kHammerScale = 1.8f;
// Raised, it leans right; on the cell, 45 degrees to the left.
constexpr float kHammerRaised = -15.0f;
// From -15 to 45 degrees is a swing of 60 degrees. The offset in showHammer is worked out for
// exactly this end angle, so the two must change together.
constexpr float kHammerDown = 45.0f;
constexpr float kHammerSwingSeconds = 0.1f;
constexpr float kHammerRestSeconds = 0.12f;
constexpr float kHammerFadeSeconds = 0.15f;
constexpr int kHammerSortingOrder = 100;

}  // namespace

// These names differ from those of usedName ("HORIZONTAL" here, "Horz" there): one set goes to
// analytics, the other into the board's usedBooster.
const char* BoosterManager::TypeName(BoosterType type) {
    switch (type) {
        case Type::HAMMER:
            return "HAMMER";
        case Type::HORIZONTAL:
            return "HORIZONTAL";
        case Type::VERTICAL:
            return "VERTICAL";
        case Type::NONE:
            break;
    }
    return "NONE";
}

int BoosterManager::OwnedCount(BoosterType type) {
    GameManager& game = *GameManager::Instance();
    switch (type) {
        case Type::HAMMER:
            return game.SingleBooster();
        case Type::HORIZONTAL:
            return game.HorizontalBooster();
        case Type::VERTICAL:
            return game.VerticalBooster();
        case Type::NONE:
            break;
    }
    return 0;
}

// The count is passed on as given; doBooster does its own clamping at 0 before it calls.
void BoosterManager::SetOwnedCount(BoosterType type, int count) {
    GameManager& game = *GameManager::Instance();
    switch (type) {
        case Type::HAMMER:
            game.setSingleBooster(count);
            break;
        case Type::HORIZONTAL:
            game.setHorizontalBooster(count);
            break;
        case Type::VERTICAL:
            game.setVerticalBooster(count);
            break;
        case Type::NONE:
            break;
    }
}

void BoosterManager::Start() {
    SetupBooster();
}

// Reaching the unlock level is enough: with an unlock level of 10, an open level of 10 turns the
// button on and 9 leaves it off. A button that was not handed in is skipped.
void BoosterManager::SetupBooster() {
    const int openLevel = GameManager::Instance()->OpenLevel();
    const std::pair<BoosterUiManager*, int> buttons[] = {
        {m_objBoosterHammer, GameConfig::BoosterHammerUnlockedLevel},
        {m_objBoosterRocket, GameConfig::BoosterRocketUnlockedLevel},
        {m_objBoosterBomb, GameConfig::BoosterBombUnlockedLevel},
    };
    for (const auto& [button, unlockLevel] : buttons) {
        if (button) {
            button->OnStatusBooster(openLevel >= unlockLevel);
        }
    }
}

// HORIZONTAL sits on the Rocket button and VERTICAL on the Bomb button, the same pairing by which
// SetupBooster picks the unlock levels.
BoosterUiManager* BoosterManager::buttonOf(BoosterType type) const {
    switch (type) {
        case Type::HAMMER:
            return m_objBoosterHammer;
        case Type::HORIZONTAL:
            return m_objBoosterRocket;
        case Type::VERTICAL:
            return m_objBoosterBomb;
        case Type::NONE:
            break;
    }
    return nullptr;
}

void BoosterManager::OnButtonHammer() {
    pressButton(Type::HAMMER);
}

void BoosterManager::OnButtonHorizontalChange() {
    pressButton(Type::HORIZONTAL);
}

void BoosterManager::OnButtonVerticalChange() {
    pressButton(Type::VERTICAL);
}

void BoosterManager::pressButton(BoosterType type) {
    const BoosterUiManager* button = buttonOf(type);
    // A locked button ignores the press, even if the player owns some of its booster.
    if (!button || !button->IsActive) {
        return;
    }
    if (OwnedCount(type) > 0) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->playButtonClick();
        }
        // Pressing the armed booster again disarms it; pressing another switches straight to that
        // one. Nothing is spent until doBooster runs.
        activatedBooster = activatedBooster == type ? Type::NONE : type;
        showHighlights();
    } else if (activatedBooster != type) {
        // Opening the popup leaves activatedBooster alone, so another booster that was armed stays
        // armed behind it.
        showPurchasePopup(type);
    }
}

// Each button is told its state, not just the pressed one, so a switch from HAMMER to VERTICAL
// also turns the hammer's glow off.
void BoosterManager::showHighlights() {
    for (const Type type : {Type::HAMMER, Type::HORIZONTAL, Type::VERTICAL}) {
        if (BoosterUiManager* button = buttonOf(type)) {
            button->OnBoosterUsed(activatedBooster == type);
        }
    }
    if (hint) {
        hint->Show(activatedBooster);
    }
}

void BoosterManager::ShowSingleBoosterPopup() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceSingleBoosterPopup);
}

void BoosterManager::ShowHorizontalBoosterPopup() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceHorizontalBoosterPopup);
}

void BoosterManager::ShowVerticalBoosterPopup() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceVerticalBoosterPopup);
}

void BoosterManager::showPurchasePopup(BoosterType type) {
    switch (type) {
        case Type::HAMMER:
            ShowSingleBoosterPopup();
            break;
        case Type::HORIZONTAL:
            ShowHorizontalBoosterPopup();
            break;
        case Type::VERTICAL:
            ShowVerticalBoosterPopup();
            break;
        case Type::NONE:
            break;
    }
}

// The hammer swings down onto the cell and fades; it only shows.
void BoosterManager::showHammer(int r, int c) {
    if (!Presentation::Shown()) {
        return;
    }
    GameObject* hammer = GameObject::Create("Hammer Strike", &board->transform());
    // The pivot is 1.8 * 0.91 = 1.638 from the head's centre, which at 45 degrees is about 1.158
    // along each axis. Placing the pivot that far right of and below the cell brings the head down
    // onto the cell's centre when the swing ends.
    const float side = kHammerScale * kHammerReach * 0.70710678f;
    hammer->transform().localPosition = board->transformBoardPoint(r, c) + Vec2{side, -side};
    hammer->transform().localScale = {kHammerScale, kHammerScale};
    hammer->transform().localRotation = kHammerRaised;
    auto* renderer = hammer->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprites::Get("Effects/Hammer");
    renderer->sortingLayerName = SortingLayers::Effect;
    // In front of the burst of the piece it hits.
    renderer->sortingOrder = kHammerSortingOrder;
    // The two lambdas hold a bare pointer to the renderer, so the tween is also given a Ref to it
    // as its owner.
    const Ref<Object> owner(renderer);
    const auto get = [renderer] { return renderer->color.a; };
    const auto set = [renderer](float a) { renderer->color.a = a; };
    const Ref<GameObject> strike(hammer);
    // Swing, rest and fade run one after another: 0.1 + 0.12 + 0.15 = 0.37 s in all.
    tween::Sequence()
        .Append(tween::LocalRotate(hammer->transform(), kHammerDown, kHammerSwingSeconds)
                    .SetEase(Ease::InQuad))
        .AppendInterval(kHammerRestSeconds)
        .Append(tween::To(owner, get, set, 0.0f, kHammerFadeSeconds))
        .OnComplete([strike] {
            // The object may already be gone when the sequence ends, for instance along with the
            // board it hangs under; the Ref tells.
            if (strike) {
                Destroy(strike.get());
            }
        });
}

void BoosterManager::markCells(int r, int c) {
    Board& b = *board;
    const Vec2 at = b.transformBoardWorld(r, c);
    const Item::Type colour = b.GetItemType(r, c);
    EffectManager* effects = EffectManager::Instance;
    // Marking is the part that counts in play. The effects only show it, so without an
    // EffectManager the cells are still marked.
    switch (activatedBooster) {
        case Type::HAMMER:
            b.markMatched(r, c, MAX_MATCHES);
            showHammer(r, c);
            break;
        case Type::HORIZONTAL:
            for (int col = 0; col < b.cols; ++col) {
                // The delay grows with the distance from the tapped cell, so the crush spreads
                // both ways: a tap on column 2 marks column 5 with MAX_MATCHES + 90. BeamSweep's
                // speed is set to the same 30 ms per cell, so a change to CELL_STEP_MS needs one
                // there too.
                b.markMatched(r, col, MAX_MATCHES + CELL_STEP_MS * std::abs(col - c));
            }
            if (effects) {
                StartRoutine(effects->showStripedHorz(0, at, colour));
            }
            break;
        case Type::VERTICAL:
            for (int row = 0; row < b.rows; ++row) {
                b.markMatched(row, c, MAX_MATCHES + CELL_STEP_MS * std::abs(row - r));
            }
            if (effects) {
                StartRoutine(effects->showStripedVert(0, at, colour));
            }
            break;
        case Type::NONE:
            break;
    }
}

void BoosterManager::doBooster(int r, int c) {
    const Type used = activatedBooster;
    if (used == Type::NONE || !board) {
        return;
    }
    // Must run while activatedBooster is still set, because markCells chooses the cells by it.
    markCells(r, c);
    // Clamped so that a use with a count of 0 stores 0 and not -1.
    const int left = std::max(0, OwnedCount(used) - 1);
    SetOwnedCount(used, left);
    GameManager& game = *GameManager::Instance();
    game.SetSessionID();
    if (SoundManager* sound = SoundManager::Instance()) {
        if (used == Type::HAMMER) {
            sound->playBoosterSingle();
        } else {
            sound->playBoosterRow();
        }
    }
    // Uses are joined in order with a bar and none in front: a hammer and then a row give
    // "Hammer|Horz".
    if (!board->usedBooster.empty()) {
        board->usedBooster += "|";
    }
    board->usedBooster += usedName(used);
    if (GameObject* object = findButtonObject(used)) {
        if (BoosterUiManager* button = object->GetComponent<BoosterUiManager>()) {
            button->ShowCount(left);
        }
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BOOSTER_USE, TypeName(used),
                                       static_cast<std::int64_t>(game.PlayingLevel()));
    // One use per arming: the player has to press a button again for the next, even with more
    // owned.
    activatedBooster = Type::NONE;
    showHighlights();
}

}  // namespace orchard
