/*
 * Start prepares the title and takes any login notice from LoadManager; Update then polls the load
 * status each frame for the label and the login button. The button handlers are called from
 * outside: login is handed to FacebookWrapper, and Play picks the next scene from GameManager's
 * state.
 */
#include "meta/scenes/MainSceneManager.h"

#include "ads/GameAnalyser.h"
#include "meta/popups/SaveNoticePopup.h"
#include "meta/scenes/Transition.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "social/FacebookWrapper.h"
#include "social/LoadManager.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

// An unset button is skipped, so the scene also works without one.
void hide(const Ref<UIButton>& button) {
    if (button) {
        button->gameObject().SetActive(false);
    }
}

}  // namespace

void MainSceneManager::Start() {
    SoundManager::Instance()->playMenuMusic();
    GameManager& game = *GameManager::Instance();
    game.setActiveSceneName(SceneManager::GetActiveScene());
    // Starts the social client too.
    LoadManager::Instance()->Init();
    SaveNoticePopup::ShowPending();
    // A login on the load scene that did not go through is told here.
    m_loginNotice = LoadManager::LoginNoticeText(LoadManager::Instance()->TakeLoginNotice());
    if (FacebookWrapper::IsLoggedIn()) {
        hide(LoginWithFacebook);
    }
}

void MainSceneManager::Update() {
    if (Input::backPressed()) {
        Application::Quit();
    }
    const LoadStatus status = LoadManager::Instance()->Status;
    if (StatusText) {
        // A notice wins over the status text; without one, Initial shows as an empty label.
        StatusText->text = !m_loginNotice.empty()          ? m_loginNotice
                           : status == LoadStatus::Initial ? ""
                                                           : LoadStatusText(status);
    }
    // Covers a login that completes while the title is open, where Start covers one made earlier.
    // The flag makes this happen once.
    if (mLoadFinish && status == LoadStatus::Complete) {
        mLoadFinish = false;
        hide(LoginWithFacebook);
    }
}

void MainSceneManager::OnLoginButtonClick() {
    SoundManager::Instance()->playButtonClick();
    FacebookWrapper::PromptForLogin();
}

void MainSceneManager::OnPlayButtonClick() {
    SoundManager::Instance()->playButtonClick();
    GameManager& game = *GameManager::Instance();
    if (game.OpenLevel() != 0) {
        Transition::LoadScene("Map Scene");
        return;
    }
    // With OpenLevel at 0 the map is skipped. The lives are set before the scene is requested,
    // because PlaySceneManager::Start calls ReduceLife(1).
    game.LoadLevelType();
    game.setLifeCount(5);
    game.setPlayingLevelType(LevelType::Order);
    Transition::LoadScene("Gameplay");
    GameAnalyser::Instance()->PlayLevel(game.PlayingLevel(), game.PlayingStar());
}

}  // namespace orchard
