#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

class GameRuntime;

// A replay script: the level (a shipped path or a whole level object), an
// optional seed and the actions to play.
struct ReplayScript {
    // The longest wait an action may ask for, in seconds of game time.
    static constexpr double kMaxWaitSeconds = 3600.0;

    std::optional<std::string> levelText;
    // What faults of `levelText` are named under; "level" (its key) unless set.
    std::optional<std::string> levelName;
    int levelNumber = 1;
    std::optional<int> seed;
    nlohmann::json actions = nlohmann::json::array();

    // Nothing, with "FILE: key: problem" in `error`, when the file is broken.
    static std::optional<ReplayScript> Read(const std::string& file, std::string& error);
};

// Plays a script through the real game code, headless, a frame or a warp
// jump at a time: swaps go through Board::handleTouch as a finger would.
class ReplaySession {
public:
    // Longest stretch of game time one action may take to settle; a level
    // that never settles is reported instead of hanging the tool.
    static constexpr double kSettleLimitSeconds = 600.0;

    // `settleLimit`: the game time one action may take to settle.
    ReplaySession(GameRuntime& runtime, bool warp, double dt,
                  double settleLimit = kSettleLimitSeconds);

    // Loads the script's level and plays until the board first unlocks.
    bool start(const ReplayScript& script, std::string& error);
    // Why a swap of the script cannot be made on this board (a cell off
    // the board, cells that are not neighbours), or nothing.
    std::optional<std::string> swapProblem(const nlohmann::json& action) const;
    // One action ("swap" or "wait"); with `settle`, played until the board
    // is quiet again or the level has ended. For a settled swap, whether
    // the pieces stayed swapped (false: they swapped back).
    std::optional<bool> perform(const nlohmann::json& action, bool settle);
    void runFor(double seconds);

    // The board is unlocked and the whole game is quiet (Engine::quiet), or
    // the level has ended.
    bool settled() const;
    bool ended() const;
    std::string result() const;
    // The board as the replay prints it after a settle.
    nlohmann::ordered_json line(int step, const nlohmann::json& action,
                                std::optional<bool> swapped = std::nullopt);

private:
    bool runUntil(const std::function<bool()>& done, double limit);
    void advance(double end);
    void collectPopups();
    void swipe(int fromR, int fromC, int toR, int toC);

    GameRuntime& m_runtime;
    bool m_warp;
    double m_dt;
    double m_settleLimit;
    std::vector<std::string> m_freshPopups;
    std::vector<std::string> m_allPopups;
};

}  // namespace orchard
