#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "specials/BoosterManager.h"
#include "state/LevelType.h"
#include "state/RemoteConfigDataModel.h"

namespace orchard {

// The long-lived owner of the player's progress. The play screen reads the
// level being played, its type, the remote configuration, the sound
// switches and the unlock checks from here.
class GameManager : public Component {
public:
    // The live service, created and kept across scenes on first use.
    static GameManager& Instance();

    bool SoundOn = true;
    bool MusicOn = true;
    bool IsFirstTimeShowPiggyUnlocked = false;

    void Awake() override;
    void OnDestroy() override;

    int PlayingLevel() const { return mPlayingLevel; }
    void setPlayingLevel(int level) { mPlayingLevel = level; }
    LevelType PlayingLevelType() const { return mPlayingLevelType; }
    void setPlayingLevelType(LevelType type) { mPlayingLevelType = type; }
    void SetPlayingLevelInfo(int level, int star, LevelType type);
    int OpenLevel() const { return mOpenLevel; }
    void setOpenLevel(int level) { mOpenLevel = level; }

    const RemoteConfigDataModel& RemoteConfigData();
    const std::vector<LevelType>& LevelTypes() const { return mLevelTypes; }
    void LoadLevelType();
    // The type of level n from the level-type list (None when unknown).
    LevelType TypeOfLevel(int level);

    BoosterManager::BoosterType CheckUnlockNewBooster(int level) const;
    BeginBoosterType CheckUnlockedNewBeginBooster(int level) const;
    bool CheckUnlockPiggyBank(int level);

private:
    RemoteConfigDataModel m_remoteConfig;
    bool m_remoteConfigLoaded = false;
    int mPlayingLevel = 1;
    int mPlayingStar = 0;
    LevelType mPlayingLevelType = LevelType::Chocolate;
    int mOpenLevel = 0;
    std::vector<LevelType> mLevelTypes;
};

}  // namespace orchard
