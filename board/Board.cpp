// The board's data, start-up, per-frame loop, settling routine and the end
// of a level.
#include "board/Board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Configuration.h"
#include "board/Hint.h"
#include "board/LevelLoader.h"
#include "goals/MainCharacter.h"
#include "goals/TargetManager.h"
#include "meta/level/PopupBoosterUnlocked.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "meta/tutorial/TutorialController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Tweens.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIText.h"
#include "specials/EffectManager.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

// Steps are {row, column}. Opposite directions lie two entries apart: {1, 0} with {-1, 0}, and {0,
// -1} with {0, 1}.
const Vector2Board Board::neighbour[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

// Locks touch first, then checks the scene's parts before any of them is used. The grids must
// exist before loadLevel, whose resetBoard walks every cell of them.
void Board::Start() {
    Screen::setVSyncCount(0);
    // A screen of 60 Hz or less gets a target of 60 and a faster one 120, so a 90 Hz screen also
    // asks for 120.
    Screen::setTargetFrameRate(Screen::refreshRate() <= 60 ? 60 : 120);
    state |= TOUCH_LOCK;
    MoveStepTime = GameManager::Instance()->RemoteConfigData().MoveStepTime;
    myTransform = &transform();
    mainCamera = Camera::main();
    // With a part missing the grids are never sized and no level loads; the board only shows the
    // faults and stays locked.
    if (const std::vector<std::string> missing = missingSceneParts(); !missing.empty()) {
        for (const std::string& part : missing) {
            Log::Error("[BOARD] " + part);
        }
        showLevelError(missing);
        return;
    }
    const Configuration& config = *Configuration::Instance;
    // Sized by the configured maximum and not by the level, because rows and cols are known only
    // after loadLevel has read the level.
    items.assign(config.maxRows, std::vector<Item*>(config.maxCols, nullptr));
    tiles.assign(config.maxRows, std::vector<Tile*>(config.maxCols, nullptr));
    matches.assign(config.maxRows, std::vector<int>(config.maxCols, 0));
    topIdx.assign(config.maxCols, 0);
    tween::SetDefaultEase(Ease::Linear);
    hintTime = 0;
    computeMaxRect();
    showHeader();
    onWindowsResize();
    loadLevel();
    ShowTargetMessagePopup();
}

// Without a touch screen the mouse plays the part of a single finger. Touches are passed on even
// while the board is locked; only the hint timer below looks at the lock.
void Board::Update() {
    if (!Input::touchSupported()) {
        TouchPhase phase;
        // The press is tested before the held button, so that the first frame of a click arrives
        // as Began and not as Moved. Canceled stands for "no button" here and is not passed on.
        if (Input::GetMouseButtonDown(0)) {
            phase = TouchPhase::Began;
        } else if (Input::GetMouseButtonUp(0)) {
            phase = TouchPhase::Ended;
        } else if (Input::GetMouseButton(0)) {
            phase = TouchPhase::Moved;
        } else {
            phase = TouchPhase::Canceled;
        }
        if (phase != TouchPhase::Canceled) {
            handleTouch(MOUSE_FINGER_ID, Input::mousePosition(), phase);
        }
    } else {
        for (const Touch& touch : Input::touches()) {
            handleTouch(touch.fingerId, touch.position, touch.phase);
        }
    }
    // Idle time grows only while no LOCKED bit is set; a lock pauses the count without clearing
    // it. After a hint the count starts again, so hints repeat every MAX_HINT_TIME of unlocked
    // play.
    if ((state & LOCKED) == 0) {
        hintTime += Time::deltaTime();
        if (hintTime >= MAX_HINT_TIME) {
            hintTime = 0;
            hintController->showHint();
        }
    }
}

// Gives the centre of a cell in the board's own space: x comes from the column and y from the row,
// so row 2, column 3 lies at 3.5 widths and 2.5 heights.
Vec2 Board::transformBoardPoint(int r, int c) const {
    return {(c + 0.5f) * ITEM_WIDTH, (r + 0.5f) * ITEM_HEIGHT};
}

Vec2 Board::transformBoardWorld(int r, int c) const {
    return transform().TransformPoint(transformBoardPoint(r, c));
}

// The reverse of transformBoardPoint. A cast to int cuts toward zero, so negative values are moved
// down by one first: -0.3 becomes -1.3 and then -1. Without that, a point just outside the board
// would fall in row or column 0.
Vector2Board Board::transformBoardSpace(Vec2 p) const {
    const auto cell = [](float v) {
        return v >= 0 ? static_cast<int>(v) : static_cast<int>(v - 1.0f);
    };
    return {cell(p.y / ITEM_HEIGHT), cell(p.x / ITEM_WIDTH)};
}

// An empty cell also answers BLUE, so a caller that must tell a blue piece from no piece has to
// check the cell itself.
Item::Type Board::GetItemType(int r, int c) const {
    return itemAt(r, c) ? itemAt(r, c)->getType() : Item::Type::BLUE;
}

// Counts rows by the vertical distance alone: x and the direction do not matter. The 0.5 added
// before the division keeps a distance slightly short of a whole row from being floored to one row
// less.
int Board::getStepCount(Vec2 p1, Vec2 p2) const {
    return static_cast<int>(std::floor((std::abs(p2.y - p1.y) + 0.5f) / ITEM_HEIGHT));
}

// Clears only the touch bit; any other bits in the state stay. The idle time starts afresh, so no
// hint appears at once after an unlock.
void Board::unlockTouch() {
    hintTime = 0;
    state &= ~TOUCH_LOCK;
}

// boughtMove counts purchases and not moves: addMoreMove(5) raises it by 1 and the moves by 5.
// winSequence only asks whether it is 0.
void Board::addMoreMove(int extraMoves) {
    boughtMove += 1;
    updateMove(extraMoves);
    findMoves();
}

// Takes a change, not a new total: crushBonus passes negative numbers, and loadLevel passes 0 to
// refresh the text after setting the moves directly.
void Board::updateMove(int n) {
    moves += n;
    if (moveText) {
        moveText->text = std::to_string(moves);
    }
}

// Walks the configured maximum and not rows by cols, so cells beyond the size of the next level
// are cleared too. The tile pointer is set to null because its object is being destroyed.
void Board::resetBoard() {
    maxCrushingTime = 0;
    const Configuration& config = *Configuration::Instance;
    for (int r = 0; r < config.maxRows; ++r) {
        for (int c = 0; c < config.maxCols; ++c) {
            removeItem(r, c);
            if (tileAt(r, c)) {
                Destroy(&tileAt(r, c)->gameObject());
                setTileAt(r, c, nullptr);
            }
        }
    }
}

// The parts of the play scene the board's rules call on; a scene built
// without one of them is reported instead of failing at the first crush.
std::vector<std::string> Board::missingSceneParts() const {
    // Collects every fault instead of stopping at the first, so one message can name them all. An
    // empty list means the board may start.
    std::vector<std::string> missing;
    if (!LevelLoader::Instance) {
        missing.push_back("the play scene has no level loader");
    }
    if (!Configuration::Instance) {
        missing.push_back("the play scene has no board configuration");
    }
    if (!TargetManager::Instance) {
        missing.push_back("the play scene has no goal manager");
    }
    if (!EffectManager::Instance) {
        missing.push_back("the play scene has no effect manager");
    }
    return missing;
}

// Each failure returns before the unlock at the end is scheduled, so a level that did not load
// stays locked behind its error text.
void Board::loadLevel() {
    // A plain assignment, unlike the |= used elsewhere: it also drops bits such as WINNING and
    // CONVEYORED left by an earlier level.
    state = TOUCH_LOCK;
    resetBoard();
    LevelLoader& loader = *LevelLoader::Instance;
    if (!loader.load()) {
        showLevelError(loader.errors());
        return;
    }
    rows = loader.rows;
    cols = loader.cols;
    moves = loader.moves;
    weightList = loader.getWeightData();
    score = 0;
    currentStar = 0;
    setStarBarValue(0);
    comboCounter = 1;
    usedBooster.clear();
    boughtMove = 0;
    moveLeft = 0;
    updateMove(0);
    updateScore(0);
    // loadTilesAndItems may stop halfway. The cells made so far are removed and the size goes to
    // 0, so that loops over rows and cols find nothing to visit.
    if (!loadTilesAndItems()) {
        resetBoard();
        rows = 0;
        cols = 0;
        Log::Error("[BOARD] the cell template \"Board/Tile\" could not be created");
        showLevelError({"the cell template \"Board/Tile\" could not be created"});
        return;
    }
    loadHiddenItem();
    loadConveyorList();
    drawBorder();
    // Finds the highest row of each column whose tile is not throwing. In a 9-row level where row
    // 8 throws and row 7 does not, topIdx is 7. Row 0 needs no test, since it is the value kept
    // when no higher row qualifies.
    for (int c = 0; c < cols; ++c) {
        topIdx[c] = 0;
        for (int r = rows - 1; r >= 1; --r) {
            if (!tileAt(r, c)->isThrowing()) {
                topIdx[c] = r;
                break;
            }
        }
    }
    createMeshMask();
    scaleBoardToFit();
    rebuildTile();
    // Only a level numbered above 0 is named in the message: "Level 12: the opening board..."
    // against "The opening board...".
    if (!fillBoard()) {
        showLevelError({(loader.level > 0 ? "Level " + std::to_string(loader.level) + ": the"
                                          : std::string("The")) +
                        " opening board keeps forming matches or has no move"});
        return;
    }
    // The starting boosters replace normal fruits already lying on the board, so this has to come
    // after fillBoard.
    FillBeginBooster();
    TargetManager::Instance->processTargets(moves, 0);
    // Counts plays that began, not plays that finished: a key never saved reads 0, so the first
    // play is 1. A level that failed above is not counted.
    const std::string key =
        "QV.PlayCounter.Level." + std::to_string(GameManager::Instance()->PlayingLevel());
    playCounter = Prefs::GetInt(key, 0) + 1;
    Prefs::SetInt(key, playCounter);
    Prefs::Save();
    Invoke([this] { unlockTouch(); }, 3.5f);
}

// Returns false at the first cell that cannot be made and leaves the earlier ones in place; the
// caller must clear them.
bool Board::loadTilesAndItems() {
    LevelLoader& loader = *LevelLoader::Instance;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            GameObject* object = Resources::Instantiate("Board/Tile", myTransform);
            Tile* tile = object ? object->GetComponent<Tile>() : nullptr;
            if (!tile) {
                // An object without a Tile component never enters the grid, so resetBoard could
                // not find it later; it has to be destroyed here.
                if (object) {
                    Destroy(object);
                }
                return false;
            }
            object->transform().localPosition = transformBoardPoint(r, c);
            setTileAt(r, c, tile);
            tile->initWithOptions(loader.getTileData(r, c));
            const ItemData data = loader.getItemData(r, c);
            // A cell whose data says NONE gets no piece here. Only a cell with a piece given by
            // the level has its tile marked as fixed.
            if (data.type != Item::Type::NONE) {
                randomItem(r, c, &data);
                tile->setFixedOption();
            }
        }
    }
    return true;
}

