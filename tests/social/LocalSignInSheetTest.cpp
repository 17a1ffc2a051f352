/*
 * Plays through the local sign-in sheet, the recipient picker and the login code panel by tapping
 * named buttons and typing, then checks what they answer. The profiles live in an in-memory
 * directory that starts with Bo and Cy. Callbacks append to lists or count up, so a missing or
 * repeated answer shows as a wrong number. Frames are stepped by hand: after a sheet is opened,
 * after text is typed and before a closed sheet is looked for.
 */
#include "social/LocalSignInSheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "tests/platform/render/PngHeader.h"
#include "tests/social/FakeSocialNetwork.h"
#include "tests/social/SocialScreenFixture.h"

namespace orchard {
namespace {

using test::MemoryProfileDirectory;

class LocalSignInSheetTest : public test::SocialScreenFixture {
protected:
    // Closes while directory and answers still exist. A sheet destroyed unanswered still calls
    // back, and that callback writes into answers; in the base destructor these members would
    // already be gone.
    ~LocalSignInSheetTest() override { close(); }
    LocalSignInSheetTest() {
        for (const char* name : {"Bo", "Cy"}) {
            std::string error;
            directory.CreateProfile(name, error);
        }
    }
    // Opens the sheet through the dialogs the app installs.
    void signIn(const std::string& current = {}) {
        LocalSignInSheet::Dialogs().signIn(
            directory, current, [this](std::optional<std::string> id) { answers.push_back(id); });
        step(kFrame);
    }
    // The directory assigns the ids, so tests find them by name. An unknown name gives an empty
    // string, which tells a test that a profile was not made.
    std::string idOf(const std::string& name) {
        for (const LocalProfile& p : directory.profiles) {
            if (p.name == name) {
                return p.id;
            }
        }
        return {};
    }
    std::string errorShown() {
        GameObject* error = GameObject::Find("Local Sign In Sheet/Panel/Step/Error");
        return error ? error->GetComponent<UIText>()->text : "<none>";
    }

    MemoryProfileDirectory directory;
    // One entry per callback; std::nullopt stands for a sheet that ended without a sign-in.
    std::vector<std::optional<std::string>> answers;
};

// A new player types a name (refused ones are explained on the sheet),
// befriends one of the others and is signed in as the new profile.
TEST_F(LocalSignInSheetTest, ANewProfileIsMadeBefriendedAndSignedIn) {
    signIn();
    ASSERT_TRUE(shown("Profile Bo"));
    ASSERT_TRUE(shown("Profile Cy"));
    ASSERT_TRUE(tap("New Profile"));
    EXPECT_TRUE(Input::textInputActive()) << "the name field asks for the keyboard at once";

    // The erase count clears what the row before it typed: 0 for the empty field, then 3 for the
    // three spaces. Names are compared without regard to case, so "bo" collides with Bo.
    const struct {
        const char* typed;
        int erase;
        const char* error;
    } refused[] = {
        {"   ", 0, "A name has 1 to 24 characters."},
        {"bo", 3, "There is a profile named Bo already."},
    };
    for (const auto& r : refused) {
        for (int k = 0; k < r.erase; ++k) {
            runtime().engine().input().feedBackspace();
        }
        Input::InjectText(r.typed);
        step(kFrame);
        ASSERT_TRUE(tap("Create"));
        EXPECT_EQ(errorShown(), r.error) << r.typed;
        EXPECT_TRUE(answers.empty());
    }
    // Two backspaces remove the refused "bo", which the sheet leaves in the field.
    runtime().engine().input().feedBackspace();
    runtime().engine().input().feedBackspace();
    Input::InjectText("Ada");
    step(kFrame);
    ASSERT_TRUE(tap("Create"));
    const std::string ada = idOf("Ada");
    ASSERT_FALSE(ada.empty());
    EXPECT_FALSE(Input::textInputActive()) << "the field let the keyboard go";

    ASSERT_TRUE(shown("Friend Bo"));
    ASSERT_TRUE(shown("Friend Cy"));
    EXPECT_FALSE(shown("Friend Ada")) << "nobody befriends themselves";
    ASSERT_TRUE(tap("Friend Bo"));
    // Tapped twice, on and off again, so Bo is the only friend left to be saved.
    ASSERT_TRUE(tap("Friend Cy"));
    ASSERT_TRUE(tap("Friend Cy"));
    EXPECT_TRUE(answers.empty()) << "nothing is answered before Continue";
    ASSERT_TRUE(tap("Continue"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], ada);
    ASSERT_EQ(directory.FriendsOf(ada).size(), 1u);
    EXPECT_EQ(directory.FriendsOf(ada)[0].name, "Bo");
    step(kFrame);
    EXPECT_EQ(GameObject::Find("Local Sign In Sheet"), nullptr);
}

// Picking an existing profile shows its friends switched on; switching one
// off unfriends both ways; Cancel at any step answers nothing, once.
TEST_F(LocalSignInSheetTest, PickingAProfileShowsItsFriendsAndCancelAnswersNothing) {
    // Made before the sheet opens, so the row for Cy starts switched on and the single tap below
    // switches it off.
    directory.SetFriends(idOf("Bo"), idOf("Cy"), true);
    signIn(idOf("Bo"));
    ASSERT_TRUE(tap("Profile Bo"));
    ASSERT_TRUE(tap("Friend Cy"));
    ASSERT_TRUE(tap("Continue"));
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{idOf("Bo")}));
    // Asked from Cy's side although the change was made as Bo, which shows that both directions
    // were removed.
    EXPECT_TRUE(directory.FriendsOf(idOf("Cy")).empty());

