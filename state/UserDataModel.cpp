/*
 * Turns the player record into JSON text and back, and holds its numbers within their ranges.
 * Reading starts from a new player's record, lets Reader overwrite each member that is present
 * with the right kind of value, and runs ClampToRanges last. A partly damaged save therefore still
 * yields a usable record, and the report names what was missing, misread or clamped. Only text
 * that is not a JSON object yields no record at all.
 */
#include "state/UserDataModel.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace orchard {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Reads one JSON object member by member; a member it refuses leaves the field at the value it
// had. It holds references only, so the object and the report must outlive it. The prefix goes
// before each reported name, so an inner reader reports "ListLevelStats[2].mStar" and not just
// "mStar".
struct Reader {
    const json& object;
    UserDataModel::ReadReport& report;
    std::string prefix;

    // The pointer leads into the parsed object and is valid only as long as that lives. A key with
    // an explicit JSON null gives a non-null pointer, so it is reported as misread, not as
    // missing.
    const json* find(const char* key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // Absent, or present with the wrong kind of value.
    void refuse(const char* key, const json* value) {
        (value ? report.misread : report.missing).push_back(prefix + key);
    }
    // Only whole numbers pass: 5 is taken, while 5.0 is a floating-point value to the JSON library
    // and is refused.
    void take(const char* key, int& field) {
        const json* value = find(key);
        if (!value || !value->is_number_integer()) {
            refuse(key, value);
            return;
        }
        // The library keeps non-negative numbers as unsigned 64-bit values, and a direct
        // conversion could turn a huge one negative. Capping first keeps the sign:
        // 18446744073709551615 becomes INT64_MAX, then INT_MAX, and as Coin it ends at MaxCount
        // instead of 0.
        const auto whole = value->is_number_unsigned()
                               ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                     value->get<std::uint64_t>(), INT64_MAX))
                               : value->get<std::int64_t>();
        // Held to 32 bits here; ClampToRanges brings it into its range and
        // reports it.
        field = static_cast<int>(std::clamp<std::int64_t>(whole, INT_MIN, INT_MAX));
    }
    void take(const char* key, float& field) {
        const json* value = find(key);
        if (value && value->is_number() && std::isfinite(value->get<double>())) {
            // Narrowing a double beyond float's range is undefined, so it is clamped before the
            // cast. A LifeTimer of 1e300 becomes FLT_MAX here and MaxLifeTimer later.
            field = static_cast<float>(
                std::clamp(value->get<double>(), double(-FLT_MAX), double(FLT_MAX)));
            return;
        }
        refuse(key, value);
    }
    void take(const char* key, std::string& field) {
        const json* value = find(key);
        if (value && value->is_string()) {
            field = value->get<std::string>();
            return;
        }
        refuse(key, value);
    }
};

// Sets `field` within [low, high]; names it in `changed` when it moved.
template <class T>
void bound(T& field, T low, T high, const std::string& name, std::vector<std::string>& changed) {
    // std::clamp requires low <= high, and a NaN would pass through it unchanged, so callers with
    // floats must deal with NaN first.
    const T within = std::clamp(field, low, high);
    if (within != field) {
        field = within;
        changed.push_back(name);
    }
}

}  // namespace

