#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Board;
class GameRuntime;

// A replay script: the level (a shipped path or a whole level object), an
// optional seed and the actions to play. A whole-game script names the
// scene it starts at instead, and may set the device clock and the player's
// record before the app starts.
struct ReplayScript {
    // The longest wait an action may ask for, in seconds of game time.
    static constexpr double kMaxWaitSeconds = 3600.0;
    // The most text one "type" action may type.
    static constexpr std::size_t kMaxTypedBytes = 256;
    // The farthest the device clock may be moved at once: ten years.
    static constexpr double kMaxClockSeconds = 10 * 366 * 24 * 3600.0;

    std::optional<std::string> levelText;
    // What faults of `levelText` are named under; "level" (its key) unless set.
    std::optional<std::string> levelName;
    int levelNumber = 1;
    bool levelGiven = true;
    std::optional<int> seed;
    // "Splash", "Main Scene", "Map Scene" or "Gameplay"; none: the level.
    std::optional<std::string> start;
    // The device clock's local time as the app starts: the script's own, or
    // one fixed moment, so a script prints the same lines on every run.
    DateTime clock = StartClock();
    // Members of the player record to save before the app starts.
    nlohmann::json player = nlohmann::json::object();
    // The local services' folder ("services", relative to the script's own
    // folder); none keeps them for the run only.
    std::optional<std::filesystem::path> services;
    nlohmann::json actions = nlohmann::json::array();

    bool wholeGame() const { return start.has_value(); }
    bool restarts() const;
    // 2026-01-01T12:00:00, the moment a script without "clock" starts at.
    static DateTime StartClock();
    // What the script's random draws start from: its seed, or 1.
    int randomSeed() const { return seed.value_or(1); }

    // Nothing, with "FILE: key: problem" in `error`, when the file is broken.
    static std::optional<ReplayScript> Read(const std::string& file, std::string& error);
};

// `text` with "FILE: " before each of its lines, each line ended: a
// problem that spans lines names the file on every one.
std::string NameEachLine(const std::string& file, const std::string& text);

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

    // The scene the app starts at, before anything a script sets.
    static constexpr const char* kFirstScene = "Splash";

    // Loads the script's level and plays until the board first unlocks;
    // a whole-game script starts at its scene and plays until it settles.
    bool start(const ReplayScript& script, std::string& error);
    // Why an action of a whole game cannot be played now (a button that is
    // not shown, the app closed), or nothing.
    std::optional<std::string> actionProblem(const nlohmann::json& action) const;
    // The app was closed (the back key on a menu scene).
    bool closed() const { return m_closed; }
    // Why a swap of the script cannot be made on this board (a cell off
    // the board, cells that are not neighbours), or nothing.
    std::optional<std::string> swapProblem(const nlohmann::json& action) const;
    // Why the cell of a touch is not on this board, or nothing.
    std::optional<std::string> touchProblem(const nlohmann::json& action) const;
    // One action ("swap", "touch" or "wait"); with `settle`, played until the board
    // is quiet again or the level has ended. For a settled swap, whether
    // the pieces stayed swapped (false: they swapped back).
    std::optional<bool> perform(const nlohmann::json& action, bool settle);
    void runFor(double seconds);

    // The board is unlocked and the whole game is quiet (Engine::quiet), or
    // the level has ended.
    bool settled() const;
    // No scene loading, no dialog sliding, the board (if any) settled.
    bool gameSettled() const;
    bool ended() const;
    std::string result() const;
    // Every dialog the level in play has asked for so far, in order.
    const std::vector<std::string>& levelPopups() const { return m_allPopups; }
    // The board as the replay prints it after a settle.
    nlohmann::ordered_json line(int step, const nlohmann::json& action,
                                std::optional<bool> swapped = std::nullopt);
    // The same line as JSON text, written straight out where it is cheaper.
    std::string lineText(int step, const nlohmann::json& action,
                         std::optional<bool> swapped = std::nullopt);
    // A whole game's line: the scene, the open dialogs, the player's saved
    // record, the header bar's texts, and the board when there is one.
    nlohmann::ordered_json gameLine(int step, const nlohmann::json& action,
                                    std::optional<bool> swapped = std::nullopt);

private:
    bool runUntil(const std::function<bool()>& done, double limit);
    bool startLevel(const ReplayScript& script, std::string& error);
    bool writePlayer(const nlohmann::json& player, std::string& error);
    // The session ids and the random draws of a newly started app.
    void seedApp();
    struct FoundButton {
        class UIButton* button = nullptr;
        Vec2 centre;
    };
    // The topmost button on screen with that name or path.
    FoundButton findButton(const std::string& name) const;
    void press(const std::string& name);
    void back();
    void addGameFields(nlohmann::ordered_json& out) const;
    // The player's record as saved, read back; what is only in memory
    // shows only when nothing readable is saved.
    nlohmann::ordered_json savedPlayer() const;
    // What the player sees of the social network: the menu bar's panel when
    // it is slid in, and the sign-in sheet or the recipient picker when one
    // is open.
    void addSocialFields(nlohmann::ordered_json& out) const;
    void addBoardFields(nlohmann::ordered_json& out, std::optional<bool> swapped);
    void advance(double end);
    void collectPopups();
    void swipe(int fromR, int fromC, int toR, int toC);
    // A finger put down on the cell and lifted: an armed booster is used there.
    void touchCell(int r, int c);

    GameRuntime& m_runtime;
    bool m_warp;
    double m_dt;
    double m_settleLimit;
    std::vector<std::string> m_freshPopups;
    // Asked for since the board of `m_playedBoard` started.
    std::vector<std::string> m_allPopups;
    Ref<Board> m_playedBoard;
    bool m_wholeGame = false;
    bool m_closed = false;
    int m_randomSeed = 1;
    // How many session ids the script's game has made, kept by its source.
    std::shared_ptr<int> m_sessionIds = std::make_shared<int>(0);
    // The last record read back and the save's count of changes then.
    mutable std::optional<nlohmann::ordered_json> m_savedPlayer;
    mutable std::uint64_t m_savedPlayerChanges = 0;
};

}  // namespace orchard