    // Cancels from each step in turn: the profile list, the name field and the friends list. Each
    // run must give exactly one empty answer.
    for (const std::vector<std::string>& taps : {std::vector<std::string>{"Cancel"},
                                                 {"New Profile", "Cancel"},
                                                 {"Profile Cy", "Cancel"}}) {
        answers.clear();
        signIn();
        for (const std::string& name : taps) {
            ASSERT_TRUE(tap(name)) << name;
        }
        step(kFrame);
        EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));
        EXPECT_EQ(GameObject::Find("Local Sign In Sheet"), nullptr);
    }
    // The friendship ended above has not come back through any of the cancelled runs.
    EXPECT_TRUE(directory.FriendsOf(idOf("Bo")).empty());
}

// A sheet that goes away unanswered (its scene unloaded) answers nothing.
TEST_F(LocalSignInSheetTest, ASheetDestroyedUnansweredAnswersNothing) {
    signIn();
    Destroy(GameObject::Find("Local Sign In Sheet"));
    step(kFrame);
    // The caller is still called back, once and with std::nullopt, so it is not left waiting for
    // an answer.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));
}

// The picker sends only to the friends chosen; Send waits for a choice.
TEST_F(LocalSignInSheetTest, ThePickerSendsToTheChosenFriends) {
    std::vector<std::vector<std::string>> picked;
    // Each opening reports into the same list, so two openings must leave two entries.
    const auto pick = [&] {
        SocialNetwork::AppRequestContent content{"Please send me a life!", std::nullopt, "ASKFOR",
                                                 "Ask for lives"};
        LocalSignInSheet::Dialogs().pickRecipients(
            content, directory.profiles,
            [&](std::vector<std::string> chosen) { picked.push_back(std::move(chosen)); });
        step(kFrame);
    };
    pick();
    ASSERT_TRUE(shown("Send"));
    EXPECT_FALSE(shown("Send")->interactable);
    ASSERT_TRUE(tap("Recipient Cy"));
    EXPECT_TRUE(shown("Send")->interactable);
    // Switched on and off again, which leaves Cy as the only recipient.
    ASSERT_TRUE(tap("Recipient Bo"));
    ASSERT_TRUE(tap("Recipient Bo"));
    ASSERT_TRUE(tap("Send"));
    EXPECT_EQ(picked, (std::vector<std::vector<std::string>>{{idOf("Cy")}}));

    pick();
    ASSERT_TRUE(tap("Recipient Bo"));
    ASSERT_TRUE(tap("Cancel"));
    // A cancelled picker answers as well, with an empty list where the sign-in sheet would give
    // std::nullopt.
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_TRUE(picked[1].empty());
}

// The rows show each profile's picture from the local network once it has
// come; a profile without one keeps the avatar's face.
TEST_F(LocalSignInSheetTest, RowsShowTheLocalNetworksPictures) {
    // Installs itself on construction, so it has to exist, with its picture filled in, before the
    // rows are made and ask for one.
    test::FakeSocialNetwork network;
    network.pictures["local://picture/" + idOf("Bo")] = test::PngHeader(100, 100);
    signIn();
    // The picture's answer goes through the Dispatcher and comes a frame after the request, so the
    // one step inside signIn() is not enough.
    step(kFrame);
    // A missing row gives an empty sprite, so the checks below fail on its name instead of
    // following a null pointer.
    const auto picture = [](const std::string& row) {
        GameObject* slot =
            GameObject::Find("Local Sign In Sheet/Panel/Step/List/Content/" + row + "/Picture");
        return slot ? slot->GetComponent<UIImage>()->sprite : Sprite{};
    };
    // The row is found by the profile's name, but the loaded sprite is named after its id.
    EXPECT_EQ(picture("Profile Bo").name, "Profile " + idOf("Bo"));
    EXPECT_EQ(picture("Profile Bo").rect.width, 100);
    EXPECT_EQ(picture("Profile Cy").name, "Map/AvatarFace");
}

