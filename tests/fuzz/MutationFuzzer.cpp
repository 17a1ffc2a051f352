// orchard_fuzz: feeds mutated level files and replay scripts to the code that
// reads them (the JSON reader, the level parser, the replay script reader)
// and plays some of the mutated levels that load, headless, through the real
// game. Any crash or sanitizer report fails the run; a run that takes longer
// than its watchdog allows is reported as a hang. Every input is written to
// the file named by --last before it is tried, so a failure leaves its input
// behind.
//
//   orchard_fuzz [--iterations N] [--play N] [--seed S] [--last FILE]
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
        switch (below(7)) {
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

int run(int iterations, int plays, unsigned seed, int watchdogSeconds) {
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
    for (int i = 0; i < iterations; ++i) {
        ::alarm(static_cast<unsigned>(watchdogSeconds));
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
    ::alarm(0);
    fs::remove(scriptFile);
    std::cout << "orchard_fuzz: " << iterations << " inputs (seed " << seed << "): " << refused
              << " refused, " << warned << " loaded with warnings, " << played
              << " played; no crash, no hang\n";
    return 0;
}

}  // namespace
}  // namespace orchard

int main(int argc, char** argv) {
    int iterations = 2000;
    int plays = 30;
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
    const int code = orchard::run(iterations, plays, seed, watchdog);
    if (code == 0) {
        std::filesystem::remove(orchard::s_last);
    } else {
        std::cerr << "orchard_fuzz: the input is in " << orchard::s_last << '\n';
    }
    return code;
}
