/*
 * Collects bot games by level and game number and turns them into statistics, printed as a table
 * or written as JSON. Both outputs run summarise over a level's games at the time of writing, so
 * no totals are stored that could go stale after add or merge. FromJson rebuilds a report from the
 * single games in that JSON and ignores the figures beside them, which are computed anew on the
 * next output.
 */
#include "app/bot/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orchard {

namespace {

// One level's figures. Wins, losses, unplayable and bounded games add up to `games`; losses are
// not kept as a field of their own.
struct Summary {
    int games = 0;
    int wins = 0;
    int unplayable = 0;
    int bounded = 0;
    double winRate = 0;
    std::pair<double, double> interval;
    // Won games by star count, indexes 0 to 3, so the four entries add up to `wins`.
    std::vector<int> stars = std::vector<int>(4, 0);
    double movesLeftOnWins = 0;
    double goalsLeftOnLosses = 0;
    std::vector<int> scores;
    int reshuffles = 0;
};

// Every game counts towards games, scores and reshuffles, whatever its outcome; stars and moves
// left come from wins alone, goals left from losses alone.
Summary summarise(const std::map<int, BotGame::Result>& games) {
    Summary s;
    int losses = 0;
    long long movesLeft = 0;
    long long goalsLeft = 0;
    for (const auto& [number, game] : games) {
        ++s.games;
        s.reshuffles += game.reshuffles;
        s.scores.push_back(game.score);
        switch (game.outcome) {
            case BotGame::Outcome::Won:
                ++s.wins;
                movesLeft += game.movesLeft;
                // The clamp keeps the index inside the four slots even for a star count read from
                // a JSON file.
                ++s.stars[std::clamp(game.stars, 0, 3)];
                break;
            case BotGame::Outcome::Lost:
                ++losses;
                goalsLeft += game.goalsLeft;
                break;
            case BotGame::Outcome::Unplayable:
                ++s.unplayable;
                break;
            case BotGame::Outcome::Bounded:
                ++s.bounded;
                break;
        }
    }
    // Quantile expects ascending scores, and the games arrive in order of game number.
    std::sort(s.scores.begin(), s.scores.end());
    // Unplayable and bounded games stay in the divisor: 3 wins, 4 losses and 3 bounded games make
    // 0.3, not 3 / 7. The zero checks here and below keep empty groups from dividing by zero.
    s.winRate = s.games ? static_cast<double>(s.wins) / s.games : 0;
    s.interval = BotReport::Wilson(s.wins, s.games);
    s.movesLeftOnWins = s.wins ? static_cast<double>(movesLeft) / s.wins : 0;
    s.goalsLeftOnLosses = losses ? static_cast<double>(goalsLeft) / losses : 0;
    return s;
}

}  // namespace

// A game with the same level and number replaces the earlier one, so adding a result twice does
// not count it twice.
void BotReport::add(const BotGame::Result& result) {
    m_levels[result.level][result.game] = result;
}

// Where both reports hold the same game, the one from `other` wins.
void BotReport::merge(const BotReport& other) {
    for (const auto& [level, games] : other.m_levels) {
        for (const auto& [number, game] : games) {
            add(game);
        }
    }
}

bool BotReport::anyFault() const {
    for (const auto& [level, games] : m_levels) {
        for (const auto& [number, game] : games) {
            if (game.outcome == BotGame::Outcome::Unplayable ||
                game.outcome == BotGame::Outcome::Bounded) {
                return true;
            }
        }
    }
    return false;
}

