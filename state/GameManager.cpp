#include "state/GameManager.h"

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"

namespace orchard {

namespace {

GameManager* s_instance = nullptr;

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

}  // namespace

GameManager& GameManager::Instance() {
    if (!s_instance) {
        GameObject* object = GameObject::Create("GameManager");
        DontDestroyOnLoad(object);
        object->AddComponent<GameManager>();
    }
    return *s_instance;
}

void GameManager::Awake() {
    if (s_instance && s_instance != this) {
        Destroy(&gameObject());
        return;
    }
    s_instance = this;
    SoundOn = Prefs::GetInt("PrefsSoundOn", 1) != 0;
    MusicOn = Prefs::GetInt("PrefsMusicOn", 1) != 0;
}

void GameManager::OnDestroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void GameManager::SetPlayingLevelInfo(int level, int star, LevelType type) {
    mPlayingLevel = level;
    mPlayingStar = star;
    mPlayingLevelType = type;
}

const RemoteConfigDataModel& GameManager::RemoteConfigData() {
    if (!m_remoteConfigLoaded) {
        m_remoteConfigLoaded = true;
        const auto text = Resources::LoadText("RemoteConfigData");
        const auto parsed = text ? RemoteConfigDataModel::FromJson(*text) : std::nullopt;
        if (parsed) {
            m_remoteConfig = *parsed;
        } else {
            Log::Warning("[GAME MANAGER] RemoteConfigData is missing or broken; using defaults");
        }
    }
    return m_remoteConfig;
}

void GameManager::LoadLevelType() {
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
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty()) {
            continue;
        }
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

BoosterManager::BoosterType GameManager::CheckUnlockNewBooster(int level) const {
    using Type = BoosterManager::BoosterType;
    if (mOpenLevel >= level) {
        return Type::NONE;
    }
    switch (level) {
        case 6:
            return Type::HAMMER;
        case 18:
            return Type::HORIZONTAL;
        case 33:
            return Type::VERTICAL;
        default:
            return Type::NONE;
    }
}

BeginBoosterType GameManager::CheckUnlockedNewBeginBooster(int level) const {
    if (mOpenLevel >= level) {
        return BeginBoosterType::NONE;
    }
    switch (level) {
        case 8:
            return BeginBoosterType::BOMB;
        case 12:
            return BeginBoosterType::STRIPED;
        case 20:
            return BeginBoosterType::WRAPPED;
        default:
            return BeginBoosterType::NONE;
    }
}

bool GameManager::CheckUnlockPiggyBank(int level) {
    return mOpenLevel < level && level == RemoteConfigData().PiggyBankLevelUnlocked;
}

}  // namespace orchard
