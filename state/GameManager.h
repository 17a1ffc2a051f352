#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta/popups/PopupObjectType.h"
#include "meta/scenes/Singleton.h"
#include "platform/engine/SaveStore.h"
#include "social/Friend.h"
#include "social/Request.h"
#include "specials/BoosterType.h"
#include "state/CloudSnapshot.h"
#include "state/LevelType.h"
#include "state/RemoteConfigDataModel.h"
#include "state/UserDataModel.h"

namespace orchard {

class PopupObject;
struct Sprite;

// The long-lived owner of the player's progress and economy: the player
// record and its saves, the level about to be played, the level types, the
// remote configuration, the social identity and friends, and the one-shot
// flags the play scene leaves for the map. Every other part reads and
// changes the player's state through its operations. Accessors change
// memory only; the caller makes a change durable (SaveUserDataLocal or
// SetSessionID). Instance() is null once the app is shutting down: code
// that can run then (OnDestroy, OnApplicationQuit) checks it.
class GameManager : public Singleton<GameManager> {
public:
    // Out of line: the popup registry's entries are only declared here.
    GameManager();
    ~GameManager() override;

    // The members of the cloud document.
    static constexpr const char* StringSessionId = "session_id";
    static constexpr const char* StringOpenLevel = "open_level";
    static constexpr const char* StringCoin = "coin";
    static constexpr const char* StringLevelStatistics = "level_statistics";
    static constexpr const char* StringLevel = "level";
    static constexpr const char* StringStar = "star";
    static constexpr const char* StringScore = "score";
    static constexpr const char* StringSingleBooster = "single_booster";
    static constexpr const char* StringHorizontalBooster = "horizontal_booster";
    static constexpr const char* StringVerticalBooster = "vertical_booster";
    static constexpr const char* StringBeginBoosterBomb = "begin_booster_bomb";
    static constexpr const char* StringBeginBoosterStripped = "begin_booster_stripped";
    static constexpr const char* StringBeginBoosterWrapped = "begin_booster_wrapped";
    static constexpr const char* StringShowAd = "show_ad";

    // Switches and one-shot news from the play scene (never saved).
    bool SoundOn = true;
    bool MusicOn = true;
    bool IsUnlockNewLevel = false;
    bool IsOpenNewNextLevel = false;
    bool IsFirstTimeShowPiggyUnlocked = false;
    bool IsFirstTimeShowPiggyBankSystem = false;
    bool IsBeginBoosterBombActive = false;
    bool IsBeginBoosterStrippedActive = false;
    bool IsBeginBoosterWrappedActive = false;

    // Hooks of the services that come later: the cloud upload of a
    // document, the ads' segment switch and the analytics' segment. Unset,
    // nothing is sent.
    std::function<void(const nlohmann::json& document)> SaveToDatabase;
    std::function<void(const std::string& segment)> ChangeAdsSegment;
    std::function<void(const std::string& segment)> SetABSegment;
    // Where session ids come from; unset, the device identifier and the
    // local time (GenerateSessionID). A replay sets its own, so a script
    // prints the same ids on every run.
    std::function<std::string()> SessionIdSource;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- The player record (loaded on first use) ---
    const UserDataModel& UserData();
    // Replaces the record in memory (tools that set up a player).
    void setUserData(UserDataModel record);
    // Counts are kept within 0..UserDataModel::MaxCount.
    int Coin() { return record().Coin; }
    void setCoin(int coin) { record().Coin = UserDataModel::ClampCount(coin); }
    const std::string& SessionID() { return record().SessionId; }
    void setSessionID(std::string id) { record().SessionId = std::move(id); }
    int OpenLevel() { return record().OpenLevel; }
    void setOpenLevel(int level) { record().OpenLevel = level; }
    int SingleBooster() { return record().SingleBooster; }
    void setSingleBooster(int number) {
        record().SingleBooster = UserDataModel::ClampCount(number);
    }
    int HorizontalBooster() { return record().HorizonBooster; }
    void setHorizontalBooster(int number) {
        record().HorizonBooster = UserDataModel::ClampCount(number);
    }
    int VerticalBooster() { return record().VerticalBooster; }
    void setVerticalBooster(int number) {
        record().VerticalBooster = UserDataModel::ClampCount(number);
    }
    int BeginBoosterBomb() { return record().BeginBoosterBomb; }
    void setBeginBoosterBomb(int number) {
        record().BeginBoosterBomb = UserDataModel::ClampCount(number);
    }
    int BeginBoosterStripped() { return record().BeginBoosterStripped; }
    void setBeginBoosterStripped(int number) {
        record().BeginBoosterStripped = UserDataModel::ClampCount(number);
    }
    int BeginBoosterWrapped() { return record().BeginBoosterWrapped; }
    void setBeginBoosterWrapped(int number) {
        record().BeginBoosterWrapped = UserDataModel::ClampCount(number);
    }
    int LifeCount() { return record().Life; }
    void setLifeCount(int lives) { record().Life = lives; }
    float LifeTimer() { return record().LifeTimer; }
    void setLifeTimer(float seconds) { record().LifeTimer = seconds; }
    const std::string& LifeExitDateTime() { return record().LifeExitDateTime; }
    void setLifeExitDateTime(std::string text) { record().LifeExitDateTime = std::move(text); }
    const std::string& LifeUnlimitedStartTime() { return record().LifeUnlimitedStartTime; }
    void setLifeUnlimitedStartTime(std::string text) {
        record().LifeUnlimitedStartTime = std::move(text);
    }
    const std::string& LifeUnlimitedEndTime() { return record().LifeUnlimitedEndTime; }
    void setLifeUnlimitedEndTime(std::string text) {
        record().LifeUnlimitedEndTime = std::move(text);
    }
    std::vector<orchard::LevelStats>& LevelStats() { return record().ListLevelStats; }
    void setLevelStats(std::vector<orchard::LevelStats> stats) {
        record().ListLevelStats = std::move(stats);
    }
    int PiggyBankCoin() { return record().PiggyBankCoin; }
    // A new value is stored at most PiggyBankMaxCoin and saved at once.
    void setPiggyBankCoin(int coin);

