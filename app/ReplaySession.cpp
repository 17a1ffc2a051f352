/*
 * Reads a replay script, starts the game it describes and plays its actions through simulated
 * input, reporting the game's state as JSON. ReplayScript::Read refuses a malformed script before
 * anything runs. ReplaySession::start sets the clock, the seed and the player record, then loads a
 * scene; after that each action goes through actionProblem, perform and line or lineText, in that
 * order. Waiting is done by runUntil and runFor, which call advance for one step at a time.
 * Advance also gathers the popups the game asks for, from which result tells won from lost.
 */
#include "app/ReplaySession.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string_view>

#include "app/BoardSnapshot.h"
#include "app/GameRuntime.h"
#include "board/Board.h"
#include "board/Hint.h"
#include "board/LevelLoader.h"
#include "meta/map/LevelUiManager.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopup.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/LoadingSceneManager.h"
#include "meta/scenes/SingletonSupport.h"
#include "meta/scenes/SplashSceneManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Input.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SaveStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIInputField.h"
#include "platform/render/UILayout.h"
#include "platform/render/UIText.h"
#include "platform/services/LocalAds.h"
#include "social/LocalSignInSheet.h"
#include "social/MenuBarManager.h"
#include "social/RequestUiManager.h"
#include "state/GameDataFilePaths.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/UserDataModel.h"
#include "state/Utility.h"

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
    // Ten digits are enough for INT_MAX, 2147483647, and keep std::stoll within range.
    // "Levels/2147483648" passes this test and is refused by the comparison further down;
    // "Levels/03" and "Levels/3.json" stop here.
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

// Gives the value as an int, or nothing when it is not a whole number or does not fit: 7 passes,
// 7.0 and 4294967296 do not. The unsigned case comes first because is_number_integer is true for
// unsigned values too, and a huge one read as int64_t would turn negative and could slip through.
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

// Checks the shape alone. Negative or too large coordinates pass here, since the board's size is
// not known until a level is loaded; cellProblem refuses them then. The test is whether intOf has
// a value, so row 0 and column 0 count as given.
bool validCell(const Json& cell) {
    return cell.is_array() && cell.size() == 2 && intOf(cell[0]) && intOf(cell[1]);
}

// Seconds for a clock-like action: a finite number within `low`..`high`.
std::optional<std::string> secondsProblem(const Json& action, const char* key, double low,
                                          double high) {
    // The action is const, so operator[] needs the key to be present; callers pass a key they have
    // already found in the action.
    const Json& seconds = action[key];
    if (seconds.is_number() && std::isfinite(seconds.get<double>()) &&
        seconds.get<double>() >= low && seconds.get<double>() <= high) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << "." << key << ": seconds from " << low << " to " << high << ", got " << seconds.dump();
    return text.str();
}

constexpr const char* kActionKinds =
    "swap, touch, wait, tap, type, clock, away, restart, back or ads";
// What an "ads" action asks of the local ad network.
constexpr const char* kFailNextLoad = "fail-next-load";
constexpr const char* kCloseNextVideoEarly = "close-next-video-early";

// Why an action cannot be played, or nothing.
std::optional<std::string> actionShapeProblem(const Json& action) {
    if (!action.is_object()) {
        return std::string(
            ": an action is an object, {\"swap\": ...} or {\"wait\": ...}, or one of tap, type, "
            "clock, away, restart, back and ads");
    }
    if (action.empty()) {
        return std::string(
            ": an action is {\"swap\": ...} or {\"wait\": ...}, or one of tap, type, clock, away, "
            "restart, back and ads");
    }
    // Unknown keys are looked for before the keys are counted, so a misspelt kind is named in the
    // message instead of being reported as one action too many.
    for (const auto& [key, value] : action.items()) {
        if (key != "swap" && key != "touch" && key != "wait" && key != "tap" && key != "type" &&
            key != "clock" && key != "away" && key != "restart" && key != "back" && key != "ads") {
            return "." + key + ": not a kind of action (" + kActionKinds + ")";
        }
    }
    if (action.size() == 2 && action.contains("swap") && action.contains("wait")) {
        return std::string(": an action is a swap or a wait, not both");
    }
    if (action.size() > 1) {
        return std::string(": an action is one of ") + kActionKinds + ", not several at once";
    }
    // The checks above leave exactly one key, and it is one of the known kinds.
    const std::string kind = action.begin().key();
    if (kind == "swap") {
        const Json& cells = action["swap"];
        if (cells == "hint") {
            return std::nullopt;
        }
        if (!cells.is_array() || cells.size() != 2 || !validCell(cells[0]) ||
            !validCell(cells[1])) {
            return ".swap: two cells [row, column], or \"hint\" for the swap the hint shows, got " +
                   cells.dump();
        }
        return std::nullopt;
    }
    if (kind == "touch") {
        if (!validCell(action["touch"])) {
            return ".touch: a cell [row, column], got " + action["touch"].dump();
        }
        return std::nullopt;
    }
    if (kind == "wait") {
        return secondsProblem(action, "wait", 0, ReplayScript::kMaxWaitSeconds);
    }
    if (kind == "tap") {
        const Json& name = action["tap"];
        if (!name.is_string() || name.get<std::string>().empty()) {
            return ".tap: the name of a button, or its path (\"Panel/Play Button\"), got " +
                   name.dump();
        }
        return std::nullopt;
    }
    if (kind == "type") {
        const Json& text = action["type"];
        // The limit counts bytes, not characters: an accented letter that takes two bytes in UTF-8
        // counts as two.
        if (!text.is_string() || text.get<std::string>().empty() ||
            text.get<std::string>().size() > ReplayScript::kMaxTypedBytes) {
            return ".type: the text to type into the field that has the focus (1 to " +
                   std::to_string(ReplayScript::kMaxTypedBytes) + " bytes), got " + text.dump();
        }
        return std::nullopt;
    }
    // The one kind that takes negative seconds: the device clock may be set back as well as
    // forward.
    if (kind == "clock") {
        return secondsProblem(action, "clock", -ReplayScript::kMaxClockSeconds,
                              ReplayScript::kMaxClockSeconds);
    }
    if (kind == "ads") {
        if (action["ads"] != kFailNextLoad && action["ads"] != kCloseNextVideoEarly) {
            return std::string(".ads: \"") + kFailNextLoad + "\" or \"" + kCloseNextVideoEarly +
                   "\", got " + action["ads"].dump();
        }
        return std::nullopt;
    }
    if (kind == "back") {
        // Only the JSON literal true is accepted; 1 and "true" have other types and compare
        // unequal.
        if (action["back"] != true) {
            return ".back: true, got " + action["back"].dump();
        }
        return std::nullopt;
    }
    // What is left is away or restart. Both let time pass while the game is not in front, so
    // neither may go below 0.
    return secondsProblem(action, kind.c_str(), 0, ReplayScript::kMaxClockSeconds);
}

