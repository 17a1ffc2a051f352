// orchard_fuzz: feeds mutated level files, replay scripts and player records
// to the code that reads them (the JSON reader, the level parser, the replay
// script reader, the record reader) and plays some of the mutated levels that
// load, headless, through the real game. It also tampers with save folders
// (plain legacy rows beside the record, records sealed with members of the
// wrong kind or out of range, bytes of the database file changed or cut) and
// starts the game on them. Any crash or sanitizer report fails the run, and
// so does a record that comes back out of range or, when only legacy rows
// were added, different from the one saved; a run that takes longer than its
// watchdog allows is reported as a hang. Every input is written to the file
// named by --last before it is tried, so a failure leaves its input behind.
//
//   orchard_fuzz [--iterations N] [--play N] [--saves N] [--seed S] [--last FILE]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "board/LevelData.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"
#include "state/GameManager.h"
#include "state/UserDataModel.h"

#ifndef ORCHARD_SOURCE_DIR
#error "ORCHARD_SOURCE_DIR must name the source tree: its levels are the corpus"
#endif

namespace orchard {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Values that sit on the edges of what the readers accept.
const std::vector<std::string> kEdgeNumbers = {
    "0",          "-1",          "1",          "2",          "7",           "10",
    "11",         "53",          "99",         "-0",         "0.5",         "1e1",
    "2147483647", "-2147483648", "2147483648", "4294967296", "-2147483649", "9223372036854775808",
    "1e30",       "1e39",        "3.5e38",     "1e999",      "-1e999",      "18446744073709551616",
};

// The replay scripts a designer writes, as seeds for the script mutations.
const std::vector<std::string> kScripts = {
    R"({"level": "Levels/3", "seed": 42, "actions": [{"swap": [[2, 3], [3, 3]]}, {"wait": 6.0}]})",
    R"({"level": "Levels/1", "actions": [{"wait": 0.5}, {"swap": [[0, 0], [0, 1]]}]})",
    R"({"level": "Levels/6", "seed": -5, "actions": []})",
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // One to four text edits: numbers swapped for edge values, spans cut or
    // doubled, stray bytes, deep nesting.
    std::string text(std::string input) {
        const int edits = 1 + below(4);
        for (int i = 0; i < edits && !input.empty(); ++i) {
            edit(input);
        }
        return input;
    }

    // A structural change to a parsed level: a key given another value, a
    // layer cut short, a size changed, a spawn table or goal list rewritten.
    std::string level(Json level) {
        switch (below(8)) {
            case 7: {
                // Move budgets on and around the bounds the game allows.
                static const int budgets[] = {1, 2, 998, 999, 1000, 0, -1, 100000};
                level["properties"]["Moves"] = budgets[below(8)];
                break;
            }
            case 0:
                level[below(2) == 0 ? "height" : "width"] = edgeValue();
                break;
            case 1: {
                static const char* keys[] = {"Moves", "ScoreStar1", "Randseed", "Weight",
                                             "Targets"};
                level["properties"][keys[below(5)]] = edgeValue();
                break;
            }
            case 2:
                level["properties"]["Weight"] = randomList(3);
                break;
            case 3:
                level["properties"]["Targets"] = randomList(3 + below(3));
                break;
            case 4: {
                Json& data = level["layers"][below(7)]["data"];
                if (!data.empty()) {
                    data[below(static_cast<int>(data.size()))] = edgeValue();
                }
                break;
            }
            case 5: {
                Json& data = level["layers"][below(7)]["data"];
                for (auto& value : data) {
                    if (below(3) == 0) {
                        value = below(110) - 5;
                    }
                }
                break;
            }
            default:
                level["layers"][below(7)]["data"].erase(0);
                break;
        }
        return below(3) == 0 ? text(level.dump()) : level.dump();
    }

    // A player record with its members given edge values, other kinds of
    // value, or taken away.
    std::string record(const UserDataModel& base) {
        Json record = Json::parse(base.ToJson());
        const int edits = 1 + below(4);
        for (int i = 0; i < edits && !record.empty(); ++i) {
            auto member = record.begin();
            std::advance(member, below(static_cast<int>(record.size())));
            switch (below(5)) {
                case 0:
                case 1:
                    *member = edgeValue();
                    break;
                case 2:
                    *member = below(2) == 0 ? Json("many") : Json(Json::array({edgeValue()}));
                    break;
                case 3:
                    if (!record["ListLevelStats"].is_array()) {
                        record["ListLevelStats"] = Json::array();
                    }
                    record["ListLevelStats"].push_back(
                        {{"mName", "Level"}, {"mStar", edgeValue()}, {"mScore", edgeValue()}});
                    break;
                default:
                    record.erase(member);
                    break;
            }
        }
        return below(4) == 0 ? text(record.dump()) : record.dump();
    }

    // A record of a player part of the way through the game.
    UserDataModel player() {
        UserDataModel record;
        record.OpenLevel = below(40);
        record.Coin = below(5000);
        record.Life = below(6);
        record.SingleBooster = below(9);
        for (int level = 1; level <= record.OpenLevel; ++level) {
            record.ListLevelStats.emplace_back(below(4), below(20000), level);
        }
        return record;
    }

private:
    Json edgeValue() {
        const std::string& number = kEdgeNumbers[below(static_cast<int>(kEdgeNumbers.size()))];
        const Json value = Json::parse(number, nullptr, false);
        return value.is_discarded() ? Json(number) : value;
    }

    // "[[t, s, w], ...]" with values near and beyond the valid ones.
    std::string randomList(int width) {
        Json list = Json::array();
        const int entries = below(4);
        for (int i = 0; i < entries; ++i) {
            Json entry = Json::array();
            for (int k = 0; k < width; ++k) {
                entry.push_back(below(5) == 0 ? edgeValue() : Json(below(16) - 1));
            }
            list.push_back(entry);
        }
        return list.dump();
    }

    void edit(std::string& s) {
        const size_t at = static_cast<size_t>(below(static_cast<int>(s.size())));
        switch (below(7)) {
            case 0: {  // a number becomes an edge value
                size_t start = s.find_first_of("-0123456789", at);
                if (start == std::string::npos) {
                    return;
                }
                size_t end = s.find_first_not_of("-+.eE0123456789", start);
                end = end == std::string::npos ? s.size() : end;
                s.replace(start, end - start,
                          kEdgeNumbers[below(static_cast<int>(kEdgeNumbers.size()))]);
                break;
            }
            case 1:
                s.erase(at, static_cast<size_t>(1 + below(20)));
                break;
            case 2:
                s.insert(at, s.substr(at, static_cast<size_t>(1 + below(40))));
                break;
            case 3:
                s.insert(at, 1, static_cast<char>(below(256)));
                break;
            case 4:
                s[at] = static_cast<char>(s[at] ^ (1 << below(8)));
                break;
            case 5: {
                const int depth = below(4) == 0 ? 70000 : 1 + below(60);
                s.insert(at, std::string(static_cast<size_t>(depth), below(2) == 0 ? '[' : '{'));
                break;
            }
            default:
                s.insert(at, below(2) == 0 ? "\\u0000" : std::string(1, '\0'));
                break;
        }
    }

    std::mt19937 m_random;
};

std::string s_last;

void saveLast(const std::string& input) {
    std::ofstream(s_last, std::ios::binary | std::ios::trunc) << input;
}

extern "C" void onWatchdog(int) {
    const char message[] = "orchard_fuzz: a single input ran past the watchdog (a hang?)\n";
    const ssize_t ignored = ::write(2, message, sizeof message - 1);
    (void)ignored;
    std::_Exit(3);
}

// Every line a reader prints names the file first.
bool linesNameTheFile(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& line : lines) {
        if (line.rfind(name + ": ", 0) != 0) {
            std::cerr << "orchard_fuzz: a problem line without its file: " << line << '\n';
            return false;
        }
    }
    return true;
}

