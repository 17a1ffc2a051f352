/*
 * Turns players' local analytics into a per-level funnel. Setup binds the command line to shared
 * values, and the run checks paths and output folder before reading anything. Each distinct path
 * is then read as one player's log and added to a single funnel, whose rows feed the printed table
 * and, when a folder is given, the CSV and charts. The exit code is 0 when done, 1 when no play
 * was counted and 2 when a path, the folder, the chart driver or a write fails.
 */
#include "app/ReportCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Command.h"
#include "app/report/AnalyticsLog.h"
#include "app/report/FunnelCharts.h"
#include "app/report/FunnelTable.h"
#include "app/report/LevelFunnel.h"

namespace orchard {

namespace {

namespace fs = std::filesystem;

std::string fileNames(const AnalyticsLog& log) {
    std::string names;
    for (const fs::path& file : log.files()) {
        names += (names.empty() ? "" : ", ") + file.filename().string();
    }
    return names.empty() ? "no file could be read" : names;
}

// Sinks "a" and "b" give "; a, b left out (...)"; with no other sink the result is empty, so the
// player's line ends after the period.
std::string otherSinks(const AnalyticsLog& log) {
    std::string names;
    for (const std::string& sink : log.otherSinks()) {
        names += (names.empty() ? "" : ", ") + sink;
    }
    return names.empty() ? "" : "; " + names + " left out (every sink is sent the same events)";
}

// ", FIRST to LAST": when the log's events were logged.
std::string period(const AnalyticsLog& log) {
    // Takes the first and last non-empty times in the log's own order, without comparing them.
    // Times "", A, B, C give ", A to C"; a lone A gives ", A to A".
    std::string first;
    std::string last;
    for (const AnalyticsLog::Event& event : log.events()) {
        if (!event.time.empty()) {
            (first.empty() ? first : last) = event.time;
        }
    }
    return first.empty() ? "" : ", " + first + " to " + (last.empty() ? first : last);
}

}  // namespace

int RunReport(const std::vector<std::string>& paths, const std::string& outDir, std::ostream& out,
              std::ostream& err) {
    bool missing = false;
    // Goes through the whole list before giving up, so one run names every missing path. The
    // error_code overload keeps exists from throwing; a path it cannot check counts as missing.
    for (const std::string& path : paths) {
        std::error_code error;
        if (!fs::exists(path, error)) {
            err << path << ": no such file or folder\n";
            missing = true;
        }
    }
    if (missing) {
        return 2;
    }
    // Checked ahead of the reading, so a bad folder or chart driver stops the run before any
    // output is printed.
    if (!outDir.empty()) {
        if (const auto problem = FolderProblem("--out", outDir)) {
            err << *problem << '\n';
            return 2;
        }
        if (const auto problem = FunnelCharts::DriverProblem()) {
            err << "--out: " << *problem << '\n';
            return 2;
        }
    }

    LevelFunnel funnel;
    std::vector<fs::path> seen;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::error_code error;
        // Compared in canonical form, so "save" and "./save" count as one player and its events
        // are not added twice.
        const fs::path canonical = fs::weakly_canonical(paths[i], error);
        if (std::find(seen.begin(), seen.end(), canonical) != seen.end()) {
            err << paths[i] << ": given twice, read once\n";
            continue;
        }
        seen.push_back(canonical);
        std::vector<std::string> problems;
        std::string readError;
        const auto log = AnalyticsLog::Read(paths[i], problems, readError);
        // An unreadable log costs only its own player; the rest still count.
        if (!log) {
            err << readError << '\n';
            continue;
        }
        funnel.Add(*log, paths[i], problems);
        out << "player " << seen.size() << ": " << paths[i] << ": sink \"" << log->sink() << "\" ("
            << fileNames(*log) << "), " << log->events().size()
            << (log->events().size() == 1 ? " event" : " events") << period(*log)
            << otherSinks(*log) << '\n';
        for (const std::string& problem : problems) {
            err << problem << '\n';
        }
    }
    if (funnel.CountedEvents() == 0) {
        err << "no level was played in the analytics given (level_play, level_gameover_N ...): "
               "nothing to report\n";
        return 1;
    }

    out << '\n';
    const std::vector<LevelFunnel::Row> rows = funnel.Rows();
    const FunnelTable table(rows);
    table.Print(out);
    if (outDir.empty()) {
        return 0;
    }
    std::string error;
    const fs::path csv = fs::path(outDir) / "funnel.csv";
    if (!table.WriteCsv(csv, error)) {
        err << error << '\n';
        return 2;
    }
    out << "\nwrote " << csv.string() << '\n';
    const std::vector<fs::path> charts = FunnelCharts(rows).Draw(outDir, error);
    // An empty list is the sign of failure, with the reason in `error`. The CSV written above
    // stays on disk.
    if (charts.empty()) {
        err << error << '\n';
        return 2;
    }
    for (const fs::path& chart : charts) {
        out << "wrote " << chart.string() << '\n';
    }
    return 0;
}

namespace {

Command::Run setUpReport(CLI::App& app) {
    // CLI11 fills these in when it parses, after this function has returned, so the returned
    // lambda shares ownership to keep them alive until the run.
    auto paths = std::make_shared<std::vector<std::string>>();
    auto outDir = std::make_shared<std::string>();
    app.add_option("FILE_OR_DIR", *paths,
                   "a player's save folder, its analytics folder or one analytics file "
                   "(SINK.jsonl); several for several players")
        ->required();
    app.add_option("--out", *outDir, "folder to write funnel.csv and the PNG charts in");
    return [paths, outDir] {
        OpenLog("report", "", false);
        return RunReport(*paths, *outDir, std::cout, std::cerr);
    };
}

const Command kReport{"report",
                      "the funnel per level from players' local analytics: a table, a CSV and "
                      "PNG charts",
                      setUpReport};

}  // namespace

}  // namespace orchard
