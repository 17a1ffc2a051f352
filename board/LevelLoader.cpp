/*
 * Turns the playing level's text into the records the board is built from. Everything runs through
 * load: it clears the old goals, picks the text, has LevelData parse it, and copies the result
 * into the loader only when there are no errors. After that it seeds the random generator, stamps
 * hidden objects onto the tile records and creates the goals. Configuration and TargetManager must
 * already have their instances when load runs.
 */
#include "board/LevelLoader.h"

#include <chrono>
#include <string>
#include <type_traits>

#include "board/Configuration.h"
#include "board/Tile.h"
#include "goals/BiscuitTarget.h"
#include "goals/BossTarget.h"
#include "goals/ChocolateTarget.h"
#include "goals/FruitTarget.h"
#include "goals/HiddenTarget.h"
#include "goals/HoneyTarget.h"
#include "goals/MilkTarget.h"
#include "goals/TargetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

// The millisecond part of the current second, 0 to 999: a clock count of 1234567 gives 567.
int clockMillisecond() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                            1000);
}

}  // namespace

void LevelLoader::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    const Configuration& config = *Configuration::Instance;
    // Full-size grids of default records, so getItemData and getTileData have cells to index
    // before the first load.
    items.assign(config.maxRows, std::vector<ItemData>(config.maxCols));
    tiles.assign(config.maxRows, std::vector<TileData>(config.maxCols));
}

// Runs before the level text is checked, so a failed load also ends with the old goals cleared and
// the size at the configured maximum, while tiles, items and weights keep what they held.
void LevelLoader::reset() {
    rows = Configuration::Instance->maxRows;
    cols = Configuration::Instance->maxCols;
    TargetManager::Instance->clear();
}

// Distance from the centre of the anchor cell to the centre of the whole object, in cells, x from
// the columns and y from the rows. Type 5 has 3 rows and 2 columns and gives {0.5, 1.0}; an
// unknown type gives no offset.
Vec2 LevelLoader::getHiddenOffset(int hiddenType) {
    if (hiddenType < 1 || hiddenType > static_cast<int>(LevelData::HIDDEN_MAP.size())) {
        return {0, 0};
    }
    const auto size = LevelData::HIDDEN_MAP[static_cast<std::size_t>(hiddenType - 1)];
    return {(size.cols - 1) * 0.5f, (size.rows - 1) * 0.5f};
}

bool LevelLoader::load() {
    reset();
    level = GameManager::Instance()->PlayingLevel();
    Log::Info("Loading Level " + std::to_string(level));
    const std::string path = "Levels/" + std::to_string(level);
    std::optional<std::string> text = levelTextOverride;
    if (!text) {
        text = Resources::LoadText(path);
    }
    // Cleared before the first early return, so errors() speaks of the latest load only.
    m_errors.clear();
    if (!text) {
        m_errors.push_back(path + ": the level file is missing");
        Log::Error("[LEVEL LOADER] " + m_errors.back());
        return false;
    }
    const Configuration& config = *Configuration::Instance;
    // The name override changes only how problems are labelled; the text was already chosen above.
    LevelData data =
        LevelData::Parse(*text, levelNameOverride.value_or(path), config.maxRows, config.maxCols);
    // Logged before the validity test, so warnings show up for a rejected level too.
    for (const std::string& warning : data.warnings) {
        Log::Warning("[LEVEL LOADER] " + warning);
    }
    if (!data.isValid()) {
        m_errors = data.errors;
        for (const std::string& error : m_errors) {
            Log::Error("[LEVEL LOADER] " + error);
        }
        return false;
    }
    rows = data.rows;
    cols = data.cols;
    moves = data.moves;
    score1Star = data.score1Star;
    score2Star = data.score2Star;
    score3Star = data.score3Star;
    // An override of 0 is treated like a 0 in the file: both end in the clock seed.
    int seed = seedOverride.value_or(data.randSeed);
    if (seed == 0) {
        seed = clockMillisecond();
    }
    Random::InitState(seed);
    weightStr = data.weightStr;
    m_weights = data.weightList;
    tiles = data.tiles;
    items = data.items;
    hiddenList = data.hiddenList;
    if (!hiddenList.empty()) {
        // Must follow the copy of tiles, because it writes into them and a later copy would wipe
        // the marks.
        markHiddenMap();
    }
    createTargets(data.targets);
    TargetManager::Instance->ChangeScaleByScreen();
    return true;
}

