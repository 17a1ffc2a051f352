#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "meta/popups/UIPopup.h"
#include "platform/engine/Object.h"

namespace orchard {

class GameObject;
class UIButton;
class UIImage;
class UIText;

// The player beside their two best friends on the level being played:
// each with picture, name and score on it, and a button that sends a friend
// a life. Spawned from the pool into the friends area of the level's start,
// win and lose dialogs.
class FacebookScoreCompare : public UIPopup {
public:
    std::array<Ref<GameObject>, 3> Profiles;
    std::array<Ref<UIImage>, 3> ProfileImages;
    std::array<Ref<UIButton>, 3> ProfileSendLifeButtons;
    std::array<Ref<UIText>, 3> ProfileNames;
    std::array<Ref<UIText>, 3> ProfileScores;
    std::vector<std::string> mProfileIds;
    int mPlayingLevel = 0;

    using Score = std::pair<std::uint64_t, int>;
    // The order shown: `friends` (social id, score) best first, the two
    // best kept, then the player's own placed among them, ahead of a friend
    // with an equal score. Among equal scores the later entry comes first.
    static std::vector<Score> Ranking(std::vector<Score> friends, Score player);

    using UIPopup::Show;
    void Show() override;
    // `profile` 1, 2 or 3; a friend is sent one life per showing.
    void SendLifeButtonOnClick(int profile);
};

}  // namespace orchard