// Bomb, striped and wrapped are handled in that fixed order, and each active one draws once from
// what is left. When the candidates run out, the remaining boosters are skipped without an error.
void Board::FillBeginBooster() {
    std::vector<Vector2Board> candidates;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Item* item = itemAt(r, c);
            if (item && item->isFruit() && item->isNormal()) {
                candidates.push_back({r, c});
            }
        }
    }
    // Each booster takes a different piece, drawn from the level's
    // generator, so a level with a fixed seed starts the same every time.
    const auto take = [this, &candidates]() -> Item* {
        if (candidates.empty()) {
            return nullptr;
        }
        // The upper bound of Range is exclusive, so the pick is a valid index. Erasing the chosen
        // cell keeps two boosters from landing on the same piece.
        const int pick = Random::Range(0, static_cast<int>(candidates.size()));
        const Vector2Board cell = candidates[static_cast<std::size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        return itemAt(cell.r, cell.c);
    };
    const GameManager& game = *GameManager::Instance();
    if (game.IsBeginBoosterBombActive) {
        if (Item* item = take()) {
            // The bomb changes the type of the piece, so its group must be set to match. The
            // striped and wrapped boosters below keep the fruit's own type and leave the group
            // alone.
            item->change(Item::Type::BOMB, Item::Special::BOMB, 0);
            item->group = Item::groupOf(Item::Type::BOMB);
        }
    }
    if (game.IsBeginBoosterStrippedActive) {
        if (Item* item = take()) {
            const Item::Special stripe =
                Random::Range(0, 2) == 0 ? Item::Special::STRIPED_V : Item::Special::STRIPED_H;
            item->change(item->getType(), stripe, 0);
        }
    }
    if (game.IsBeginBoosterWrappedActive) {
        if (Item* item = take()) {
            item->change(item->getType(), Item::Special::WRAPPED, 0);
        }
    }
}

