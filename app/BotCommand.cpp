/*
 * Plays many bot games and reports on them, behind the `bot` command. The command's options become
 * a BotRun, which is expanded into a list of level and game pairs and divided among forked worker
 * processes. Each worker sends one JSON line per game through its own pipe, and the parent merges
 * the lines into one report. The other two paths join the saved reports of several shards, or play
 * a single game and print its script. Exit codes are 0 for success, 1 for a fault in the games and
 * 2 for bad input or files.
 */
#include "app/BotCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/Command.h"
#include "platform/engine/Resources.h"

namespace orchard {

namespace {

struct Job {
    int level = 0;
    int game = 0;
};

// Shards count from 1 and take every Nth game of each level: with 10 games and shard 2 of 3, games
// 1, 4 and 7. No game falls into two shards, so their reports can be merged into the whole run.
std::vector<Job> jobsOf(const BotRun& run) {
    std::vector<Job> jobs;
    for (const int level : run.levels) {
        for (int game = 0; game < run.games; ++game) {
            if (game % run.shards == run.shard - 1) {
                jobs.push_back({level, game});
            }
        }
    }
    return jobs;
}

// A pipe may take only part of the text, so the rest is offered again until all is written. An
// interrupted call is repeated; any other failure gives false.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

void drawProgress(std::ostream& out, std::size_t done, std::size_t total) {
    constexpr int kWidth = 40;
    // Multiplies before dividing, as done / total alone would be 0 until the end: 25 of 100 games
    // fill 40 * 25 / 100 = 10 places. A run with no games shows a full bar instead of dividing by
    // zero.
    const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
    out << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << done << "/"
        << total << " games" << std::flush;
}

// One record line a worker sends back for a game.
std::string recordOf(const BotGame::Result& game) {
    // A report holding just this game, so the parent can read it with FromJson() and merge it.
    // Dumped without indentation it has no line breaks inside, which lets the newline mark the end
    // of a record.
    BotReport one;
    one.add(game);
    return one.toJson().dump() + "\n";
}

}  // namespace

BotReport PlayBotRun(const BotRun& run, std::ostream& progressOut) {
    const std::vector<Job> jobs = jobsOf(run);
    // No more workers than games, and at least one even when there are none.
    const int workers = std::max(1, std::min<int>(run.workers, static_cast<int>(jobs.size())));
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> pool;
    for (int w = 0; w < workers; ++w) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            break;
        }
        const pid_t pid = ::fork();
        // The child plays its share and leaves through _exit, so it never returns into the
        // parent's code and does not flush output buffers copied from the parent.
        if (pid == 0) {
            ::close(pipeFds[0]);
            // Worker w takes every job whose index leaves w when divided by the number of workers:
            // with 3 workers, worker 1 plays jobs 1, 4, 7 and so on. The split is fixed, so the
            // workers need not talk to each other.
            for (std::size_t j = static_cast<std::size_t>(w); j < jobs.size();
                 j += static_cast<std::size_t>(workers)) {
                const BotGame::Result game =
                    BotGame::Play(jobs[j].level, jobs[j].game, run.seed, run.strategy);
                if (!writeAll(pipeFds[1], recordOf(game))) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        if (pid < 0) {
            ::close(pipeFds[0]);
            break;
        }
        // The parent's copy of the write end is closed by now, before the next fork, so later
        // workers do not inherit it. The worker then holds the only one, and its exit shows up as
        // end of file.
        pool.push_back({pid, pipeFds[0], {}});
    }
    BotReport report;
    std::size_t done = 0;
    // No worker could be started: the games are played here, one by one.
    if (pool.empty()) {
        for (const Job& job : jobs) {
            report.add(BotGame::Play(job.level, job.game, run.seed, run.strategy));
        }
    }
    std::size_t open = pool.size();
    if (run.progress) {
        drawProgress(progressOut, done, jobs.size());
    }
    while (open > 0) {
        std::vector<pollfd> fds;
        for (const Worker& worker : pool) {
            // Kept in step with the pool, one entry per worker at the same index. A finished
            // worker stays in with fd -1, which poll ignores.
            fds.push_back({worker.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            break;
        }
        for (std::size_t i = 0; i < pool.size(); ++i) {
            // A hang-up counts too: the worker may have ended with data still in the pipe, and
            // only reading on reaches the end of file.
            if (pool[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            char buffer[65536];
            const ssize_t got = ::read(pool[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // End of file or a read error: this worker sends nothing more. The outer loop ends
            // once every pipe has got here.
            if (got <= 0) {
                ::close(pool[i].fd);
                pool[i].fd = -1;
                fds[i].fd = -1;
                --open;
                continue;
            }
            pool[i].pending.append(buffer, static_cast<std::size_t>(got));
            // A read can stop in the middle of a record or bring several. Each complete line is
            // taken out and merged, and the unfinished rest waits in `pending` for the next read.
            for (std::size_t end; (end = pool[i].pending.find('\n')) != std::string::npos;) {
                std::string error;
                const auto one = BotReport::FromJson(
                    nlohmann::json::parse(pool[i].pending.substr(0, end)), error);
                pool[i].pending.erase(0, end + 1);
                if (one) {
                    report.merge(*one);
                }
                ++done;
                if (run.progress) {
                    drawProgress(progressOut, done, jobs.size());
                }
            }
        }
    }
    // Collects every worker, so none stays behind as a zombie process.
    for (const Worker& worker : pool) {
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
    }
    if (run.progress) {
        progressOut << '\n';
    }
    // A game a worker did not send back (it crashed) is reported as such.
    BotReport played = report;
    // Looks up each planned game in `report` and adds the absent ones to the copy. They carry the
    // seed they would have been played with.
    for (const Job& job : jobs) {
        BotGame::Result missing;
        missing.level = job.level;
        missing.game = job.game;
        missing.seed = BotGame::Seed(run.seed, job.level, job.game);
        missing.outcome = BotGame::Outcome::Bounded;
        missing.problem = "the worker playing it stopped before it ended";
        if (!report.has(job.level, job.game)) {
            played.add(missing);
        }
    }
    return played;
}

}  // namespace orchard

namespace orchard {

namespace {

bool writeJson(const BotReport& report, const std::string& file, std::ostream& err) {
    // No file name means no JSON was asked for, which counts as success.
    if (file.empty()) {
        return true;
    }
    std::ofstream out(file);
    out << report.toJson().dump(2) << '\n';
    // A file that could not be opened leaves the stream failed as well, so this one test covers
    // it.
    if (!out) {
        err << file << ": cannot be written\n";
        return false;
    }
    return true;
}

// The shipped levels: the numbered files of the levels folder, in order.
std::vector<int> shippedLevels() {
    std::vector<int> levels;
    std::error_code status;
    // With the error code passed in, a folder that is missing gives an empty list instead of an
    // exception.
    for (const auto& entry :
         std::filesystem::directory_iterator(Resources::Root() / "Levels", status)) {
        const std::string stem = entry.path().stem().string();
        // At most 8 digits, so std::stoi cannot overflow. Names such as 0.json or 007.json are
        // left out.
        if (entry.path().extension() == ".json" && !stem.empty() && stem.size() < 9 &&
            stem[0] != '0' && std::all_of(stem.begin(), stem.end(), ::isdigit)) {
            levels.push_back(std::stoi(stem));
        }
    }
    // Directory order is unspecified. Sorting the numbers, not the names, puts 9 before 10.
    std::sort(levels.begin(), levels.end());
    return levels;
}

// "N" or "Levels/N", N a level number from 1.
std::optional<int> levelOf(std::string text) {
    // Seven is the length of the prefix: "Levels/12" becomes "12" and then 12, while "0", "012"
    // and "12a" give nothing.
    if (text.starts_with("Levels/")) {
        text.erase(0, 7);
    }
    if (text.empty() || text.size() > 8 || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), ::isdigit)) {
        return std::nullopt;
    }
    return std::stoi(text);
}

}  // namespace

// The table goes to `out` and the progress bar to `err`, so the table can be redirected alone. An
// unwritable JSON file returns 2 even if the games had faults.
int RunBot(const BotRun& run, const std::string& jsonFile, std::ostream& out, std::ostream& err) {
    const BotReport report = PlayBotRun(run, err);
    report.writeTable(out);
    if (!writeJson(report, jsonFile, err)) {
        return 2;
    }
    return report.anyFault() ? 1 : 0;
}

// The first file that cannot be used ends the merge with 2, before any table or JSON is written.
int RunBotMerge(const std::vector<std::string>& files, const std::string& jsonFile,
                std::ostream& out, std::ostream& err) {
    BotReport whole;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) {
            err << file << ": cannot be opened\n";
            return 2;
        }
        // Parses without exceptions: bad text comes back as a discarded value, and FromJson() is
        // then not called.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        std::string error = json.is_discarded() ? std::string("not JSON") : std::string();
        const auto part = error.empty() ? BotReport::FromJson(json, error) : std::nullopt;
        if (!part) {
            err << file << ": " << error << '\n';
            return 2;
        }
        whole.merge(*part);
    }
    whole.writeTable(out);
    if (!writeJson(whole, jsonFile, err)) {
        return 2;
    }
    return whole.anyFault() ? 1 : 0;
}

int RunBotReplayGame(const BotRun& run, const std::string& game, std::ostream& out,
                     std::ostream& err) {
    // "12:3" is level 12, game 3. Game numbers start at 0, so unlike a level the number may be 0.
    const std::size_t colon = game.find(':');
    const std::optional<int> level =
        colon == std::string::npos ? std::nullopt : levelOf(game.substr(0, colon));
    const std::string number = colon == std::string::npos ? "" : game.substr(colon + 1);
    if (!level || number.empty() || number.size() > 8 ||
        !std::all_of(number.begin(), number.end(), ::isdigit)) {
        err << "--replay-game: LEVEL:K, a level number and a game number from 0, got " << game
            << '\n';
        return 2;
    }
    // The game depends on the run's seed and strategy as well, so both have to match the run in
    // which it was first played.
    const BotGame::Result result = BotGame::Play(*level, std::stoi(number), run.seed, run.strategy);
    out << BotGame::Script(result).dump(2) << '\n';
    // The script is printed in this case too; only the exit code and the message differ.
    if (result.outcome == BotGame::Outcome::Unplayable) {
        err << "Levels/" << *level << ": " << result.problem << '\n';
        return 1;
    }
    return 0;
}

namespace {

struct BotOptions {
    std::vector<std::string> levels;
    int games = 100;
    int threads = 0;
    std::string strategy = "random";
    std::string json;
    std::uint64_t seed = 1;
    std::string replayGame;
    std::string shard;
    std::vector<std::string> merge;
};

Command::Run setUpBot(CLI::App& app) {
    // Shared, because the parser writes into these fields after this function has returned and the
    // returned callable reads them later still.
    auto options = std::make_shared<BotOptions>();
    app.add_option("LEVEL", options->levels,
                   "the levels to play (3 or Levels/3), every shipped level by default");
    app.add_option("--games", options->games, "games per level, 100 by default")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--threads", options->threads,
                   "games played side by side, each in its own process; every core by default")
        ->check(CLI::Range(1, 1024));
    app.add_option("--strategy", options->strategy,
                   std::string("how the bot picks a swap: ") + BotStrategy::Names())
        ->check(CLI::IsMember({"random", "greedy"}));
    app.add_option("--json", options->json, "write the report as JSON, one record per level");
    app.add_option("--seed", options->seed, "the run's seed, 1 by default");
    app.add_option("--replay-game", options->replayGame,
                   "print the replay script of game K of LEVEL (LEVEL:K) instead");
    app.add_option("--shard", options->shard, "play only shard K of N (K/N) of the games");
    app.add_option("--merge", options->merge, "join the JSON reports of shards into one")
        ->expected(1, -1);
    return [options] {
        // Merging plays nothing, so of the other options only the JSON file matters here.
        if (!options->merge.empty()) {
            return RunBotMerge(options->merge, options->json, std::cout, std::cerr);
        }
        BotRun run;
        run.games = options->games;
        run.seed = options->seed;
        // The dereference relies on the membership check on --strategy, which lets through only
        // the two listed names.
        run.strategy = *BotStrategy::Named(options->strategy);
        // May be 0 when the number of cores is unknown, hence the minimum of 1 below.
        const unsigned cores = std::thread::hardware_concurrency();
        run.workers =
            options->threads > 0 ? options->threads : static_cast<int>(std::max(1u, cores));
        // The bar redraws itself with carriage returns, so it is shown only when the error output
        // is a terminal.
        run.progress = ::isatty(STDERR_FILENO) != 0;
        if (!options->shard.empty()) {
            int k = 0;
            int n = 0;
            char rest = 0;
            // The extra %c catches trailing text: "2/5" converts two values and passes, "2/5x"
            // converts three and is refused.
            if (std::sscanf(options->shard.c_str(), "%d/%d%c", &k, &n, &rest) != 2 || n < 1 ||
                k < 1 || k > n) {
                std::cerr << "--shard: K/N with 1 <= K <= N, got " << options->shard << '\n';
                return 2;
            }
            run.shard = k;
            run.shards = n;
        }
        for (const std::string& text : options->levels) {
            const std::optional<int> level = levelOf(text);
            if (!level) {
                std::cerr << text << ": a level number from 1 or Levels/N\n";
                return 2;
            }
            run.levels.push_back(*level);
        }
        if (run.levels.empty()) {
            run.levels = shippedLevels();
        }
        if (!options->replayGame.empty()) {
            return RunBotReplayGame(run, options->replayGame, std::cout, std::cerr);
        }
        return RunBot(run, options->json, std::cout, std::cerr);
    };
}

const Command kBot{"bot", "play levels many times with a bot and report how hard they are",
                   setUpBot};

}  // namespace

}  // namespace orchard