// The device login's code: shown with its address, Cancel ends the login
// once, hiding it ends nothing; only a secure address gets a button that
// opens it.
TEST_F(LocalSignInSheetTest, TheLoginCodePanelShowsTheCodeAndCancelsOnce) {
    int cancels = 0;
    LocalSignInSheet::ShowLoginCode("BQ7-X2K", "https://www.facebook.com/device",
                                    [&] { ++cancels; });
    step(kFrame);
    GameObject* text = GameObject::Find("Login Code Sheet/Panel/Step/Instructions");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<UIText>()->text,
              "Open https://www.facebook.com/device and enter BQ7-X2K");
    ASSERT_TRUE(tap("Open Address"));
    EXPECT_EQ(runtime().engine().application().openedURLs().back(),
              "https://www.facebook.com/device");
    ASSERT_TRUE(tap("Cancel"));
    step(kFrame);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(GameObject::Find("Login Code Sheet"), nullptr);

    // The counter is shared with the first panel: it stands at 1 and must stay there when this one
    // is hidden.
    LocalSignInSheet::ShowLoginCode("AAA-BBB", "javascript:alert(1)", [&] { ++cancels; });
    step(kFrame);
    EXPECT_FALSE(shown("Open Address"));
    LocalSignInSheet::HideLoginCode();
    step(kFrame);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(GameObject::Find("Login Code Sheet"), nullptr);
}

// Each step of the sheet and the picker, at each phone size: the panel and
// every button on it are on the screen (pictures saved for a look).
TEST_F(LocalSignInSheetTest, EveryStepFitsEachPhoneScreen) {
    // A failed ASSERT_NE leaves only this lambda, not the test. The panel gets half a pixel of
    // tolerance against the screen for rounding, and the buttons are then held to the panel's left
    // and right edges.
    const auto fits = [](const char* root) {
        GameObject* sheet = GameObject::Find(root);
        ASSERT_NE(sheet, nullptr) << root;
        const Rect screen{0, 0, static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height())};
        const Rect panel = test::ScreenRect(*GameObject::Find(std::string(root) + "/Panel"));
        EXPECT_GE(panel.x, screen.x - 0.5f);
        EXPECT_LE(panel.x + panel.width, screen.width + 0.5f);
        EXPECT_GE(panel.y, -0.5f);
        EXPECT_LE(panel.y + panel.height, screen.height + 0.5f);
        for (UIButton* button : sheet->GetComponentsInChildren<UIButton>()) {
            const Rect r = test::ScreenRect(button->gameObject());
            EXPECT_GE(r.x, panel.x) << button->gameObject().name();
            EXPECT_LE(r.x + r.width, panel.x + panel.width) << button->gameObject().name();
        }
    };
    for (const test::PhoneSize size : test::kPhoneSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Starts again at this size, so each round goes through all the steps from the beginning.
        open(size.width, size.height);
        signIn(idOf("Bo"));
        fits("Local Sign In Sheet");
        shoot("sign-in-profiles");
        ASSERT_TRUE(tap("New Profile"));
        // Bo is taken, so Create is refused and the sheet stays on this step, now measured with
        // the error text showing.
        Input::InjectText("Bo");
        step(kFrame);
        ASSERT_TRUE(tap("Create"));
        fits("Local Sign In Sheet");
        shoot("sign-in-new-profile");
        ASSERT_TRUE(tap("Back"));
        ASSERT_TRUE(tap("Profile Cy"));
        // Switches a row on so that the saved picture shows a chosen friend.
        ASSERT_TRUE(tap("Friend Bo"));
        fits("Local Sign In Sheet");
        shoot("sign-in-friends");
        ASSERT_TRUE(tap("Cancel"));

        SocialNetwork::AppRequestContent content{"Please send me a life!", std::nullopt, "ASKFOR",
                                                 "Ask for lives"};
        LocalSignInSheet::Dialogs().pickRecipients(content, directory.profiles,
                                                   [](std::vector<std::string>) {});
        step(kFrame);
        // A choice is made first, so the picker is measured and pictured with Send available.
        ASSERT_TRUE(tap("Recipient Cy"));
        fits("Local Recipient Picker");
        shoot("recipient-picker");
        ASSERT_TRUE(tap("Cancel"));

        LocalSignInSheet::ShowLoginCode("BQ7-X2K", "https://www.facebook.com/device", [] {});
        step(kFrame);
        fits("Login Code Sheet");
        shoot("login-code");
        LocalSignInSheet::HideLoginCode();
    }
}

}  // namespace
}  // namespace orchard