void Board::loadHiddenItem() {
    LevelLoader& loader = *LevelLoader::Instance;
    const Configuration& config = *Configuration::Instance;
    int k = 1;
    for (const HiddenData& hidden : loader.getHiddenList()) {
        const Vec2 offset = loader.getHiddenOffset(hidden.hiddenType);
        GameObject* picture = config.createHiddenItem(hidden.hiddenType, myTransform);
        if (picture) {
            picture->transform().localPosition =
                transformBoardPoint(hidden.r, hidden.c) + offset * ITEM_WIDTH;
            hiddenItems[k] = picture;
        }
        // Rises even when no picture could be created, so a key stays the entry's place in the
        // hidden list, counted from 1. If the second of three fails, keys 1 and 3 are filled.
        ++k;
    }
}

void Board::fillItems2() {
    StartRoutine(fillItems2Routine());
}

// One settling pass: wait for the crush, refill, wait for the fall, then look for matches. With a
// match the pass ends in removeMatched; only a board at rest goes on to the win, the loss, the
// conveyors or the move search.
Routine Board::fillItems2Routine() {
    state |= TOUCH_LOCK;
    comboCounter += 1;
    // maxCrushingTime is in milliseconds and the wait in seconds: 564 gives 0.564. Refilling
    // sooner would drop pieces into a crush still playing.
    co_await wait::seconds(maxCrushingTime * 0.001f);
    const float fall = refill();
    co_await wait::seconds(fall);
    if (findMatches()) {
        // Tested only when matches were found, so a long cascade that comes to rest by itself is
        // not reported as a fault.
        if (comboCounter > maxCascadePasses) {
            // Every pass makes new matches: a spawn table of specials that
            // line up whatever falls. Stop instead of cascading for ever.
            resetMatches();
            const std::string fault = "the board kept cascading for " +
                                      std::to_string(maxCascadePasses) +
                                      " passes after one move: its spawn table keeps making "
                                      "matches";
            Log::Error("[BOARD] " + fault);
            showLevelError({fault});
            co_return;
        }
        removeMatched();
        co_return;
    }
    TargetManager& targets = *TargetManager::Instance;
    // After the last move the goals are judged only once the running effects have finished.
    if (moves <= 0) {
        co_await targets.waitToFinishEffect();
    }
    // The win is tested before the moves, so a last move that completes the goals wins even with 0
    // moves left. Passes during the bonus come through here again, and the WINNING bit keeps the
    // sound from repeating.
    if (targets.isCompleted()) {
        if ((state & WINNING) == 0) {
            SoundManager::Instance()->playBonusTime();
        }
        co_await targets.waitToFinishEffect();
        co_await winSequence();
        co_return;
    }
    if (moves < 1) {
        targets.processLose();
        SoundManager::Instance()->playLevelFailed();
        ShowPopupContinue();
        co_return;
    }
    // With the CONVEYORED bit set, the pass goes straight to the move search; without it the
    // conveyors move first.
    if (state & CONVEYORED) {
        findMoves();
        co_return;
    }
    moveConveyor();
    TutorialController::Instance->Show();
}

