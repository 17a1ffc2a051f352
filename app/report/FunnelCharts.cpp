#include "app/report/FunnelCharts.h"

#include <plstream.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

namespace orchard {

namespace {

namespace fs = std::filesystem;
using Row = LevelFunnel::Row;

constexpr const char* kDevice = "pngcairo";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Beyond this many levels, notes over the bars and a label under each would
// run into each other.
constexpr std::size_t kMostNotes = 20;

// Colour map entries: 0 the background, 1 text and axes, 2 the grid, the
// series from 3.
constexpr int kText = 1;
constexpr int kGrid = 2;
constexpr int kFirstSeries = 3;

struct Series {
    const char* label;
    std::array<int, 3> rgb;
    std::function<double(const Row&)> value;
};

struct Chart {
    const char* file;
    const char* title;
    const char* yLabel;
    bool stacked;
    std::vector<Series> series;
    // A fixed top of the value axis (a percentage); else from the data.
    double yMax = 0;
    // A note above each bar ("2/3"); none when empty.
    std::function<std::string(const Row&)> note;
};

double count(std::int64_t value) {
    return static_cast<double>(value);
}

const std::vector<Chart>& charts() {
    static const std::vector<Chart> all = {
        // Where players drop out: how many of them reached each level.
        {"players.png",
         "Players who played each level",
         "players",
         false,
         {{"players",
           {121, 85, 72},
           [](const Row& row) { return static_cast<double>(row.players.size()); }}},
         0,
         nullptr},
        {"results.png",
         "How plays ended, per level",
         "plays",
         true,
         {{"won", {67, 160, 71}, [](const Row& row) { return count(row.won); }},
          {"lost", {229, 57, 53}, [](const Row& row) { return count(row.lost); }},
          {"quit", {251, 140, 0}, [](const Row& row) { return count(row.quit); }},
          {"no end", {158, 158, 158}, [](const Row& row) { return count(row.unfinished); }}},
         0,
         nullptr},
        {"win-rate.png",
         "Win rate per level (won / plays that ended)",
         "win rate (%)",
         false,
         {{"win rate",
           {30, 136, 229},
           [](const Row& row) { return row.winRate().value_or(0) * 100; }}},
         100,
         [](const Row& row) {
             return row.ended() == 0 ? std::string("-")
                                     : std::to_string(row.won) + "/" + std::to_string(row.ended());
         }},
        {"help.png",
         "Help used per level",
         "times used",
         false,
         {{"in-play boosters", {142, 36, 170}, [](const Row& row) { return count(row.boosters); }},
          {"begin boosters",
           {0, 137, 123},
           [](const Row& row) { return count(row.beginBoosters); }},
          {"continues", {251, 140, 0}, [](const Row& row) { return count(row.continues); }}},
         0,
         nullptr},
        {"ads.png",
         "Ads during the plays of each level",
         "ads",
         false,
         {{"videos asked", {144, 202, 249}, [](const Row& row) { return count(row.videosAsked); }},
          {"videos watched",
           {21, 101, 192},
           [](const Row& row) { return count(row.videosWatched); }},
          {"interstitials",
           {216, 27, 96},
           [](const Row& row) { return count(row.interstitials); }}},
         0,
         nullptr},
    };
    return all;
}

// A step between the value axis' ticks: 1, 2 or 5 times a power of ten,
// whole for counts, giving at most about eight ticks.
double tickStep(double top) {
    const double rough = top / 8;
    const double power = std::pow(10.0, std::floor(std::log10(std::max(rough, 1e-9))));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough) {
            return std::max(1.0, factor * power);
        }
    }
    return std::max(1.0, 10 * power);
}

// Every how many levels one is labelled: 1, 2, 5, 10, 20 ... so that at
// most kMostNotes labels are written.
std::size_t labelStep(std::size_t levels) {
    for (std::size_t power = 1;; power *= 10) {
        for (std::size_t factor : {1, 2, 5}) {
            if (levels <= kMostNotes * factor * power) {
                return factor * power;
            }
        }
    }
}

