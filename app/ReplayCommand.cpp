#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/BoardSnapshot.h"
#include "app/Command.h"
#include "app/GameRuntime.h"
#include "board/Board.h"
#include "board/LevelLoader.h"
#include "meta/UIPopupManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

// Longest stretch of game time one action may take to settle; a level that
// never settles is reported instead of hanging the tool.
constexpr double kSettleLimitSeconds = 600.0;

struct Script {
    std::optional<std::string> levelText;
    int levelNumber = 1;
    std::optional<int> seed;
    nlohmann::json actions = nlohmann::json::array();
};

std::optional<Script> readScript(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open the replay file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    Script script;
    const auto level = json.find("level");
    if (level == json.end()) {
        error = file + ": level: missing";
        return std::nullopt;
    }
    if (level->is_object()) {
        script.levelText = level->dump();
        script.levelNumber = 0;
    } else if (level->is_string() && level->get<std::string>().starts_with("Levels/")) {
        try {
            script.levelNumber = std::stoi(level->get<std::string>().substr(7));
        } catch (const std::exception&) {
            error = file + ": level: not a level path such as \"Levels/3\"";
            return std::nullopt;
        }
    } else {
        error = file + ": level: a level object or a path such as \"Levels/3\"";
        return std::nullopt;
    }
    if (const auto seed = json.find("seed"); seed != json.end()) {
        if (!seed->is_number_integer() || seed->get<long long>() == 0) {
            error = file + ": seed: a non-zero integer";
            return std::nullopt;
        }
        script.seed = static_cast<int>(seed->get<long long>());
    }
    if (const auto actions = json.find("actions"); actions != json.end()) {
        if (!actions->is_array()) {
            error = file + ": actions: a list";
            return std::nullopt;
        }
        script.actions = *actions;
    }
    return script;
}

class Replay {
public:
    Replay(GameRuntime& runtime, bool warp, double dt)
        : m_runtime(runtime), m_warp(warp), m_dt(dt) {}

    // Advances the game until `done`, one frame (or one warp jump) at a time.
    bool runUntil(const std::function<bool()>& done, double limit) {
        const double end = m_runtime.engine().clock().now() + limit;
        while (!done()) {
            if (m_runtime.engine().clock().now() >= end) {
                return false;
            }
            advance(end);
        }
        return true;
    }

    void runFor(double seconds) {
        const double end = m_runtime.engine().clock().now() + seconds;
        while (m_runtime.engine().clock().now() < end - 1e-9) {
            advance(end);
        }
    }

    bool settled() const {
        const Board* board = Board::Instance;
        return ended() || (board && !board->isLock() && !board->hasRunningRoutines());
    }

    std::string result() const {
        for (const std::string& popup : m_allPopups) {
            if (popup == "Popup/Win Popup" || popup == "Popup/Popup Booster Unlocked" ||
                popup == "Popup/Popup Piggy Bank") {
                return "won";
            }
            if (popup == "Popup/Popup_Continue" || popup == "Popup/Out Of Move Popup") {
                return "lost";
            }
        }
        return "playing";
    }

    bool ended() const { return result() != "playing"; }

    nlohmann::ordered_json line(int step, const nlohmann::json& action) {
        collectPopups();
        const Board& board = *Board::Instance;
        nlohmann::ordered_json out;
        out["step"] = step;
        out["action"] = action;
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

    void collectPopups() {
        for (const std::string& popup : UIPopupManager::Instance()->takeRequests()) {
            m_freshPopups.push_back(popup);
            m_allPopups.push_back(popup);
        }
    }

    // Drags the piece at `from` towards `to` as a finger would.
    void swipe(int fromR, int fromC, int toR, int toC) {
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

private:
    void advance(double end) {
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

    GameRuntime& m_runtime;
    bool m_warp;
    double m_dt;
    std::vector<std::string> m_freshPopups;
    std::vector<std::string> m_allPopups;
};

bool validCell(const nlohmann::json& cell) {
    return cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() &&
           cell[1].is_number_integer();
}

}  // namespace

int RunReplay(const std::string& file, bool warp, double dt) {
    std::string error;
    const auto script = readScript(file, error);
    if (!script) {
        std::cerr << error << '\n';
        return 2;
    }
    Log::SetConsoleEnabled(false);
    GameRuntime runtime(GameRuntime::Options{});
    GameManager::Instance().setPlayingLevel(script->levelNumber);
    GameManager::Instance().setPlayingLevelType(
        GameManager::Instance().TypeOfLevel(script->levelNumber));
    SceneManager::LoadScene("Gameplay");
    runtime.headless().stepFixed(0);
    LevelLoader& loader = *LevelLoader::Instance;
    loader.levelTextOverride = script->levelText;
    loader.seedOverride = script->seed;

    Replay replay(runtime, warp, dt);
    const auto firstUnlock = [&] {
        return !loader.errors().empty() || (Board::Instance && replay.settled());
    };
    if (!replay.runUntil(firstUnlock, kSettleLimitSeconds) || !loader.errors().empty()) {
        for (const std::string& fault : loader.errors()) {
            std::cerr << fault << '\n';
        }
        std::cerr << file << ": the level did not start\n";
        return 1;
    }
    std::cout << replay.line(0, nullptr).dump() << '\n';
    int step = 0;
    for (const nlohmann::json& action : script->actions) {
        ++step;
        if (replay.ended()) {
            break;
        }
        if (const auto swap = action.find("swap"); swap != action.end()) {
            if (!swap->is_array() || swap->size() != 2 || !validCell((*swap)[0]) ||
                !validCell((*swap)[1])) {
                std::cerr << file << ": actions[" << step - 1
                          << "].swap: two cells [row, column]\n";
                return 2;
            }
            const auto& a = (*swap)[0];
            const auto& b = (*swap)[1];
            replay.swipe(a[0].get<int>(), a[1].get<int>(), b[0].get<int>(), b[1].get<int>());
            replay.runUntil([&] { return replay.settled(); }, kSettleLimitSeconds);
        } else if (const auto wait = action.find("wait"); wait != action.end()) {
            if (!wait->is_number() || wait->get<double>() < 0) {
                std::cerr << file << ": actions[" << step - 1 << "].wait: seconds, 0 or more\n";
                return 2;
            }
            replay.runFor(wait->get<double>());
            replay.runUntil([&] { return replay.settled(); }, kSettleLimitSeconds);
        } else {
            std::cerr << file << ": actions[" << step - 1 << "]: \"swap\" or \"wait\"\n";
            return 2;
        }
        std::cout << replay.line(step, action).dump() << '\n';
    }
    return 0;
}

}  // namespace orchard

namespace orchard {

namespace {

struct ReplayOptions {
    std::string file;
    double dt = 1.0 / 60.0;
    bool warp = false;
};

Command::Run setUpReplay(CLI::App& app) {
    auto options = std::make_shared<ReplayOptions>();
    app.add_option("FILE", options->file, "the replay script (JSON)")->required();
    auto* warp = app.add_flag("--warp", options->warp, "jump from wake-up to wake-up");
    app.add_option("--dt", options->dt, "fixed frame length in seconds")
        ->check(CLI::PositiveNumber)
        ->excludes(warp);
    return [options] { return RunReplay(options->file, options->warp, options->dt); };
}

const Command kReplay{"replay", "play a scripted level headless, print JSON lines", setUpReplay};

}  // namespace

}  // namespace orchard
