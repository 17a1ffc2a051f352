/*
 * Reads the older save format, in which each value sits under its own key. Identifier builds the
 * key from the file name and a tag, and the loaders fetch it through SaveStore::Current(), putting
 * a default in place of an absent number. Nothing here writes.
 */
#include "state/PersistentData.h"

#include "platform/engine/SaveStore.h"
#include "state/GameConfig.h"
#include "state/GameDataFilePaths.h"

namespace orchard {

// The level counts only for Star and Score, so Star with level 12 ends in "?tag=level_12_star";
// other tags ignore it.
std::string PersistentData::Identifier(Tag tag, int level) {
    const std::string file = std::string(GameDataFilePaths::OLD_USER_DATA) + "?tag=";
    switch (tag) {
        case Tag::SessionID:
            return file + "session_id";
        case Tag::OpenLevel:
            return file + "open_level";
        case Tag::Coin:
            return file + "coin";
        case Tag::Star:
            return file + "level_" + std::to_string(level) + "_star";
        case Tag::Score:
            return file + "level_" + std::to_string(level) + "_score";
        case Tag::SingleBooster:
            return file + "single_booster";
        case Tag::HorizontalBooster:
            return file + "horizontal_booster";
        case Tag::VerticalBooster:
            return file + "vertical_booster";
        case Tag::ShowAd:
            return file + "show_ad";
        case Tag::BeginBoosterBomb:
            return file + "begin_booster_bomb";
        case Tag::BeginBoosterStripped:
            return file + "begin_booster_stripped";
        case Tag::BeginBoosterWrapped:
            return file + "begin_booster_wrapped";
        case Tag::PiggyBankCoin:
            return file + "piggy_bank_coin";
        case Tag::IsBoughtBeginerBundle:
            // The spelling is part of the stored key; changing it would look up a different entry.
            return file + "is_bought_beginer_bundle";
    }
    return {};
}

std::string PersistentData::LoadSessionId() {
    const auto read = SaveStore::Current().Load(Identifier(Tag::SessionID));
    // Any status but Ok gives an empty id, so the caller cannot tell an absent save from an
    // unreadable one.
    return read.status == SaveStore::Status::Ok ? read.text : std::string();
}

int PersistentData::LoadValue(Tag tag, int defaultValue) {
    // The default stands in only when no number comes back; a stored 0 stays 0, so a player who
    // spent every coin is not given DefaultCoin.
    return SaveStore::Current().LoadInt(Identifier(tag)).value_or(defaultValue);
}

int PersistentData::LoadOpenLevel() {
    return LoadValue(Tag::OpenLevel, 0);
}

int PersistentData::LoadCoin() {
    return LoadValue(Tag::Coin, GameConfig::DefaultCoin);
}

int PersistentData::LoadSingleBooster() {
    return LoadValue(Tag::SingleBooster, GameConfig::DefaultSingleBooster);
}

int PersistentData::LoadHorizontalBooster() {
    return LoadValue(Tag::HorizontalBooster, GameConfig::DefaultHorizontalBooster);
}

int PersistentData::LoadVerticalBooster() {
    return LoadValue(Tag::VerticalBooster, GameConfig::DefaultVerticalBooster);
}

int PersistentData::LoadShowAd() {
    return LoadValue(Tag::ShowAd, 1);
}

int PersistentData::LoadLevelStar(int level) {
    // Calls Identifier directly because LoadValue passes no level; a level without a stored result
    // counts as 0 stars.
    return SaveStore::Current().LoadInt(Identifier(Tag::Star, level)).value_or(0);
}

int PersistentData::LoadLevelScore(int level) {
    return SaveStore::Current().LoadInt(Identifier(Tag::Score, level)).value_or(0);
}

}  // namespace orchard