// Why the script's player members cannot be written, or nothing.
std::optional<std::string> playerProblem(const Json& player) {
    if (!player.is_object()) {
        return ": an object of player record members, got " + player.dump();
    }
    // A default record, written out as JSON, serves as the schema: its keys are the allowed
    // members and its values show the type of each. A member added to the record's JSON is
    // accepted here without a change to this function.
    const Json record = Json::parse(UserDataModel{}.ToJson());
    std::string names;
    for (const auto& [key, value] : record.items()) {
        names += (names.empty() ? "" : ", ") + key;
    }
    for (const auto& [key, value] : player.items()) {
        const auto member = record.find(key);
        if (member == record.end()) {
            return "." + key + ": not a member of the player record (" + names + ")";
        }
        // A whole-number member refuses 1.5, while a fractional member also takes 3. For an array
        // only the outer type is compared; its elements are left to UserDataModel::FromJson in
        // writePlayer.
        const bool fits = member->is_number_integer() ? value.is_number_integer()
                          : member->is_number()       ? value.is_number()
                          : member->is_string()       ? value.is_string()
                          : member->is_array()        ? value.is_array()
                                                      : value.type() == member->type();
        if (!fits) {
            return "." + key + ": " +
                   (member->is_number_integer() ? "a whole number" : member->type_name()) +
                   ", got " + value.dump();
        }
        // The test follows the value's own type, so a whole number given to a fractional member
        // has to fit 32 bits as well.
        if (value.is_number_integer() && !intOf(value)) {
            return "." + key + ": a 32-bit whole number, got " + value.dump();
        }
    }
    return std::nullopt;
}

