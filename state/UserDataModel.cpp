/*
 * Saves the player record as compact JSON and rebuilds it, tolerating damage member by member.
 * Loading starts from a new player's record, and a small reader copies over each member that has
 * the right kind; the others keep their initial value and are reported to the caller. Only text
 * that is not a JSON object makes the whole load fail. Level results are identified by their
 * position in the array, so their order and count carry meaning.
 */
#include "state/UserDataModel.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace orchard {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Copies members of one JSON object into typed fields. It holds a reference, so the parsed JSON
// must outlive it. With a null `completed`, members that fail are skipped without a report.
struct Reader {
    const json& object;
    std::vector<std::string>* completed;

    // Returns a pointer into the object rather than a copy; null means the key is absent.
    const json* find(const char* key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void missing(const char* key) {
        if (completed) {
            completed->push_back(key);
        }
    }
    // Takes whole numbers that fit an int. 3000000000 survives the 64-bit read but fails the range
    // test, and 3.0 is a floating-point value in JSON; both leave the field alone and count as
    // missing.
    void take(const char* key, int& field) {
        const json* value = find(key);
        if (value && value->is_number_integer()) {
            const auto number = value->get<std::int64_t>();
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                field = static_cast<int>(number);
                return;
            }
        }
        missing(key);
    }
    // More lenient than the int form: is_number also accepts integers, so a timer written as 12
    // loads as 12.0.
    void take(const char* key, float& field) {
        const json* value = find(key);
        if (value && value->is_number() && std::isfinite(value->get<double>())) {
            field = value->get<float>();
            return;
        }
        missing(key);
    }
    void take(const char* key, std::string& field) {
        const json* value = find(key);
        if (value && value->is_string()) {
            field = value->get<std::string>();
            return;
        }
        missing(key);
    }
};

}  // namespace

std::string UserDataModel::ToJson() const {
    ordered_json stats = ordered_json::array();
    for (const LevelStats& entry : ListLevelStats) {
        stats.push_back(ordered_json{
            {"mName", entry.Name()}, {"mStar", entry.Star()}, {"mScore", entry.Score()}});
    }
    // JSON has no infinity or NaN and the library would write null for them, which FromJson would
    // then report as missing; LifeTimer is therefore written as 0 in that case.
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
    // An indent of -1 puts everything on one line. Invalid UTF-8 in a string is replaced, so one
    // bad byte cannot make the save throw.
    return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<UserDataModel> UserDataModel::FromJson(std::string_view text, std::string* error,
                                                     std::vector<std::string>* completed) {
    // Parsing without exceptions yields a discarded value for malformed text, which is how the
    // error below tells broken JSON from a valid non-object.
    const json record = json::parse(text, nullptr, false);
    if (!record.is_object()) {
        if (error) {
            *error = record.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
        }
        return std::nullopt;
    }
    UserDataModel model;
    Reader read{record, completed};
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
    // Without a usable array the record still loads, with an empty level list; the members read
    // above are kept.
    const json* stats = read.find("ListLevelStats");
    if (!stats || !stats->is_array()) {
        read.missing("ListLevelStats");
        return model;
    }
    for (const json& entry : *stats) {
        // The level number comes from the position, and the stored mName is not read. Each element
        // adds one entry, even one that is not an object: in `[{...}, 7, {...}]` the 7 becomes
        // level 2 with no stars and no score, and the third element stays level 3.
        const int level = static_cast<int>(model.ListLevelStats.size()) + 1;
        LevelStats result(0, 0, level);
        if (entry.is_object()) {
            // Null here means that a bad star or score becomes 0 without being listed in
            // `completed`, which names top-level members only.
            Reader fields{entry, nullptr};
            int star = 0;
            int score = 0;
            fields.take("mStar", star);
            fields.take("mScore", score);
            result.setStar(star);
            result.setScore(score);
        }
        model.ListLevelStats.push_back(result);
    }
    return model;
}

}  // namespace orchard
