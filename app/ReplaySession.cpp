#include "app/ReplaySession.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "app/BoardSnapshot.h"
#include "app/GameRuntime.h"
#include "board/Board.h"
#include "board/LevelLoader.h"
#include "meta/UIPopupManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

using Json = nlohmann::json;

// The level number of an exact path "Levels/N": N in plain decimal digits,
// no sign, no leading zero, no extension.
std::optional<int> levelNumberOf(std::string_view path) {
    constexpr std::string_view prefix = "Levels/";
    if (!path.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = path.substr(prefix.size());
    if (digits.empty() || digits.size() > 10 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    const long long number = std::stoll(std::string(digits));
    if (number > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<int> intOf(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= INT_MAX ? std::optional<int>(value.get<int>())
                                                : std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number))
                                                      : std::nullopt;
    }
    return std::nullopt;
}

bool validCell(const Json& cell) {
    return cell.is_array() && cell.size() == 2 && intOf(cell[0]) && intOf(cell[1]);
}

// Why an action cannot be played, or nothing.
std::optional<std::string> actionProblem(const Json& action) {
    if (!action.is_object()) {
        return std::string(": an action is an object, {\"swap\": ...} or {\"wait\": ...}");
    }
    const bool swap = action.contains("swap");
    const bool wait = action.contains("wait");
    if (swap && wait) {
        return std::string(": an action is a swap or a wait, not both");
    }
    for (const auto& [key, value] : action.items()) {
        if (key != "swap" && key != "wait") {
            return "." + key + ": not a kind of action (\"swap\" or \"wait\")";
        }
    }
    if (swap) {
        const Json& cells = action["swap"];
        if (!cells.is_array() || cells.size() != 2 || !validCell(cells[0]) ||
            !validCell(cells[1])) {
            return ".swap: two cells [row, column], got " + cells.dump();
        }
        return std::nullopt;
    }
    if (wait) {
        const Json& seconds = action["wait"];
        if (!seconds.is_number() || !std::isfinite(seconds.get<double>()) ||
            seconds.get<double>() < 0 || seconds.get<double>() > ReplayScript::kMaxWaitSeconds) {
            std::ostringstream text;
            text << ".wait: seconds from 0 to " << ReplayScript::kMaxWaitSeconds << ", got "
                 << seconds.dump();
            return text.str();
        }
        return std::nullopt;
    }
    return std::string(": an action is {\"swap\": ...} or {\"wait\": ...}");
}

std::optional<std::string> readFile(const std::string& file, std::string& error) {
    std::error_code status;
    if (!std::filesystem::exists(file, status)) {
        error = file + ": (file): missing";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(file, status)) {
        error = file + ": (file): not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": (file): cannot be opened: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = file + ": (file): cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<ReplayScript> ReplayScript::Read(const std::string& file, std::string& error) {
    const std::optional<std::string> text = readFile(file, error);
    if (!text) {
        return std::nullopt;
    }
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        error = file + ": (file): the file is empty";
        return std::nullopt;
    }
    const JsonReader::Result read = JsonReader::Parse(*text);
    if (read.error) {
        const std::string key = read.error->key.empty() ? "(file)" : read.error->key;
        error = file + ": " + key + ": " + read.error->problem;
        return std::nullopt;
    }
    if (!read.duplicateKeys.empty()) {
        // The library would keep the last one silently; a script means one.
        error = file + ": " + read.duplicateKeys.front() + ": written twice";
        return std::nullopt;
    }
    const Json& json = *read.value;
    if (!json.is_object()) {
        error = file + ": (file): expected an object {\"level\": ..., \"actions\": [...]}, got " +
                std::string(json.type_name());
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "level" && key != "seed" && key != "actions") {
            error = file + ": " + key + ": not a key of a replay script (level, seed, actions)";
            return std::nullopt;
        }
    }
    ReplayScript script;
    const auto level = json.find("level");
    if (level == json.end()) {
        error = file + ": level: missing";
        return std::nullopt;
    }
    if (level->is_object()) {
        script.levelText = level->dump();
        script.levelNumber = 0;
    } else if (const auto number =
                   level->is_string() ? levelNumberOf(level->get<std::string>()) : std::nullopt) {
        script.levelNumber = *number;
    } else {
        error = file +
                ": level: a level object or a path such as \"Levels/3\" (a whole number "
                "from 1), got " +
                level->dump();
        return std::nullopt;
    }
    if (const auto seed = json.find("seed"); seed != json.end()) {
        const std::optional<int> value = intOf(*seed);
        if (!value || *value == 0) {
            error = file + ": seed: a non-zero integer from -2147483648 to 2147483647, got " +
                    seed->dump();
            return std::nullopt;
        }
        script.seed = *value;
    }
    if (const auto actions = json.find("actions"); actions != json.end()) {
        if (!actions->is_array()) {
            error = file + ": actions: a list";
            return std::nullopt;
        }
        script.actions = *actions;
    }
    for (std::size_t i = 0; i < script.actions.size(); ++i) {
        if (const auto problem = actionProblem(script.actions[i])) {
            error = file + ": actions[" + std::to_string(i) + "]" + *problem;
            return std::nullopt;
        }
    }
    return script;
}