// Runs again after each bonus pass that settles. The first call, before WINNING is set, brings on
// the character, the confetti and the message; later calls crush on while moves remain, and open
// the closing popups when none do.
Routine Board::winSequence() {
    if ((state & WINNING) == 0) {
        co_await wait::seconds(1.0f);
        if (GameManager::Instance()->PlayingLevelType() != LevelType::Chocolate) {
            TargetManager& targets = *TargetManager::Instance;
            GameObject* main = ObjectPool::Current().Spawn(
                "Main Character", targets.transform().TransformPoint({0.0f, 5.5f}), 0.0f,
                &targets.transform());
            if (MainCharacter* character = main ? main->GetComponent<MainCharacter>() : nullptr) {
                character->appear();
            }
        }
        ObjectPool::Current().Spawn(EffectManager::VFX_CONFETTI, {0.0f, 0.0f}, 0.0f);
    }
    // The first call goes in even with 0 moves left, so that specials still on the board are
    // crushed before the level closes.
    if (moves > 0 || (state & WINNING) == 0) {
        if (!UIPopupManager::Instance()->IsRegistered(PopupObjectType::WinMessagePopup) &&
            (state & WINNING) == 0) {
            ShowWinMessagePopup();
            co_await wait::seconds(2.5f);
        }
        if (boughtMove == 0) {
            moveLeft = moves;
        }
        crushBonus();
        state |= WINNING;
        co_return;
    }
    openEndPopups();
}

