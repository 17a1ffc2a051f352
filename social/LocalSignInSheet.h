#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/services/LocalServices.h"

namespace orchard {

class Transform;
class UIImage;
class UIInputField;
class UIText;

// The local social network's dialogs, drawn over the game on a canvas of
// their own: the sign-in sheet (pick a profile of this computer or make a
// new one, then choose its friends among the others) and the recipient
// picker of a request sent to nobody in particular. Each answers exactly
// once: with the player's choice, or with nothing when the player cancels
// or the sheet goes away with its scene.
class LocalSignInSheet final : public Component {
public:
    // Over every dialog, under the loading screen.
    static constexpr int kSortingOrder = 90;
    static constexpr float kRowHeight = 104;

    // The dialogs the app installs on the local services.
    static LocalSocialDialogs Dialogs();

    using SignInDone = std::function<void(std::optional<std::string> profileId)>;
    using PickDone = std::function<void(std::vector<std::string> chosen)>;

    // Opens the sheet on the list of profiles.
    static LocalSignInSheet* OpenSignIn(LocalProfileDirectory& directory,
                                        const std::string& currentProfileId, SignInDone done);
    // Opens the picker on `friends`, none chosen.
    static LocalSignInSheet* OpenPicker(const SocialNetwork::AppRequestContent& content,
                                        std::vector<LocalProfile> friends, PickDone done);

    // The network's device login: "Open <address> and enter <code>" with
    // Cancel (which calls `cancel`), over every scene until HideLoginCode.
    // Shaped for the network client's login-code dialog.
    static void ShowLoginCode(const std::string& userCode, const std::string& verificationUri,
                              std::function<void()> cancel);
    static void HideLoginCode();

    // The steps, as the sheet's buttons take them.
    void ShowProfiles();
    void ShowNewProfile();
    void CreateProfile();
    void PickProfile(const LocalProfile& profile);
    void Continue();
    void Send();
    void Cancel();

    // What the sheet says went wrong (a refused name); empty when nothing.
    const std::string& ErrorText() const { return m_error; }

    void OnDestroy() override;

private:
    // A profile row with a switch: befriended, or chosen as a recipient.
    struct Choice {
        LocalProfile profile;
        bool initially = false;
        bool on = false;
        Ref<UIImage> track;
        Ref<GameObject> knob;
    };

    static LocalSignInSheet* open(const std::string& name);
    // Empties the panel for a new step titled `title`.
    Transform* beginStep(const std::string& title);
    // A scrolling list of `count` rows under the step's text; the rows'
    // parent.
    Transform* list(Transform* step, std::size_t count);
    void addChoice(Transform* rows, std::size_t index, const std::string& prefix,
                   const LocalProfile& profile, bool on);
    void flip(std::size_t index);
    void showChoice(const Choice& choice);
    void setError(const std::string& error);
    // Answers that nothing was chosen, unless the sheet has answered already.
    void answerNothing();
    void close();

    LocalProfileDirectory* m_directory = nullptr;
    std::string m_currentProfileId;
    SignInDone m_signInDone;
    PickDone m_pickDone;
    std::function<void()> m_cancelLogin;
    std::optional<LocalProfile> m_me;
    std::vector<Choice> m_choices;
    Ref<GameObject> m_panel;
    Ref<GameObject> m_step;
    Ref<UIInputField> m_nameField;
    Ref<UIText> m_errorText;
    Ref<GameObject> m_sendButton;
    std::string m_error;
};

}  // namespace orchard