// PLplot keeps its drivers loaded and their tables until the library is
// ended, after the last stream: each use of it here ends it when done.
struct Release {
    Release() = default;
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;
    ~Release() { plend(); }
};

void bar(plstream& pls, double left, double right, double bottom, double top) {
    const PLFLT x[] = {left, right, right, left};
    const PLFLT y[] = {bottom, bottom, top, top};
    pls.fill(4, x, y);
}

void draw(const Chart& chart, const std::vector<Row>& rows, const fs::path& file) {
    const std::size_t levels = rows.size();
    double top = chart.yMax;
    if (top == 0) {
        for (const Row& row : rows) {
            double total = 0;
            for (const Series& series : chart.series) {
                const double value = series.value(row);
                total = chart.stacked ? total + value : std::max(total, value);
            }
            top = std::max(top, total);
        }
        // Room above the highest bar, and an axis even when nothing counted.
        top = std::max(1.0, std::ceil(top * 1.12));
    }
    const double yTop = chart.note ? top * 1.08 : top;

    plstream pls;
    pls.sdev(kDevice);
    pls.sfnam(file.c_str());
    pls.spage(0, 0, kWidth, kHeight, 0, 0);
    pls.scolbg(255, 255, 255);
    pls.scol0(kText, 33, 33, 33);
    pls.scol0(kGrid, 224, 224, 224);
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        const auto& rgb = chart.series[s].rgb;
        pls.scol0(kFirstSeries + static_cast<int>(s), rgb[0], rgb[1], rgb[2]);
    }
    pls.init();
    pls.adv(0);
    pls.schr(0, 1.1);
    const bool legend = chart.series.size() > 1;
    // A legend goes in a row between the title and the plot.
    // The value axis' label clears its widest number.
    const double digits = std::floor(std::log10(top)) + 1;
    pls.vpor(0.05 + 0.012 * digits, 0.97, 0.13, legend ? 0.84 : 0.90);
    const double xMin = 0.4;
    const double xMax = static_cast<double>(levels) + 0.6;
    pls.wind(xMin, xMax, 0, yTop);
    pls.col0(kGrid);
    pls.box("", 0, 0, "g", tickStep(top), 0);

    const double groupWidth = std::min(0.8, 0.8 * static_cast<double>(levels) / 3 + 0.2);
    for (std::size_t i = 0; i < levels; ++i) {
        const double centre = static_cast<double>(i) + 1;
        double base = 0;
        for (std::size_t s = 0; s < chart.series.size(); ++s) {
            const double value = chart.series[s].value(rows[i]);
            if (value <= 0) {
                continue;
            }
            pls.col0(kFirstSeries + static_cast<int>(s));
            if (chart.stacked) {
                bar(pls, centre - groupWidth / 2, centre + groupWidth / 2, base, base + value);
                base += value;
            } else {
                const double width = groupWidth / static_cast<double>(chart.series.size());
                const double left = centre - groupWidth / 2 + width * static_cast<double>(s);
                bar(pls, left, left + width, 0, value);
                base = std::max(base, value);
            }
        }
        if (chart.note && levels <= kMostNotes) {
            pls.col0(kText);
            pls.schr(0, 0.85);
            pls.ptex(centre, base + top * 0.03, 1, 0, 0.5, chart.note(rows[i]).c_str());
            pls.schr(0, 1.1);
        }
    }

    pls.col0(kText);
    pls.box("bc", 0, 0, "bcnstv", tickStep(top), 0);
    // One label per level; when there are many, the first and every 2nd,
    // 5th, 10th ... level.
    const std::size_t step = labelStep(levels);
    for (std::size_t i = 0; i < levels; ++i) {
        if (i > 0 && rows[i].level % static_cast<int>(step) != 0) {
            continue;
        }
        const double centre = static_cast<double>(i) + 1;
        pls.mtex("b", 1.3, (centre - xMin) / (xMax - xMin), 0.5,
                 std::to_string(rows[i].level).c_str());
    }
    pls.mtex("t", legend ? 3.6 : 1.5, 0.5, 0.5, chart.title);
    pls.mtex("l", 1.8 + 0.75 * digits, 0.5, 0.5, chart.yLabel);
    pls.mtex("b", 3.2, 0.5, 0.5, "level");

    if (legend) {
        const int n = static_cast<int>(chart.series.size());
        std::vector<PLINT> options(n, PL_LEGEND_COLOR_BOX);
        std::vector<PLINT> textColours(n, kText);
        std::vector<PLINT> boxColours(n);
        std::vector<PLINT> patterns(n, 0);
        std::vector<PLFLT> scales(n, 0.8);
        std::vector<PLFLT> lineWidths(n, 1);
        std::vector<PLINT> lineStyles(n, 1);
        std::vector<PLINT> symbolNumbers(n, 0);
        std::vector<const char*> texts(n);
        std::vector<const char*> symbols(n, "");
        for (int s = 0; s < n; ++s) {
            boxColours[s] = kFirstSeries + s;
            texts[s] = chart.series[static_cast<std::size_t>(s)].label;
        }
        PLFLT width = 0;
        PLFLT height = 0;
        pls.legend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_ROW_MAJOR,
                   PL_POSITION_TOP | PL_POSITION_OUTSIDE | PL_POSITION_VIEWPORT, 0, 0.015, 0.03, 0,
                   kText, 1, 1, n, n, options.data(), 0.8, 0.9, 2.0, 0, textColours.data(),
                   texts.data(), boxColours.data(), patterns.data(), scales.data(),
                   lineWidths.data(), boxColours.data(), lineStyles.data(), lineWidths.data(),
                   boxColours.data(), scales.data(), symbolNumbers.data(), symbols.data());
    }
}

}  // namespace

