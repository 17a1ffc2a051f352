#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "board/LevelRecords.h"
#include "meta/scenes/SceneService.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// Reads the playing level's file into the records the board is built
// from, creates the goal characters and seeds the shared random generator.
class LevelLoader : public SceneService<LevelLoader> {
public:
    static constexpr std::array<const char*, 6> FRUIT_TARGET_NAME = {
        "Blue Target",   "Red Target",   "Purple Target",
        "Yellow Target", "Green Target", "Orange Target"};
    static constexpr const char* CHOCOLATE_TARGET_NAME = "Chocolate Target";
    static constexpr const char* BISCUIT_TARGET_NAME = "Biscuit Target";
    static constexpr const char* HONEY_TARGET_NAME = "Honey Target";
    static constexpr const char* MILK_TARGET_NAME = "Milk Target";
    static constexpr const char* BOSS_TARGET_NAME = "Boss Target";

    int level = 0;
    int rows = 0;
    int cols = 0;
    int moves = 0;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    std::vector<std::vector<ItemData>> items;
    std::vector<std::vector<TileData>> tiles;
    std::vector<HiddenData> hiddenList;
    std::string weightStr;

    // Tools may play a level that is not a shipped file, or with another
    // seed; both apply to the next load only when set.
    std::optional<std::string> levelTextOverride;
    std::optional<int> seedOverride;
    // What the level's faults are reported under instead of "Levels/N"
    // (a replay names the key its level object sits under).
    std::optional<std::string> levelNameOverride;

    void Awake() override;

    // False, with the file's faults in the log, when the level cannot be played.
    bool load();
    // The faults found by the last load.
    const std::vector<std::string>& errors() const { return m_errors; }

    TileData getTileData(int r, int c) const { return tiles[r][c]; }
    ItemData getItemData(int r, int c) const { return items[r][c]; }
    const std::vector<HiddenData>& getHiddenList() const { return hiddenList; }
    static Vec2 getHiddenOffset(int hiddenType);
    std::vector<WeightData> getWeightData() const { return m_weights; }

private:
    void reset();
    void markHiddenMap();
    void createTargets(const std::vector<std::vector<int>>& entries);

    std::vector<WeightData> m_weights;
    std::vector<std::string> m_errors;
};

}  // namespace orchard