// The ordered JSON type writes the keys in the order given here; the plain one would sort them by
// name.
std::string UserDataModel::ToJson() const {
    ordered_json stats = ordered_json::array();
    for (const LevelStats& entry : ListLevelStats) {
        stats.push_back(ordered_json{
            {"mName", entry.Name()}, {"mStar", entry.Star()}, {"mScore", entry.Score()}});
    }
    // Each key must match the one FromJson reads, or the value falls back to its default on the
    // next load. A non-finite LifeTimer is written as 0 because JSON has no such numbers: the
    // library would write null, which reads back as the wrong kind.
    const ordered_json record = {
        {"SessionId", SessionId},
        {"Life", Life},
        {"OpenLevel", OpenLevel},
        {"Coin", Coin},
        {"LifeExitDateTime", LifeExitDateTime},
        {"LifeUnlimitedStartTime", LifeUnlimitedStartTime},
        {"LifeUnlimitedEndTime", LifeUnlimitedEndTime},
        {"LifeTimer", std::isfinite(LifeTimer) ? LifeTimer : 0.0f},
        {"ShowAds", ShowAds},
        {"SingleBooster", SingleBooster},
        {"HorizonBooster", HorizonBooster},
        {"VerticalBooster", VerticalBooster},
        {"BeginBoosterBomb", BeginBoosterBomb},
        {"BeginBoosterStripped", BeginBoosterStripped},
        {"BeginBoosterWrapped", BeginBoosterWrapped},
        {"PiggyBankCoin", PiggyBankCoin},
        {"ListLevelStats", stats},
    };
    // The output is compact. With the replace handler a string holding invalid UTF-8 gets
    // substitute characters; the default handler would throw and the save would not be written.
    return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<UserDataModel> UserDataModel::FromJson(std::string_view text, std::string* error,
                                                     ReadReport* report) {
    // With exceptions turned off, bad text gives a discarded value. That is not an object either,
    // so the single test below catches both cases.
    const json record = json::parse(text, nullptr, false);
    if (!record.is_object()) {
        if (error) {
            *error = record.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
        }
        return std::nullopt;
    }
    ReadReport ignored;
    ReadReport& made = report ? *report : ignored;
    UserDataModel model;
    Reader read{record, made, ""};
    read.take("SessionId", model.SessionId);
    read.take("Life", model.Life);
    read.take("OpenLevel", model.OpenLevel);
    read.take("Coin", model.Coin);
    read.take("LifeExitDateTime", model.LifeExitDateTime);
    read.take("LifeUnlimitedStartTime", model.LifeUnlimitedStartTime);
    read.take("LifeUnlimitedEndTime", model.LifeUnlimitedEndTime);
    read.take("LifeTimer", model.LifeTimer);
    read.take("ShowAds", model.ShowAds);
    read.take("SingleBooster", model.SingleBooster);
    read.take("HorizonBooster", model.HorizonBooster);
    read.take("VerticalBooster", model.VerticalBooster);
    read.take("BeginBoosterBomb", model.BeginBoosterBomb);
    read.take("BeginBoosterStripped", model.BeginBoosterStripped);
    read.take("BeginBoosterWrapped", model.BeginBoosterWrapped);
    read.take("PiggyBankCoin", model.PiggyBankCoin);
    const json* stats = read.find("ListLevelStats");
    if (!stats || !stats->is_array()) {
        read.refuse("ListLevelStats", stats);
    } else {
        for (const json& entry : *stats) {
            // The level number comes from the position, not from the saved entry: with two entries
            // already read, the next is level 3 and is reported as ListLevelStats[2].
            const int level = static_cast<int>(model.ListLevelStats.size()) + 1;
            const std::string name = "ListLevelStats[" + std::to_string(level - 1) + "]";
            LevelStats result(0, 0, level);
            // An entry of the wrong kind is still appended with zeros. Skipping it would shift
            // each later result down to the wrong level.
            if (!entry.is_object()) {
                made.misread.push_back(name);
            } else {
                ReadReport fields;
                Reader inner{entry, fields, name + "."};
                int star = 0;
                int score = 0;
                inner.take("mStar", star);
                inner.take("mScore", score);
                // An old record without a member stays quiet; a wrong kind does not.
                made.misread.insert(made.misread.end(), fields.misread.begin(),
                                    fields.misread.end());
                result.setStar(star);
                result.setScore(score);
            }
            model.ListLevelStats.push_back(result);
        }
    }
    // Runs after all members are read, because Reader only guarantees that a value fits its type.
    // The names are appended, so what a caller's report already held stays.
    const std::vector<std::string> clamped = model.ClampToRanges();
    made.clamped.insert(made.clamped.end(), clamped.begin(), clamped.end());
    return model;
}

std::vector<std::string> UserDataModel::ClampToRanges() {
    std::vector<std::string> changed;
    bound(Life, 0, GameConfig::MaxLife, "Life", changed);
    bound(OpenLevel, 0, MaxOpenLevel, "OpenLevel", changed);
    bound(Coin, 0, MaxCount, "Coin", changed);
    // Must come before the bound call, which cannot repair a NaN: every comparison with it is
    // false, so the clamp would hand it back.
    if (!std::isfinite(LifeTimer)) {
        LifeTimer = 0;
        changed.push_back("LifeTimer");
    }
    // A timer that ran out during a long absence may stand below 0 for a
    // moment (the next tick catches up); never by more than one period.
    bound(LifeTimer, -MaxLifeTimer, MaxLifeTimer, "LifeTimer", changed);
    bound(SingleBooster, 0, MaxCount, "SingleBooster", changed);
    bound(HorizonBooster, 0, MaxCount, "HorizonBooster", changed);
    bound(VerticalBooster, 0, MaxCount, "VerticalBooster", changed);
    bound(BeginBoosterBomb, 0, MaxCount, "BeginBoosterBomb", changed);
    bound(BeginBoosterStripped, 0, MaxCount, "BeginBoosterStripped", changed);
    bound(BeginBoosterWrapped, 0, MaxCount, "BeginBoosterWrapped", changed);
    bound(PiggyBankCoin, 0, GameConfig::PiggyBankMaxCoin, "PiggyBankCoin", changed);
    bound(ShowAds, 0, 1, "ShowAds", changed);
    // Cuts from the end, so the remaining entries keep their positions and levels. Doing it before
    // the loop avoids reporting entries that are dropped anyway.
    if (ListLevelStats.size() > static_cast<std::size_t>(MaxOpenLevel)) {
        ListLevelStats.resize(static_cast<std::size_t>(MaxOpenLevel));
        changed.push_back("ListLevelStats");
    }
    for (std::size_t i = 0; i < ListLevelStats.size(); ++i) {
        LevelStats& entry = ListLevelStats[i];
        const std::string name = "ListLevelStats[" + std::to_string(i) + "]";
        // LevelStats gives its values through accessors, so they are bounded as local copies and
        // written back. A star count of 7 in the fifth entry becomes 3 and is reported as
        // "ListLevelStats[4].mStar".
        int star = entry.Star();
        int score = entry.Score();
        bound(star, 0, MaxStar, name + ".mStar", changed);
        // The upper limit is that of the type, so only negative scores can change here.
        bound(score, 0, INT_MAX, name + ".mScore", changed);
        entry.setStar(star);
        entry.setScore(score);
    }
    return changed;
}

}  // namespace orchard
