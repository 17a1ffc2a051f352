/*
 * Replays a player's logged events in order and adds them up into one row per level. Add keeps the
 * play under way in each session; boosters and ads gather on that play and reach the row of its
 * level when a game-over ends it, or when close() counts it as unfinished. Ads seen with no play
 * under way go to a separate row, which Rows() puts last. Events that cannot be read are reported
 * and skipped without touching any count. Totals stay in the object, so calling Add for several
 * players sums them.
 */
#include "app/report/LevelFunnel.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace orchard {

namespace {

using Json = nlohmann::json;

// A whole number written as a JSON integer or as decimal text ("12").
std::optional<std::int64_t> wholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    // At most 18 characters, so that std::stoll cannot overflow 64 bits. The emptiness test must
    // come first, as text[0] is read after it. A lone "-" needs its own test because all_of
    // accepts the empty range behind the sign.
    const bool digits = !text.empty() && text.size() <= 18 &&
                        std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                                    [](char ch) { return ch >= '0' && ch <= '9'; }) &&
                        text != "-";
    return digits ? std::optional<std::int64_t>(std::stoll(text)) : std::nullopt;
}

// Negative numbers and those above INT_MAX give nothing, so the narrowing to int loses no digits.
std::optional<int> levelNumber(const Json& value) {
    const auto number = wholeNumber(value);
    return number && *number >= 0 && *number <= INT_MAX ? std::optional<int>(*number)
                                                        : std::nullopt;
}

// The pointer leads into the event's own JSON and is valid only while the event is; null means the
// parameter is absent.
const Json* parameter(const AnalyticsLog::Event& event, const char* name) {
    const auto found = event.parameters.find(name);
    return found == event.parameters.end() ? nullptr : &*found;
}

// The level of an event with one parameter: "index", or named by a booster
// type ("HAMMER": 12).
std::optional<int> onlyLevel(const AnalyticsLog::Event& event) {
    // The key is not looked at, since it may be a booster type. With two or more parameters it
    // would be unclear which one is the level, so those are refused.
    if (event.parameters.size() != 1) {
        return std::nullopt;
    }
    return levelNumber(event.parameters.begin().value());
}

// Counts the non-empty names between bars. For "HAMMER|BOMB" the bar is at 6, then the end at 11
// acts as the last bar: 2 names. An empty text gives 0, and "A||B" gives 2.
std::int64_t boosterNames(const std::string& usedBooster) {
    std::int64_t count = 0;
    std::size_t start = 0;
    while (start <= usedBooster.size()) {
        const std::size_t bar = std::min(usedBooster.find('|', start), usedBooster.size());
        count += bar > start;
        start = bar + 1;
    }
    return count;
}

constexpr const char* kGameover = "level_gameover_";

// What a "level_gameover_N" event says.
struct Gameover {
    int level = 0;
    bool won = false;
    std::int64_t moveLeft = 0;
    std::int64_t boughtMove = 0;
    std::int64_t boostersNamed = 0;
};

// Why `event` is not a game-over the funnel can count; empty when it is
// one, then in `end`.
std::string readGameover(const AnalyticsLog::Event& event, Gameover& end) {
    // The caller has checked the prefix, without which substr could throw. The rest is wrapped as
    // JSON text to reuse the number rules: "level_gameover_12" gives 12, a bare "level_gameover_"
    // gives nothing.
    const auto level = levelNumber(Json(event.name.substr(std::string(kGameover).size())));
    const Json* success = parameter(event, "isSuccess");
    const Json* moveLeft = parameter(event, "moveLeft");
    const Json* used = parameter(event, "usedBooster");
    const Json* bought = parameter(event, "boughtMove");
    // -1 for a number that is missing or not one.
    const std::int64_t moves = moveLeft ? wholeNumber(*moveLeft).value_or(-1) : -1;
    // Unlike "moveLeft", this one may be missing and then counts as 0; only a present but
    // unreadable value is an error.
    const std::int64_t boughtMoves = bought ? wholeNumber(*bought).value_or(-1) : 0;
    if (!level) {
        return "the event name must end in the level number";
    }
    // The comparison is with JSON texts, so a JSON true or false is refused as well.
    if (!success || (*success != "True" && *success != "False")) {
        return "\"isSuccess\" must be \"True\" or \"False\"";
    }
    if (moves < 0) {
        return "\"moveLeft\" must be a whole number, 0 or more";
    }
    if (boughtMoves < 0) {
        return "\"boughtMove\" must be a whole number, 0 or more";
    }
    if (used && !used->is_string()) {
        return "\"usedBooster\" must be a text";
    }
    // Written only after every check has passed, so a refused event leaves `end` as it was.
    end = {*level, *success == "True", moves, boughtMoves,
           used ? boosterNames(used->get<std::string>()) : 0};
    return {};
}

}  // namespace

// Nothing, rather than 0, when no play has ended: this also avoids dividing by zero. Unfinished
// plays are not part of the rate by the meaning given to the column.
std::optional<double> LevelFunnel::Row::winRate() const {
    return ended() == 0
               ? std::nullopt
               : std::optional<double>(static_cast<double>(won) / static_cast<double>(ended()));
}

std::optional<double> LevelFunnel::Row::meanMovesLeft() const {
    if (movesLeftOnWins.empty()) {
        return std::nullopt;
    }
    // The start value is 64-bit because std::accumulate adds in the type of its start value; a
    // plain 0 would sum in int.
    const double sum = static_cast<double>(
        std::accumulate(movesLeftOnWins.begin(), movesLeftOnWins.end(), std::int64_t{0}));
    return sum / static_cast<double>(movesLeftOnWins.size());
}