    // --- The level being chosen and played ---
    int PlayingLevel() const { return mPlayingLevel; }
    void setPlayingLevel(int level) { mPlayingLevel = level; }
    int PlayingStar() const { return mPlayingStar; }
    void setPlayingStar(int star) { mPlayingStar = star; }
    LevelType PlayingLevelType() const { return mPlayingLevelType; }
    void setPlayingLevelType(LevelType type) { mPlayingLevelType = type; }
    void SetPlayingLevelInfo(int level, int star, LevelType type);
    void ClearPlayingLevelInfo();
    const std::string& ActiveSceneName() const { return mActiveSceneName; }
    void setActiveSceneName(std::string name) { mActiveSceneName = std::move(name); }
    const std::string& TargetSceneName() const { return mTargetSceneName; }
    void setTargetSceneName(std::string name) { mTargetSceneName = std::move(name); }

    // --- Progress ---
    int CurrentPlayingLevel();
    int GetLevelStar(int level);
    int GetLevelScore(int level);
    // Records a win: improved stars and score, a raised OpenLevel; saves
    // and uploads when anything changed.
    void SetLevel(int level, int star, int score);
    void PlayLevelBeginBooster(bool bombActive, bool strippedActive, bool wrappedActive);
    BoosterType CheckUnlockNewBooster(int level);
    BeginBoosterType CheckUnlockedNewBeginBooster(int level);
    bool CheckUnlockPiggyBank(int level);
    bool IsEnablePiggyBank();
    bool CanBuyPiggyBank();

    const std::vector<LevelType>& LevelTypes() const { return mLevelTypes; }
    void setLevelTypes(std::vector<LevelType> types) { mLevelTypes = std::move(types); }
    void LoadLevelType();
    // The type of level n from the level-type list (None when unknown).
    LevelType TypeOfLevel(int level);

    // --- Lives (the arithmetic of the timer is LifeManager's) ---
    void ReduceLife(int count);
    void AddLife(int count);
    float LifeUnlimitedTimeLeft() const { return mLifeUnlimitedTimeLeft; }
    void setLifeUnlimitedTimeLeft(float seconds) { mLifeUnlimitedTimeLeft = seconds; }
    // A life to start a level with, or unlimited lives running.
    bool CanStartLevel() { return LifeCount() > 0 || LifeUnlimitedTimeLeft() > 0; }

    // --- Session and cloud ---
    std::string GenerateSessionID();
    void SetSessionID();
    nlohmann::json GameDataToObject();
    void SnapshotToGameManager();
    void LoadFromDatabase();
    void SnapshotToFriendInfo(const std::string& friendId, const nlohmann::json& snapshot);
    std::string DatabaseSessionId() const;
    // Where the local record lives (the save database).
    std::string LocalDataFile() const;
    // Whether the player record is saved on this device.
    bool HasLocalData() const;
    const CloudSnapshot& SnapShot() const { return mSnapshot; }
    void setSnapShot(CloudSnapshot snapshot) { mSnapshot = std::move(snapshot); }