ReplaySession::ReplaySession(GameRuntime& runtime, bool warp, double dt, double settleLimit)
    : m_runtime(runtime), m_warp(warp), m_dt(dt), m_settleLimit(settleLimit) {}

bool ReplaySession::start(const ReplayScript& script, std::string& error) {
    GameManager& game = GameManager::Instance();
    game.setPlayingLevel(script.levelNumber);
    game.setPlayingLevelType(game.TypeOfLevel(script.levelNumber));
    SceneManager::LoadScene("Gameplay");
    m_runtime.headless().stepFixed(0);
    LevelLoader& loader = *LevelLoader::Instance;
    loader.levelTextOverride = script.levelText;
    if (script.levelText) {
        loader.levelNameOverride = script.levelName.value_or("level");
    }
    loader.seedOverride = script.seed;
    // Whatever keeps the level from starting is logged as an error: by the
    // loader for a file it cannot read, by the board for one it cannot fill.
    LogCapture log;
    const auto firstUnlock = [&] {
        return !loader.errors().empty() || (Board::Instance && settled());
    };
    const bool unlocked = runUntil(firstUnlock, m_settleLimit);
    if (unlocked && loader.errors().empty() && Board::Instance->levelFaults.empty()) {
        return true;
    }
    error.clear();
    for (const Log::Entry& entry : log.entries()) {
        if (entry.level != Log::Level::Error) {
            continue;
        }
        // Without the log's "[TAG] ": the line names the file already.
        std::string_view message = entry.message;
        if (message.starts_with('[') && message.find("] ") != std::string_view::npos) {
            message.remove_prefix(message.find("] ") + 2);
        }
        error += std::string(message) + "\n";
    }
    if (error.empty()) {
        std::ostringstream reason;
        reason << "the board did not settle within " << m_settleLimit << " seconds of game time\n";
        error = reason.str();
    }
    error += "the level did not start";
    return false;
}

std::optional<std::string> ReplaySession::swapProblem(const nlohmann::json& action) const {
    const auto swap = action.find("swap");
    if (swap == action.end()) {
        return std::nullopt;
    }
    const Board& board = *Board::Instance;
    const int ar = (*swap)[0][0].get<int>();
    const int ac = (*swap)[0][1].get<int>();
    const int br = (*swap)[1][0].get<int>();
    const int bc = (*swap)[1][1].get<int>();
    const auto name = [](int r, int c) {
        return "[" + std::to_string(r) + ", " + std::to_string(c) + "]";
    };
    for (const auto& [r, c] : {std::pair{ar, ac}, std::pair{br, bc}}) {
        if (!board.isInBoard(r, c)) {
            return "cell " + name(r, c) + " is off the board (" + std::to_string(board.rows) +
                   " rows x " + std::to_string(board.cols) + " columns)";
        }
        if (!board.tiles[r][c] || board.tiles[r][c]->isNone()) {
            return "cell " + name(r, c) + " is a hole in the board: the level has no cell there";
        }
    }
    if (std::abs(ar - br) + std::abs(ac - bc) != 1) {
        return "cells " + name(ar, ac) + " and " + name(br, bc) +
               " are not neighbours: a swap moves a piece one cell up, down, left or right";
    }
    return std::nullopt;
}

std::optional<bool> ReplaySession::perform(const nlohmann::json& action, bool settle) {
    std::optional<bool> swapped;
    if (const auto swap = action.find("swap"); swap != action.end()) {
        const auto& a = (*swap)[0];
        const auto& b = (*swap)[1];
        const int movesBefore = Board::Instance->moves;
        swipe(a[0].get<int>(), a[1].get<int>(), b[0].get<int>(), b[1].get<int>());
        if (settle) {
            runUntil([this] { return settled(); }, m_settleLimit);
        }
        // A swap that plays spends a move; one that swaps back does not.
        if (settle) {
            swapped = Board::Instance->moves < movesBefore;
        }
        return swapped;
    }
    runFor(action["wait"].get<double>());
    if (settle) {
        runUntil([this] { return settled(); }, m_settleLimit);
    }
    return swapped;
}