// Numbers the hidden objects from 1 in list order and uses the same number on the tiles and in the
// goal, which is how a crushed tile later tells the goal which object it uncovered. The tiles are
// marked even when there is no goal template.
void LevelLoader::markHiddenMap() {
    GameObject* object = Resources::Instantiate("Target/Hidden Target");
    auto* target = object ? object->GetComponent<HiddenTarget>() : nullptr;
    if (!target) {
        Log::Error(
            "[LEVEL LOADER] no template Target/Hidden Target: the hidden objects are "
            "not a goal of this level");
        if (object) {
            Destroy(object);
        }
    } else {
        target->reset();
        TargetManager::Instance->addTarget(target);
    }
    int k = 1;
    for (const HiddenData& hidden : hiddenList) {
        // Needs a type from 1 to 6 and an object that fits inside the grid. Type 4 (2 by 2)
        // anchored at row 3, column 5 marks rows 3 and 4 in columns 5 and 6.
        const auto size = LevelData::HIDDEN_MAP[static_cast<std::size_t>(hidden.hiddenType - 1)];
        for (int r = hidden.r; r < hidden.r + size.rows; ++r) {
            for (int c = hidden.c; c < hidden.c + size.cols; ++c) {
                tiles[r][c].hiddenId = k;
                tiles[r][c].options |= Tile::HIDDEN;
            }
        }
        if (target) {
            // The goal is told the number of cells, 6 for a 3 by 2 object, since tiles report
            // their cells one at a time.
            target->addHiddenItem(k, size.rows * size.cols);
        }
        ++k;
    }
    if (target) {
        target->initTarget();
    }
}

void LevelLoader::createTargets(const std::vector<std::vector<int>>& entries) {
    TargetManager& manager = *TargetManager::Instance;
    // The goal component of a fresh copy of template "Target/<name>"; a
    // template without it is dropped again.
    const auto instantiate = []<class Kind>(std::type_identity<Kind>, const std::string& name) {
        GameObject* object = Resources::Instantiate("Target/" + name);
        Kind* target = object ? object->GetComponent<Kind>() : nullptr;
        if (object && !target) {
            Log::Error("[LEVEL LOADER] template Target/" + name + " has no goal component");
            Destroy(object);
        }
        return target;
    };
    // The type_identity argument carries no data; it only selects which goal class to look for.
    // The count is set before the manager receives the goal.
    const auto counted = [&](auto kind, const std::string& name, int n) {
        if (auto* target = instantiate(kind, name)) {
            target->initWithCount(n);
            manager.addTarget(target);
        }
    };
    for (const std::vector<int>& entry : entries) {
        if (entry.empty()) {
            continue;
        }
        // A number that matches no known kind passes through every branch below and creates
        // nothing, as does an entry too short for its kind.
        const auto kind = static_cast<Targeter::Type>(entry[0]);
        const bool hasCount = entry.size() >= 2;
        if (kind == Targeter::Type::FRUIT && entry.size() >= 3) {
            // Fruit entries hold kind, fruit index and count: index 2 with count 20 makes a
            // "Purple Target" for 20.
            const int f = entry[1];
            if (f >= 0 && f < static_cast<int>(FRUIT_TARGET_NAME.size())) {
                counted(std::type_identity<FruitTarget>{},
                        FRUIT_TARGET_NAME[static_cast<std::size_t>(f)], entry[2]);
            }
        } else if (kind == Targeter::Type::CHOCOLATE && hasCount) {
            counted(std::type_identity<ChocolateTarget>{}, CHOCOLATE_TARGET_NAME, entry[1]);
        } else if (kind == Targeter::Type::BOSS && hasCount) {
            if (auto* boss = instantiate(std::type_identity<BossTarget>{}, BOSS_TARGET_NAME)) {
                std::vector<Item::Type> bullets;
                for (std::size_t i = 2; i < entry.size(); ++i) {
                    // The file numbers bullet types one higher than Item::Type. After the kind,
                    // the values 30, 3, 5 mean a count of 30 and bullet types 2 and 4; with no
                    // further values the list stays empty.
                    bullets.push_back(static_cast<Item::Type>(entry[i] - 1));
                }
                boss->initWithCount(entry[1], bullets);
                manager.addTarget(boss);
            }
        } else if (kind == Targeter::Type::HONEY && hasCount) {
            counted(std::type_identity<HoneyTarget>{}, HONEY_TARGET_NAME, entry[1]);
        } else if (kind == Targeter::Type::BISCUIT && hasCount) {
            counted(std::type_identity<BiscuitTarget>{}, BISCUIT_TARGET_NAME, entry[1]);
        } else if (kind == Targeter::Type::MILK && hasCount) {
            counted(std::type_identity<MilkTarget>{}, MILK_TARGET_NAME, entry[1]);
        }
    }
}

}  // namespace orchard
