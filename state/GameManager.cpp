/*
 * Keeps the player's record, the cloud's last answer and the remote configuration in memory, and
 * moves them between the save store, the cloud documents and the rest of the game. Awake loads the
 * record, while Start puts the segment hooks in place, loads the configuration and then starts the
 * services. Changes go through record(), which loads on first use, and reach the disk through
 * SaveUserDataLocal; some methods leave that save to their caller. A better level result is saved,
 * gets a new session id and is then handed to the cloud hook. When the saved record cannot be
 * accessed, saving is locked so that the stored one is not overwritten.
 */
#include "state/GameManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "ads/AdsController.h"
#include "ads/FirebaseController.h"
#include "ads/GameAnalyser.h"
#include "meta/popups/PopupObject.h"
#include "platform/engine/DeviceIdentifier.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "state/BuildSettings.h"
#include "state/GameDataFilePaths.h"
#include "state/LifeManager.h"
#include "state/PersistentData.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"
#include "store/ShopManager.h"

namespace orchard {

namespace {

using nlohmann::json;

// Only the start of the line is compared, with case, so "Ice Cream 12" gives IceCream while "ice
// cream" or a line with a leading space gives nothing. No keyword is the beginning of another, so
// their order does not matter.
std::optional<LevelType> classify(std::string_view line) {
    const std::pair<std::string_view, LevelType> keywords[] = {
        {"Order", LevelType::Order},
        {"Chocolate", LevelType::Chocolate},
        {"Ice Cream", LevelType::IceCream},
        {"Fighting", LevelType::Fighting},
    };
    for (const auto& [keyword, type] : keywords) {
        if (line.starts_with(keyword)) {
            return type;
        }
    }
    return std::nullopt;
}

// A member of a cloud document as a 32-bit number; 0 when it is missing
// or not a number, the nearest bound when it does not fit.
int documentInt(const json& document, const char* key) {
    if (!document.is_object()) {
        return 0;
    }
    const auto it = document.find(key);
    if (it == document.end() || !it->is_number()) {
        return 0;
    }
    const double value = it->get<double>();
    // Whole numbers avoid the double. An unsigned value is first cut to the signed 64-bit maximum,
    // because a plain cast would turn 18446744073709551615 into -1; this way it ends up as
    // 2147483647.
    if (it->is_number_integer()) {
        const auto whole =
            it->is_number_unsigned()
                ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                      it->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                : it->get<std::int64_t>();
        return static_cast<int>(std::clamp<std::int64_t>(whole, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    // The clamp has to come before the cast, since converting a double outside the range of int is
    // undefined. A fraction is dropped towards zero, so 3.9 becomes 3.
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// "A, B, C and 40 more": a tampered record may name thousands of results.
std::string joined(const std::vector<std::string>& names) {
    constexpr std::size_t kNamed = 20;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) {
        text += (text.empty() ? "" : ", ") + names[i];
    }
    // With 43 names the first 20 are listed, followed by " and 23 more".
    if (names.size() > kNamed) {
        text += " and " + std::to_string(names.size() - kNamed) + " more";
    }
    return text;
}

// Gives a reference into `document`, or to a shared null when the key is missing or `document` is
// not an object. Calls can therefore be chained through absent levels without a test in between.
// The result must not outlive `document`.
const json& member(const json& document, const std::string& key) {
    static const json none;
    if (!document.is_object()) {
        return none;
    }
    const auto it = document.find(key);
    return it == document.end() ? none : *it;
}

std::optional<std::uint64_t> socialId(const std::string& text) {
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is not a digit, so "12a" would pass as 12 if
    // the end were not compared. A sign, a leading space or a number beyond 64 bits is refused as
    // well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return id;
}

// (social id, score on `level`) of the friends whose open level passes
// `keep`; an id that is not a number cannot be shown and is left out.
template <class Keep>
std::vector<std::pair<std::uint64_t, int>> friendScores(const std::vector<Friend>& friends,
                                                        int level, Keep keep) {
    std::vector<std::pair<std::uint64_t, int>> result;
    for (const Friend& f : friends) {
        const auto id = socialId(f.FacebookId());
        if (id && keep(f.OpenLevel())) {
            const auto& stats = f.LevelStats();
            // Levels count from 1 and the list from 0. A friend who passes `keep` but has no
            // stored result for the level is still listed, with a score of 0.
            const bool stored = level >= 1 && level <= static_cast<int>(stats.size());
            result.emplace_back(*id, stored ? stats[level - 1].Score() : 0);
        }
    }
    return result;
}

}  // namespace

// Static, so one lock serves every instance: they all write the same key of the same store.
std::mutex GameManager::m_lockSaveData;

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

// Replaces the record in memory without saving it. The old object is destroyed, so references
// obtained earlier from UserData() or record() must not be used afterwards.
void GameManager::setUserData(UserDataModel record) {
    record.ClampToRanges();
    m_userDataModel = std::make_unique<UserDataModel>(std::move(record));
}

void GameManager::Awake() {
    LoadUserData();
    // A missing key counts as on, so sound and music play until the player turns them off. Once a
    // key exists, only the value 1 means on.
    SoundOn = !Prefs::HasKey(ResourcePrefab::PrefsSoundOn) ||
              Prefs::GetInt(ResourcePrefab::PrefsSoundOn) == 1;
    MusicOn = !Prefs::HasKey(ResourcePrefab::PrefsMusicOn) ||
              Prefs::GetInt(ResourcePrefab::PrefsMusicOn) == 1;
}

void GameManager::Start() {
    // A display of up to 60 Hz gets a target of 60 and anything from 61 Hz upwards gets 120, so a
    // 90 Hz display also runs with a target of 120.
    Screen::setTargetFrameRate(Screen::refreshRate() < 61 ? 60 : 120);
    Screen::setVSyncCount(0);
    // The segment of every configuration, the first one loaded included,
    // goes to the services started below (unless a caller has hooks of its
    // own in place); the ads switch units only once they are up.
    if (!ChangeAdsSegment) {
        ChangeAdsSegment = [](const std::string&) {
            if (AdsController* ads = AdsController::Existing(); ads && ads->IsInit()) {
                ads->ChangeAdsSegment();
            }
        };
    }
    if (!SetABSegment) {
        SetABSegment = [](const std::string& segment) {
            if (FirebaseController* firebase = FirebaseController::Instance()) {
                firebase->SetABSegment(segment);
            }
        };
    }
    // Must come after the hooks are set, because it calls them itself through
    // UpdateNewRemoteconfig. If it ran earlier, the first segment would reach nobody.
    LoadRemoteConfig();
    // The main-thread dispatcher is the engine's own and runs every frame
    // from the first, so it is up already.
    if (FirebaseController* firebase = FirebaseController::Instance()) {
        firebase->Initialize();
    }
    if (AdsController* ads = AdsController::Instance()) {
        ads->Initialize();
    }
    if (GameAnalyser* analyser = GameAnalyser::Instance()) {
        analyser->Initialize();
    }
    // The store connects from the shop's own start.
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->Initialize();
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveLifeInfo();
        return;
    }
    // Back from the background: the next life tick catches up from the
    // saved stamp.
    if (GameObject* header = Utility::FindHeaderBarGroup()) {
        if (auto* lives = header->GetComponent<LifeManager>()) {
            lives->setRunTimer(false);
        }
    }
}

void GameManager::OnApplicationQuit() {
    SaveLifeInfo();
}

// --- The player record ---

UserDataModel& GameManager::record() {
    // Relies on each path through LoadUserData leaving a record in place. Those paths also set the
    // record before they save, since saving calls record() again and would otherwise start another
    // load.
    if (!m_userDataModel) {
        LoadUserData();
    }
    return *m_userDataModel;
}

const UserDataModel& GameManager::UserData() {
    return record();
}

void GameManager::setPiggyBankCoin(int coin) {
    if (record().PiggyBankCoin == coin) {
        return;
    }
    // A deposit beyond the limit is cut to PiggyBankMaxCoin and the surplus is lost.
    record().PiggyBankCoin = std::min(coin, GameConfig::PiggyBankMaxCoin);
    SaveUserDataLocal();
}

SaveSettings& GameManager::Es2SaveSetting() {
    // The initialiser runs once, so the password is looked up at the first call only and the error
    // is logged at most once. A BuildSettings::Override belongs before the first load or save.
    static SaveSettings settings = [] {
        const std::string& password = BuildSettings::Current().SaveFilePassword;
        if (password.empty()) {
            Log::Error(
                "[GAME MANAGER] the build settings give no save password; the progress "
                "is sealed with an empty one");
        }
        return SaveSettings{true, password};
    }();
    return settings;
}

// Ends in one of three ways: the sealed record is played, the old file is migrated, or a new
// player's record is created. The read comes first because it decides whether the old file matters
// at all.
void GameManager::LoadUserData() {
    SaveStore& store = SaveStore::Current();
    const SaveStore::Status status = readSavedRecord();
    const bool legacy = store.Exists(GameDataFilePaths::OLD_USER_DATA);
    if (status == SaveStore::Status::Ok) {
        if (legacy) {
            // The sealed record is the newer one; the old file may still
            // hold something the player wants, so it is left untouched.
            Log::Warning(
                "[GAME MANAGER] \"data.txt\" is still in the save beside \"UserData\"; "
                "playing from \"UserData\" and leaving \"data.txt\" as it is");
        }
        return;
    }
    // Only a missing record lets the old file in. If "UserData" is damaged while "data.txt"
    // exists, the game starts from a new record and the old file stays where it is.
    if (status == SaveStore::Status::Missing && legacy) {
        migrateLegacySave();
        if (store.WasRebuilt()) {
            mSaveNotice = SaveNotice::Restored;
        }
        return;
    }
    m_userDataModel = std::make_unique<UserDataModel>();
    m_userDataModel->LifeExitDateTime = DateTime::Zero().ToString();
    if (status == SaveStore::Status::Unavailable) {
        // Whatever is saved may be fine: never write over it this run.
        m_saveLocked = true;
        Log::Error(
            "[GAME MANAGER] the saved progress cannot be read now; playing from a new "
            "player's record and saving nothing this run, so the saved one stays as it is");
        return;
    }
    // A damaged record, or a save file set aside without one readable in it:
    // the player had progress that is gone, and is told so.
    if (status == SaveStore::Status::Damaged || store.WasRebuilt()) {
        mSaveNotice = SaveNotice::Reset;
    }
    // Writes the new record at once, so the next start finds an ordinary "UserData". The model was
    // set above, as saving needs it.
    SaveUserDataLocal();
}

// Each pass loads the newest copy still in place, and a damaged one is rejected so that the next
// pass sees an earlier one. Say the newest copy has a wrong kind of value, the second does not
// parse and the third is whole: the first is remembered in `partial`, both are rejected, and the
// third is played and reported as restored. Without that third copy, the first would be played.
SaveStore::Status GameManager::readSavedRecord() {
    SaveStore& store = SaveStore::Current();
    // The newest copy read with members of the wrong kind: played from only
    // when no earlier copy reads whole.
    std::optional<UserDataModel> partial;
    bool fellBack = false;
    for (;;) {
        const SaveStore::Read read = store.Load(GameDataFilePaths::USER_DATA, Es2SaveSetting());
        // Kept across passes: one recovered or rejected copy is enough for the final record to
        // count as restored.
        fellBack = fellBack || read.recovered;
        if (read.status != SaveStore::Status::Ok) {
            // No readable copy is left, so the remembered one is better than a new player's
            // record. Unavailable is excluded because a whole copy may still exist that cannot be
            // reached now, and using `partial` would save over it.
            if (partial && read.status != SaveStore::Status::Unavailable) {
                Log::Error(
                    "[GAME MANAGER] no earlier copy of the saved progress reads whole; playing "
                    "from the newest one with a new player's values for what it got wrong");
                // Passing true also saves the record, which is needed because the copy it came
                // from has been moved aside.
                usePlayerRecord(std::move(*partial), true);
                return SaveStore::Status::Ok;
            }
            if (read.status == SaveStore::Status::Damaged) {
                Log::Error(
                    "[GAME MANAGER] the saved progress could not be read and no earlier copy is "
                    "left; starting from a new player's record (the damaged copy is kept in "
                    "the save)");
            }
            return read.status;
        }
        std::string error;
        UserDataModel::ReadReport report;
        auto model = UserDataModel::FromJson(read.text, &error, &report);
        // Our own saves never write a wrong kind: such a copy is damaged.
        const std::string damage =
            !model ? error
                   : (report.misread.empty() ? ""
                                             : "wrong kind of value for " + joined(report.misread));
        if (!damage.empty()) {
            // Copies arrive newest first, so only the first one that parses is remembered and
            // later damaged ones do not replace it.
            if (model && !partial) {
                partial = std::move(model);
            }
            // If the copy stays in place, another pass would load it again without end. Returning
            // Unavailable leaves the loop and makes LoadUserData lock saving.
            if (!store.Reject(GameDataFilePaths::USER_DATA, damage)) {
                // It cannot be moved aside: leave it, and write nothing over it.
                return SaveStore::Status::Unavailable;
            }
            fellBack = true;
            continue;
        }
        // Missing and out-of-range members are not damage: the copy is used with the corrected
        // values and is not rejected. On their own they cause neither a save nor a notice to the
        // player.
        if (!report.missing.empty()) {
            Log::Warning("[GAME MANAGER] \"UserData\" lacked " + joined(report.missing) +
                         "; took a new player's values for them");
        }
        if (!report.clamped.empty()) {
            Log::Warning("[GAME MANAGER] \"UserData\" held " + joined(report.clamped) +
                         " out of range; took the nearest allowed values");
        }
        usePlayerRecord(std::move(*model), fellBack || store.WasRebuilt());
        return SaveStore::Status::Ok;
    }
}

// An ordinary load only stores the model. A restored one is also written back, making it the
// current copy, and leaves a notice for TakeSaveNotice.
void GameManager::usePlayerRecord(UserDataModel model, bool restored) {
    m_userDataModel = std::make_unique<UserDataModel>(std::move(model));
    if (restored) {
        mSaveNotice = SaveNotice::Restored;
        SaveUserDataLocal();
    }
}

GameManager::SaveNotice GameManager::TakeSaveNotice() {
    // Reading the notice clears it, so the player is told once; a second call gets None.
    return std::exchange(mSaveNotice, SaveNotice::None);
}

void GameManager::migrateLegacySave() {
    auto model = std::make_unique<UserDataModel>();
    model->SessionId = PersistentData::LoadSessionId();
    // The old file is plain text anyone may have edited.
    model->OpenLevel = std::clamp(PersistentData::LoadOpenLevel(), 0, UserDataModel::MaxOpenLevel);
    model->Coin = PersistentData::LoadCoin();
    model->SingleBooster = PersistentData::LoadSingleBooster();
    model->HorizonBooster = PersistentData::LoadHorizontalBooster();
    model->VerticalBooster = PersistentData::LoadVerticalBooster();
    model->ShowAds = PersistentData::LoadShowAd();
    model->BeginBoosterBomb =
        PersistentData::LoadValue(Tag::BeginBoosterBomb, GameConfig::DefaultBeginBoosterBomb);
    model->BeginBoosterStripped = PersistentData::LoadValue(
        Tag::BeginBoosterStripped, GameConfig::DefaultBeginBoosterStripped);
    model->BeginBoosterWrapped =
        PersistentData::LoadValue(Tag::BeginBoosterWrapped, GameConfig::DefaultBeginBoosterWrapped);
    model->PiggyBankCoin = PersistentData::LoadValue(Tag::PiggyBankCoin, 0);
    // Adds one result per open level, even one with no stars, so that level n sits at index n - 1
    // as GetLevelStar and GetLevelScore expect. The loop is bounded by the clamp on OpenLevel
    // above, whatever number the old file held.
    for (int level = 1; level <= model->OpenLevel; ++level) {
        model->ListLevelStats.emplace_back(PersistentData::LoadLevelStar(level),
                                           PersistentData::LoadLevelScore(level), level);
    }
    // Lives are not taken from the old file. The exit stamp is left empty here, unlike the zero
    // date that a new player's record gets.
    model->Life = 0;
    model->LifeTimer = 0;
    model->LifeExitDateTime.clear();
    // Brings the coin and booster counts, copied above as they were read, within their ranges
    // before the record is put to use.
    model->ClampToRanges();
    m_userDataModel = std::move(model);
    // The old file goes only once its contents are safely in the new record.
    if (SaveUserDataLocal()) {
        SaveStore::Current().Delete(GameDataFilePaths::OLD_USER_DATA);
        Log::Info("[GAME MANAGER] moved the progress of \"data.txt\" into \"UserData\"");
    } else {
        Log::Error(
            "[GAME MANAGER] the progress of \"data.txt\" could not be saved anew; "
            "\"data.txt\" is kept for the next start");
    }
}

// Returns false both when the store fails and when saving is locked, so a caller that deletes
// something after a save, as migrateLegacySave does, must check the result.
bool GameManager::SaveUserDataLocal() {
    if (m_saveLocked) {
        return false;
    }
    // Held while the record is turned into text as well as while it is written, so two saves
    // cannot interleave and leave the older text as the last one stored.
    std::lock_guard lock(m_lockSaveData);
    return SaveStore::Current().Save(GameDataFilePaths::USER_DATA, record().ToJson(),
                                     Es2SaveSetting());
}

void GameManager::SaveLifeInfo() {
    // In the main scene nothing is written, so pausing or quitting there keeps the last saved
    // record.
    if (mActiveSceneName != ResourcePrefab::SceneMain) {
        SaveUserDataLocal();
    }
}

// --- The level being chosen and played ---

void GameManager::SetPlayingLevelInfo(int level, int star, LevelType type) {
    mPlayingLevel = level;
    mPlayingStar = star;
    mPlayingLevelType = type;
}

void GameManager::ClearPlayingLevelInfo() {
    // Level 0 stands for no level chosen, as real levels count from 1.
    SetPlayingLevelInfo(0, 0, LevelType::None);
}

// --- Progress ---

int GameManager::CurrentPlayingLevel() {
    // OpenLevel is the highest level with a result, so the one to play is the next: 0 gives level
    // 1 and 7 gives level 8. At MaxLevel it stays on the last level.
    return OpenLevel() < GameConfig::MaxLevel ? OpenLevel() + 1 : GameConfig::MaxLevel;
}

int GameManager::GetLevelStar(int level) {
    const auto& stats = LevelStats();
    // The list may be shorter than the level asked for, so a level without a stored result reads
    // as 0 stars, the same as one outside the range.
    return level >= 1 && level <= static_cast<int>(stats.size()) ? stats[level - 1].Star() : 0;
}

int GameManager::GetLevelScore(int level) {
    const auto& stats = LevelStats();
    return level >= 1 && level <= static_cast<int>(stats.size()) ? stats[level - 1].Score() : 0;
}

// Records a result and keeps only improvements. Raising OpenLevel here makes the CheckUnlock
// methods answer no for this level, so they have to be asked before this call.
void GameManager::SetLevel(int level, int star, int score) {
    if (level < 1) {
        return;
    }
    UserDataModel& data = record();
    bool changed = false;
    if (data.OpenLevel < level) {
        data.OpenLevel = level;
        IsUnlockNewLevel = true;
        changed = true;
    }
    auto& stats = data.ListLevelStats;
    if (static_cast<int>(stats.size()) < level) {
        // Fills the gap so that the index still matches the level. With 3 results stored and level
        // 6 finished, levels 4 and 5 get 0 stars and 0 points before level 6 is added.
        while (static_cast<int>(stats.size()) < level - 1) {
            stats.emplace_back(0, 0, static_cast<int>(stats.size()) + 1);
        }
        stats.emplace_back(star, score, level);
        changed = true;
    } else {
        // Stars and score are raised separately, so the stored pair may come from two different
        // plays: 3 stars with 500 points followed by 1 star with 900 leaves 3 stars and 900.
        orchard::LevelStats& result = stats[level - 1];
        if (result.Star() < star) {
            result.setStar(star);
            changed = true;
        }
        if (result.Score() < score) {
            result.setScore(score);
            changed = true;
        }
    }
    // A replay that improves nothing is not saved, keeps the session id and sends nothing to the
    // cloud.
    if (!changed) {
        return;
    }
    SaveUserDataLocal();
    // Comes last because it saves the record again with a new id and builds the cloud document
    // from it, which must already hold the new result.
    SetSessionID();
}

void GameManager::PlayLevelBeginBooster(bool bombActive, bool strippedActive, bool wrappedActive) {
    IsBeginBoosterBombActive = bombActive;
    IsBeginBoosterStrippedActive = strippedActive;
    IsBeginBoosterWrappedActive = wrappedActive;
    UserDataModel& data = record();
    // The counts change in memory only and reach the disk with the next save. Stock is not checked
    // here, so the caller passes true only for a booster the player has.
    data.BeginBoosterBomb -= bombActive ? 1 : 0;
    data.BeginBoosterStripped -= strippedActive ? 1 : 0;
    data.BeginBoosterWrapped -= wrappedActive ? 1 : 0;
}

BoosterType GameManager::CheckUnlockNewBooster(int level) {
    using Type = BoosterType;
    // A booster is announced only when its level is reached for the first time. Once SetLevel has
    // raised OpenLevel to `level`, the answer is NONE.
    if (OpenLevel() >= level) {
        return Type::NONE;
    }
    switch (level) {
        case GameConfig::BoosterHammerUnlockedLevel:
            return Type::HAMMER;
        case GameConfig::BoosterRocketUnlockedLevel:
            return Type::HORIZONTAL;
        case GameConfig::BoosterBombUnlockedLevel:
            return Type::VERTICAL;
        default:
            return Type::NONE;
    }
}

BeginBoosterType GameManager::CheckUnlockedNewBeginBooster(int level) {
    if (OpenLevel() >= level) {
        return BeginBoosterType::NONE;
    }
    switch (level) {
        case GameConfig::BeginBoosterBombUnlockedLevel:
            return BeginBoosterType::BOMB;
        case GameConfig::BeginBoosterStrippedUnlockedLevel:
            return BeginBoosterType::STRIPED;
        case GameConfig::BeginBoosterWrappedUnlockedLevel:
            return BeginBoosterType::WRAPPED;
        default:
            return BeginBoosterType::NONE;
    }
}

bool GameManager::CheckUnlockPiggyBank(int level) {
    // True only for the play that first reaches the unlock level. If that level is 10, it holds
    // for level 10 while OpenLevel is at most 9; after SetLevel(10) it turns false and
    // IsEnablePiggyBank turns true.
    return OpenLevel() < level && level == RemoteConfigData().PiggyBankLevelUnlocked;
}

bool GameManager::IsEnablePiggyBank() {
    return OpenLevel() >= RemoteConfigData().PiggyBankLevelUnlocked;
}

bool GameManager::CanBuyPiggyBank() {
    return PiggyBankCoin() >= GameConfig::PiggyBankMinCoin;
}

void GameManager::LoadLevelType() {
    // An empty list counts as not loaded, so after a failed load each later call tries again and
    // logs again.
    if (!mLevelTypes.empty()) {
        return;
    }
    const auto text = Resources::LoadText("Levels/type");
    if (!text) {
        Log::Error("Cannot load level type file");
        return;
    }
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line may lack a newline. That case needs its own branch, because npos + 1 wraps
        // to 0 and substr would return the same text for ever.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        // A level's number is its place among the recognised lines; blank and unknown lines take
        // no place. Each line of the resource therefore has to begin with a known keyword for the
        // numbers to match.
        if (const auto type = classify(line)) {
            mLevelTypes.push_back(*type);
        } else {
            Log::Error("Cannot get level type: " + std::string(line));
        }
    }
}

LevelType GameManager::TypeOfLevel(int level) {
    LoadLevelType();
    return level >= 1 && level <= static_cast<int>(mLevelTypes.size()) ? mLevelTypes[level - 1]
                                                                       : LevelType::None;
}

// --- Lives ---

void GameManager::ReduceLife(int count) {
    if (Utility::IsLifeUnlimited()) {
        return;
    }
    UserDataModel& data = record();
    data.Life = std::max(0, data.Life - count);
    // The countdown starts only when none is running, so losing a second life does not lengthen
    // the wait for the first.
    if (data.LifeTimer == 0) {
        data.LifeTimer = static_cast<float>(Utility::LifeRecoveryTime());
    }
    // Stamps the moment of the change so that time spent away can be counted from it later.
    data.LifeExitDateTime = Utility::Now().ToString();
    SaveUserDataLocal();
}

void GameManager::AddLife(int count) {
    UserDataModel& data = record();
    // Lives above MaxLife are dropped. Neither the timer nor the save is touched, so the caller
    // has to save.
    data.Life = std::min(GameConfig::MaxLife, data.Life + count);
}

// --- Session and cloud ---

std::string GameManager::GenerateSessionID() {
    // A caller's own source takes precedence. Otherwise the device identifier is joined to the
    // current tick count, which gives a different id as time moves on.
    if (SessionIdSource) {
        return SessionIdSource();
    }
    return DeviceIdentifier::Get() + "_" + std::to_string(Utility::Now().ticks());
}

void GameManager::SetSessionID() {
    // The id is stored and saved before the document is built, because GameDataToObject reads it
    // from the record. This way the local save and the cloud carry the same id.
    record().SessionId = GenerateSessionID();
    SaveUserDataLocal();
    if (SaveToDatabase) {
        SaveToDatabase(GameDataToObject());
    }
}

json GameManager::GameDataToObject() {
    json document = json::object();
    // Without a social id there is no player to file the document under, so an empty object is
    // returned; SetSessionID still passes it to the hook.
    if (mFacebookId.empty()) {
        return document;
    }
    const UserDataModel& data = record();
    document[StringSessionId] = data.SessionId;
    document[StringOpenLevel] = data.OpenLevel;
    document[StringCoin] = data.Coin;
    document[StringSingleBooster] = data.SingleBooster;
    document[StringHorizontalBooster] = data.HorizonBooster;
    document[StringVerticalBooster] = data.VerticalBooster;
    document[StringBeginBoosterBomb] = data.BeginBoosterBomb;
    document[StringBeginBoosterStripped] = data.BeginBoosterStripped;
    document[StringBeginBoosterWrapped] = data.BeginBoosterWrapped;
    document[StringShowAd] = mShowAd;
    json statistics = json::object();
    for (std::size_t i = 0; i < data.ListLevelStats.size(); ++i) {
        // Keys count from 1, so index 0 gets the suffix "_1". readDocumentInto builds the same
        // keys, and the two have to change together.
        statistics[std::string(StringLevel) + "_" + std::to_string(i + 1)] = {
            {StringStar, data.ListLevelStats[i].Star()},
            {StringScore, data.ListLevelStats[i].Score()}};
    }
    document[StringLevelStatistics] = std::move(statistics);
    return document;
}

void GameManager::readDocumentInto(const json& document, int openLevel,
                                   std::vector<orchard::LevelStats>& stats) const {
    // The list is replaced, not merged. A level absent from the document becomes 0 stars and 0
    // points, which keeps the list as long as the open level and the index in step with it.
    stats.clear();
    const json& statistics = member(document, StringLevelStatistics);
    // A document is not ours to trust: no more results than levels can exist.
    const int last = std::min(openLevel, UserDataModel::MaxOpenLevel);
    for (int level = 1; level <= last; ++level) {
        const json& result =
            member(statistics, std::string(StringLevel) + "_" + std::to_string(level));
        stats.emplace_back(std::clamp(documentInt(result, StringStar), 0, UserDataModel::MaxStar),
                           std::max(0, documentInt(result, StringScore)), level);
    }
}

void GameManager::SnapshotToGameManager() {
    // A read that failed leaves nothing to copy: the record stays as it is.
    if (!mSnapshot.Exists()) {
        return;
    }
    const json& document = mSnapshot.value;
    UserDataModel& data = record();
    // Members missing from the document become 0 instead of keeping their local value. This number
    // is still unchecked: readDocumentInto limits the list by itself, and ClampToRanges at the end
    // corrects the record.
    data.OpenLevel = documentInt(document, StringOpenLevel);
    data.SessionId = DatabaseSessionId();
    data.Coin = documentInt(document, StringCoin);
    data.SingleBooster = documentInt(document, StringSingleBooster);
    data.HorizonBooster = documentInt(document, StringHorizontalBooster);
    data.VerticalBooster = documentInt(document, StringVerticalBooster);
    mShowAd = documentInt(document, StringShowAd);
    data.BeginBoosterBomb = documentInt(document, StringBeginBoosterBomb);
    data.BeginBoosterStripped = documentInt(document, StringBeginBoosterStripped);
    data.BeginBoosterWrapped = documentInt(document, StringBeginBoosterWrapped);
    readDocumentInto(document, data.OpenLevel, data.ListLevelStats);
    data.ClampToRanges();
}

// Copying alone leaves the cloud's values in memory, and the save makes them last. There is no
// comparison with local progress, so the choice between the two belongs to the caller.
void GameManager::LoadFromDatabase() {
    SnapshotToGameManager();
    SaveUserDataLocal();
}

void GameManager::SnapshotToFriendInfo(const std::string& friendId, const json& snapshot) {
    const auto it = std::find_if(mMyFriends.begin(), mMyFriends.end(),
                                 [&](const Friend& f) { return f.FacebookId() == friendId; });
    if (it == mMyFriends.end()) {
        return;
    }
    it->setOpenLevel(
        std::clamp(documentInt(snapshot, StringOpenLevel), 0, UserDataModel::MaxOpenLevel));
    // Uses the open level already clamped above, so the friend's list and open level agree. An id
    // that matches no friend has been ignored before this point.
    readDocumentInto(snapshot, it->OpenLevel(), it->mutableLevelStats());
}

std::string GameManager::DatabaseSessionId() const {
    const json& id = member(mSnapshot.value, StringSessionId);
    if (id.is_string()) {
        return id.get<std::string>();
    }
    // An id stored as another kind is turned into its JSON text, so the number 42 reads as "42". A
    // missing or null id gives an empty string.
    return id.is_null() ? std::string() : id.dump();
}

std::string GameManager::LocalDataFile() const {
    return SaveStore::Current().DatabasePath().string();
}

bool GameManager::HasLocalData() const {
    // Tells only that a record is stored, not that it can be read.
    return SaveStore::Current().Exists(GameDataFilePaths::USER_DATA);
}

std::vector<std::pair<std::uint64_t, int>> GameManager::FriendOnLevel(int level) const {
    // Lists friends who have reached the level or gone past it, while FriendToLevel wants an exact
    // match. For level 5, a friend with open level 7 appears here only and one with open level 5
    // appears in both.
    return friendScores(mMyFriends, level, [level](int open) { return open >= level; });
}

std::vector<std::pair<std::uint64_t, int>> GameManager::FriendToLevel(int level) const {
    return friendScores(mMyFriends, level, [level](int open) { return open == level; });
}

std::string GameManager::FriendName(const std::string& friendId) const {
    for (const Friend& f : mMyFriends) {
        if (f.FacebookId() == friendId) {
            return f.FacebookName();
        }
    }
    return {};
}

std::shared_ptr<Sprite> GameManager::FriendProfilePicture(const std::string& friendId) const {
    for (const Friend& f : mMyFriends) {
        if (f.FacebookId() == friendId) {
            return f.FacebookProfilePicture();
        }
    }
    return nullptr;
}

// --- Remote configuration ---

const RemoteConfigDataModel& GameManager::RemoteConfigData() {
    return mutableRemoteConfigData();
}

RemoteConfigDataModel& GameManager::mutableRemoteConfigData() {
    if (!m_remoteConfigLoaded) {
        // Set before reading, so a broken resource is tried and warned about once and the defaults
        // then stay. This path reads the resource alone; LoadRemoteConfig later puts the saved
        // configuration in its place.
        m_remoteConfigLoaded = true;
        const auto text = Resources::LoadText(GameDataFilePaths::REMOTE_CONFIG_PATH);
        const auto parsed = text ? RemoteConfigDataModel::FromJson(*text) : std::nullopt;
        if (parsed) {
            m_remoteConfig = *parsed;
        } else {
            Log::Warning("[GAME MANAGER] RemoteConfigData is missing or broken; using defaults");
        }
    }
    return m_remoteConfig;
}

void GameManager::LoadRemoteConfig() {
    const auto resource = Resources::LoadText(GameDataFilePaths::REMOTE_CONFIG_PATH);
    const SaveStore::Read saved = SaveStore::Current().Load(GameDataFilePaths::REMOTE_CONFIG_PATH);
    std::optional<RemoteConfigDataModel> model;
    if (saved.status == SaveStore::Status::Ok) {
        model = RemoteConfigDataModel::FromJson(saved.text);
    }
    // The saved configuration wins, and the resource steps in when it is missing, unreadable or
    // does not parse. If both fail, the default model is used.
    if (!model && resource) {
        model = RemoteConfigDataModel::FromJson(*resource);
    }
    m_remoteConfig = model.value_or(RemoteConfigDataModel{});
    // Without this flag, the next call to RemoteConfigData would load the resource over the
    // configuration chosen here.
    m_remoteConfigLoaded = true;
    UpdateNewRemoteconfig();
}

void GameManager::UpdateNewRemoteconfig() {
    // An empty segment leaves the ads as they are, while SetABSegment below is told of it too.
    if (ChangeAdsSegment && !m_remoteConfig.ABSegment.empty()) {
        ChangeAdsSegment(m_remoteConfig.ABSegment);
    }
    if (SetABSegment) {
        SetABSegment(m_remoteConfig.ABSegment);
    }
}

void GameManager::SaveNewRemoteConfig() {
    SaveStore::Current().Save(GameDataFilePaths::REMOTE_CONFIG_PATH, m_remoteConfig.ToJson());
}

const PopupObject* GameManager::GetPopupObject(PopupObjectType type) const {
    const auto it = std::find_if(mPopupObjects.begin(), mPopupObjects.end(),
                                 [type](const PopupObject& entry) { return entry.Type() == type; });
    // The pointer leads into mPopupObjects, so it should not be kept across changes to that list.
    // With two entries of one type, the first is returned.
    return it == mPopupObjects.end() ? nullptr : &*it;
}

}  // namespace orchard