// Unlike the plain p ± z * error, this interval keeps a width when no game or every game is won: 0
// of 10 gives 0 to about 0.278, and 5 of 10 about 0.237 to 0.763. Without games nothing is known,
// hence the full range 0 to 1.
std::pair<double, double> BotReport::Wilson(int wins, int games) {
    if (games <= 0) {
        return {0.0, 1.0};
    }
    // The normal distribution's 97.5 % point, which leaves 2.5 % on either side.
    constexpr double z = 1.959963984540054;
    const double n = games;
    const double p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    // Rounding can push an end just past 0 or 1, so both are cut to the range of a rate.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double BotReport::Quantile(const std::vector<int>& sorted, double q) {
    if (sorted.empty()) {
        return 0;
    }
    // The position falls between two indexes: for {10, 20, 30, 40} and q = 0.25 it is 0.75, so the
    // result is 10 + 0.75 * 10 = 17.5.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At q = 1 `below` is already the last index; the minimum keeps `above` from running past the
    // end.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

// The header and the level rows share the same column widths, so a change to one format must be
// made in the other.
void BotReport::writeTable(std::ostream& out) const {
    char row[256];
    std::snprintf(row, sizeof row, "%-6s %6s %6s %-15s %-15s %8s %8s %-23s %6s\n", "level", "games",
                  "wins", "win rate (95%)", "stars 0/1/2/3", "moves", "goals", "score q1/median/q3",
                  "shuf");
    out << row;
    for (const auto& [level, games] : m_levels) {
        const Summary s = summarise(games);
        char rate[32];
        // 5 wins of 10 print as " 50%  24- 76%", the rate followed by its interval.
        std::snprintf(rate, sizeof rate, "%3.0f%% %3.0f-%3.0f%%", 100 * s.winRate,
                      100 * s.interval.first, 100 * s.interval.second);
        char stars[32];
        std::snprintf(stars, sizeof stars, "%d/%d/%d/%d", s.stars[0], s.stars[1], s.stars[2],
                      s.stars[3]);
        char scores[48];
        std::snprintf(scores, sizeof scores, "%.0f/%.0f/%.0f", Quantile(s.scores, 0.25),
                      Quantile(s.scores, 0.5), Quantile(s.scores, 0.75));
        std::snprintf(row, sizeof row, "%-6d %6d %6d %-15s %-15s %8.1f %8.1f %-23s %6d\n", level,
                      s.games, s.wins, rate, stars, s.movesLeftOnWins, s.goalsLeftOnLosses, scores,
                      s.reshuffles);
        out << row;
        for (const auto& [number, game] : games) {
            if (game.outcome == BotGame::Outcome::Unplayable ||
                game.outcome == BotGame::Outcome::Bounded) {
                // A problem of several lines stays on the game's one line.
                std::string problem = game.problem;
                // Ends because the replacement holds no line break itself: each pass removes one.
                for (std::size_t at; (at = problem.find('\n')) != std::string::npos;) {
                    problem.replace(at, 1, "; ");
                }
                out << "  game " << number << " " << BotGame::OutcomeName(game.outcome) << ": "
                    << problem << '\n';
                if (game.outcome == BotGame::Outcome::Unplayable) {
                    // One unplayable game ends the level's list, so a level that does not start
                    // takes one line here rather than one per game; the row above still counts
                    // them all.
                    break;
                }
            }
        }
    }
}

// The ordered type keeps the keys in the order they are assigned here. FromJson needs "level" and
// "played" with its entries, so renaming one of those keys breaks the reading of existing files.
nlohmann::ordered_json BotReport::toJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [level, games] : m_levels) {
        const Summary s = summarise(games);
        nlohmann::ordered_json record;
        record["level"] = level;
        record["games"] = s.games;
        record["wins"] = s.wins;
        record["win_rate"] = s.winRate;
        record["win_rate_low"] = s.interval.first;
        record["win_rate_high"] = s.interval.second;
        record["stars"] = s.stars;
        record["moves_left_on_wins"] = s.movesLeftOnWins;
        record["goals_left_on_losses"] = s.goalsLeftOnLosses;
        record["score_quartiles"] = {Quantile(s.scores, 0.25), Quantile(s.scores, 0.5),
                                     Quantile(s.scores, 0.75)};
        record["reshuffles"] = s.reshuffles;
        record["unplayable"] = s.unplayable;
        record["bounded"] = s.bounded;
        nlohmann::ordered_json played = nlohmann::ordered_json::array();
        for (const auto& [number, game] : games) {
            nlohmann::ordered_json entry;
            entry["game"] = number;
            entry["seed"] = game.seed;
            entry["outcome"] = BotGame::OutcomeName(game.outcome);
            entry["score"] = game.score;
            entry["stars"] = game.stars;
            entry["moves_left"] = game.movesLeft;
            entry["goals_left"] = game.goalsLeft;
            entry["reshuffles"] = game.reshuffles;
            entry["swaps"] = game.swaps;
            // Left out when empty; FromJson then falls back to an empty text.
            if (!game.problem.empty()) {
                entry["problem"] = game.problem;
            }
            played.push_back(std::move(entry));
        }
        record["played"] = std::move(played);
        list.push_back(std::move(record));
    }
    return list;
}

// All or nothing: the first bad record or game stops the reading and drops what was gathered. An
// empty list is valid and gives an empty report.
std::optional<BotReport> BotReport::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_array()) {
        error = "expected a list of level records, got " + std::string(json.type_name());
        return std::nullopt;
    }
    BotReport report;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& record = json[i];
        const std::string where = "[" + std::to_string(i) + "]";
        // The order matters: the type and contains checks come first because operator[] on a const
        // object needs an existing key.
        if (!record.is_object() || !record.contains("level") ||
            !record["level"].is_number_integer() || !record.contains("played") ||
            !record["played"].is_array()) {
            error = where + ": a level record with \"level\" and \"played\"";
            return std::nullopt;
        }
        for (std::size_t j = 0; j < record["played"].size(); ++j) {
            const nlohmann::json& entry = record["played"][j];
            const std::string at = where + ".played[" + std::to_string(j) + "]";
            // at() and get() throw on a missing key, a wrong type or an entry that is no object,
            // and the one handler below turns each into a message naming the place, such as
            // "[0].played[2]".
            try {
                BotGame::Result game;
                game.level = record["level"].get<int>();
                game.game = entry.at("game").get<int>();
                game.seed = entry.at("seed").get<int>();
                // An unknown word throws nothing, so it needs this check and a message of its own.
                const auto outcome = BotGame::OutcomeNamed(entry.at("outcome").get<std::string>());
                if (!outcome) {
                    error = at + ".outcome: won, lost, unplayable or bounded";
                    return std::nullopt;
                }
                game.outcome = *outcome;
                game.score = entry.at("score").get<int>();
                game.stars = entry.at("stars").get<int>();
                game.movesLeft = entry.at("moves_left").get<int>();
                game.goalsLeft = entry.at("goals_left").get<int>();
                game.reshuffles = entry.at("reshuffles").get<int>();
                game.swaps = entry.at("swaps").get<int>();
                game.problem = entry.value("problem", std::string());
                // Goes through add, so several records of one level are joined and a repeated game
                // number keeps the last entry.
                report.add(game);
            } catch (const nlohmann::json::exception&) {
                error = at +
                        ": a game with game, seed, outcome, score, stars, moves_left, "
                        "goals_left and reshuffles";
                return std::nullopt;
            }
        }
    }
    return report;
}

}  // namespace orchard
