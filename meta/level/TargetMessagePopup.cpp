/*
 * Shows the level's title and goals on a message panel and keeps the stage band closed meanwhile.
 * Show closes the band before the panel appears, and OnDestroy opens it again.
 */
#include "meta/level/TargetMessagePopup.h"

#include <string>

#include "goals/StageBand.h"
#include "goals/TargetManager.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIText.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void TargetMessagePopup::Show() {
    const GameManager& game = *GameManager::Instance();
    levelText->text = DialogKit::LevelTitle(game.PlayingLevel());
    // Without a target manager the goal list is passed empty, and the level type still goes along.
    LevelGoals::Show(goals,
                     TargetManager::Instance ? LevelGoals::Left(*TargetManager::Instance)
                                             : std::vector<LevelGoals::Goal>{},
                     game.PlayingLevelType());
    // The band is remembered so that the same one is reopened later; a scene without a band is
    // fine.
    m_stage = GameObject::FindObjectOfType<StageBand>();
    if (StageBand* stage = m_stage.get()) {
        stage->Close();
    }
    Popup->Show();
}

// Reopening is tied to the popup's destruction, so it does not depend on how the message was
// dismissed. A band that went first reads as null and is skipped.
void TargetMessagePopup::OnDestroy() {
    if (StageBand* stage = m_stage.get()) {
        stage->Open();
    }
}

namespace {

// The start shade already veils the board while the message is up.
constexpr float kNoVeil = 0;

GameObject* buildTargetMessagePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Target Message Popup", parent);
    auto* popup = root->AddComponent<TargetMessagePopup>();
    // The last argument replaces the frame's default veil, which would darken the board a second
    // time.
    PopupManager* manager =
        DialogKit::Frame(root, *popup, PopupObjectType::TargetMessagePopup, {600, 480}, kNoVeil);
    Transform* panel = &manager->transform();
    popup->levelText = DialogKit::Ribbon(panel, "Level", 500, {0, 240});
    popup->goals = LevelGoals::Build(panel, {0, -20}, 520, 150);
    return root;
}

const TemplateRegistration kTargetMessagePopup{ResourcePrefab::ResourceTargetMessagePopup,
                                               buildTargetMessagePopup};

}  // namespace

}  // namespace orchard