std::optional<double> LevelFunnel::Row::medianMovesLeft() const {
    if (movesLeftOnWins.empty()) {
        return std::nullopt;
    }
    // Sorts a copy, as the method is const. Wins with 3, 1, 8 and 4 moves left sort to 1, 3, 4, 8;
    // half is 2, so the median is (3 + 4) / 2 = 3.5. With an odd count the middle one is taken.
    std::vector<std::int64_t> sorted = movesLeftOnWins;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t half = sorted.size() / 2;
    return sorted.size() % 2 == 1
               ? static_cast<double>(sorted[half])
               : (static_cast<double>(sorted[half - 1]) + static_cast<double>(sorted[half])) / 2;
}

// Creates the row on first use and adds the player to it. Any counted event that names a level
// comes through here, so a player can be listed for a level with no logged start.
LevelFunnel::Row& LevelFunnel::row(int level, const std::string& player) {
    Row& found = m_levels[level];
    found.level = level;
    found.players.insert(player);
    return found;
}

void LevelFunnel::addAds(Row& target, const Play& play) {
    target.videosAsked += play.videosAsked;
    target.videosWatched += play.videosWatched;
    target.interstitials += play.interstitials;
}

// Ends a play that got no game-over of its own. Its start was counted when it began, so only the
// outcome and what it gathered are added.
void LevelFunnel::close(const Play& play, const std::string& player) {
    Row& target = row(play.level, player);
    ++target.unfinished;
    target.boosters += play.boosterEvents;
    addAds(target, play);
}

void LevelFunnel::Add(const AnalyticsLog& log, const std::string& player,
                      std::vector<std::string>& problems) {
    // The play under way in each session.
    std::map<std::string, Play> open;
    for (const AnalyticsLog::Event& event : log.events()) {
        const std::string& name = event.name;
        const auto problem = [&](const std::string& text) {
            problems.push_back(log.where(event) + ": " + name + ": " + text);
        };
        // Looked up before the event is handled; the branches below compare it with open.end() to
        // tell whether this session has a play under way.
        const auto play = open.find(event.session);
        if (name == "level_play") {
            const Json* index = parameter(event, "index");
            const auto level = index ? levelNumber(*index) : std::nullopt;
            if (!level) {
                problem("\"index\" must be a level number");
                continue;
            }
            // A new start in the same session means the earlier play never ended. It must be
            // closed before the assignment below replaces it, or its boosters and ads would be
            // lost.
            if (play != open.end()) {
                close(play->second, player);
            }
            open[event.session] = Play{*level};
            ++row(*level, player).started;
        } else if (name.starts_with(kGameover)) {
            Gameover end;
            if (const std::string wrong = readGameover(event, end); !wrong.empty()) {
                problem(wrong);
                continue;
            }
            // Stands in when no matching play is open, so the result still counts. If level 12 is
            // open and level 13 ends, 12 becomes unfinished and 13 gets the result without an
            // added start.
            Play ended{end.level};
            if (play != open.end()) {
                if (play->second.level == end.level) {
                    ended = play->second;
                } else {
                    close(play->second, player);
                }
                // The play is copied or closed by now; erasing it keeps the final loop from
                // counting it again as unfinished.
                open.erase(play);
            }
            Row& target = row(end.level, player);
            if (end.won) {
                ++target.won;
                target.movesLeftOnWins.push_back(end.moveLeft);
            } else if (end.moveLeft > 0) {
                ++target.quit;
            } else {
                ++target.lost;
            }
            // Each use is logged on its own and named again at the end: the
            // larger count is the one that lost nothing.
            target.boosters += std::max(ended.boosterEvents, end.boostersNamed);
            target.continues += end.boughtMove;
            addAds(target, ended);
        } else if (name == "booster_use" || name == "begin_booster_popup_buy" ||
                   name == "view_ads_to_begin_booster" || name == "view_ads_to_continue") {
            const auto level = onlyLevel(event);
            if (!level) {
                problem("one parameter, the level number, is expected");
                continue;
            }
            // Held on the play instead of the row, because the game-over may name the same
            // boosters again. Without a matching play there is nothing to compare with, so the use
            // goes straight to its level.
            if (name == "booster_use" && play != open.end() && play->second.level == *level) {
                ++play->second.boosterEvents;
            } else if (name == "booster_use") {
                ++row(*level, player).boosters;
            } else if (name == "view_ads_to_continue") {
                ++row(*level, player).videoContinues;
            } else {
                ++row(*level, player).beginBoosters;
            }
        } else if (name == "view_ads_rewarded_video_request" ||
                   name == "view_ads_rewarded_video_success" ||
                   name == "view_ads_interstitial_show") {
            Play outside;
            // Counts on the open play, or on a temporary one that is added to the outside row
            // below. Each comparison adds 1 or 0, so one event raises exactly one of the three
            // counts.
            Play& counts = play != open.end() ? play->second : outside;
            counts.videosAsked += name == "view_ads_rewarded_video_request";
            counts.videosWatched += name == "view_ads_rewarded_video_success";
            counts.interstitials += name == "view_ads_interstitial_show";
            if (play == open.end()) {
                if (!m_outside) {
                    m_outside.emplace();
                }
                m_outside->players.insert(player);
                addAds(*m_outside, outside);
            }
        } else {
            // Other events are passed over without a problem and are not included in m_counted.
            continue;
        }
        ++m_counted;
    }
    // The log has ended, so plays still open have no game-over in their session.
    for (const auto& [session, play] : open) {
        close(play, player);
    }
}

std::vector<LevelFunnel::Row> LevelFunnel::Rows() const {
    std::vector<Row> rows;
    for (const auto& [level, found] : m_levels) {
        rows.push_back(found);
    }
    // Present only when some ad was logged with no play under way.
    if (m_outside) {
        rows.push_back(*m_outside);
    }
    return rows;
}

}  // namespace orchard
