#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/report/AnalyticsLog.h"

namespace orchard {

// Where players get stuck: for every level, how its plays ended and what
// helped, counted from the analytics of one or more players.
//
// A play runs from "level_play" to "level_gameover_N" in one session. A
// game-over with "isSuccess" "True" is a win; "False" with moves left is a
// quit (the player left or replayed from the pause dialog), with no moves
// left a loss. Rewarded videos and interstitials logged inside a play count
// for its level; those logged between plays count for no level.
class LevelFunnel {
public:
    // The level of the row of ads logged outside any play. A level of the
    // game's own numbering starts at 1; 0 is a level played from a file of
    // no number (a test's).
    static constexpr int OUTSIDE = -1;

    struct Row {
        int level = OUTSIDE;
        std::set<std::string> players;
        std::int64_t started = 0;
        std::int64_t won = 0;
        std::int64_t lost = 0;
        std::int64_t quit = 0;
        std::int64_t unfinished = 0;  // started, and no game-over followed in its session
        std::vector<std::int64_t> movesLeftOnWins;
        std::int64_t boosters = 0;       // in-play boosters used
        std::int64_t beginBoosters = 0;  // bought, or given for a video, before the play
        std::int64_t continues = 0;      // moves added when they ran out
        std::int64_t videoContinues = 0;
        std::int64_t videosAsked = 0;
        std::int64_t videosWatched = 0;
        std::int64_t interstitials = 0;

        std::int64_t ended() const { return won + lost + quit; }
        // Wins over plays that ended, 0 to 1; nothing when none ended.
        std::optional<double> winRate() const;
        std::optional<double> meanMovesLeft() const;
        std::optional<double> medianMovesLeft() const;
    };

    // Counts the events of one player's log. An event whose parameters the
    // report cannot read adds "FILE:LINE: problem" to `problems`.
    void Add(const AnalyticsLog& log, const std::string& player,
             std::vector<std::string>& problems);

    // One row per level that was played, by level, then the ads outside
    // plays when there were any.
    std::vector<Row> Rows() const;
    // The events that counted for something.
    std::size_t CountedEvents() const { return m_counted; }

private:
    struct Play {
        int level = 0;
        std::int64_t boosterEvents = 0;
        std::int64_t videosAsked = 0;
        std::int64_t videosWatched = 0;
        std::int64_t interstitials = 0;
    };

    Row& row(int level, const std::string& player);
    void addAds(Row& target, const Play& play);
    void close(const Play& play, const std::string& player);

    std::map<int, Row> m_levels;
    std::optional<Row> m_outside;
    std::size_t m_counted = 0;
};

}  // namespace orchard