    const std::string& FacebookId() const { return mFacebookId; }
    void setFacebookId(std::string id) { mFacebookId = std::move(id); }
    const std::string& FacebookName() const { return mFacebookName; }
    void setFacebookName(std::string name) { mFacebookName = std::move(name); }
    const std::shared_ptr<Sprite>& FacebookProfilePicture() const {
        return mFacebookProfilePicture;
    }
    void setFacebookProfilePicture(std::shared_ptr<Sprite> picture) {
        mFacebookProfilePicture = std::move(picture);
    }
    std::vector<Friend>& MyFriends() { return mMyFriends; }
    std::vector<Request>& MyRequests() { return mMyRequests; }
    // (social id, score on `level`) of the friends who reached the level.
    std::vector<std::pair<std::uint64_t, int>> FriendOnLevel(int level) const;
    // The same for the friends whose next level to play is `level`.
    std::vector<std::pair<std::uint64_t, int>> FriendToLevel(int level) const;
    std::string FriendName(const std::string& friendId) const;
    std::shared_ptr<Sprite> FriendProfilePicture(const std::string& friendId) const;

    // --- Ads and rating switches ---
    int ShowAd() const { return mShowAd; }
    void setShowAd(int show) { mShowAd = show; }
    int ShowAdMinute() const { return mShowAdMinute; }
    void setShowAdMinute(int minutes) { mShowAdMinute = minutes; }
    int ShowAdLevel() const { return mShowAdLevel; }
    void setShowAdLevel(int level) { mShowAdLevel = level; }
    int ConnectFacebookTime() const { return mConnectFacebookTime; }
    void setConnectFacebookTime(int seconds) { mConnectFacebookTime = seconds; }
    bool RateAutoPopup() const { return mRateAutoPopup; }
    void setRateAutoPopup(bool allowed) { mRateAutoPopup = allowed; }

    // --- Saving ---
    // What the player is told about their save on the next menu scene.
    enum class SaveNotice { None, Restored, Reset };
    // The pending notice, once: it is None afterwards.
    SaveNotice TakeSaveNotice();
    // Loads the record: reads "UserData" (a damaged copy is kept aside and
    // the copy before it, the readable part of it, or a new player's record
    // takes its place, and the player is told), migrates a legacy save when
    // there is no record at all, or starts a new player.
    void LoadUserData();
    // False when the record could not be written (the saved one stays), or
    // when the save could not be read at start (then nothing is written).
    bool SaveUserDataLocal();
    void SaveLifeInfo();
    static SaveSettings& Es2SaveSetting();

    // --- Remote configuration ---
    const RemoteConfigDataModel& RemoteConfigData();
    RemoteConfigDataModel& mutableRemoteConfigData();
    void LoadRemoteConfig();
    void UpdateNewRemoteconfig();
    void SaveNewRemoteConfig();

    // --- Popups ---
    // The shown popups, in the order they were shown; kept across scenes.
    std::vector<PopupObject>& PopupObjects() { return mPopupObjects; }
    // The first registered popup of a kind, or null.
    const PopupObject* GetPopupObject(PopupObjectType type) const;

private:
    UserDataModel& record();
    void migrateLegacySave();
    // Makes `model` the record; a restored one is saved at once and told.
    void usePlayerRecord(UserDataModel model, bool restored);
    // Ok with the record in memory; otherwise why there is none.
    SaveStore::Status readSavedRecord();
    void readDocumentInto(const nlohmann::json& document, int openLevel,
                          std::vector<orchard::LevelStats>& stats) const;

    static std::mutex m_lockSaveData;

    RemoteConfigDataModel m_remoteConfig;
    bool m_remoteConfigLoaded = false;
    std::unique_ptr<UserDataModel> m_userDataModel;
    // The save could not be read at start: nothing is written over it.
    bool m_saveLocked = false;
    SaveNotice mSaveNotice = SaveNotice::None;
    int mPlayingLevel = 1;
    int mPlayingStar = 0;
    LevelType mPlayingLevelType = LevelType::Chocolate;
    std::string mActiveSceneName;
    std::string mTargetSceneName;
    std::shared_ptr<Sprite> mFacebookProfilePicture;
    std::string mFacebookName;
    std::string mFacebookId;
    CloudSnapshot mSnapshot;
    std::vector<Friend> mMyFriends;
    std::vector<Request> mMyRequests;
    float mLifeUnlimitedTimeLeft = 0;
    std::vector<LevelType> mLevelTypes;
    std::vector<PopupObject> mPopupObjects;
    bool mRateAutoPopup = true;
    int mShowAd = 1;
    int mShowAdMinute = GameConfig::ShowAdMinute;
    int mShowAdLevel = GameConfig::ShowAdLevel;
    int mConnectFacebookTime = GameConfig::ConnectFacebookTime;
};

}  // namespace orchard