// Every number of a record the game reads is within its range.
bool inRange(const UserDataModel& record, const std::string& what) {
    UserDataModel copy = record;
    const std::vector<std::string> outside = copy.ClampToRanges();
    if (!outside.empty()) {
        std::cerr << "orchard_fuzz: " << what << " came back with " << outside.front()
                  << " out of range\n";
        return false;
    }
    return true;
}

// A mutated record text read by the record reader: refused, or within range
// and written back the same.
bool readRecord(const std::string& text) {
    const auto record = UserDataModel::FromJson(text);
    if (!record) {
        return true;
    }
    if (!inRange(*record, "a record read")) {
        return false;
    }
    if (UserDataModel::FromJson(record->ToJson()) != record) {
        std::cerr << "orchard_fuzz: a record read does not read back as it was written\n";
        return false;
    }
    return true;
}

// One save folder tampered with, then the game started on it. Returns
// false when the record the game plays from breaks a rule.
bool tamperedSave(const fs::path& dir, Mutator& random) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const UserDataModel saved = random.player();
    const SaveSettings& sealed = GameManager::Es2SaveSetting();
    const int kind = random.below(3);
    SaveStore::SetDirectory(dir);
    {
        SaveStore store;
        store.Save("UserData", random.player().ToJson(), sealed);
        store.Save("UserData", saved.ToJson(), sealed);
        if (kind == 0) {
            static const char* tags[] = {"coin",         "open_level",      "session_id",
                                         "level_1_star", "piggy_bank_coin", "single_booster"};
            for (int i = 1 + random.below(4); i > 0; --i) {
                store.Save(std::string("data.txt?tag=") + tags[random.below(6)],
                           random.text("2147483647"));
            }
        } else if (kind == 1) {
            const std::string record = random.record(saved);
            saveLast(record);
            store.Save("UserData", record, sealed);
        }
    }
    SaveStore::SetDirectory({});
    if (kind == 2) {
        const fs::path file = dir / SaveStore::kFileName;
        std::string bytes = readFile(file);
        if (random.below(3) == 0) {
            bytes.resize(static_cast<size_t>(random.below(static_cast<int>(bytes.size()) + 1)));
        } else {
            for (int i = 1 + random.below(8); i > 0 && !bytes.empty(); --i) {
                bytes[static_cast<size_t>(random.below(static_cast<int>(bytes.size())))] ^=
                    static_cast<char>(1 << random.below(8));
            }
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    GameRuntime::Options options;
    options.saveDir = dir;
    GameRuntime runtime(options);
    const UserDataModel& record = GameManager::Instance()->UserData();
    if (!inRange(record, "a tampered save")) {
        return false;
    }
    if (kind == 0 && record != saved) {
        std::cerr << "orchard_fuzz: plain legacy rows changed the sealed record\n";
        return false;
    }
    return true;
}

// Loads the level through the replay path and plays a few swaps of the
// board's own cells and a wait.
void play(const std::string& levelText, Mutator& random) {
    ReplayScript script;
    script.levelText = levelText;
    script.levelNumber = 0;
    script.seed = 1 + random.below(1000);
    GameRuntime runtime(GameRuntime::Options{});
    // A level that never settles is stopped by the session's own bound;
    // a shorter one keeps the run brief (the sanitizer build is slow).
    constexpr double kSettleLimitSeconds = 60.0;
    ReplaySession session(runtime, true, 1.0 / 60.0, kSettleLimitSeconds);
    std::string error;
    if (!session.start(script, error)) {
        return;
    }
    for (int i = 0; i < 2 && !session.ended(); ++i) {
        const int r = random.below(10);
        const int c = random.below(10);
        const bool across = random.below(2) == 0;
        const Json swap = {{"swap", {{r, c}, {across ? r : r + 1, across ? c + 1 : c}}}};
        if (!session.swapProblem(swap)) {
            session.perform(swap, true);
        }
    }
    session.perform({{"wait", 1.0}}, true);
}

int run(int iterations, int plays, int saves, unsigned seed, int watchdogSeconds) {
    std::vector<Json> levels;
    for (int number = 1;; ++number) {
        const fs::path file =
            fs::path(ORCHARD_SOURCE_DIR) / "resources/Levels" / (std::to_string(number) + ".json");
        if (!fs::exists(file)) {
            break;
        }
        levels.push_back(Json::parse(readFile(file)));
    }
    if (levels.empty()) {
        std::cerr << "orchard_fuzz: no levels found under " << ORCHARD_SOURCE_DIR << '\n';
        return 1;
    }
    Log::SetConsoleEnabled(false);
    std::signal(SIGALRM, onWatchdog);
    Mutator random(seed);
    const std::string scriptFile = s_last + ".script.json";
    int refused = 0;
    int warned = 0;
    int played = 0;
    int records = 0;
    for (int i = 0; i < iterations; ++i) {
        ::alarm(static_cast<unsigned>(watchdogSeconds));
        if (random.below(8) == 0) {
            const std::string input = random.record(random.player());
            saveLast(input);
            if (!readRecord(input)) {
                return 1;
            }
            ++records;
            continue;
        }
        const bool asScript = random.below(4) == 0;
        if (asScript) {
            const std::string& base = kScripts[static_cast<size_t>(random.below(3))];
            const std::string input =
                random.below(2) == 0
                    ? random.text(base)
                    : Json{{"level",
                            Json::parse(random.level(levels[static_cast<size_t>(
                                            random.below(static_cast<int>(levels.size())))]),
                                        nullptr, false)}}
                          .dump();
            saveLast(input);
            std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << input;
            std::string error;
            if (!ReplayScript::Read(scriptFile, error)) {
                ++refused;
                if (error.rfind(scriptFile + ": ", 0) != 0) {
                    std::cerr << "orchard_fuzz: a script error without its file: " << error << '\n';
                    return 1;
                }
            }
            continue;
        }
        const Json& base =
            levels[static_cast<size_t>(random.below(static_cast<int>(levels.size())))];
        const std::string input =
            random.below(2) == 0 ? random.text(base.dump(1)) : random.level(base);
        saveLast(input);
        JsonReader::Parse(input);
        const LevelData level = LevelData::Parse(input, "fuzz.json", 10, 10);
        if (!linesNameTheFile(level.errors, "fuzz.json") ||
            !linesNameTheFile(level.warnings, "fuzz.json")) {
            return 1;
        }
        refused += level.isValid() ? 0 : 1;
        warned += level.isValid() && !level.warnings.empty() ? 1 : 0;
        if (level.isValid() && played < plays) {
            ++played;
            play(input, random);
        }
    }
    const fs::path saveDir = s_last + ".save";
    for (int i = 0; i < saves; ++i) {
        ::alarm(static_cast<unsigned>(watchdogSeconds));
        if (!tamperedSave(saveDir, random)) {
            return 1;
        }
    }
    ::alarm(0);
    fs::remove(scriptFile);
    fs::remove_all(saveDir);
    std::cout << "orchard_fuzz: " << iterations << " inputs (seed " << seed << "): " << refused
              << " refused, " << warned << " loaded with warnings, " << played << " played, "
              << records << " player records read; " << saves
              << " tampered saves started; no crash, no hang\n";
    return 0;
}

}  // namespace
}  // namespace orchard

int main(int argc, char** argv) {
    int iterations = 2000;
    int plays = 30;
    int saves = 40;
    unsigned seed = 1;
    int watchdog = 60;
    orchard::s_last = (std::filesystem::temp_directory_path() /
                       ("orchard-fuzz-last-" + std::to_string(::getpid()) + ".txt"))
                          .string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--iterations") {
            iterations = std::atoi(value);
        } else if (option == "--play") {
            plays = std::atoi(value);
        } else if (option == "--saves") {
            saves = std::atoi(value);
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        } else if (option == "--watchdog") {
            watchdog = std::atoi(value);
        } else if (option == "--last") {
            orchard::s_last = value;
        } else {
            std::cerr << "orchard_fuzz: unknown option " << option << '\n';
            return 1;
        }
    }
    const int code = orchard::run(iterations, plays, saves, seed, watchdog);
    if (code == 0) {
        std::filesystem::remove(orchard::s_last);
    } else {
        std::cerr << "orchard_fuzz: the input is in " << orchard::s_last << '\n';
    }
    return code;
}
