#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/UIButton.h"
#include "platform/render/UILayout.h"
#include "platform/services/LocalServices.h"
#include "tests/platform/render/ScreenRect.h"

namespace orchard::test {

// The profiles of a computer, kept in memory, with the directory's rules:
// names trimmed, 1 to 24 characters, unique without regard to case.
class MemoryProfileDirectory : public LocalProfileDirectory {
public:
    std::vector<LocalProfile> profiles;
    std::set<std::pair<std::string, std::string>> friendships;

    std::vector<LocalProfile> Profiles() override { return profiles; }
    std::optional<LocalProfile> CreateProfile(const std::string& name,
                                              std::string& error) override {
        const auto first = name.find_first_not_of(' ');
        const std::string trimmed =
            first == std::string::npos ? ""
                                       : name.substr(first, name.find_last_not_of(' ') - first + 1);
        if (trimmed.empty() || trimmed.size() > 24) {
            error = "A name has 1 to 24 characters.";
            return std::nullopt;
        }
        for (const LocalProfile& p : profiles) {
            if (lower(p.name) == lower(trimmed)) {
                error = "There is a profile named " + p.name + " already.";
                return std::nullopt;
            }
        }
        profiles.push_back({std::to_string(1000000000000001ull + profiles.size()), trimmed});
        return profiles.back();
    }
    std::vector<LocalProfile> FriendsOf(const std::string& profileId) override {
        std::vector<LocalProfile> friends;
        for (const LocalProfile& p : profiles) {
            if (friendships.count({profileId, p.id})) {
                friends.push_back(p);
            }
        }
        return friends;
    }
    bool SetFriends(const std::string& a, const std::string& b, bool friends) override {
        if (a == b || !known(a) || !known(b)) {
            return false;
        }
        if (friends) {
            friendships.insert({a, b});
            friendships.insert({b, a});
        } else {
            friendships.erase({a, b});
            friendships.erase({b, a});
        }
        return true;
    }

private:
    static std::string lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }
    bool known(const std::string& id) const {
        return std::any_of(profiles.begin(), profiles.end(),
                           [&](const LocalProfile& p) { return p.id == id; });
    }
};

// A headless run drawn offscreen at a phone's size, where a test taps the
// social screens' buttons by name as a player would (at their place on the
// screen) and takes pictures of them.
class SocialScreenFixture : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    SocialScreenFixture() { open(720, 1280); }
    ~SocialScreenFixture() override { Log::SetConsoleEnabled(true); }

    void open(int width, int height) {
        m_runtime.reset();
        m_runtime = std::make_unique<GameRuntime>(GameRuntime::Options{
            .offscreen = true, .offscreenWidth = width, .offscreenHeight = height});
        Log::SetConsoleEnabled(false);
    }
    // Ends the run: a fixture whose members the game still calls (a
    // directory, a network, an answer list) ends it before they go.
    void close() { m_runtime.reset(); }
    GameRuntime& runtime() { return *m_runtime; }
    void step(double seconds) { m_runtime->headless().runFor(seconds, HeadlessBackend::Mode{}); }

    // The topmost button named `name` whose middle is on the screen.
    UIButton* shown(const std::string& name) {
        UIEntries entries;
        UILayout::Collect(m_runtime->engine().world(), entries);
        for (auto entry = entries.entries.rbegin(); entry != entries.entries.rend(); ++entry) {
            auto* button = entry->object->GetComponent<UIButton>();
            if (!button || entry->object->name() != name) {
                continue;
            }
            const Vec2 centre = Middle(ScreenRect(*entry->object));
            if (centre.x >= 0 && centre.y >= 0 && centre.x < Screen::width() &&
                centre.y < Screen::height()) {
                return button;
            }
        }
        return nullptr;
    }
    // Presses the button where it is drawn; false when none is shown.
    bool tap(const std::string& name) {
        UIButton* button = shown(name);
        if (!button) {
            return false;
        }
        m_runtime->headless().click(Middle(ScreenRect(button->gameObject())));
        return true;
    }
    // Saves the frame as `name`.png in $ORCHARD_SHOTS_DIR (else the temporary
    // folder) and answers where.
    std::string shoot(const std::string& name) {
        const char* dir = std::getenv("ORCHARD_SHOTS_DIR");
        const std::filesystem::path folder =
            dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        const std::string path = (folder / (name + "-" + std::to_string(Screen::width()) + "x" +
                                            std::to_string(Screen::height()) + "-" +
                                            std::to_string(::getpid()) + ".png"))
                                     .string();
        step(kFrame);
        const std::optional<std::string> problem = m_runtime->screenshot(path);
        EXPECT_FALSE(problem) << *problem;
        return path;
    }

private:
    std::unique_ptr<GameRuntime> m_runtime;
};

// The three phone sizes every social screen is looked at.
struct PhoneSize {
    int width;
    int height;
};
inline constexpr PhoneSize kPhoneSizes[] = {{360, 640}, {720, 1280}, {1080, 2340}};

}  // namespace orchard::test