// Opens a single popup. When a level unlocks several things, the order of the tests decides: a
// booster, then a begin booster, then the piggy bank. The win popup is opened from here only when
// nothing was unlocked.
void Board::openEndPopups() {
    SoundManager::Instance()->playLevelCompleted();
    GameManager& game = *GameManager::Instance();
    const int level = game.PlayingLevel();
    const auto booster = game.CheckUnlockNewBooster(level);
    const auto beginBooster = game.CheckUnlockedNewBeginBooster(level);
    if (booster != BoosterManager::BoosterType::NONE) {
        ShowPopupBoosterUnlocked(static_cast<int>(booster));
    } else if (beginBooster != BeginBoosterType::NONE) {
        ShowPopupBeginBoosterUnlocked(static_cast<int>(beginBooster));
    } else if (game.CheckUnlockPiggyBank(level)) {
        ShowPopupPiggyUnlocked();
    } else {
        ShowWinPopup();
    }
    state |= WINNING;
}

// Each call does one thing, in this order: crush the specials on the board, close the level when
// no moves are left, or turn moves into striped pieces and crush those. The first step has to run
// dry before the moves are touched.
void Board::crushBonus() {
    state |= TOUCH_LOCK;
    resetMatches();
    comboCounter = 1;
    // When no special of the last pass was crushed, no crush can reach them
    // (a striped piece under a milk box): they are left out from now on, or
    // the bonus would go on for ever.
    const auto stillThere = [this](const BonusPiece& piece) {
        // The cell is compared before the piece is read, because a crushed piece may already be
        // gone and its pointer must not be followed.
        return itemAt(piece.cell.r, piece.cell.c) == piece.item && piece.item->isSpecial();
    };
    // All pieces of the last pass must still be there. If two were marked and one was crushed,
    // neither counts as stuck; the other is marked again alone, and is given up only if it
    // survives that pass too.
    if (!m_bonusMarked.empty() &&
        std::all_of(m_bonusMarked.begin(), m_bonusMarked.end(), stillThere)) {
        m_bonusStuck.insert(m_bonusStuck.end(), m_bonusMarked.begin(), m_bonusMarked.end());
    }
    m_bonusMarked.clear();
    bool special = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const BonusPiece piece{{r, c}, itemAt(r, c)};
            if (!piece.item || !piece.item->isSpecial() ||
                std::any_of(m_bonusStuck.begin(), m_bonusStuck.end(),
                            [&piece](const BonusPiece& stuck) { return stuck == piece; })) {
                continue;
            }
            // MAX_MATCHES marks the cell for removeMatched; the same piece is remembered so that
            // the next call can tell whether it was crushed.
            matches[r][c] = MAX_MATCHES;
            m_bonusMarked.push_back(piece);
            special = true;
        }
    }
    if (special) {
        removeMatched();
        return;
    }
    if (moves <= 0) {
        openEndPopups();
        return;
    }
    const std::vector<Vector2Board> bonus = getBonusItems();
    if (bonus.empty()) {
        // No fruit can carry a bonus: the moves left cannot be turned into
        // stripes, and asking again would never end the level.
        openEndPopups();
        return;
    }
    if (m_bonusPasses >= MAX_BONUS_PASSES) {
        // Enough stripes for the show: the moves still left score as if each
        // had become one, and the level ends now rather than minutes later.
        updateScore(BONUS_MOVE_SCORE * moves);
        updateMove(-moves);
        openEndPopups();
        return;
    }
    ++m_bonusPasses;
    // updateMove lowers moves inside the loop, so the limit is fixed beforehand. With 10 moves and
    // a test against moves itself, the loop would stop at i = 5 with 5 moves unspent.
    const int movesAtStart = moves;
    int delay = 0;
    for (int i = 0; i < static_cast<int>(bonus.size()) && i < movesAtStart; ++i) {
        updateMove(-1);
        updateScore(BONUS_MOVE_SCORE);
        Item* item = itemAt(bonus[i].r, bonus[i].c);
        const Item::Special stripe =
            Random::Range(0, 2) == 0 ? Item::Special::STRIPED_H : Item::Special::STRIPED_V;
        // Pieces change one after another, 50 apart, and each is crushed 564 after its own change:
        // the third changes at 100 and is crushed at 664.
        item->change(item->getType(), stripe, delay);
        markMatched(bonus[i].r, bonus[i].c, delay + 564);
        delay += 50;
    }
    removeMatched();
}

