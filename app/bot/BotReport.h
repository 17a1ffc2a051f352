#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/BotGame.h"

namespace orchard {

// The bot's games gathered per level: win rate with its 95 % Wilson
// interval, stars, moves left on wins, goals left on losses, score
// quartiles and reshuffles, as a table or as JSON.
class BotReport {
public:
    void add(const BotGame::Result& result);
    // Another report's games joined to these (shards of one run).
    void merge(const BotReport& other);

    void writeTable(std::ostream& out) const;
    // A list with one record per level; each holds its games as well, so
    // shards' files can be merged into the whole run's.
    nlohmann::ordered_json toJson() const;
    // Nothing, with the reason in `error`, when `json` is not a bot report.
    static std::optional<BotReport> FromJson(const nlohmann::json& json, std::string& error);

    // The 95 % Wilson score interval of `wins` out of `games`.
    static std::pair<double, double> Wilson(int wins, int games);
    // The q-quantile of sorted `values` (linear between neighbours).
    static double Quantile(const std::vector<int>& sorted, double q);

    bool empty() const { return m_levels.empty(); }
    bool has(int level, int game) const {
        const auto found = m_levels.find(level);
        return found != m_levels.end() && found->second.contains(game);
    }
    // Any game that could not start or reached a bound.
    bool anyFault() const;

private:
    // Games by level, each level's by game number.
    std::map<int, std::map<int, BotGame::Result>> m_levels;
};

}  // namespace orchard