bool ReplaySession::runUntil(const std::function<bool()>& done, double limit) {
    const double end = m_runtime.engine().clock().now() + limit;
    while (!done()) {
        if (m_runtime.engine().clock().now() >= end) {
            return false;
        }
        advance(end);
    }
    return true;
}

void ReplaySession::runFor(double seconds) {
    const double end = m_runtime.engine().clock().now() + seconds;
    while (m_runtime.engine().clock().now() < end - 1e-9) {
        advance(end);
    }
}

bool ReplaySession::settled() const {
    const Board* board = Board::Instance;
    // Quiet as well as unlocked: every flight to the goals has landed and
    // every goal character stands still, so the next swap meets the same
    // game at any frame length.
    return ended() || (board && !board->isLock() && !board->hasRunningRoutines() &&
                       m_runtime.engine().quiet());
}

std::string ReplaySession::result() const {
    if (Board::Instance && !Board::Instance->levelFaults.empty()) {
        return "unplayable";
    }
    for (const std::string& popup : m_allPopups) {
        if (popup == "Popup/Win Popup" || popup == "Popup/Popup Booster Unlocked" ||
            popup == "Popup/Popup Piggy Bank") {
            return "won";
        }
        if (popup == "Popup/Popup_Continue" || popup == "Popup/Out Of Move Popup" ||
            popup == "Popup/Lose Popup") {
            return "lost";
        }
    }
    return "playing";
}

bool ReplaySession::ended() const {
    return result() != "playing";
}

nlohmann::ordered_json ReplaySession::line(int step, const nlohmann::json& action,
                                           std::optional<bool> swapped) {
    collectPopups();
    const Board& board = *Board::Instance;
    nlohmann::ordered_json out;
    out["step"] = step;
    out["action"] = action;
    if (swapped) {
        out["swapped"] = *swapped;
    }
    out["moves"] = board.moves;
    out["score"] = board.score;
    out["stars"] = StarsReached(board);
    out["state"] = board.state;
    out["result"] = result();
    out["popups"] = m_freshPopups;
    out["items"] = SnapshotItems(board);
    out["tiles"] = SnapshotTiles(board);
    out["targets"] = SnapshotTargets();
    m_freshPopups.clear();
    return out;
}

void ReplaySession::collectPopups() {
    for (const std::string& popup : UIPopupManager::Instance()->takeRequests()) {
        m_freshPopups.push_back(popup);
        m_allPopups.push_back(popup);
    }
}

void ReplaySession::swipe(int fromR, int fromC, int toR, int toC) {
    Board& board = *Board::Instance;
    const Camera& camera = *board.mainCamera;
    const Vec2 start = board.transformBoardWorld(fromR, fromC);
    const Vec2 target = board.transformBoardWorld(toR, toC);
    const Vec2 direction = (target - start).normalized();
    const int finger = Board::MOUSE_FINGER_ID;
    board.handleTouch(finger, camera.WorldToScreenPoint(start), TouchPhase::Began);
    if (board.fingerId != finger) {
        return;
    }
    const float step = 0.05f * board.boardScale;
    const float farthest = 2.0f * Board::ITEM_WIDTH * board.boardScale;
    for (float travelled = step; travelled <= farthest; travelled += step) {
        board.handleTouch(finger, camera.WorldToScreenPoint(start + direction * travelled),
                          TouchPhase::Moved);
        if (board.fingerId != finger) {
            return;
        }
    }
    board.handleTouch(finger, camera.WorldToScreenPoint(start + direction * farthest),
                      TouchPhase::Ended);
}

void ReplaySession::advance(double end) {
    HeadlessBackend& backend = m_runtime.headless();
    Engine& engine = m_runtime.engine();
    const double left = end - engine.clock().now();
    if (!m_warp) {
        backend.stepFixed(m_dt);
        return;
    }
    const bool frameWork =
        engine.scheduler().hasFrameWaiters() || engine.world().hasPendingStarts();
    if (!frameWork && engine.timeToNextWake() >= left) {
        backend.stepFixed(left);  // nothing happens before the end
        return;
    }
    if (!backend.warpStep(m_dt)) {
        backend.stepFixed(std::min(m_dt, left));
    }
}

}  // namespace orchard