// A level that cannot be played says why on the screen (the log has it
// too); the board stays locked.
void Board::showLevelError(const std::vector<std::string>& faults) {
    state |= TOUCH_LOCK;
    // levelFaults gathers the faults of every call, while the text on the screen lists only those
    // passed in now.
    levelFaults.insert(levelFaults.end(), faults.begin(), faults.end());
    std::string message = "This level cannot be played.";
    for (const std::string& fault : faults) {
        message += "\n" + fault;
    }
    GameObject* canvas = GameObject::Find("Game UI");
    // Without a "Game UI" object the panel is still created, just with no parent.
    GameObject* panel = GameObject::Create("Level Error", canvas ? &canvas->transform() : nullptr);
    panel->AddComponent<RectTransform>()->size = {660, 400};
    auto* text = panel->AddComponent<UIText>();
    text->text = message;
    text->fontSize = 26;
    text->outline = true;
    text->wrap = true;
}

// The popup openers: dialogs are created by their resource names.
void Board::ShowTargetMessagePopup() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceTargetMessagePopup);
}

void Board::ShowWinMessagePopup() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceWinMessagePopup);
}

void Board::ShowOutOfMovePopup() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceOutOfMovePopup);
}

void Board::ShowPopupContinue() {
    // The remote setting decides which dialog offers more moves: the continue popup when ads are
    // forced, the out-of-moves popup otherwise.
    const bool ads = GameManager::Instance()->RemoteConfigData().ContinueForceShowAds;
    UIPopupManager::Instance()->CreatePopup(ads ? ResourcePrefab::PopupContinue
                                                : ResourcePrefab::ResourceOutOfMovePopup);
}

void Board::ShowLosePopup() {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceLosePopup);
}

void Board::ShowNoMatchesPopup() {
    UIPopupManager::Instance()->CreatePopupPool(ResourcePrefab::ResourceNoMatchesPopup);
}

// The unlock popup is told which booster it shows.
void Board::ShowPopupBoosterUnlocked(int type) {
    GameObject* root =
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePopupBoosterUnlocked);
    // When the popup or its component is missing, the setup is skipped and the level's end goes
    // on.
    if (auto* popup = root ? root->GetComponent<PopupBoosterUnlocked>() : nullptr) {
        popup->Setup(static_cast<BoosterManager::BoosterType>(type));
    }
}

// Uses the same popup resource as ShowPopupBoosterUnlocked. The type of the cast picks the Setup
// overload, so the two number ranges must not be mixed up.
void Board::ShowPopupBeginBoosterUnlocked(int type) {
    GameObject* root =
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePopupBoosterUnlocked);
    if (auto* popup = root ? root->GetComponent<PopupBoosterUnlocked>() : nullptr) {
        popup->Setup(static_cast<BeginBoosterType>(type));
    }
}

// The flag is up before the bank shows, so it shows in its unlocked form.
void Board::ShowPopupPiggyUnlocked() {
    GameManager::Instance()->IsFirstTimeShowPiggyUnlocked = true;
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePopupPiggyBank);
}

void Board::ShowWinPopup() {
    // The win message from winSequence is taken down first, so that it does not stay up together
    // with the result.
    UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::WinMessagePopup);
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceWinPopup);
}

}  // namespace orchard
