#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "state/LevelStats.h"

namespace orchard {

// One friend who plays the game: who they are, how far they got and their
// results (element i for level i+1), read from their cloud document.
class Friend {
public:
    const std::string& FacebookName() const { return mFacebookName; }
    void setFacebookName(std::string name) { mFacebookName = std::move(name); }
    const std::string& FacebookId() const { return mFacebookId; }
    void setFacebookId(std::string id) { mFacebookId = std::move(id); }
    int OpenLevel() const { return mOpenLevel; }
    void setOpenLevel(int level) { mOpenLevel = level; }
    const std::shared_ptr<Sprite>& FacebookProfilePicture() const {
        return mFacebookProfilePicture;
    }
    void setFacebookProfilePicture(std::shared_ptr<Sprite> picture) {
        mFacebookProfilePicture = std::move(picture);
    }
    const std::vector<orchard::LevelStats>& LevelStats() const { return mLevelStats; }
    std::vector<orchard::LevelStats>& mutableLevelStats() { return mLevelStats; }

private:
    std::string mFacebookName;
    std::string mFacebookId;
    int mOpenLevel = 0;
    std::shared_ptr<Sprite> mFacebookProfilePicture;
    std::vector<orchard::LevelStats> mLevelStats;
};

}  // namespace orchard