FunnelCharts::FunnelCharts(const std::vector<LevelFunnel::Row>& rows) {
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(m_rows),
                 [](const Row& row) { return row.level != LevelFunnel::OUTSIDE; });
}

std::optional<std::string> FunnelCharts::DriverProblem() {
    int count = 128;
    std::vector<const char*> menus(static_cast<std::size_t>(count));
    std::vector<const char*> names(static_cast<std::size_t>(count));
    const char** menuList = menus.data();
    const char** nameList = names.data();
    const Release release;
    plgDevs(&menuList, &nameList, &count);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(names[static_cast<std::size_t>(i)], kDevice) == 0) {
            return std::nullopt;
        }
    }
    return std::string("PLplot has no PNG driver (") + kDevice +
           "): install plplot-driver-cairo (scripts/install-deps.sh)";
}

std::vector<fs::path> FunnelCharts::Draw(const fs::path& dir, std::string& error) const {
    if (m_rows.empty()) {
        error = "no level was played: there is nothing to chart";
        return {};
    }
    if (const auto problem = DriverProblem()) {
        error = *problem;
        return {};
    }
    const Release release;
    std::vector<fs::path> written;
    for (const Chart& chart : charts()) {
        const fs::path file = dir / chart.file;
        // PLplot ends the program when it cannot open its file: it is
        // tried here first.
        if (!std::ofstream(file, std::ios::binary | std::ios::trunc)) {
            error = file.string() + ": cannot be written: " + std::strerror(errno);
            return {};
        }
        draw(chart, m_rows, file);
        written.push_back(file);
    }
    return written;
}

}  // namespace orchard

#if defined(__SANITIZE_ADDRESS__)
// The font caches that fontconfig fills for the cairo driver, and libltdl's
// handles of the loaded driver, last as long as the process: the leak check
// at exit is not to count them.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libltdl.so\n";
}
#endif
