#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelData.h"

namespace orchard::bench {

// An open board of the given size, six fruits in the spawn table, the
// largest move budget a level may have and a goal no run reaches, so only
// the move budget ends it.
inline std::string OpenLevel(int size) {
    const int cells = size * size;
    nlohmann::json layers = nlohmann::json::array();
    layers.push_back({{"data", std::vector<int>(cells, 1)}});
    for (int i = 1; i < 7; ++i) {
        layers.push_back({{"data", std::vector<int>(cells, 0)}});
    }
    nlohmann::json level = {{"height", size},
                            {"width", size},
                            {"layers", layers},
                            {"properties",
                             {{"Moves", LevelData::MAX_MOVES},
                              {"ScoreStar1", 1000},
                              {"ScoreStar2", 2000},
                              {"ScoreStar3", 3000},
                              {"Randseed", 7},
                              {"Weight", "[[1,0,1],[2,0,1],[3,0,1],[4,0,1],[5,0,1],[6,0,1]]"},
                              {"Targets", "[[1,0,100000000]]"}}}};
    return level.dump();
}

}  // namespace orchard::bench
