#include "app/ReplaySession.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/BoardSnapshot.h"
#include "app/GameRuntime.h"
#include "board/Board.h"
#include "board/LevelLoader.h"
#include "meta/UIPopupManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

bool validCell(const nlohmann::json& cell) {
    return cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() &&
           cell[1].is_number_integer();
}

}  // namespace

std::optional<ReplayScript> ReplayScript::Read(const std::string& file, std::string& error) {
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
    ReplayScript script;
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
    for (std::size_t i = 0; i < script.actions.size(); ++i) {
        const nlohmann::json& action = script.actions[i];
        const std::string key = file + ": actions[" + std::to_string(i) + "]";
        if (const auto swap = action.find("swap"); action.is_object() && swap != action.end()) {
            if (!swap->is_array() || swap->size() != 2 || !validCell((*swap)[0]) ||
                !validCell((*swap)[1])) {
                error = key + ".swap: two cells [row, column]";
                return std::nullopt;
            }
        } else if (const auto wait = action.find("wait");
                   action.is_object() && wait != action.end()) {
            if (!wait->is_number() || wait->get<double>() < 0) {
                error = key + ".wait: seconds, 0 or more";
                return std::nullopt;
            }
        } else {
            error = key + ": \"swap\" or \"wait\"";
            return std::nullopt;
        }
    }
    return script;
}

ReplaySession::ReplaySession(GameRuntime& runtime, bool warp, double dt)
    : m_runtime(runtime), m_warp(warp), m_dt(dt) {}

bool ReplaySession::start(const ReplayScript& script, std::string& error) {
    GameManager& game = GameManager::Instance();
    game.setPlayingLevel(script.levelNumber);
    game.setPlayingLevelType(game.TypeOfLevel(script.levelNumber));
    SceneManager::LoadScene("Gameplay");
    m_runtime.headless().stepFixed(0);
    LevelLoader& loader = *LevelLoader::Instance;
    loader.levelTextOverride = script.levelText;
    loader.seedOverride = script.seed;
    const auto firstUnlock = [&] {
        return !loader.errors().empty() || (Board::Instance && settled());
    };
    if (!runUntil(firstUnlock, kSettleLimitSeconds) || !loader.errors().empty() ||
        !Board::Instance->levelFaults.empty()) {
        error.clear();
        for (const std::string& fault : loader.errors()) {
            error += fault + "\n";
        }
        if (Board::Instance && loader.errors().empty()) {
            for (const std::string& fault : Board::Instance->levelFaults) {
                error += fault + "\n";
            }
        }
        error += "the level did not start";
        return false;
    }
    return true;
}

void ReplaySession::perform(const nlohmann::json& action, bool settle) {
    if (const auto swap = action.find("swap"); swap != action.end()) {
        const auto& a = (*swap)[0];
        const auto& b = (*swap)[1];
        swipe(a[0].get<int>(), a[1].get<int>(), b[0].get<int>(), b[1].get<int>());
    } else {
        runFor(action["wait"].get<double>());
    }
    if (settle) {
        runUntil([this] { return settled(); }, kSettleLimitSeconds);
    }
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

nlohmann::ordered_json ReplaySession::line(int step, const nlohmann::json& action) {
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