// The path of `object` from `root` down, "Panel/Play Button".
std::string pathBelow(const Transform& root, const Transform& object) {
    // Built from the object upwards, leaving out the root's own name. With the root "Canvas", the
    // button at Canvas/Panel/Play gives "Panel/Play"; matchesName adds the root's name itself
    // where it wants that form too.
    std::string path = object.gameObject().name();
    for (const Transform* t = object.parent(); t && t != &root; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

// The button's own name, or its path from the root of its scene or of its
// dialog, with or without the root's own name.
bool matchesName(const GameObject& object, const std::string& name) {
    if (object.name() == name) {
        return true;
    }
    // The climb goes on past a dialog up to the scene's root, so a button in a dialog answers to
    // its path from either. In Canvas/Shop/Panel/Buy, where Shop carries the UIPopup, "Panel/Buy",
    // "Shop/Panel/Buy" and "Canvas/Shop/Panel/Buy" match. Without that component on Shop,
    // "Panel/Buy" would not, because the path would start partway down.
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const bool dialogRoot = t->gameObject().GetComponent<UIPopup>() != nullptr;
        if (dialogRoot || !t->parent()) {
            const std::string below = pathBelow(*t, object.transform());
            if (below == name || t->gameObject().name() + "/" + below == name) {
                return true;
            }
        }
    }
    return false;
}

bool isStartScene(const std::string& scene) {
    return scene == "Splash" || scene == "Main Scene" || scene == "Map Scene" ||
           scene == "Gameplay";
}

std::optional<std::string> readFile(const std::string& file, std::string& error) {
    // The overloads that take an error_code report failure through it instead of throwing. A path
    // whose status cannot be read therefore comes out as "no such file".
    std::error_code status;
    if (!std::filesystem::exists(file, status)) {
        error = file + ": no such file";
        return std::nullopt;
    }
    // A directory exists too, so it has to be told apart before the stream is opened.
    if (!std::filesystem::is_regular_file(file, status)) {
        error = file + ": not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be opened: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = file + ": cannot be read";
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
    // A blank file gets its own message ahead of the parser, which would have no key to name.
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
    // Refusing unknown keys keeps a slip such as "action" for "actions" from playing a script that
    // silently does nothing.
    for (const auto& [key, value] : json.items()) {
        if (key != "level" && key != "seed" && key != "actions" && key != "start" &&
            key != "clock" && key != "player" && key != "services") {
            error = file + ": " + key +
                    ": not a key of a replay script (level, seed, actions, start, clock, player, "
                    "services)";
            return std::nullopt;
        }
    }
    ReplayScript script;
    if (const auto services = json.find("services"); services != json.end()) {
        if (!services->is_string() || services->get<std::string>().empty()) {
            error = file +
                    ": services: the folder of the local social network and cloud, relative to "
                    "the script's folder, got " +
                    services->dump();
            return std::nullopt;
        }
        // A relative folder is taken from the script's folder, not from the working directory:
        // "net" in runs/a.json becomes runs/net. For a script named without a folder the parent
        // path is empty and "net" stays as it is.
        const std::filesystem::path folder(services->get<std::string>());
        script.services =
            folder.is_absolute() ? folder : std::filesystem::path(file).parent_path() / folder;
    }
    if (const auto start = json.find("start"); start != json.end()) {
        if (!start->is_string() || !isStartScene(start->get<std::string>())) {
            error = file +
                    ": start: the first scene, \"Splash\", \"Main Scene\", \"Map Scene\" or "
                    "\"Gameplay\", got " +
                    start->dump();
            return std::nullopt;
        }
        script.start = start->get<std::string>();
    }
    if (const auto clock = json.find("clock"); clock != json.end()) {
        // A value that is not a string becomes an empty optional, so a wrong type and an
        // unreadable time share the one message below.
        const std::optional<DateTime> time =
            clock->is_string() ? DateTime::Parse(clock->get<std::string>()) : std::nullopt;
        if (!time) {
            error = file + ": clock: a local time \"yyyy-MM-ddTHH:mm:ss\", got " + clock->dump();
            return std::nullopt;
        }
        script.clock = *time;
    }
    if (const auto player = json.find("player"); player != json.end()) {
        if (const auto problem = playerProblem(*player)) {
            error = file + ": player" + *problem;
            return std::nullopt;
        }
        script.player = *player;
    }
    // The level may be left out, written in place as an object, or named by a path. It can be left
    // out only when a start scene was read above, which is why "start" is handled before "level".
    const auto level = json.find("level");
    if (level == json.end()) {
        if (!script.start) {
            error = file + ": level: missing (or a \"start\" scene for a whole game)";
            return std::nullopt;
        }
        script.levelGiven = false;
    } else if (level->is_object()) {
        // A level written in the script is kept as text for the loader's override and plays under
        // number 0, which levelNumberOf cannot return, so it does not share a number with a named
        // level.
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
    // ReplaySession::start relies on this: when a level is given together with a start scene, that
    // scene is Gameplay, and the level can be loaded directly.
    if (script.start && *script.start != "Gameplay" && script.levelGiven) {
        error = file + ": level: a level is played at once only with \"start\": \"Gameplay\"; " +
                "from " + *script.start + " the player picks the level";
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
    // The first malformed action rejects the whole script, so nothing is played from a file that
    // is only partly readable. The index in the message counts from 0, as in the JSON list.
    for (std::size_t i = 0; i < script.actions.size(); ++i) {
        if (const auto problem = actionShapeProblem(script.actions[i])) {
            error = file + ": actions[" + std::to_string(i) + "]" + *problem;
            return std::nullopt;
        }
    }
    return script;
}

// Puts the file's name in front of each line, so that a message of several lines can still be
// traced to its script: "a\nb" for x.json gives "x.json: a" and "x.json: b", each ended by a
// newline. Empty text gives empty output.
std::string NameEachLine(const std::string& file, const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        out += file + ": " + line + "\n";
    }
    return out;
}

DateTime ReplayScript::StartClock() {
    // The same moment on each call, whatever the machine's own clock says, so a replay begun from
    // it does not change from day to day.
    return *DateTime::FromCivil(2026, 1, 1, 12);
}

// RunReplay needs this answer before the game exists, since it decides there which folder the
// saves go to.
bool ReplayScript::restarts() const {
    return std::any_of(actions.begin(), actions.end(),
                       [](const Json& action) { return action.contains("restart"); });
}

ReplaySession::ReplaySession(GameRuntime& runtime, bool warp, double dt, double settleLimit)
    : m_runtime(runtime), m_warp(warp), m_dt(dt), m_settleLimit(settleLimit) {}

bool ReplaySession::start(const ReplayScript& script, std::string& error) {
    m_wholeGame = script.wholeGame();
    // Kept in the session because seedApp runs again at a restart, when the script is no longer at
    // hand.
    m_randomSeed = script.randomSeed();
    // Clock, seed and player record are set in this order before a scene is loaded, so the first
    // scene already starts from the script's values.
    DeviceClock::Set(script.clock);
    seedApp();
    if (!writePlayer(script.player, error)) {
        return false;
    }
    if (!m_wholeGame || (*script.start == "Gameplay" && script.levelGiven)) {
        return startLevel(script, error);
    }
    // Gameplay was asked for without a level, so the level to play is taken from the game's own
    // state, into which writePlayer has just put the script's player. The number has to be set
    // first, because the type is looked up from PlayingLevel.
    if (*script.start == "Gameplay") {
        GameManager& game = *GameManager::Instance();
        game.setPlayingLevel(game.CurrentPlayingLevel());
        game.setPlayingLevelType(game.TypeOfLevel(game.PlayingLevel()));
    }
    SceneManager::LoadScene(*script.start);
    // A frame of zero length lets the requested load take effect without moving game time, so the
    // wait below looks at the new scene.
    m_runtime.headless().stepFixed(0);
    if (!runUntil([this] { return gameSettled(); }, m_settleLimit)) {
        std::ostringstream reason;
        reason << "the game did not settle within " << m_settleLimit
               << " seconds of game time after starting at " << *script.start;
        error = reason.str();
        return false;
    }
    return true;
}

// Called at the start and again after a restart. The random generator goes back to the script's
// seed both times, while the id counter goes on, because the closure copies the pointer to it and
// not the number.
void ReplaySession::seedApp() {
    // The game's ids carry a random device identifier and the time to the
    // tenth of a microsecond, which a frame's length moves; the script's
    // come from its seed and count up, across restarts too.
    GameManager::Instance()->SessionIdSource = [seed = m_randomSeed, made = m_sessionIds] {
        // The generator is created anew in each call, so the 32 hexadecimal digits are the same
        // for a given seed; ids within one session differ in the number after the underscore.
        std::mt19937 draws(static_cast<std::uint32_t>(seed));
        std::string id;
        for (int i = 0; i < 4; ++i) {
            // Eight hexadecimal digits and the terminating zero.
            char word[9];
            std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(draws()));
            id += word;
        }
        return id + "_" + std::to_string(++*made);
    };
    Random::InitState(m_randomSeed);
}

bool ReplaySession::writePlayer(const nlohmann::json& player, std::string& error) {
    if (player.empty()) {
        return true;
    }
    GameManager& game = *GameManager::Instance();
    // The script's members are laid over the current record, so those it leaves out keep their
    // values. A member is replaced as a whole: a list in the script takes the place of the old
    // list and is not merged with it.
    Json record = Json::parse(game.UserData().ToJson());
    for (const auto& [key, value] : player.items()) {
        record[key] = value;
    }
    std::string problem;
    // playerProblem compared outer types only. This conversion is where the merged record can
    // still be refused, for instance over what a list contains.
    std::optional<UserDataModel> model = UserDataModel::FromJson(record.dump(), &problem);
    if (!model) {
        error = "player: " + problem;
        return false;
    }
    game.setUserData(std::move(*model));
    // The record is saved as well as set in memory, because savedPlayer reports what the save
    // store holds and would otherwise show the record without the script's changes.
    if (!game.SaveUserDataLocal()) {
        error = "player: the record could not be saved in " + game.LocalDataFile();
        return false;
    }
    return true;
}

bool ReplaySession::startLevel(const ReplayScript& script, std::string& error) {
    GameManager& game = *GameManager::Instance();
    // The game is told number and type before the scene is loaded, so the scene finds them in
    // place when it starts.
    game.setPlayingLevel(script.levelNumber);
    game.setPlayingLevelType(game.TypeOfLevel(script.levelNumber));
    SceneManager::LoadScene("Gameplay");
    // The zero-length frame brings the scene in, and with it the LevelLoader used on the next
    // line. The overrides are then set before runUntil lets further frames run.
    m_runtime.headless().stepFixed(0);
    LevelLoader& loader = *LevelLoader::Instance;
    loader.levelTextOverride = script.levelText;
    // Only a level written in the script needs a name supplied; a numbered one goes without this
    // override.
    if (script.levelText) {
        loader.levelNameOverride = script.levelName.value_or("level");
    }
    loader.seedOverride = script.seed;
    // Whatever keeps the level from starting is logged as an error: by the
    // loader for a file it cannot read, by the board for one it cannot fill.
    LogCapture log;
    // Ends the wait as soon as the loader reports an error, since no board would follow and the
    // full limit would pass for nothing. Otherwise the board has to exist and be settled.
    const auto firstUnlock = [&] {
        return !loader.errors().empty() || (Board::Instance && settled());
    };
    const bool unlocked = runUntil(firstUnlock, m_settleLimit);
    // The order of the tests matters. If the wait succeeded and the loader has no errors, it ended
    // on the board's half of the condition, so Board::Instance is set and can be read for faults.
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
        // "[X] bad row" becomes "bad row". A message that does not open with a bracket, or has no
        // "] " in it, is kept whole.
        if (message.starts_with('[') && message.find("] ") != std::string_view::npos) {
            message.remove_prefix(message.find("] ") + 2);
        }
        error += std::string(message) + "\n";
    }
    // Nothing was logged as an error, so the time limit is given as the reason.
    if (error.empty()) {
        std::ostringstream reason;
        reason << "the board did not settle within " << m_settleLimit << " seconds of game time\n";
        error = reason.str();
    }
    // The closing line has no newline of its own; NameEachLine adds one when RunReplay prints the
    // message.
    error += "the level did not start";
    return false;
}

std::optional<std::string> ReplaySession::actionProblem(const nlohmann::json& action) const {
    // Tested first because the checks below look into the running game, and after closing there is
    // none until a restart.
    if (m_closed && !action.contains("restart")) {
        return std::string("the app has been closed; only a restart opens it again");
    }
    if (const auto tap = action.find("tap"); tap != action.end()) {
        // press uses the same search, so a tap accepted here finds its button as long as no frame
        // runs in between.
        if (!findButton(tap->get<std::string>()).button) {
            return "no button \"" + tap->get<std::string>() + "\" is shown in " +
                   SceneManager::GetActiveScene();
        }
    }
    if (action.contains("type") && !Input::textInputActive()) {
        return "no text field has the focus in " + SceneManager::GetActiveScene();
    }
    if (action.contains("swap") && !Board::Instance) {
        return "there is no board to swap on in " + SceneManager::GetActiveScene();
    }
    if (action.contains("touch") && !Board::Instance) {
        return "there is no board to touch in " + SceneManager::GetActiveScene();
    }
    // Both checks return nothing for actions of another kind, so they can be called one after the
    // other without sorting by kind. The missing board has its own messages above, and they skip
    // that case.
    if (const auto problem = touchProblem(action)) {
        return problem;
    }
    return swapProblem(action);
}

namespace {

std::string cellName(int r, int c) {
    return "[" + std::to_string(r) + ", " + std::to_string(c) + "]";
}

// Why a cell of an action is not one the player can reach, or nothing.
std::optional<std::string> cellProblem(const Board& board, int r, int c) {
    // Must come before the tile is read: the coordinates come straight from the script and index
    // the tiles directly.
    if (!board.isInBoard(r, c)) {
        return "cell " + cellName(r, c) + " is off the board (" + std::to_string(board.rows) +
               " rows x " + std::to_string(board.cols) + " columns)";
    }
    if (!board.tiles[r][c] || board.tiles[r][c]->isNone()) {
        return "cell " + cellName(r, c) + " is a hole in the board: the level has no cell there";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReplaySession::touchProblem(const nlohmann::json& action) const {
    const auto touch = action.find("touch");
    if (touch == action.end() || !Board::Instance) {
        return std::nullopt;
    }
    return cellProblem(*Board::Instance, (*touch)[0].get<int>(), (*touch)[1].get<int>());
}

std::optional<std::string> ReplaySession::swapProblem(const nlohmann::json& action) const {
    const auto swap = action.find("swap");
    if (swap == action.end() || !Board::Instance) {
        return std::nullopt;
    }
    const Board& board = *Board::Instance;
    if (*swap == "hint") {
        // A hint whose first cell is outSide points at no move. Refusing it here keeps perform
        // from swiping at a cell beyond the board.
        if (!board.hintController || board.hintController->hint1 == Vector2Board::outSide) {
            return std::string("the board shows no hint: it has no move to swap");
        }
        return std::nullopt;
    }
    const int ar = (*swap)[0][0].get<int>();
    const int ac = (*swap)[0][1].get<int>();
    const int br = (*swap)[1][0].get<int>();
    const int bc = (*swap)[1][1].get<int>();
    // The cells are checked in the order written, so if both are wrong the first one is named.
    for (const auto& [r, c] : {std::pair{ar, ac}, std::pair{br, bc}}) {
        if (const auto problem = cellProblem(board, r, c)) {
            return problem;
        }
    }
    // The row and column distances have to add up to 1. [2, 3] and [2, 4] give 0 + 1 and pass; the
    // diagonal [2, 3] and [3, 4] gives 2, and a cell with itself gives 0, so both are refused.
    if (std::abs(ar - br) + std::abs(ac - bc) != 1) {
        return "cells " + cellName(ar, ac) + " and " + cellName(br, bc) +
               " are not neighbours: a swap moves a piece one cell up, down, left or right";
    }
    return std::nullopt;
}

// Plays one action that actionProblem has accepted; it does not repeat those checks and reads
// Board::Instance directly for swaps and touches. With settle set it then waits, up to the limit,
// for the game to come to rest, and running out of time is not reported. The result has a value
// only for a swap that was waited for and whose board is still there.
std::optional<bool> ReplaySession::perform(const nlohmann::json& action, bool settle) {
    std::optional<bool> swapped;
    const auto settleGame = [&] {
        if (settle) {
            runUntil([this] { return m_closed || gameSettled(); }, m_settleLimit);
        }
    };
    if (const auto tap = action.find("tap"); tap != action.end()) {
        press(tap->get<std::string>());
        settleGame();
        return swapped;
    }
    if (action.contains("back")) {
        back();
        settleGame();
        return swapped;
    }
    if (const auto type = action.find("type"); type != action.end()) {
        Input::InjectText(type->get<std::string>());
        // runUntil tests its condition before it steps, so a game at rest would get no frame at
        // all. This one gives the typed text a frame to take effect; the clock and away actions
        // below run one for the same reason.
        m_runtime.headless().stepFixed(HeadlessBackend::kFrameSeconds);
        settleGame();
        return swapped;
    }
    if (const auto ads = action.find("ads"); ads != action.end()) {
        // Without local ads the action does nothing. With them it only arranges what happens to a
        // later ad, so there is no frame to run and nothing to wait for.
        if (LocalAds* local = m_runtime.localAds()) {
            if (*ads == kFailNextLoad) {
                local->FailNextLoad();
            } else {
                local->CloseNextVideoEarly();
            }
        }
        return swapped;
    }
    if (const auto clock = action.find("clock"); clock != action.end()) {
        // Only the device clock jumps; the game is not told that it was paused, which is the
        // difference from away.
        DeviceClock::Advance(clock->get<double>());
        m_runtime.headless().stepFixed(HeadlessBackend::kFrameSeconds);
        settleGame();
        return swapped;
    }
    if (const auto away = action.find("away"); away != action.end()) {
        World& world = m_runtime.engine().world();
        // The clock has to move between the two notifications. The game then sees the pause at the
        // old time and the return at the new one, as if the player had left for that long.
        world.notifyApplicationPause(true);
        DeviceClock::Advance(away->get<double>());
        world.notifyApplicationPause(false);
        m_runtime.headless().stepFixed(HeadlessBackend::kFrameSeconds);
        settleGame();
        return swapped;
    }
    if (const auto restart = action.find("restart"); restart != action.end()) {
        // Worked out before the restart, so the absence is counted from the moment at which the
        // old run stopped.
        const DateTime later = DeviceClock::Now().AddSeconds(restart->get<double>());
        m_runtime.restart(later);
        seedApp();
        m_closed = false;
        // From here on the replay counts as a whole game, even if the script began with a single
        // level: the app opens at its first scene, lines take the form of gameLine, and waits use
        // gameSettled.
        m_wholeGame = true;
        // Requests from before the restart are dropped, so a level won earlier does not show as
        // the result of the new run.
        m_freshPopups.clear();
        m_allPopups.clear();
        SceneManager::LoadScene(kFirstScene);
        m_runtime.headless().stepFixed(0);
        settleGame();
        return swapped;
    }
    if (const auto touch = action.find("touch"); touch != action.end()) {
        touchCell((*touch)[0].get<int>(), (*touch)[1].get<int>());
        if (settle) {
            // In a single level only the board has to come to rest. In a whole game the touch may
            // also lead to dialogs or another scene, which settled does not look at.
            runUntil([this] { return m_wholeGame ? gameSettled() : settled(); }, m_settleLimit);
        }
        return swapped;
    }
    if (const auto swap = action.find("swap"); swap != action.end()) {
        // Taken before the swipe, because the count has already changed when the wait is over.
        const int movesBefore = Board::Instance->moves;
        if (*swap == "hint") {
            // The hint's two cells are dragged like two cells written in the script, so they pass
            // through the same touch handling.
            const Hint& hint = *Board::Instance->hintController;
            swipe(hint.hint1.r, hint.hint1.c, hint.hint2.r, hint.hint2.c);
        } else {
            const auto& a = (*swap)[0];
            const auto& b = (*swap)[1];
            swipe(a[0].get<int>(), a[1].get<int>(), b[0].get<int>(), b[1].get<int>());
        }
        if (settle) {
            runUntil([this] { return m_wholeGame ? gameSettled() : settled(); }, m_settleLimit);
        }
        // A swap that plays spends a move; one that swaps back does not.
        if (settle && Board::Instance) {
            // With 20 moves before the swipe, 19 afterwards gives true and 20 gives false. If the
            // board is gone after the wait, the value stays empty and the line carries no
            // "swapped" field.
            swapped = Board::Instance->moves < movesBefore;
        }
        return swapped;
    }
    // The other kinds have returned above, so this is a wait. The time asked for passes first, and
    // the settling comes on top of it.
    runFor(action["wait"].get<double>());
    if (settle) {
        runUntil([this] { return m_wholeGame || !Board::Instance ? gameSettled() : settled(); },
                 m_settleLimit);
    }
    return swapped;
}

// Tells whether the whole game is at rest, for scenes with and without a board. The services are
// waited for before their queue is counted; the other way round, an answer arriving in between
// would be missed and the game taken as settled too early.
bool ReplaySession::gameSettled() const {
    if (m_closed) {
        return true;
    }
    // Answers of the services still queued for the main thread (the sign-in
    // sheet, a friend list) are part of what the last action did.
    m_runtime.waitForServices();
    if (m_runtime.engine().dispatcher().pendingCount() > 0) {
        return false;
    }
    // A scene on its way in has objects that have not started yet, and the loading and splash
    // scenes move on without the player, so stopping at one would report a passing state.
    if (m_runtime.engine().world().hasPendingStarts() || SceneManager::IsLoading() ||
        GameObject::FindObjectOfType<LoadingSceneManager>() ||
        GameObject::FindObjectOfType<SplashSceneManager>()) {
        return false;
    }
    for (const PopupManager* popup : SingletonSupport::FindAll<PopupManager>()) {
        if (popup->IsMoving()) {
            return false;
        }
    }
    // The avatar walking to a level just opened.
    if (const auto* map = GameObject::FindObjectOfType<MapSceneManager>();
        map && map->IsAnimatingMoveNextLevel) {
        return false;
    }
    // A board paused under a dialog waits for the player: it is still once
    // nothing on it moves.
    const Board* board = Board::Instance;
    const bool pausedStill = board && (board->state & Board::PAUSED) &&
                             !board->hasRunningRoutines() && m_runtime.engine().quiet();
    // Without a board the checks above are enough. With one, settled covers ordinary play, and the
    // paused case covers a board that may still be locked under a dialog and would otherwise hold
    // up the wait until its limit.
    return !board || settled() || pausedStill;
}

ReplaySession::FoundButton ReplaySession::findButton(const std::string& name) const {
    UIEntries shown;
    UILayout::Collect(m_runtime.engine().world(), shown);
    // Goes through the entries from the last collected to the first, so when several shown buttons
    // match, the later entry wins. One whose centre is off the screen is passed over and the
    // search goes on, so a hidden namesake does not block a visible one.
    for (auto entry = shown.entries.rbegin(); entry != shown.entries.rend(); ++entry) {
        UIButton* button = entry->object->GetComponent<UIButton>();
        if (!button || !matchesName(*entry->object, name)) {
            continue;
        }
        const Rect r = entry->frame.rect();
        // The centre is worked out in the element's own frame and then mapped to the screen, where
        // the click will be made. A point with x equal to the screen's width is already outside.
        const Vec2 centre = entry->frame.toScreen.apply({r.x + r.width / 2, r.y + r.height / 2});
        const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x < Screen::width() &&
                              centre.y < Screen::height() && entry->frame.contains(centre);
        if (onScreen) {
            return {button, centre};
        }
    }
    // The empty result is how actionProblem learns that no such button is shown.
    return {};
}

void ReplaySession::press(const std::string& name) {
    const FoundButton found = findButton(name);
    if (found.button) {
        // The click is made at a point on the screen and not on the button object, so it takes the
        // same way through the interface as a player's tap.
        m_runtime.headless().click(found.centre);
    }
}

void ReplaySession::back() {
    m_runtime.headless().back();
    // The game answers the back key during a frame, so one has to run before the quit request is
    // read.
    m_runtime.headless().stepFixed(HeadlessBackend::kFrameSeconds);
    if (Application::quitRequested()) {
        // Closed as a player closes it: to the background, then gone.
        World& world = m_runtime.engine().world();
        world.notifyApplicationPause(true);
        world.notifyApplicationQuit();
        // From now on actions other than a restart are refused, and the reporting code leaves the
        // scene and its objects alone.
        m_closed = true;
    }
}

// Advances the game until done holds, and returns false once the limit has passed. The limit is in
// game time, so a slow machine does not shorten it. The condition is tested before the time, which
// means that a game already at rest runs no frame, and one that settles on the last step still
// counts as settled.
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
    // The tolerance absorbs rounding: sixty frames of 1/60 may add up to a hair under 1 second,
    // and without it a further frame would run. Fixed frames may pass the end, since they are not
    // cut: 0.025 seconds at 1/60 takes two frames, about 0.033.
    while (m_runtime.engine().clock().now() < end - 1e-9) {
        advance(end);
    }
}

bool ReplaySession::settled() const {
    // Without a board the answer is false, so startLevel goes on waiting until there is one;
    // gameSettled handles that case before it asks.
    const Board* board = Board::Instance;
    // Quiet as well as unlocked: every flight to the goals has landed and
    // every goal character stands still, so the next swap meets the same
    // game at any frame length.
    // An ended level is settled once its board and the dialogs that end it
    // are still.
    return board && (ended() || !board->isLock()) && !board->hasRunningRoutines() &&
           m_runtime.engine().quiet();
}

// The order decides. Faults come before anything that was asked for, and a win before a loss.
// Dialogs of a win or a loss count from the moment they are requested, even after they close,
// whereas the ones for running out of moves count only while open, so the result can go back to
// "playing".
std::string ReplaySession::result() const {
    if (Board::Instance && !Board::Instance->levelFaults.empty()) {
        return "unplayable";
    }
    const auto asked = [this](const char* popup) {
        return std::find(m_allPopups.begin(), m_allPopups.end(), popup) != m_allPopups.end();
    };
    if (asked(ResourcePrefab::ResourceWinPopup) ||
        asked(ResourcePrefab::ResourcePopupBoosterUnlocked) ||
        asked(ResourcePrefab::ResourcePopupPiggyBank)) {
        return "won";
    }
    if (asked(ResourcePrefab::ResourceLosePopup)) {
        return "lost";
    }
    // Out of moves: lost unless more moves are bought and play goes on.
    const UIPopupManager* manager =
        m_closed ? nullptr : GameObject::FindObjectOfType<UIPopupManager>();
    // With no manager, or after the app has closed, the loop runs over an empty list and the
    // result is "playing".
    for (const std::string& open : manager ? manager->openPopups() : std::vector<std::string>{}) {
        if (open == ResourcePrefab::PopupContinue ||
            open == ResourcePrefab::ResourceOutOfMovePopup) {
            return "lost";
        }
    }
    return "playing";
}

bool ReplaySession::ended() const {
    // A board with faults counts as ended too, so its replay stops instead of playing on.
    return result() != "playing";
}

// Gives as an object what lineText gives as text, by parsing that text, so the two cannot drift
// apart. Both hand out the fresh popups and clear them: call one of the two for a step, since the
// second would find the list empty.
nlohmann::ordered_json ReplaySession::line(int step, const nlohmann::json& action,
                                           std::optional<bool> swapped) {
    if (m_wholeGame || !Board::Instance) {
        return gameLine(step, action, swapped);
    }
    return nlohmann::ordered_json::parse(lineText(step, action, swapped));
}

std::string ReplaySession::lineText(int step, const nlohmann::json& action,
                                    std::optional<bool> swapped) {
    if (m_wholeGame || !Board::Instance) {
        return gameLine(step, action, swapped).dump();
    }
    // Requests made in the last frame have not been collected yet, because advance collects before
    // it steps.
    collectPopups();
    nlohmann::ordered_json head;
    head["step"] = step;
    head["action"] = action;
    addBoardFields(head, swapped);
    head["popups"] = m_freshPopups;
    m_freshPopups.clear();
    // The board's cells make most of a line: they are written as text, and
    // the objects before and after them are joined on.
    std::string text = head.dump();
    // The closing brace becomes a comma so that more members can follow. The head has at least its
    // step and action, so the comma stands after a member.
    text.back() = ',';
    text += "\"items\":";
    WriteItems(*Board::Instance, text);
    text += ",\"tiles\":";
    WriteTiles(*Board::Instance, text);
    text += ",\"targets\":";
    text += SnapshotTargets().dump();
    nlohmann::ordered_json tail;
    addGameFields(tail);
    const std::string rest = tail.dump();
    text += ',';
    // Copying from position 1 drops the tail's opening brace, and its closing brace ends the line:
    // {"a":1} and {"b":2} join as {"a":1,"b":2}. This needs a tail that is not empty, which holds
    // because addGameFields writes the scene and the player.
    text.append(rest, 1);
    return text;
}

nlohmann::ordered_json ReplaySession::gameLine(int step, const nlohmann::json& action,
                                               std::optional<bool> swapped) {
    collectPopups();
    nlohmann::ordered_json out;
    out["step"] = step;
    out["action"] = action;
    out["scene"] = m_closed ? "" : SceneManager::GetActiveScene();
    const UIPopupManager* popups =
        m_closed ? nullptr : GameObject::FindObjectOfType<UIPopupManager>();
    // "popups" lists the dialogs open at this moment; "requested" lists those asked for since the
    // last line, including ones that have closed again.
    out["popups"] = popups ? popups->openPopups() : std::vector<std::string>{};
    out["requested"] = m_freshPopups;
    m_freshPopups.clear();
    // Addresses the game asked the platform to open (a store page).
    if (const std::vector<std::string> opened = m_runtime.engine().application().takeOpenedURLs();
        !opened.empty()) {
        out["opened"] = opened;
    }
    if (m_closed) {
        out["closed"] = true;
    }
    addGameFields(out);
    // A closed app reports no board, whatever Board::Instance still holds.
    if (Board::Instance && !m_closed) {
        addBoardFields(out, swapped);
        out["items"] = SnapshotItems(*Board::Instance);
        out["tiles"] = SnapshotTiles(*Board::Instance);
        out["targets"] = SnapshotTargets();
    }
    return out;
}

void ReplaySession::addBoardFields(nlohmann::ordered_json& out, std::optional<bool> swapped) {
    // Needs a board; lineText and gameLine make sure of it before they call.
    const Board& board = *Board::Instance;
    if (swapped) {
        out["swapped"] = *swapped;
    }
    out["moves"] = board.moves;
    out["score"] = board.score;
    out["stars"] = StarsReached(board);
    out["state"] = board.state;
    out["result"] = result();
}

// Reports the player as saved and not as held in memory, so a line shows what a restart would
// find. If the save cannot be loaded or understood, the record in memory is used instead.
nlohmann::ordered_json ReplaySession::savedPlayer() const {
    // Read again only when the save may have changed since.
    const std::uint64_t changes = SaveStore::Changes();
    if (m_savedPlayer && m_savedPlayerChanges == changes) {
        return *m_savedPlayer;
    }
    const SaveStore::Read saved =
        SaveStore::Current().Load(GameDataFilePaths::USER_DATA, GameManager::Es2SaveSetting());
    const std::optional<UserDataModel> record =
        saved.status == SaveStore::Status::Ok ? UserDataModel::FromJson(saved.text) : std::nullopt;
    if (!record) {
        // With the stored copy dropped, the next call tries the save again even if the change
        // count is still the same.
        m_savedPlayer.reset();
        return nlohmann::ordered_json::parse(GameManager::Instance()->UserData().ToJson());
    }
    m_savedPlayer = nlohmann::ordered_json::parse(record->ToJson());
    m_savedPlayerChanges = changes;
    return *m_savedPlayer;
}

void ReplaySession::addGameFields(nlohmann::ordered_json& out) const {
    // gameLine has already placed the scene near the front of its object; the tail that lineText
    // builds has none yet.
    if (!out.contains("scene")) {
        out["scene"] = m_closed ? "" : SceneManager::GetActiveScene();
    }
    out["player"] = savedPlayer();
    if (GameObject* header = m_closed ? nullptr : Utility::FindHeaderBarGroup()) {
        const auto textOf = [header](const std::string& name) {
            // The first active text of that name counts. A missing or hidden one gives an empty
            // string, so the header keeps its three fields in each line.
            for (const UIText* text : header->GetComponentsInChildren<UIText>()) {
                if (text->gameObject().name() == name && text->gameObject().activeInHierarchy()) {
                    return text->text;
                }
            }
            return std::string();
        };
        out["header"] = {{"life", textOf("Life Text")},
                         {"timer", textOf("Timer Text")},
                         {"coin", textOf("Coin Text")}};
    }
    // The level whose button the avatar stands on.
    if (const auto* map = m_closed ? nullptr : GameObject::FindObjectOfType<MapSceneManager>();
        map && map->m_userAvatar) {
        // It stands in its button's avatar slot.
        const Transform* slot = map->m_userAvatar->transform().parent();
        // The avatar's parent is the slot and the slot's parent is the level's button. If either
        // is missing, or that object has no LevelUiManager, the avatar is reported at 0.
        const Transform* level = slot ? slot->parent() : nullptr;
        const auto* button = level ? level->gameObject().GetComponent<LevelUiManager>() : nullptr;
        out["avatar"] = button ? button->Level : 0;
        // The friends whose pictures stand beside a level, by level.
        nlohmann::ordered_json friends = nlohmann::ordered_json::object();
        for (const Ref<LevelUiManager>& level : map->m_listLevel) {
            const Transform* slot =
                level && level->FriendsSlot ? &level->FriendsSlot->transform() : nullptr;
            std::vector<std::string> names;
            // The test of slot in the condition lets a level without a friends' slot pass through
            // with no names, and such a level is then left out of the object.
            for (std::size_t i = 0; slot && i < slot->childCount(); ++i) {
                const GameObject& picture = slot->GetChild(i)->gameObject();
                if (!picture.isDestroyed() && picture.name().starts_with("Friend ")) {
                    // The part of the name after "Friend " is what the game looks the friend up
                    // by: a picture named "Friend x1" asks for "x1".
                    names.push_back(GameManager::Instance()->FriendName(
                        picture.name().substr(std::string_view("Friend ").size())));
                }
            }
            if (!names.empty()) {
                friends[std::to_string(level->Level)] = names;
            }
        }
        if (!friends.empty()) {
            out["friends"] = friends;
        }
    }
    addSocialFields(out);
}

namespace {

// A row of the sign-in sheet as the player reads it: "Profile Ada", "Friend
// Bo: on", "Profile Ada (signed in)".
std::string sheetRow(const GameObject& row) {
    std::string text = row.name();
    const Transform& r = row.transform();
    const Transform* track = nullptr;
    const Transform* knob = nullptr;
    for (std::size_t i = 0; i < r.childCount(); ++i) {
        const GameObject& child = r.GetChild(i)->gameObject();
        if (child.name() == "Track") {
            track = &child.transform();
        } else if (child.name() == "Knob") {
            knob = &child.transform();
        } else if (child.name() == "Current" && child.activeSelf()) {
            text += " (signed in)";
        }
    }
    // A switch is on with its knob at the right end of its track.
    if (track && knob) {
        // Both positions are relative to the row and can be compared directly: a track at 40 with
        // its knob at 52 is on, and equal positions count as off. A row without both parts gets no
        // suffix.
        text += knob->localPosition.x > track->localPosition.x ? ": on" : ": off";
    }
    return text;
}

// The menu bar's panel as the player reads it: the tab, what the messages
// tab shows, and each row's message.
nlohmann::ordered_json menuBarLine(const MenuBarManager& bar) {
    // Read with a panel's index, so the order has to follow that of bar.Panels, and a panel that
    // can be active needs its name here.
    static constexpr const char* kTabs[] = {"messages", "map", "achievements", "settings"};
    nlohmann::ordered_json shown;
    shown["tab"] = "";
    for (std::size_t i = 0; i < bar.Panels.size(); ++i) {
        // If several panels are active at once, the last one gives the tab; if none is, the tab
        // stays an empty string.
        if (bar.Panels[i] && bar.Panels[i]->activeSelf()) {
            shown["tab"] = kTabs[i];
        }
    }
    const auto on = [&bar](std::size_t object) {
        const Ref<GameObject>& shownObject = bar.MessagePanelObjects[object];
        return shownObject && shownObject->activeSelf();
    };
    if (shown["tab"] == "messages") {
        // The first object found active decides, in the order 3, 1, 2, so the request list wins
        // over the notices. With none of the three active the tab is still loading.
        shown["messages"] = on(3)   ? "requests"
                            : on(1) ? "not logged in"
                            : on(2) ? "no requests"
                                    : "loading";
    }
    std::vector<std::string> rows;
    if (const RectTransform* content = bar.FacebookRequestContent.get(); content && on(3)) {
        const Transform& list = content->transform();
        for (std::size_t i = 0; i < list.childCount(); ++i) {
            const GameObject& row = list.GetChild(i)->gameObject();
            const auto* request = row.GetComponent<RequestUiManager>();
            // Rows that are hidden or already destroyed may still hang under the list, and they
            // are not what the player sees.
            if (request && row.activeSelf() && !row.isDestroyed() && request->MessageText) {
                rows.push_back(request->MessageText->text);
            }
        }
        shown["rows"] = rows;
    }
    return shown;
}

}  // namespace

void ReplaySession::addSocialFields(nlohmann::ordered_json& out) const {
    const auto* bar = m_closed ? nullptr : GameObject::FindObjectOfType<MenuBarManager>();
    if (bar && bar->mIsShowing) {
        out["menu"] = menuBarLine(*bar);
    }
    const auto* sheet = m_closed ? nullptr : GameObject::FindObjectOfType<LocalSignInSheet>();
    // Returns when no sheet is shown, so a field that does not depend on the sheet has to be added
    // above this point.
    if (!sheet || !sheet->gameObject().activeInHierarchy() || sheet->gameObject().isDestroyed()) {
        return;
    }
    nlohmann::ordered_json shown;
    shown["name"] = sheet->gameObject().name();
    std::vector<std::string> rows;
    std::string title;
    for (const UIText* text : sheet->gameObject().GetComponentsInChildren<UIText>()) {
        // The title is the first active text that is not empty; an empty one leaves the title
        // unset and the next is tried.
        if (title.empty() && text->gameObject().activeInHierarchy()) {
            title = text->text;
        }
    }
    for (const UIButton* button : sheet->gameObject().GetComponentsInChildren<UIButton>()) {
        const std::string& name = button->gameObject().name();
        // Rows are recognised by the start of their name, which leaves the sheet's other buttons
        // out of the list.
        if (button->gameObject().activeInHierarchy() &&
            (name.starts_with("Profile ") || name.starts_with("Friend ") ||
             name.starts_with("Recipient "))) {
            rows.push_back(sheetRow(button->gameObject()));
        }
    }
    shown["title"] = title;
    shown["rows"] = rows;
    if (const auto* field = sheet->gameObject().GetComponentInChildren<UIInputField>();
        field && field->gameObject().activeInHierarchy()) {
        shown["typed"] = field->text();
    }
    if (!sheet->ErrorText().empty()) {
        shown["error"] = sheet->ErrorText();
    }
    out["sheet"] = shown;
}

// Moves the game's dialog requests into two lists: the fresh ones, which the next line prints and
// clears, and those of the current level, from which result is read. advance calls this before
// each step, so that ended follows the game while a wait is still running.
void ReplaySession::collectPopups() {
    UIPopupManager* manager = m_closed ? nullptr : GameObject::FindObjectOfType<UIPopupManager>();
    if (!manager) {
        return;
    }
    // A new level: what the last one asked for is not its result.
    if (Board::Instance && Board::Instance != m_playedBoard.get()) {
        // The old level's requests are cleared before the new ones are taken, so what is waiting
        // now counts for the new board. The fresh list is left alone and still appears in the next
        // line.
        m_playedBoard = Ref<Board>(Board::Instance);
        m_allPopups.clear();
    }
    for (const std::string& popup : manager->takeRequests()) {
        m_freshPopups.push_back(popup);
        m_allPopups.push_back(popup);
    }
}

// Plays a swap as a finger's drag through the board's touch handling. The finger goes down on the
// first cell and moves towards the second in small steps, until the board lets go of it. Both
// cells have to be valid neighbours, which swapProblem has checked; equal cells would give no
// direction.
void ReplaySession::swipe(int fromR, int fromC, int toR, int toC) {
    Board& board = *Board::Instance;
    const Camera& camera = *board.mainCamera;
    const Vec2 start = board.transformBoardWorld(fromR, fromC);
    const Vec2 target = board.transformBoardWorld(toR, toC);
    const Vec2 direction = (target - start).normalized();
    const int finger = Board::MOUSE_FINGER_ID;
    board.handleTouch(finger, camera.WorldToScreenPoint(start), TouchPhase::Began);
    // The board did not take up the touch, so there is no drag to go on with.
    if (board.fingerId != finger) {
        return;
    }
    // Step and range both grow with the board's scale, so the drag has the same number of steps at
    // any size: about 40 times ITEM_WIDTH, over twice an item's width.
    const float step = 0.05f * board.boardScale;
    const float farthest = 2.0f * Board::ITEM_WIDTH * board.boardScale;
    for (float travelled = step; travelled <= farthest; travelled += step) {
        board.handleTouch(finger, camera.WorldToScreenPoint(start + direction * travelled),
                          TouchPhase::Moved);
        // The board has released the finger by itself, which ends the drag. Further moves would
        // belong to no touch.
        if (board.fingerId != finger) {
            return;
        }
    }
    // The board held on over the whole way, so the finger is lifted here; otherwise the touch
    // would stay open into the next action.
    board.handleTouch(finger, camera.WorldToScreenPoint(start + direction * farthest),
                      TouchPhase::Ended);
}

void ReplaySession::touchCell(int r, int c) {
    Board& board = *Board::Instance;
    const Vec2 point = board.mainCamera->WorldToScreenPoint(board.transformBoardWorld(r, c));
    // Began and Ended come at the same point with no frame in between, so the board sees a tap and
    // not a drag.
    board.handleTouch(Board::MOUSE_FINGER_ID, point, TouchPhase::Began);
    board.handleTouch(Board::MOUSE_FINGER_ID, point, TouchPhase::Ended);
}

void ReplaySession::advance(double end) {
    // What the game asks for as it plays tells whether the level has ended.
    collectPopups();
    // Services answer on their own time. Waiting before the frame keeps the frame in which an
    // answer arrives from depending on the machine's speed.
    m_runtime.waitForServices();
    HeadlessBackend& backend = m_runtime.headless();
    Engine& engine = m_runtime.engine();
    const double left = end - engine.clock().now();
    // Without warp the frame has its full length even when less time is left, so frames stay equal
    // throughout the replay.
    if (!m_warp) {
        backend.stepFixed(m_dt);
        return;
    }
    // Answers of the services come through the main thread's queue: a
    // frame each, never one long jump past them.
    const bool frameWork = engine.scheduler().hasFrameWaiters() ||
                           engine.world().hasPendingStarts() ||
                           engine.dispatcher().pendingCount() > 0;
    // If the next wake is 5 seconds off and 2 are left, a single step of 2 seconds reaches the
    // end. With frame work waiting this jump is not taken, since that work needs the very next
    // frame.
    if (!frameWork && engine.timeToNextWake() >= left) {
        backend.stepFixed(left);  // nothing happens before the end
        return;
    }
    // When the backend makes no warp step, an ordinary frame runs instead, cut to the time left so
    // that it does not pass the end.
    if (!backend.warpStep(m_dt)) {
        backend.stepFixed(std::min(m_dt, left));
    }
}

}  // namespace orchard
